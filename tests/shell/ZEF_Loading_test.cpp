/*
 * Runs the loading screen from entry to exit: a key goes into the shared GameManager, the loader
 * scene is loaded, frames are stepped to a chosen game time, and the trace, the log and the
 * objects' positions show what came of it. Times are checked to the frame, at 1/60 s a frame, and
 * count from the boot in SetUp. Tests that try several keys call SetUp again for each one, so no
 * run sees the records of another.
 */
#include <algorithm>

#include "game/ads/VelmoraAds.h"
#include "game/shell/ZEF_Loading.h"
#include "tests/shell/ad_records.h"
#include "tests/shell/shell_fixture.h"

using eng::world;
using shell_test::shell_errors;

namespace {

class LoaderTest : public ShellTest {
protected:
    // The persistent services as the first scene leaves them; the loader is entered at game time 0.
    void SetUp() override {
        // The base builds the game, which resets the world, so the boot has to come after it.
        ShellTest::SetUp();
        world().boot();
    }
    static void enter(const std::string& key) {
        GameManager::Instance().Level_name = key;
        world().load_scene("ZEF_Loading");
        // A fatal failure here returns from this helper only; the calling test runs on.
        ASSERT_EQ(world().scene_name(), "ZEF_Loading");
    }
    static std::vector<eng::TraceEvent> show_mrec() { return shell_test::ad_calls("VelmoraAds", "ShowMREC"); }
    static std::vector<eng::TraceEvent> hide_mrec() { return shell_test::ad_calls("VelmoraAds", "HideMREC"); }
    // The interstitial is asked of another service than the rectangle, so its records carry a
    // different service name.
    static std::vector<eng::TraceEvent> interstitial() {
        return shell_test::ad_calls("MaxMediationManager", "ShowInterstitial");
    }
};

}  // namespace

TEST_F(LoaderTest, SelectionOpensTheLevelSelectionAtSixSeconds) {
    enter("selection");
    // Stops at 5.9833 s, one frame short of the load, so the single frame after it must bring the
    // change.
    run_until(6.0 - 1.0 / 60);
    EXPECT_EQ(world().scene_name(), "ZEF_Loading");
    frames(1);
    EXPECT_EQ(world().scene_name(), "ZEF_Level_selection");
    auto loads = of("scene", "name", "ZEF_Level_selection");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_NEAR(loads[0].t, 6.0, 1e-6);
    // Two more seconds, so that a repeated request for an ad would show in the counts below.
    run_until(8.0);
    ASSERT_EQ(show_mrec().size(), 1u);
    ASSERT_EQ(interstitial().size(), 1u);
    ASSERT_EQ(hide_mrec().size(), 1u);
    EXPECT_EQ(show_mrec()[0].data["args"], nlohmann::json::array({0}));
    EXPECT_EQ(hide_mrec()[0].data["args"], nlohmann::json::array({0}));
    EXPECT_NEAR(show_mrec()[0].t, 0.0, 1e-9);
    // Both asked in the frame of the load request, so the interstitial shows over the arriving scene.
    EXPECT_EQ(interstitial()[0].frame, loads[0].frame);
    EXPECT_EQ(hide_mrec()[0].frame, loads[0].frame);
    EXPECT_TRUE(errors().empty());
}

