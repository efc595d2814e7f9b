#pragma once
// Shared by the level benchmarks: a level's script played from its boot scene, and one scene's average frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/player_script.h"
#include "engine/world.h"
#include "tests/support/driver.h"

namespace levelbench {

using Clock = std::chrono::steady_clock;

struct Played {
    bool ok = false;
    std::string message;
    double game_seconds = 0, wall_seconds = 0;
    std::int64_t frames = 0;
};

// Boots `boot` and plays `script`; the boot's scene load counts in the wall time.
inline Played play_one(const std::string& boot, const std::string& script) {
    Played p;
    play::Game g;
    const auto t0 = Clock::now();
    g.boot_with_services(boot);
    const double start = eng::world().time();
    const std::int64_t f0 = eng::world().frame();
    play::Result r = g.run_file(script);
    p.ok = r.ok;
    p.message = r.message;
    p.wall_seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    p.game_seconds = eng::world().time() - start;
    p.frames = eng::world().frame() - f0;
    return p;
}

// The average frame of a player script played from `boot`, and its heaviest single frame (`max_frame_us`: each
// frame's fastest run over the iterations, so a stray interruption does not count, then the slowest of those frames,
// frame `max_frame_at` of the run). A frame that loads another scene is a scene load, not a frame of a scene, and
// is counted apart. `preset` runs on each fresh game before the boot (a colour stored by an earlier scene, for a
// scene played alone).
inline void script_frames(benchmark::State& state, const std::string& boot, const std::string& script_name,
                          const std::function<void()>& preset = {}) {
    const std::string path = play::scene_dir() + "/play/" + script_name;
    if (!std::filesystem::exists(path)) {
        state.SkipWithError((path + " is missing").c_str());
        return;
    }
    const eng::PlayerScript script = eng::PlayerScript::load(path);
    double wall = 0, load_wall = 0;
    std::int64_t frames = 0, loads = 0;
    std::vector<double> fastest;  // per frame of the playthrough
    for (auto _ : state) {
        std::size_t k = 0;
        play::Game g;
        if (preset) preset();
        g.boot_with_services(boot);
        eng::World& w = eng::world();
        eng::PlayOutcome o = script.run([&] {
            const std::string before = w.scene_name();
            const auto t0 = Clock::now();
            w.step();
            const double dt = std::chrono::duration<double>(Clock::now() - t0).count();
            if (w.scene_name() != before) {
                load_wall += dt;
                ++loads;
            } else {
                wall += dt;
                ++frames;
                if (k == fastest.size()) fastest.push_back(dt);
                else fastest[k] = std::min(fastest[k], dt);
                ++k;
            }
            return true;
        });
        if (!o.ok) {
            state.SkipWithError((script_name + " failed: " + o.message).c_str());
            return;
        }
    }
    const auto heaviest = std::max_element(fastest.begin(), fastest.end());
    state.counters["us_per_frame"] = frames ? wall * 1e6 / double(frames) : 0;
    state.counters["max_frame_us"] = heaviest == fastest.end() ? 0 : *heaviest * 1e6;
    state.counters["max_frame_at"] = double(heaviest - fastest.begin());
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    state.counters["load_ms"] = loads ? load_wall * 1e3 / double(loads) : 0;
}

// One scene's own playthrough by its player script, from its loaded state to its Next button's road.
inline void scene_frames(benchmark::State& state, const std::string& scene, const std::function<void()>& preset = {}) {
    script_frames(state, scene, scene + ".play", preset);
}

// A whole level from the level selection by its level script: game seconds per wall second, and the average frame.
inline void level_playthrough(benchmark::State& state, const std::string& level_script) {
    const std::string script = play::scene_dir() + "/play/" + level_script;
    double game = 0, wall = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        Played p = play_one("ZEF_Level_selection", script);
        if (!p.ok) {
            state.SkipWithError((level_script + " failed: " + p.message).c_str());
            return;
        }
        game += p.game_seconds;
        wall += p.wall_seconds;
        frames += p.frames;
    }
    state.counters["game_s_per_wall_s"] = game / wall;
    state.counters["game_s"] = benchmark::Counter(game, benchmark::Counter::kAvgIterations);
    state.counters["us_per_frame"] = frames ? wall * 1e6 / double(frames) : 0;
}

}  // namespace levelbench
