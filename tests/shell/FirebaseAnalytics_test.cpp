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
    // The stand-in reports from a worker thread; give it a moment.
    template <class Pred>
    static bool eventually(Pred p) {
        for (int i = 0; i < 500 && !p(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return p();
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

TEST_F(AnalyticsTest, UnavailableDependenciesLogOneErrorAndStayNotReady) {
    for (const char* status : {"UnavailableMissing", "UnavailableUpdating", "no such status"}) {
        SCOPED_TRACE(status);
        SetUp();
        eng::settings().set("analytics.dependencies", status);
        const std::string name = svc::to_string(svc::Analytics::configured_status());
        start_scene_with_wrapper();
        ASSERT_TRUE(eventually([] { return !errors().empty(); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(errors(), (std::vector<std::string>{"Could not resolve all Firebase dependencies: " + name}));
        EXPECT_FALSE(FirebaseAnalytics::isReady);
        // Events still reach the service.
        EXPECT_EQ(of("event").size(), 2u);
    }
}

TEST_F(AnalyticsTest, AvailableDependenciesSetTheReadyFlag) {
    start_scene_with_wrapper();
    ASSERT_TRUE(eventually([] { return FirebaseAnalytics::isReady.load(); }));
    EXPECT_TRUE(errors().empty());
}
