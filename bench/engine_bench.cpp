// The engine's own figures on a large fixture scene: a frame, lookups by name, loading a scene file, and the
// runner's peak memory on that file. Targets on this machine: a frame <= 100 us, 1,000 lookups <= 50 us,
// a load <= 20 ms, the runner's peak <= 40 MB.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/components.h"
#include "engine/registry.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "tests/support/driver.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kGroups = 200;     // roots
constexpr int kPerGroup = 10;    // the root and its nine children: 2,000 objects
constexpr int kTweens = 200;     // endless back-and-forth moves
constexpr int kStepLists = 50;   // endless step lists, waiting seconds and frames in turn
constexpr int kUpdaters = 200;   // components with an update of their own

std::string object_name(int group, int i) {
    return i == 0 ? "group " + std::to_string(group) : "item " + std::to_string(group) + "." + std::to_string(i);
}

// A component that does a little work every frame, as game scripts do.
struct Wobble : eng::Component {
    float phase = 0;
    void update() override {
        phase += eng::world().delta_time();
        if (phase > 1) phase -= 1;
    }
};

struct Looper : eng::Component {
    int turns = 0;
    eng::Steps run() {
        for (;;) {
            co_await eng::wait(0.1);
            ++turns;
            co_await eng::next_frame();
        }
    }
};

const auto reg_wobble = eng::register_type<Wobble>("BenchWobble");
const auto reg_looper = eng::register_type<Looper>("BenchLooper");

// The fixture scene in code: sprites on every object, colliders on half, a few trigger contacts as a crafting
// scene has, updaters, step lists and tweens.
void build_fixture(eng::World& w) {
    int updaters = 0;
    for (int g = 0; g < kGroups; ++g) {
        eng::GameObject& root = w.create(object_name(g, 0));
        root.set_position({float(g % 20) * 0.3f - 3, float(g / 20) * 0.9f - 4.5f, 0});
        for (int i = 1; i < kPerGroup; ++i) {
            eng::GameObject& o = w.create(object_name(g, i), &root);
            o.set_local_position({0.02f * float(i), 0.03f * float(i), 0});
            auto& r = o.add<eng::SpriteRenderer>();
            r.sprite = "bench_sq";
            r.sorting_order = i;
            if (i % 2 == 0) o.add<eng::BoxCollider>().fit_to_sprite();
            if (i == 2 && g < 10) o.get<eng::BoxCollider>()->is_trigger = true;
            if (i == 3 && updaters < kUpdaters) {
                o.add<Wobble>();
                ++updaters;
            }
        }
    }
    for (int b = 0; b < 2; ++b) {
        eng::GameObject& o = w.find(object_name(b, 4));
        o.add<eng::Rigidbody>();
    }
    // Group roots get the rest of the updaters.
    for (int g = 0; updaters < kUpdaters; ++g, ++updaters) w.find(object_name(g, 0)).add<Wobble>();
}

void start_motion(eng::World& w) {
    for (int t = 0; t < kTweens; ++t)
        w.tweens().move_local_y(w.find(object_name(t % kGroups, 1)), 0.5f, 0.8f).ease(eng::Ease::Linear).loops(-1, eng::LoopType::Yoyo);
    for (int s = 0; s < kStepLists; ++s) w.find(object_name(s, 5)).add<Looper>().run();
}

struct Fixture {
    play::Game game;
    Fixture() {
        eng::sprites().add({"bench_sq", {0.4f, 0.4f}});
        game.boot_fixture("bench", build_fixture);
        start_motion(eng::world());
        game.frames(10);  // every start has run
    }
};

void BM_Frame2000Objects(benchmark::State& state) {
    Fixture f;
    eng::World& w = eng::world();
    for (auto _ : state) w.step();
    state.counters["objects"] = double(w.object_count());
    state.counters["tweens"] = double(w.tweens().count());
    state.counters["step_lists"] = double(w.running_steps());
}
BENCHMARK(BM_Frame2000Objects)->Unit(benchmark::kMicrosecond);

