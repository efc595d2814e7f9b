/*
 * Drives the connectivity check through small scenes built in code, with the platform's
 * reachability set by hand, and reads the outcome from whether the panel can be found. The order
 * inside a test matters: the network state is set before a scene loads, because the component
 * checks when it starts, and the clock is run afterwards to reach a repeated check.
 */
#include "game/ads/CheckInternetConnection.h"

#include <gtest/gtest.h>

#include "tests/ads/ads_test_support.h"

namespace {

using adstest::AdsTest;

class CheckInternetTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Retry is expected to end in the entry at the front of this list, so the order of the two
        // names matters.
        eng::world().set_scene_list({"first", "second"});
        // Instance is static and outlives a scene; one left from an earlier test would make the
        // next persistent check remove itself.
        CheckInternetConnection::Instance = {};
    }
    void TearDown() override {
        CheckInternetConnection::Instance = {};
        AdsTest::TearDown();
    }
    // A scene with a panel and a check; returns the check, or nullptr when it removed itself.
    static CheckInternetConnection* scene_with_check(const std::string& name, bool persistent, bool repeat) {
        // Held as a Ref so that a component removed during the load reads back as nullptr.
        eng::Ref<CheckInternetConnection> made;
        eng::world().load_scene_built(name, [&](eng::World& w) {
            auto& panel = w.create("NoNetworkPanel");
            // The panel starts inactive, so finding it later means the check activated it.
            panel.set_active(false);
            auto& c = w.create("NetworkCheck").add<CheckInternetConnection>();
            c.networkNotAvailablePanel = panel.ref();
            c.isPersistant = persistent;
            c.checkOnUpdate = repeat;
            c.updateCheckIntervalInSec = 2.0f;
            made = c.ref<CheckInternetConnection>();
        });
        return made.get();
    }
    static bool panel_shown() {
        return eng::world().find_or_null("NoNetworkPanel") != nullptr;  // lookups find active objects only
    }
    static void set_online(bool on) {
        eng::world().platform().reachability = on ? eng::Reachability::ViaCarrier : eng::Reachability::NotReachable;
    }
};

TEST_F(CheckInternetTest, ChecksWhenItStartsAndNeverHidesThePanel) {
    set_online(true);
    scene_with_check("first", false, false);
    EXPECT_FALSE(panel_shown());
    set_online(false);
    eng::world().run_for(30);
    EXPECT_FALSE(panel_shown());  // without the repeated check a network lost later shows nothing

    // This check starts with the network already off, so it shows the panel.
    scene_with_check("first", false, false);
    EXPECT_TRUE(panel_shown());
    set_online(true);
    eng::world().run_for(5);
    EXPECT_TRUE(panel_shown());
}

TEST_F(CheckInternetTest, RepeatedCheckEveryInterval) {
    set_online(true);
    scene_with_check("first", false, true);
    set_online(false);
    eng::world().run_for(1.9);
    EXPECT_FALSE(panel_shown());
    // The interval is 2 s: 1.9 + 0.2 = 2.1 s is just past the first repeat.
    eng::world().run_for(0.2);
    EXPECT_TRUE(panel_shown());
}

TEST_F(CheckInternetTest, RetryLoadsTheFirstSceneOnlyWithANetwork) {
    set_online(false);
    CheckInternetConnection* check = scene_with_check("second", false, false);
    check->Retry();
    eng::world().step();
    EXPECT_EQ(eng::world().scene_name(), "second");
    set_online(true);
    check->Retry();
    eng::world().step();
    EXPECT_EQ(eng::world().scene_name(), "first");
}

TEST_F(CheckInternetTest, OnlyTheFirstPersistentCopyLives) {
    set_online(true);
    CheckInternetConnection* first = scene_with_check("first", true, true);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->object().persistent());
    EXPECT_EQ(CheckInternetConnection::Instance.get(), first);
    EXPECT_EQ(scene_with_check("first", true, true), nullptr);  // removed at once, before its start
    EXPECT_EQ(CheckInternetConnection::Instance.get(), first);
}

}  // namespace
