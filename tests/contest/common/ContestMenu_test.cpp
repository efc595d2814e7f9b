// The way into the contests: the level selection's entry, the contest splash and the contests' menu.
#include <gtest/gtest.h>

#include <string>

#include "engine/store.h"
#include "engine/world.h"
#include "game/contest/common/ContestMenu.h"
#include "game/shell/GameManager.h"
#include "tests/shell/ad_records.h"
#include "tests/support/driver.h"

using eng::store;
using eng::world;

namespace {

// Game time of a scene's load, from the frame the trace gives it (60 frames a second).
double loaded_at(const std::string& scene) { return double(shell_test::load_frame(scene)) / 60.0; }

TEST(ContestLoaders, SplashWritesDefaultsAndOpensTheContestsMenuAfter2_4s) {
    play::Game g;
    store().set_int("GameComplete", 1);
    g.boot(kContestSplashScene);
    g.seconds(0.1);
    EXPECT_EQ(store().get_int("StartVal"), 0);
    g.seconds(2.5);
    EXPECT_EQ(store().get_int("StartVal"), 1);
    EXPECT_EQ(store().get_int("GameComplete"), 1);
    EXPECT_NEAR(loaded_at("MainMenu"), 2.4, 0.02);
    EXPECT_TRUE(g.errors().empty()) << ::testing::PrintToString(g.errors());
}

// Level selection -> contest splash -> the contests' menu; its entries open the cake contest's first-run screen
// and the dress-up hub through "Loading", and lead back.
TEST(ContestLoaders, TheWayIntoTheContests) {
    play::Game g;
    g.boot("ZEF_Level_selection");
    play::Result r = g.run(
        "click Level_5\nuntil scene Contest_Splash 1\nuntil scene MainMenu 3\n"
        "click BackToLevels\nuntil scene ZEF_Level_selection 1\n"
        "click Level_5\nuntil scene MainMenu 4\nclick CakeContest\nuntil scene Contest_FirstLoading 1\n");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(store().get_int("StartVal"), 1);

    play::Game g2;
    g2.boot("MainMenu");
    r = g2.run("click DressUpContest\nuntil scene Loading 1\n");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(GameManager::Instance().Scene_Name, "SelectionScene");
    // Started alone, the contests' menu finds the first-run settings unwritten: every state string is empty.
    EXPECT_EQ(store().get_string("SoundState"), "");
    EXPECT_TRUE(g2.errors().empty()) << ::testing::PrintToString(g2.errors());
}

}  // namespace
