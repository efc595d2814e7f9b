/*
 * Gives tests a game to drive without the runner: it resets the engine's and services' global
 * state, starts a scene in one of several ways, steps it by script or by frame, and reads the
 * trace and log back as plain lists. A Game holds no state of its own, so its methods act on the
 * one shared world.
 */
#include "tests/support/driver.h"

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/player_script.h"
#include "engine/random.h"
#include "engine/sprites.h"
#include "engine/store.h"
#include "game/scene_list.h"
#include "game/shell/GameManager.h"
#include "services/ad_network.h"
#include "services/attribution.h"
#include "services/clock.h"
#include "services/mediation.h"
#include "services/revenue_bridge.h"

namespace play {

namespace {
// Strings come back bare and other values as JSON text, so 3 gives "3"; a missing key gives an
// empty string, checked first because reading it from a const object is not allowed.
std::string text_of(const nlohmann::json& j, const char* key) {
    if (!j.contains(key)) return {};
    const auto& v = j[key];
    return v.is_string() ? v.get<std::string>() : v.dump();
}
}  // namespace

std::string scene_dir() { return SWEETKIT_SOURCE_DIR "/scenes"; }

// Two games alive at once would share this state, and the end of either would reset the other's
// world.
Game::Game() {
    eng::World& w = eng::world();
    // The old world goes first, so anything its objects log or trace on the way out is cleared
    // below.
    w.reset();
    eng::clear_log();
    eng::trace().clear();
    eng::open_store(":memory:");
    eng::sprites().clear();
    // A fixed seed makes random choices repeat from run to run.
    eng::random().seed(1);
    // Results and ad events of an earlier game must not reach this one.
    eng::clear_main_thread_tasks();
    svc::ad_network().reset();
    svc::mediation().reset();
    svc::attribution().reset();
    svc::revenue_bridge().reset();
    // The services take their time from the world, so it moves with stepped frames and not with
    // the real clock.
    svc::set_clock([] { return eng::world().time(); });
    GameManager::Reset();
    w.set_scene_dir(scene_dir());
    w.set_scene_list(app_scene_list());
    // Writes of one frame are committed together, and a frame without writes commits nothing.
    w.end_of_frame = [] {
        if (eng::store().dirty()) eng::store().commit();
    };
}

Game::~Game() {
    eng::World& w = eng::world();
    // The world outlives this game, so the hook is taken off before the reset.
    w.end_of_frame = nullptr;
    w.reset();
}

void Game::boot(const std::string& scene) {
    // Started alone, a scene meets the services of the entry scene, as the runner's --scene gives them.
    if (std::string services = entry_services_for(scene); !services.empty()) {
        eng::world().load_services_file(services);
        // Drops the records of loading the services, so the trace begins with the scene under
        // test.
        eng::trace().clear();
    }
    eng::world().boot(scene);
}

void Game::boot_with_services(const std::string& scene) {
    // The services keep themselves across loads when they wake; the holder scene itself goes with the next load.
    eng::world().load_scene_file(scene_dir() + "/pieces/ad_services.json");
    eng::trace().clear();
    boot(scene);
}

void Game::boot_fixture(const std::string& name, const std::function<void(eng::World&)>& build) {
    eng::world().load_scene_built(name, build);
    eng::world().set_app_focus(true);
}

bool Game::boot_file(const std::string& path) {
    // A file that fails to load gets no focus event.
    if (!eng::world().load_scene_file(path)) return false;
    eng::world().set_app_focus(true);
    return true;
}

Result Game::run(const std::string& script, const std::string& label) {
    eng::PlayOutcome o = eng::run_player_script(script, label);
    return {o.ok, o.message};
}

Result Game::run_file(const std::string& path) {
    eng::PlayOutcome o = eng::PlayerScript::load(path).run();
    return {o.ok, o.message};
}

void Game::frames(int n) {
    for (int i = 0; i < n; ++i) eng::world().step();
}

void Game::seconds(double s) { eng::world().run_for(s); }

std::vector<std::string> Game::scenes() const {
    std::vector<std::string> out;
    for (auto& e : eng::trace().of_kind("scene")) out.push_back(text_of(e.data, "name"));
    return out;
}

std::vector<std::string> Game::events() const {
    std::vector<std::string> out;
    for (auto& e : eng::trace().of_kind("event")) {
        std::string s = text_of(e.data, "name");
        // A name "level" with param "stars" and value 3 gives "level|stars|3"; without a param the
        // name stands alone, even if a value is present.
        if (e.data.contains("param")) s += "|" + text_of(e.data, "param") + "|" + text_of(e.data, "value");
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<eng::TraceEvent> Game::trace(std::string_view kind) const { return eng::trace().of_kind(kind); }

std::vector<std::string> Game::errors() const {
    std::vector<std::string> out;
    for (auto& l : eng::log_lines())
        if (l.level == eng::LogLevel::Error) out.push_back(l.text);
    return out;
}

}  // namespace play
