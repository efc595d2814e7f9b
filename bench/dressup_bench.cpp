// The dress-up contest headless: the dress-up scene's load (target: at most 20 ms for its ~2,000 objects), its
// heaviest frame while the player dresses and the stage runs (target: at most 100 us), and a whole contest from the
// hub and back by its player script (target: at least 500 game seconds per wall second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/player_script.h"
#include "engine/world.h"
#include "game/shell/GameManager.h"
#include "tests/support/driver.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_DressUpSceneLoad(benchmark::State& state) {
    double worst = 0;
    for (auto _ : state) {
        play::Game g;
        GameManager::Instance().ThemeName = "GymBunny";
        const auto t0 = Clock::now();
        g.boot("MainScene_DressUp");
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        worst = std::max(worst, ms);
        benchmark::DoNotOptimize(eng::world().object_count());
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_DressUpSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every frame of a contest in the dress-up scene as its own player script plays it (from the hub's gym tile: a dress
// and earrings, a stroke of each kind of makeup, the stage), from its start to the stage's Next; the frames that load
// the scene and leave it are loads, not frames of this scene, and are left out. The heaviest one counts
// (`max_frame_us`: each frame's fastest run over the iterations, so a stray interruption of a loaded machine does not
// count, then the slowest of those frames, at frame `max_frame_at` of the scene; `worst_single_us` is the slowest
// frame as measured, interruptions included).
void BM_DressUpHeaviestFrame(benchmark::State& state) {
    const eng::PlayerScript script = eng::PlayerScript::parse(
        "draws MainR1 5\ndraws R1 6\ndraws MainR2 3\ndraws R2 4\ninclude MainScene_DressUp.play",
        play::scene_dir() + "/play/dress-up frames");
    double worst_us = 0, total = 0;
    std::int64_t frames = 0;
    std::vector<double> fastest;  // per frame of the scene
    for (auto _ : state) {
        play::Game g;
        eng::wall_clock().set(*eng::parse_civil("2026-03-10 10:00:00"));
        g.boot("SelectionScreen");
        std::size_t k = 0;
        eng::PlayOutcome o = script.run([&] {
            const bool in_scene = eng::world().scene_name() == "MainScene_DressUp";
            const auto t0 = Clock::now();
            eng::world().step();
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            if (!in_scene || eng::world().scene_name() != "MainScene_DressUp") return true;
            worst_us = std::max(worst_us, us);
            total += us;
            ++frames;
            if (k == fastest.size()) fastest.push_back(us);
            else fastest[k] = std::min(fastest[k], us);
            ++k;
            return true;
        });
        if (!o.ok) {
            state.SkipWithError(("the dress-up script failed: " + o.message).c_str());
            return;
        }
        if (k == 0) {
            state.SkipWithError("the script played no frame of the dress-up scene");
            return;
        }
    }
    const auto heaviest = std::max_element(fastest.begin(), fastest.end());
    state.counters["max_frame_us"] = *heaviest;
    state.counters["max_frame_at"] = double(heaviest - fastest.begin());
    state.counters["worst_single_us"] = worst_us;
    state.counters["mean_frame_us"] = total / double(frames);
}
BENCHMARK(BM_DressUpHeaviestFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DressUpContestPlaythrough(benchmark::State& state) {
    const std::string script = play::scene_dir() + "/play/SelectionScreen.play";
    double game = 0, wall = 0;
    for (auto _ : state) {
        play::Game g;
        eng::wall_clock().set(*eng::parse_civil("2026-03-10 10:00:00"));
        const auto t0 = Clock::now();
        g.boot_with_services("SelectionScreen");
        const double start = eng::world().time();
        play::Result r = g.run_file(script);
        if (!r.ok) {
            state.SkipWithError(("the contest script failed: " + r.message).c_str());
            return;
        }
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        game += eng::world().time() - start;
    }
    state.counters["game_s_per_wall_s"] = game / wall;
}
BENCHMARK(BM_DressUpContestPlaythrough)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
