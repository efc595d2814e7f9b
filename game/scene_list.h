#pragma once
#include <string>
#include <vector>

// The app's scene list; index 0 is the first scene (the splash).
const std::vector<std::string>& app_scene_list();

// A scene started alone (not the first scene) meets the entry scene's persistent services first: the scene file
// under the scene folder that holds them, or empty when the start needs none.
std::string entry_services_for(const std::string& start_scene);