// 1,000 lookups of names spread over the whole scene, roots and children, first and last.
void BM_Lookup1000(benchmark::State& state) {
    Fixture f;
    eng::World& w = eng::world();
    std::vector<std::string> names;
    for (int k = 0; k < 1000; ++k) {
        int n = (k * 7919) % (kGroups * kPerGroup);
        names.push_back(object_name(n / kPerGroup, n % kPerGroup));
    }
    std::size_t found = 0;
    for (auto _ : state) {
        for (const std::string& n : names) found += w.find_or_null(n) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    if (found != 1000 * std::size_t(state.iterations())) state.SkipWithError("a lookup missed");
}
BENCHMARK(BM_Lookup1000)->Unit(benchmark::kMicrosecond);

// The same scene as a scene file (engine types only, so the runner can load it too): 2,000 objects, sprites,
// colliders and 200 scene tweens.
nlohmann::json scene_file_json() {
    using nlohmann::json;
    json objects = json::array();
    for (int g = 0; g < kGroups; ++g) {
        json children = json::array();
        for (int i = 1; i < kPerGroup; ++i) {
            json o = {{"name", object_name(g, i)},
                      {"pos", {0.02 * i, 0.03 * i, 0}},
                      {"sprite", {{"sprite", "bench_sq"}, {"order", i}}}};
            if (i % 2 == 0) o["collider"] = true;
            children.push_back(std::move(o));
        }
        objects.push_back({{"name", object_name(g, 0)},
                           {"pos", {(g % 20) * 0.3 - 3, (g / 20) * 0.9 - 4.5, 0}},
                           {"children", std::move(children)}});
    }
    json tweens = json::array();
    for (int t = 0; t < kTweens; ++t)
        tweens.push_back({{"id", "bob " + std::to_string(t)},
                          {"target", object_name(t % kGroups, 1)},
                          {"kind", "move_local_y"},
                          {"to", 0.5},
                          {"duration", 0.8},
                          {"ease", "linear"},
                          {"loops", -1},
                          {"loop_type", "yoyo"}});
    return {{"camera", {{"size", 5}, {"pos", {0, 0, -10}}}},
            {"sprites", {{"bench_sq", {0.4, 0.4}}}},
            {"objects", std::move(objects)},
            {"tweens", std::move(tweens)}};
}

// Written once per run to a private temporary folder, removed when the run ends.
struct TempScene {
    fs::path dir;
    std::string path;
    TempScene() : dir(fs::temp_directory_path() / ("sweetkit-bench-scene-" + std::to_string(::getpid()))) {
        fs::create_directories(dir / "pieces");
        path = (dir / "Bench_2000.json").string();
        std::ofstream(path) << scene_file_json().dump(1);
    }
    ~TempScene() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const std::string& scene_file_path() {
    static const TempScene scene;
    return scene.path;
}

// Reading, building and starting the scene; range(0) = 1 also unloads the same scene loaded before, as a scene
// change does.
void BM_LoadSceneFile2000(benchmark::State& state) {
    const std::string path = scene_file_path();
    const bool replace = state.range(0) == 1;
    play::Game game;
    const std::string dir = fs::path(path).parent_path().string();
    eng::world().set_scene_dir(dir);
    for (auto _ : state) {
        if (!replace) {
            state.PauseTiming();
            eng::world().reset();
            state.ResumeTiming();
        }
        if (!eng::world().load_scene_file(path)) {
            state.SkipWithError("the generated scene did not load");
            return;
        }
    }
    state.counters["objects"] = double(eng::world().object_count());
    state.counters["file_kB"] = double(fs::file_size(path)) / 1024.0;
}
BENCHMARK(BM_LoadSceneFile2000)->ArgName("replace")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The high-water mark of a running process's resident size (VmHWM), in kB; -1 once it has ended.
long vm_hwm_kb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The runner next to this benchmark, on the generated file for 5 game seconds; its peak resident size. Read from
// the child's own VmHWM while it runs: the rusage of a spawned child also counts the parent's size at the spawn.
void BM_RunnerPeakMemory(benchmark::State& state) {
    const fs::path runner = fs::read_symlink("/proc/self/exe").parent_path() / "sweetkit";
    if (!fs::exists(runner)) {
        state.SkipWithError("the sweetkit runner is not built next to the benchmark");
        return;
    }
    const std::string path = scene_file_path();
    long peak_kb = 0;
    for (auto _ : state) {
        std::vector<std::string> args = {runner.string(), "--scene-file", path, "--seconds", "5",
                                         "--store", ":memory:"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) {
            state.SkipWithError("the runner could not be started");
            return;
        }
        int status = 0;
        long seen = 0;
        for (;;) {
            // The mark only grows; the last reading comes at most a millisecond before the end.
            seen = std::max(seen, vm_hwm_kb(pid));
            pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid) break;
            if (done < 0) {
                state.SkipWithError("lost the runner");
                return;
            }
            ::usleep(1000);
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the runner failed on the generated scene");
            return;
        }
        peak_kb = std::max(peak_kb, seen);
    }
    state.counters["peak_MB"] = double(peak_kb) / 1024.0;
}
BENCHMARK(BM_RunnerPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
