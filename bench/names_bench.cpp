// The nearest-name search behind every refusal of an unknown name (a scene, a setting, an object, a step) on any
// input: a name of 100,000 characters, or candidates that long, costs no more than an ordinary misspelling.
// Target: <= 100 us a search against the app's scenes and settings, whatever the lengths.
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/settings.h"
#include "game/scene_list.h"
#include "game/setting_keys.h"

namespace {

std::vector<std::string_view> app_names() {
    std::vector<std::string_view> names(app_scene_list().begin(), app_scene_list().end());
    for (const auto& k : known_settings()) names.push_back(k.key);
    return names;
}

// The word is "ZEF_L1_scen4" (a real slip) for 0, else that many characters.
void BM_NearestNames(benchmark::State& state) {
    const std::vector<std::string_view> names = app_names();
    const std::string word = state.range(0) == 0 ? "ZEF_L1_scen4" : std::string(std::size_t(state.range(0)), 'Z');
    for (auto _ : state) benchmark::DoNotOptimize(eng::nearest_names(word, names));
}
BENCHMARK(BM_NearestNames)->Arg(0)->Arg(200)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Objects may bear names of any length too: a scene's 100 objects of 100,000 characters each, and a word as long.
void BM_NearestNamesAmongHugeNames(benchmark::State& state) {
    std::vector<std::string> owned;
    for (int i = 0; i < 100; ++i) owned.push_back(std::string(100000, char('a' + i % 26)));
    const std::vector<std::string_view> names(owned.begin(), owned.end());
    const std::string word(std::size_t(state.range(0)), 'a');
    for (auto _ : state) benchmark::DoNotOptimize(eng::nearest_names(word, names));
}
BENCHMARK(BM_NearestNamesAmongHugeNames)->Arg(12)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
