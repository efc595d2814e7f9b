#pragma once
#include <string>
#include <vector>

// The app's scene list; index 0 is the first scene (the splash).
const std::vector<std::string>& app_scene_list();
