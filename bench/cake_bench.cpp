// The cake contest played headless by its player scripts at the fixed step: how much faster than real time the
// whole contest runs (target: at least 500 game seconds per wall second), and the baking scene's heaviest frame
// (target: at most 100 us).
#include <algorithm>

#include "bench/level_bench.h"

namespace {

using namespace levelbench;

// From the level selection's fourth entry through the menu, the baking scene and the versus scene, and back.
void BM_CakeContestPlaythrough(benchmark::State& state) {
    const std::string script = play::scene_dir() + "/play/contest.play";
    double game = 0, wall = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        Played p = play_one("ZEF_Level_selection", script);
        if (!p.ok) {
            state.SkipWithError(("the contest script failed: " + p.message).c_str());
            return;
        }
        game += p.game_seconds;
        wall += p.wall_seconds;
        frames += p.frames;
    }
    state.counters["game_s_per_wall_s"] = game / wall;
    state.counters["us_per_frame"] = frames ? wall * 1e6 / double(frames) : 0;
}
BENCHMARK(BM_CakeContestPlaythrough)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baking scene's own playthrough: its heaviest frame and its average one (the frame that loads the next
// scene is a scene load and is left out).
void BM_CookingSceneFrames(benchmark::State& state) {
    const eng::PlayerScript script = eng::PlayerScript::load(play::scene_dir() + "/play/CookingScene.play");
    double wall = 0, heaviest = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        play::Game g;
        g.boot_with_services("CookingScene");
        eng::World& w = eng::world();
        eng::PlayOutcome o = script.run([&] {
            const std::string before = w.scene_name();
            const auto t0 = Clock::now();
            w.step();
            const double dt = std::chrono::duration<double>(Clock::now() - t0).count();
            if (w.scene_name() == before) {
                wall += dt;
                heaviest = std::max(heaviest, dt);
                ++frames;
            }
            return true;
        });
        if (!o.ok) {
            state.SkipWithError(("the baking scene's script failed: " + o.message).c_str());
            return;
        }
    }
    state.counters["us_per_frame"] = frames ? wall * 1e6 / double(frames) : 0;
    state.counters["heaviest_frame_us"] = heaviest * 1e6;
}
BENCHMARK(BM_CookingSceneFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
