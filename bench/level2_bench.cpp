// Level 2, all 24 scenes, played headless by their player scripts at the fixed step: how much faster than real
// time they run (target: at least 500 game seconds per wall second), and what an average frame of each scene costs
// (target: the heaviest scene at most 50 us).
#include "bench/level_bench.h"

namespace {

using namespace levelbench;

// From the level selection's Level 2 through the 24 scenes and the loading screens back to the level selection.
void BM_Level2Playthrough(benchmark::State& state) { level_playthrough(state, "level2.play"); }
BENCHMARK(BM_Level2Playthrough)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Level2SceneFrame(benchmark::State& state) {
    scene_frames(state, "ZEF_L2_scene" + std::to_string(state.range(0)));
}
BENCHMARK(BM_Level2SceneFrame)->DenseRange(1, 24)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
