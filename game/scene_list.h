#pragma once
#include <string>
#include <vector>

// The app's scene list; index 0 is the first scene (the splash).
const std::vector<std::string>& app_scene_list();

// A scene started alone (not the first scene) meets the entry scene's persistent services first: the scene file
// under the scene folder that holds them, or empty when the start needs none.
std::string entry_services_for(const std::string& start_scene);

// A scene as a reader finding their way meets it: what it is, and where its code is.
struct SceneListing {
    std::string name;
    std::string kind;    // "shell", "crafting level 2 scene 8", "cake contest", "painter demo", "fixture", ...
    std::string script;  // the source file of its scene script, relative to the source tree; empty when it has none
};

// The app's scenes in list order, then the fixtures: the scene files of `scene_dir` the list does not hold, which
// start only with --scene-file. A scene's script is one of the game's component types its own file names (not those
// of pieces, nor the engine's), the one named most like the scene; its file is where that type registered, so it
// follows the code when it moves.
std::vector<SceneListing> list_scenes(const std::string& scene_dir);
