/*
 * Checks the two kinds of input in scene 9: swipes that lay the sticks and taps that finish the
 * kit. Right must come before left, and each swipe case boots the scene again so no laid stick
 * carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/components.h"
#include "engine/player_script.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "tests/crafting/level1/scene_play.h"
#include "tests/support/driver.h"

namespace {

using eng::world;

// Level 1 scene 9, played by pointer through the player-script driver.
class Level1Scene9 : public l1test::ScenePlay {};

TEST_F(Level1Scene9, Scene9SwipesLayTheSticksOnlyRightThenLeft) {
    struct Case {
        const char* name;
        const char* swipes;
        bool blue_laid, pink_laid;
    };
    // The steep swipe moves 0.3 across but 2 up, so it counts as neither right nor left.
    const Case cases[] = {
        {"left first lays nothing", "swipe left 0 2\nframes 5\n", false, false},
        {"a steep swipe lays nothing", "press 0 2\nmove 0.3 4\nrelease\nframes 5\n", false, false},
        {"a tap in place lays nothing", "press 0 2\nrelease\nframes 5\n", false, false},
        {"right lays the first two", "swipe right 0 2\nframes 30\n", true, false},
        {"right then left lays all five", "swipe right 0 2\nswipe left 0 2\nframes 30\n", true, true},
        {"a second right does not lay the rest", "swipe right 0 2\nswipe right 0 2\nframes 30\n", true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        boot("ZEF_L1_scene9");
        play(c.swipes);
        // One stick stands for each group: blue for the two laid by the right swipe, pink for the
        // rest laid by the left.
        EXPECT_EQ(std::fabs(local("stick-blue").x - -0.405f) < 1e-4f, c.blue_laid);
        EXPECT_EQ(std::fabs(local("stick-pink").x - 0.98f) < 1e-4f, c.pink_laid);
    }
}

TEST_F(Level1Scene9, Scene9GoldTapsRaiseEveryPieceAndTheFifthEndsTheTaps) {
    play_until("ZEF_L1_scene9", "tap final-kit");
    play("tap final-kit 4");
    EXPECT_TRUE(tap_enabled("final-kit"));
    play("tap final-kit");
    for (const char* p : {"1 (1)", "2 (1)", "3 (1)", "4 (1)"}) EXPECT_FLOAT_EQ(alpha(p), 1.f) << p;
    // The alpha ends as a tiny remainder above zero, so two bounds are used; EXPECT_FLOAT_EQ
    // against 0 would reject it.
    EXPECT_GT(alpha("golden"), 0.f);
    EXPECT_LT(alpha("golden"), 1e-6f);
    EXPECT_FALSE(tap_enabled("final-kit"));
    EXPECT_EQ(traced("sound", "End_sound"), 1);
    play("until shown Next_button 3");
}

}  // namespace
