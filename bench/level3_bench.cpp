// Level 3 played headless by its player scripts at the fixed step: how much faster than real time the whole
// level runs (target: at least 500 game seconds per wall second), and what an average frame of each scene costs
// (target: the heaviest scene at most 50 us).
#include "bench/level_bench.h"
#include "engine/store.h"

namespace {

using namespace levelbench;

void BM_Level3Playthrough(benchmark::State& state) { level_playthrough(state, "level3.play"); }
BENCHMARK(BM_Level3Playthrough)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Level3SceneFrame(benchmark::State& state) {
    const int n = int(state.range(0));
    // The mould and the mixture read the colours that their earlier scenes store.
    scene_frames(state, "ZEF_L3_scene" + std::to_string(n), [n] {
        if (n == 4) eng::store().set_int("colors", 2);
        if (n == 7) eng::store().set_int("color", 3);
    });
}
BENCHMARK(BM_Level3SceneFrame)->DenseRange(1, 9)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
