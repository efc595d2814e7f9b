// Level 1 played headless by its player scripts: how much faster than real time, and what a frame costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/world.h"
#include "tests/support/driver.h"

namespace {

struct Played {
    bool ok = false;
    double game_seconds = 0, wall_seconds = 0;
    std::int64_t frames = 0;
};

Played play_one(const std::string& boot, const std::string& script) {
    Played p;
    play::Game g;
    auto t0 = std::chrono::steady_clock::now();
    g.boot(boot);
    double start = eng::world().time();
    std::int64_t f0 = eng::world().frame();
    p.ok = g.run_file(script).ok;
    p.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    p.game_seconds = eng::world().time() - start;
    p.frames = eng::world().frame() - f0;
    return p;
}

void BM_Level1Playthrough(benchmark::State& state) {
    const std::string script = play::scene_dir() + "/play/level1.play";
    if (!std::filesystem::exists(script)) {
        state.SkipWithError("scenes/play/level1.play is missing");
        return;
    }
    double game = 0, wall = 0;
    for (auto _ : state) {
        Played p = play_one("ZEF_L1_scene1", script);
        if (!p.ok) {
            state.SkipWithError("the level-1 script failed");
            return;
        }
        game += p.game_seconds;
        wall += p.wall_seconds;
    }
    state.counters["game_s_per_wall_s"] = game / wall;
}
BENCHMARK(BM_Level1Playthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

// The average frame of each scene's own playthrough; the heaviest one is the figure that counts.
void BM_Level1SceneFrame(benchmark::State& state) {
    const std::string scene = "ZEF_L1_scene" + std::to_string(state.range(0));
    const std::string script = play::scene_dir() + "/play/" + scene + ".play";
    if (!std::filesystem::exists(script)) {
        state.SkipWithError("player script missing");
        return;
    }
    double wall = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        Played p = play_one(scene, script);
        if (!p.ok) {
            state.SkipWithError("the scene's script failed");
            return;
        }
        wall += p.wall_seconds;
        frames += p.frames;
    }
    state.counters["us_per_frame"] = frames ? wall * 1e6 / double(frames) : 0;
}
BENCHMARK(BM_Level1SceneFrame)->DenseRange(1, 15)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