TEST_F(LoaderTest, KeysOpenTheirScenes) {
    struct Case {
        const char* key;
        const char* scene;
    };
    // A cake key opens the first scene of its level, as Pomarine_cake2 gives ZEF_L2_scene1; the
    // other keys are scene names that open themselves.
    const Case cases[] = {
        {"Pomarine_cake1", "ZEF_L1_scene1"},  {"Pomarine_cake2", "ZEF_L2_scene1"},
        {"Pomarine_cake3", "ZEF_L3_scene1"},  {"ZEF_L2_scene14", "ZEF_L2_scene14"},
        {"ZEF_L2_scene16", "ZEF_L2_scene16"}, {"MainMenu_Scene", "MainMenu_Scene"},
        {"ZEF_MainMenu", "ZEF_MainMenu"},     {"ZEF_L3_scene7", "ZEF_L3_scene7"},
        {"ZEF_L1_scene13", "ZEF_L1_scene13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Replaces the game of the previous case, so time starts at 0 again and the trace holds
        // this case's loads alone.
        SetUp();
        enter(c.key);
        run_until(6.0);
        EXPECT_EQ(world().scene_name(), c.scene);
        EXPECT_EQ(of("scene", "name", c.scene).size(), 1u);
        EXPECT_NEAR(of("scene", "name", c.scene).back().t, 6.0, 1e-6);
        // The key is left for the next writer.
        EXPECT_EQ(GameManager::Instance().Level_name, c.key);
    }
}

TEST_F(LoaderTest, KeysOutsideTheTableLoadNothing) {
    // Keys match exactly: a changed case or a trailing space is enough to miss, and ZEF_L1_scene1
    // opens through Pomarine_cake1 but not by its own name.
    for (const char* key :
         {"", "Selection", "SELECTION", "selection ", "pomarine_cake1", "ZEF_L1_scene1", "ZEF_L2_scene2"}) {
        SCOPED_TRACE(std::string("key \"") + key + "\"");
        SetUp();
        enter(key);
        // With a known key the ads are asked in the frame of the load, at 6.0 s; with no scene to
        // open they come 0.3 s earlier.
        run_until(5.7 - 1.0 / 60);
        EXPECT_TRUE(interstitial().empty());
        frames(1);
        // The ad requests come at once, and the screen stays on the full bar.
        ASSERT_EQ(interstitial().size(), 1u);
        ASSERT_EQ(hide_mrec().size(), 1u);
        EXPECT_NEAR(interstitial()[0].t, 5.7, 1e-6);
        run_until(20.0);
        EXPECT_EQ(scenes(), (std::vector<std::string>{"ZEF_Splash", "ZEF_Loading"}));
        EXPECT_FLOAT_EQ(world().find("DepthMask").local_position().x, 4.4f);
        EXPECT_EQ(interstitial().size(), 1u);
        EXPECT_TRUE(errors().empty());
    }
}

TEST_F(LoaderTest, EveryEntryCountsOneAdsRunWhateverItLoads) {
    enter("nowhere");
    run_until(7.0);
    EXPECT_EQ(GameManager::Instance().adsCounter, 1);
    // This entry starts at 7.0 s, so its load is due at 13.0 s, inside the run to 14.0 s.
    enter("selection");
    // Read before a frame is stepped: the count rises on entry, not when the load comes.
    EXPECT_EQ(GameManager::Instance().adsCounter, 2);
    run_until(14.0);
    EXPECT_EQ(world().scene_name(), "ZEF_Level_selection");
    EXPECT_EQ(GameManager::Instance().adsCounter, 2);
    EXPECT_EQ(show_mrec().size(), 2u);
}

TEST_F(LoaderTest, BarEndsFullAndTheTitleInPlace) {
    // A key that opens nothing keeps the loader's objects in the world to be measured.
    enter("nowhere");
    run_until(5.0);
    EXPECT_NEAR(world().find("Loading_title").local_position().x, 0.12f, 1e-5);
    EXPECT_NEAR(world().find("bar-back").local_position().x, 0.01f, 1e-5);
    EXPECT_FLOAT_EQ(world().find("DepthMask").local_position().x, 4.4f);
}

TEST_F(LoaderTest, MissingMaskStopsBeforeTheLookup) {
    enter("selection");
    // Switched off after the entry, so the rectangle has already been asked for; the later ad
    // calls and the load must not follow.
    world().find("DepthMask").set_active(false);
    run_until(10.0);
    EXPECT_EQ(world().scene_name(), "ZEF_Loading");
    EXPECT_TRUE(interstitial().empty());
    EXPECT_TRUE(hide_mrec().empty());
    EXPECT_EQ(show_mrec().size(), 1u);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("DepthMask"), std::string::npos) << errors()[0];
}

TEST_F(LoaderTest, FailedAdCallsNeverHoldTheLoad) {
    // An advertising layer without placements: every call with a placement index fails inside the service.
    VelmoraAds::Instance().placements.clear();
    enter("selection");
    // The same 6.0 s as with working ads: a failing call may not delay the load either.
    run_until(6.0);
    EXPECT_EQ(world().scene_name(), "ZEF_Level_selection");
    EXPECT_NEAR(of("scene", "name", "ZEF_Level_selection").back().t, 6.0, 1e-6);
    // Each failed call left one line and nothing else stopped.
    for (const char* call : {"VelmoraAds.ShowMREC(0): ", "VelmoraAds.HideMREC(0): "}) {
        SCOPED_TRACE(call);
        auto errs = errors();
        EXPECT_EQ(std::count_if(errs.begin(), errs.end(), [&](const std::string& l) { return l.starts_with(call); }),
                  1);
    }
    // The ad services' own lines are filtered out here, so whatever is left would be another
    // failure.
    EXPECT_TRUE(shell_errors().empty()) << ::testing::PrintToString(shell_errors());
}
