// The contest's own player scripts: the theme unlock by rewarded ad and buying an item with coins.
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/settings.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/shell/GameManager.h"
#include "tests/support/driver.h"

using eng::store;
using eng::world;

namespace {

std::string play_file(const std::string& name) { return play::scene_dir() + "/play/" + name; }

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

TEST(ContestScripts, VersusMarkerSetsItsAnimatorInteger) {
    play::Game g;
    g.boot("VS_Scene");
    g.frames(2);
    EXPECT_EQ(world().find("ModelMarker").get<eng::Animator>()->GetInteger("test"), 1);
}

}  // namespace
