/*
 * Measures saving to an on-disk store in a temp directory named by process id, so concurrent runs
 * don't share a file; the store is destroyed before its directory is removed.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/store.h"

namespace {

// One frame's worth of changes: ten keys, then the end-of-frame commit. Target: <= 1 ms.
void BM_StoreCommit10(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("sweetkit-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        eng::Store s((dir / "store.sqlite3").string());
        std::string keys[10];
        for (int k = 0; k < 10; ++k) keys[k] = "Key" + std::to_string(k);
        int n = 0;
        for (auto _ : state) {
            ++n;
            // n grows each iteration, so no key keeps its old value: Key3 gets 13, then 23.
            for (int k = 0; k < 10; ++k) s.set_int(keys[k], n * 10 + k);
            s.commit();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreCommit10)->Unit(benchmark::kMicrosecond);

}  // namespace
