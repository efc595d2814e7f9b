#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/registry.h"
#include "engine/settings.h"
#include "game/shell/FirebaseAnalytics.h"
#include "services/analytics.h"
#include "tests/shell/shell_fixture.h"

using eng::world;

namespace {

// Logs one event of each form in the first frame, and reads a shared field.
struct EarlyLogger : eng::Component {
    static inline std::string seen_level;
    void start() override {
        FirebaseAnalytics::LogEvent("l1scene1_start", "l1scene1_start", "started");
        FirebaseAnalytics::LogEvent("level_started");
        seen_level = GameManager::Instance().Level_name;
    }
};
const auto early_reg = eng::register_type<EarlyLogger>("AnalyticsTest_EarlyLogger");

// The analytics service whose dependency check reports only when the test says so.
struct PendingCheck : svc::Analytics {
    std::function<void(DependencyStatus)> done;
    int checks = 0;
    void check_and_fix_dependencies(std::function<void(DependencyStatus)> d) override {
        ++checks;
        done = std::move(d);
    }
};

class AnalyticsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        FirebaseAnalytics::isReady = false;
    }
    void TearDown() override {
        svc::set_analytics(nullptr);
        eng::settings().set("analytics.dependencies", "Available");
        FirebaseAnalytics::isReady = false;
        ShellTest::TearDown();
    }
    static void start_scene_with_wrapper() {
        world().load_scene_built("first", [](eng::World& w) {
            w.create("Firebase").add<FirebaseAnalytics>();
            w.create("Logger").add<EarlyLogger>();
        });
    }
    // The trace of a scene with the wrapper, played for a few frames, as JSON lines.
    static std::vector<std::string> played_trace() {
        start_scene_with_wrapper();
        frames(5);
        std::vector<std::string> lines;
        for (const auto& e : eng::trace().events()) lines.push_back(eng::Trace::to_json_line(e));
        return lines;
    }
};

}  // namespace

TEST_F(AnalyticsTest, SharedStateIsOneObjectThatOutlivesSceneLoads) {
    GameManager& a = GameManager::Instance();
    EXPECT_EQ(&a, &GameManager::Instance());
    EXPECT_EQ(a.Level_name, "");
    EXPECT_EQ(a.adsCounter, 0);
    world().load_scene_built("one", [](eng::World&) { GameManager::Instance().Level_name = "selection"; });
    world().load_scene_built("two", [](eng::World& w) { w.create("Logger").add<EarlyLogger>(); });
    EXPECT_EQ(EarlyLogger::seen_level, "selection");
}

TEST_F(AnalyticsTest, EventsOfTheFirstFrameGoOutBeforeTheCheckReports) {
    PendingCheck service;
    svc::set_analytics(&service);
    start_scene_with_wrapper();
    EXPECT_EQ(service.checks, 1);
    auto events = of("event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].data,
              (nlohmann::json{{"name", "l1scene1_start"}, {"param", "l1scene1_start"}, {"value", "started"}}));
    EXPECT_EQ(events[1].data, (nlohmann::json{{"name", "level_started"}}));
    EXPECT_FALSE(FirebaseAnalytics::isReady);

    std::thread worker([&] { service.done(svc::Analytics::DependencyStatus::Available); });
    worker.join();
    EXPECT_TRUE(FirebaseAnalytics::isReady);
    EXPECT_TRUE(errors().empty());
}

TEST_F(AnalyticsTest, TheCheckReportsAtTheNextFrame) {
    struct Case {
        const char* setting;
        std::vector<std::string> errors;  // once the check has reported
        bool ready;
    };
    const std::vector<Case> cases = {
        {"Available", {}, true},
        {"UnavailableMissing", {"Could not resolve all Firebase dependencies: UnavailableMissing"}, false},
        {"UnavailableUpdating", {"Could not resolve all Firebase dependencies: UnavailableUpdating"}, false},
        {"no such status", {"Could not resolve all Firebase dependencies: UnavailableOther"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        SetUp();
        eng::settings().set("analytics.dependencies", c.setting);
        start_scene_with_wrapper();
        // Whatever the worker has done by now, the game hears of it only at the next frame.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(errors().empty());
        EXPECT_FALSE(FirebaseAnalytics::isReady);
        frames(1);
        EXPECT_EQ(errors(), c.errors);
        EXPECT_EQ(FirebaseAnalytics::isReady, c.ready);
        frames(3);
        EXPECT_EQ(errors(), c.errors) << "reported once";
        // Events still reach the service.
        EXPECT_EQ(of("event").size(), 2u);
    }
}

// The worker's answer must not land on a frame that depends on how busy the machine is: every core kept busy, the
// same run played again and again gives one trace.
TEST_F(AnalyticsTest, ReplayUnderLoadGivesOneTrace) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> load;
    for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
        load.emplace_back([&] {
            volatile unsigned long spin = 0;
            while (!stop.load(std::memory_order_relaxed)) spin = spin + 1;
        });
    std::vector<std::string> first;
    for (int run = 0; run < 40; ++run) {
        SetUp();
        eng::settings().set("analytics.dependencies", "UnavailableOther");
        const std::vector<std::string> lines = played_trace();
        if (run == 0) first = lines;
        else if (lines != first) {
            ADD_FAILURE() << "run " << run << " differs from the first";
            break;
        }
    }
    stop = true;
    for (auto& t : load) t.join();
    EXPECT_EQ(std::count_if(first.begin(), first.end(),
                            [](const std::string& l) { return l.find("Could not resolve") != std::string::npos; }),
              1);
}
