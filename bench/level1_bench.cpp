// Level 1 played headless by its player scripts at the fixed step: how much faster than real time the whole
// level runs (target: at least 500 game seconds per wall second), and what an average frame of each scene costs
// (target: the heaviest scene at most 50 us).
#include "bench/level_bench.h"

namespace {

using namespace levelbench;

// From the level selection's Level 1 through the fifteen scenes and the loading screens back to the selection.
void BM_Level1Playthrough(benchmark::State& state) { level_playthrough(state, "level1.play"); }
BENCHMARK(BM_Level1Playthrough)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Level1SceneFrame(benchmark::State& state) {
    scene_frames(state, "ZEF_L1_scene" + std::to_string(state.range(0)));
}
BENCHMARK(BM_Level1SceneFrame)->DenseRange(1, 15)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
