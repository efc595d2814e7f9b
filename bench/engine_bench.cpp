// The engine's own figures on a large fixture scene: a frame, lookups by name, loading a scene file, and the
// runner's peak memory on that file. Targets on this machine: a frame of 2,000 objects <= 15 us and of 32,000
// <= 150 us, with the cost per object flat from 500 to 32,000; a tween <= 3 times a plain loop doing the same
// ease at 1,000 tweens and <= 5 times at 64,000; 1,000 lookups <= 50 us, a load <= 20 ms, the runner's peak
// <= 40 MB.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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

// The 2,000-object scene; larger and smaller ones keep these shares per group.
constexpr int kGroups = 200;    // roots
constexpr int kPerGroup = 10;   // the root and its nine children: 2,000 objects
constexpr int kTweens = 200;    // endless back-and-forth moves: one per group
constexpr int kStepLists = 50;  // endless step lists, waiting seconds and frames in turn: one per four groups
constexpr int kUpdaters = 200;  // components with an update of their own: one per group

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
void build_fixture(eng::World& w, int groups) {
    const int want_updaters = kUpdaters * groups / kGroups;
    int updaters = 0;
    for (int g = 0; g < groups; ++g) {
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
            if (i == 3 && updaters < want_updaters) {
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
    for (int g = 0; updaters < want_updaters; ++g, ++updaters) w.find(object_name(g, 0)).add<Wobble>();
}

void start_motion(eng::World& w, int groups) {
    for (int t = 0; t < kTweens * groups / kGroups; ++t)
        w.tweens()
            .move_local_y(w.find(object_name(t % groups, 1)), 0.5f, 0.8f)
            .ease(eng::Ease::Linear)
            .loops(-1, eng::LoopType::Yoyo);
    for (int s = 0; s < kStepLists * groups / kGroups; ++s) w.find(object_name(s, 5)).add<Looper>().run();
}

struct Fixture {
    play::Game game;
    explicit Fixture(int groups = kGroups) {
        eng::sprites().add({"bench_sq", {0.4f, 0.4f}});
        game.boot_fixture("bench", [groups](eng::World& w) { build_fixture(w, groups); });
        start_motion(eng::world(), groups);
        game.frames(10);  // every start has run
    }
};

// One frame of the generated scene of range(0) objects; `ns_per_object` should stay flat as the scene grows.
void BM_Frame(benchmark::State& state) {
    Fixture f(int(state.range(0)) / kPerGroup);
    eng::World& w = eng::world();
    for (auto _ : state) w.step();
    const double objects = double(w.object_count());
    state.counters["objects"] = objects;
    state.counters["tweens"] = double(w.tweens().count());
    state.counters["step_lists"] = double(w.running_steps());
    state.counters["ns_per_object"] =
        benchmark::Counter(objects * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame)->ArgName("objects")->Arg(500)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMicrosecond);

// range(0) endless object tweens (the default ease, back and forth) against a plain loop over a bare array doing
// the same ease and the same writes to the same objects, both timed in this run: `times_plain` is the ratio.
void BM_TweensAgainstPlainLoop(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int n = int(state.range(0));
    play::Game game;
    std::vector<eng::GameObject*> objs;
    game.boot_fixture("tweens", [&](eng::World& w) {
        for (int i = 0; i < n; ++i) objs.push_back(&w.create("t " + std::to_string(i)));
    });
    eng::World& w = eng::world();
    for (eng::GameObject* o : objs) w.tweens().move_local_x(*o, 1.f, 0.8f).loops(-1, eng::LoopType::Yoyo);
    w.step();  // they begin
    const float dt = 1.f / 60.f;
    auto t0 = Clock::now();
    for (auto _ : state) w.tweens().update(dt);
    const double tween_s = std::chrono::duration<double>(Clock::now() - t0).count();

    struct Plain {
        eng::GameObject* o;
        float from, to, duration;
        double elapsed;
        int loops_done;
    };
    std::vector<Plain> plain;
    for (eng::GameObject* o : objs) plain.push_back({o, 0.f, 1.f, 0.8f, 0.0, 0});
    t0 = Clock::now();
    for (benchmark::IterationCount it = 0; it < state.iterations(); ++it)
        for (Plain& p : plain) {
            p.elapsed += dt;
            const bool end = p.elapsed >= p.duration;
            const float e = eng::ease_value(eng::kDefaultEase, end ? 1.f : float(p.elapsed / p.duration));
            eng::Vec3 pos = p.o->local_position();
            pos.x = p.from + (p.to - p.from) * (p.loops_done % 2 == 0 ? e : 1.f - e);
            p.o->set_local_position(pos);
            if (end) {
                ++p.loops_done;
                p.elapsed -= p.duration;
            }
        }
    const double plain_s = std::chrono::duration<double>(Clock::now() - t0).count();
    const double per = 1e9 / (double(state.iterations()) * double(n));
    state.counters["ns_per_tween"] = tween_s * per;
    state.counters["plain_ns"] = plain_s * per;
    state.counters["times_plain"] = plain_s > 0 ? tween_s / plain_s : 0;
}
BENCHMARK(BM_TweensAgainstPlainLoop)->ArgName("tweens")->Arg(1000)->Arg(64000)->Unit(benchmark::kMicrosecond);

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
                                         "--store",       ":memory:"};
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
