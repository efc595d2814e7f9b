/*
 * Plays the diamond scene by pointer and checks two rules: colours are tapped in turn, each one
 * arming the next, and the bowl ends up as parent of the diamonds laid in it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "engine/components.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "tests/crafting/level1/scene_play.h"
#include "tests/support/driver.h"

namespace {

using eng::world;

// Level 1 scene 5, played by pointer through the player-script driver.
class Level1Scene5 : public l1test::ScenePlay {};

TEST_F(Level1Scene5, Scene5OnlyTheEnabledColourAnswersATap) {
    g().boot("ZEF_L1_scene5");
    // Only pink is enabled at this point; the two-second wait gives a wrongly accepted tap time to
    // move its diamond.
    play("until shown hint\ntap dimond-green\ntap \"dimond-blue 1\"\nwait 2");
    EXPECT_TRUE(near(obj("dimond-green").position(), -0.25f, -0.65f));
    EXPECT_TRUE(near(obj("dimond-blue 1").position(), 1.55f, -0.65f));
    EXPECT_EQ(win_sounds(), 0);

    play("tap \"dimond-pink 1\"\nuntil armed dimond-green");
    EXPECT_FALSE(obj("dimond-pink 1").require<eng::TapButton>().enabled());
    EXPECT_TRUE(shown("hint1"));
    EXPECT_EQ(win_sounds(), 1);
}

TEST_F(Level1Scene5, Scene5BowlCarriesAllTwelveDiamonds) {
    play_until("ZEF_L1_scene5", "click Next_button");
    auto& bowl = obj("bowl-back");
    EXPECT_TRUE(near(bowl.local_position(), 0.08f, -0.27f));
    int carried = 0;
    // rfind with start 0 matches only a leading "dimond-", so the bowl's other children add
    // nothing.
    for (auto& d : bowl.children()) carried += d->name().rfind("dimond-", 0) == 0;
    EXPECT_EQ(carried, 12);
    // The pink diamond (1) kept its landing spot relative to the bowl's start (0.37, -3.1).
    EXPECT_TRUE(near(obj("dimond-pink 1 (1)").local_position(), 0.14f - 0.37f, -3.453f + 3.1f));
}

}  // namespace
