// The cake contest's loading screen: its next-scene table, the medium rectangle and the interstitial after it.
#include <gtest/gtest.h>

#include <string>

#include "engine/store.h"
#include "engine/world.h"
#include "game/contest/cake/Loading_Script1.h"
#include "game/shell/GameManager.h"
#include "tests/shell/ad_records.h"
#include "tests/support/driver.h"

using eng::store;
using eng::world;

namespace {

TEST(ContestLoaders, CakeLoaderNextSceneTable) {
    struct Case {
        std::string_view key, scene;
    };
    const Case cases[] = {
        {"cooking", "CookingScene"},
        {"vs", "VS_Scene"},
        {"mainmenu", "MainMenu_Scene"},
        {"SelectionScene", ""},  // the dress-up loader's keys are not this loader's
        {"MainScene_DressUp", ""},
        {"MainMenu", ""},
        {"FinalScene", ""},
        {"", ""},
        {"selection", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        EXPECT_EQ(Loading_Script1::SceneFor(c.key), c.scene);
    }
}

TEST(ContestLoaders, Loading1ShowsTheRectangleFor5sThenAnInterstitial) {
    play::Game g;
    store().set_int("GameComplete", 1);
    GameManager::Instance().scenename = "nowhere";
    g.boot("Loading1");
    g.frames(1);
    EXPECT_EQ(store().get_int("GameComplete"), 0);
    ASSERT_EQ(shell_test::ad_calls("VelmoraAds", "ShowMREC").size(), 1u);
    g.seconds(4.9);
    EXPECT_TRUE(shell_test::ad_calls("VelmoraAds", "HideMREC").empty());
    g.seconds(0.2);
    auto hide = shell_test::ad_calls("VelmoraAds", "HideMREC");
    auto inter = shell_test::ad_calls("MaxMediationManager", "ShowInterstitial");
    ASSERT_EQ(hide.size(), 1u);
    ASSERT_EQ(inter.size(), 1u);
    EXPECT_NEAR(hide[0].t, 5.0, 0.02);
    EXPECT_EQ(hide[0].frame, inter[0].frame);
    g.seconds(2);
    EXPECT_EQ(world().scene_name(), "Loading1");  // a key outside the table loads nothing
    // The banner chooser gives the contest's loader placement 1.
    auto banners = shell_test::ad_calls("VelmoraAds", "ShowBanner");
    ASSERT_FALSE(banners.empty());
    EXPECT_EQ(banners.back().data["args"], nlohmann::json::array({1}));
}

}  // namespace
