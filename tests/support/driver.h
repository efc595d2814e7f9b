#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings.h"
#include "engine/trace.h"
#include "engine/world.h"

namespace play {

// Runner settings cleared for the life of a test, so a setting one test makes cannot reach the next.
struct ClearSettings {
    ClearSettings() { eng::settings().clear(); }
    ~ClearSettings() { eng::settings().clear(); }
};

struct Result {
    bool ok = true;
    std::string message;  // "<file>:<line>: <what>" when not ok
};

// A fresh world per instance: world, log, trace, store (in memory), shared game state, sprites, random seed,
// main-thread tasks and the ad network stand-in are reset; the scene folder is the source tree's scenes/ and the scene
// list is the app's.
class Game {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Like the runner: scene 0, or the named scene after the entry services, then the launch focus gain.
    void boot(const std::string& scene = {});
    // As if the app had come from the splash: the persistent services object of scenes/pieces/ad_services.json
    // is up (and kept across loads) before the scene loads; the trace then starts with the scene.
    void boot_with_services(const std::string& scene);
    // A fixture scene built in code, or a scene file outside the app's list; both then get the focus gain.
    void boot_fixture(const std::string& name, const std::function<void(eng::World&)>& build);
    bool boot_file(const std::string& path);  // false (errors in the log) when the file does not load

    Result run(const std::string& script, const std::string& label = "script");
    Result run_file(const std::string& path);
    void frames(int n);
    void seconds(double s);

    std::vector<std::string> scenes() const;  // "scene" trace names in order
    std::vector<std::string> events() const;  // analytics as "name|param|value" or "name"
    std::vector<eng::TraceEvent> trace(std::string_view kind) const;
    std::vector<std::string> errors() const;  // engine log lines at error level
};

std::string scene_dir();

}  // namespace play
