// The cake contest played by its own player scripts: the whole contest from the level selection and back, the
// theme unlock by rewarded ad and buying an item with coins.
// Named after that behaviour, not a source file, as each script crosses several of the contest's scenes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/scratch_card.h"
#include "engine/settings.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/contest/cake/BakingProps.h"
#include "game/contest/cake/Cooking_Script.h"
#include "game/contest/cake/VS_Script.h"
#include "game/shell/GameManager.h"
#include "tests/shell/ad_records.h"
#include "tests/support/driver.h"

using eng::store;
using eng::world;

namespace {

// Builds the path from a bare script name, so "contest.play" is looked up in the play folder under
// the scene directory.
std::string play_file(const std::string& name) { return play::scene_dir() + "/play/" + name; }

// Settings are cleared first so that an ad override left by an earlier test cannot decide the
// outcome. "cooking" is the key handed to the loader, not a loaded scene: the script ends while
// "Loading1" is still up, so both are checked.
TEST(ContestScripts, ThemeUnlockByRewardedAd) {
    eng::settings().clear();
    play::Game g;
    g.boot("MainMenu_Scene");
    const play::Result r = g.run_file(play_file("contest_theme_unlock.play"));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(GameManager::Instance().ThemeName, "Wedding");
    EXPECT_EQ(GameManager::Instance().scenename, "cooking");
    EXPECT_EQ(world().scene_name(), "Loading1");
    EXPECT_TRUE(g.errors().empty()) << ::testing::PrintToString(g.errors());
}

// The purchase is stored under the item's name plus "_buy", while the game manager keeps the plain
// name as the bottom being worn. Both coin keys must agree after the grant and the charge.
TEST(ContestScripts, BuyingAnItemWithCoinsAfterTheStoresRewardedGrant) {
    eng::settings().clear();
    play::Game g;
    g.boot("CookingScene");
    const play::Result r = g.run_file(play_file("contest_buy_item.play"));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(store().get_int("Bottom_8_buy"), 1);
    EXPECT_EQ(store().get_int("Coins"), 100);
    EXPECT_EQ(store().get_int("CoinsTotal"), 100);
    EXPECT_EQ(GameManager::Instance().bottomName, "Bottom_8");
    EXPECT_TRUE(g.errors().empty()) << ::testing::PrintToString(g.errors());
}

// The two frames let the scene's scripts run before the animator is read.
TEST(ContestScripts, VersusMarkerSetsItsAnimatorInteger) {
    play::Game g;
    g.boot("VS_Scene");
    g.frames(2);
    EXPECT_EQ(world().find("ModelMarker").get<eng::Animator>()->GetInteger("test"), 1);
}

// Collects the first argument of each ShowBanner call made around each load of the scene, in trace
// order. Loads of the same scene share one list, so a scene loaded twice with one banner each time
// gives two entries.
std::vector<int> banner_args_at_load(const char* scene) {
    std::vector<int> out;
    for (auto& e : eng::trace().of_kind("scene")) {
        if (e.data.value("name", "") != scene) continue;
        for (auto& b : shell_test::ad_calls("VelmoraAds", "ShowBanner", e.frame - 1, e.frame + 1))
            out.push_back(b.data["args"][0].get<int>());
    }
    return out;
}

// Starts from 40 coins rather than zero, so the final check shows that the reward is added to the
// balance and does not replace it.
TEST(CakeContest, FromTheLevelSelectionToTheClaimAndBack) {
    play::ClearSettings s;
    play::Game g;
    store().set_int("CoinsTotal", 40);
    g.boot_with_services("ZEF_Level_selection");
    const play::Result r = g.run_file(play_file("contest.play"));
    ASSERT_TRUE(r.ok) << r.message;

    // The list is in load order and holds repeats: both loaders appear twice, "ZEF_Loading" on the
    // way in and out, "Loading1" before each of the two contest scenes.
    EXPECT_EQ(g.scenes(),
              (std::vector<std::string>{"ZEF_Level_selection", "ZEF_Loading", "MainMenu_Scene", "Loading1",
                                        "CookingScene", "Loading1", "VS_Scene", "ZEF_Loading", "ZEF_Level_selection"}));
    EXPECT_EQ(g.events(), (std::vector<std::string>{"level_started", "cooking_scene_start|cooking_scene_start|started",
                                                    "cooking_scene_end|cooking_scene_end|completed",
                                                    "vs_start|vs_start|started", "vs_end|vs_end|completed"}));
    // Banner placement 1 in the contest's scenes, 0 in the crafting loader.
    for (const char* scene : {"MainMenu_Scene", "CookingScene", "VS_Scene"})
        EXPECT_EQ(banner_args_at_load(scene), std::vector<int>{1}) << scene;
    // Two entries, one for each of the two times this loader is loaded.
    EXPECT_EQ(banner_args_at_load("Loading1"), (std::vector<int>{1, 1}));
    // "Loading1" shows the medium rectangle for 5 s each time, then asks for an interstitial.
    for (auto& e : eng::trace().of_kind("scene")) {
        if (e.data.value("name", "") != "Loading1") continue;
        const auto f = e.frame;
        EXPECT_EQ(shell_test::ad_calls("VelmoraAds", "ShowMREC", f - 1, f + 2).size(), 1u);
        // 5 s at 60 frames a second is 300 frames, and the window from 290 to 305 leaves room for
        // a few frames of drift.
        auto hide = shell_test::ad_calls("VelmoraAds", "HideMREC", f + 290, f + 305);
        // This has to stop the test on failure, as hide[0] is read next.
        ASSERT_EQ(hide.size(), 1u);
        EXPECT_EQ(shell_test::ad_calls("MaxMediationManager", "ShowInterstitial", hide[0].frame - 1, hide[0].frame + 1)
                      .size(),
                  1u);
    }
    // The baking scene's eight interstitials (five wipes, the bake, two done buttons).
    const auto cook = shell_test::load_frame("CookingScene");
    // Ends up as the last "Loading1" load after the cooking scene, the one that leads to the
    // versus scene. The count stops there, so the interstitial which that loader asks for 5 s
    // later is not among the eight. If no such load is found it stays 0 and the window is empty.
    std::int64_t vs = 0;
    for (auto& e : eng::trace().of_kind("scene"))
        if (e.data.value("name", "") == "Loading1" && e.frame > cook) vs = e.frame;
    EXPECT_EQ(shell_test::ad_calls("MaxMediationManager", "ShowInterstitial", cook, vs + 1).size(), 8u);

    EXPECT_EQ(store().get_int("GameComplete"), 1);
    const int coins = store().get_int("CoinsTotal");
    // With the 40 starting coins taken off, the accepted rewards are 100 to 149 or 300 to 499. A
    // balance between the two ranges, such as 250, fails.
    EXPECT_TRUE((coins >= 140 && coins <= 189) || (coins >= 340 && coins <= 539)) << coins;
    EXPECT_EQ(GameManager::Instance().Level_name, "selection");
    EXPECT_TRUE(shell_test::shell_errors().empty()) << ::testing::PrintToString(shell_test::shell_errors());
    EXPECT_TRUE(g.errors().empty()) << ::testing::PrintToString(g.errors());
}

}  // namespace
