// The cake contest played headless by its player scripts at the fixed step: how much faster than real time the
// whole contest runs (target: at least 500 game seconds per wall second), and its heaviest frame and the baking
// scene's (target: at most 100 us).
#include <algorithm>
#include <ctime>
#include <vector>

#include "bench/level_bench.h"
#include "engine/settings.h"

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

// The whole contest's heaviest single frame and its average one (target: at most 100 us), scene loads apart.
void BM_CakeContestFrames(benchmark::State& state) { script_frames(state, "ZEF_Level_selection", "contest.play"); }
BENCHMARK(BM_CakeContestFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

// The baking scene's own playthrough: its heaviest frame and its average one (the frame that loads the next
// scene is a scene load and is left out). The ad stand-ins keep their full-screen ads up for the whole run, so
// the closing and reloading of an ad, work of the ad services rather than of the scene, stays out of its frames.
void BM_CookingSceneFrames(benchmark::State& state) {
    const eng::PlayerScript script = eng::PlayerScript::load(play::scene_dir() + "/play/CookingScene.play");
    eng::settings().set("mediation.close_after", "100000");
    eng::settings().set("adnet.close_after", "100000");
    // Frame k of every run does the same work (fixed step, same seed): its cost is the least of the runs, which
    // leaves out the machine's own pauses; the heaviest frame is the largest of those.
    std::vector<double> frame_cost;
    double wall = 0, heaviest_at = 0;
    std::vector<double> at;
    std::int64_t frames = 0;
    for (auto _ : state) {
        play::Game g;
        g.boot_with_services("CookingScene");
        eng::World& w = eng::world();
        std::size_t k = 0;
        eng::PlayOutcome o = script.run([&] {
            const std::string before = w.scene_name();
            timespec t0{}, t1{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
            w.step();
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
            const double dt = double(t1.tv_sec - t0.tv_sec) + double(t1.tv_nsec - t0.tv_nsec) * 1e-9;
            if (w.scene_name() == before) {
                if (k == frame_cost.size()) frame_cost.push_back(dt), at.push_back(w.time());
                else frame_cost[k] = std::min(frame_cost[k], dt);
                ++k;
                wall += dt;
                ++frames;
            }
            return true;
        });
        if (!o.ok) {
            state.SkipWithError(("the baking scene's script failed: " + o.message).c_str());
            return;
        }
    }
    double heaviest = 0;
    for (std::size_t k = 0; k < frame_cost.size(); ++k)
        if (frame_cost[k] > heaviest) heaviest = frame_cost[k], heaviest_at = at[k];
    state.counters["us_per_frame"] = frames ? wall * 1e6 / double(frames) : 0;
    state.counters["heaviest_frame_us"] = heaviest * 1e6;
    state.counters["heaviest_at_s"] = heaviest_at;
    eng::settings().clear();
}
BENCHMARK(BM_CookingSceneFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
