/*
 * Checks the two stages of the cutting scene. Tapping the blue and pink blocks brings the knife in
 * once both counts reach ten, and the knife then cuts the blocks in either order. The first test
 * boots the scene anew for each tap pattern, while the second is one continuous run whose steps
 * build on each other.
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

// Level 1 scene 6, played by pointer through the player-script driver.
class Level1Scene6 : public l1test::ScenePlay {};

TEST_F(Level1Scene6, Scene6KnifeComesInOnceBothCountersReachTen) {
    struct Case {
        const char* name;
        const char* taps;
        bool knife_in;
        int wins;
    };
    // A win sounds for each tap at or past a colour's tenth: twelve blue taps give three (10, 11,
    // 12) and ten pink give one, hence 4.
    const Case cases[] = {
        {"ten blue taps alone", "tap blue 10\nframes 3\n", false, 1},
        {"nine and ten", "tap blue 9\ntap pink 10\nframes 3\n", false, 1},
        {"interleaved to ten each", "tap blue 5\ntap pink 5\ntap blue 5\ntap pink 5\nframes 3\n", true, 2},
        {"taps past ten replay the completion", "tap blue 12\ntap pink 10\nframes 3\n", true, 4},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        g().boot("ZEF_L1_scene6");
        int before = win_sounds();
        play(std::string("until shown hand\n") + c.taps + "wait 0.4\n");
        EXPECT_EQ(near(obj("knife").position(), 1.17f, 2.55f), c.knife_in);
        // For the false cases this proves only that at least one of the three is hidden.
        EXPECT_EQ(shown("line") && shown("line1") && shown("hand1"), c.knife_in);
        EXPECT_EQ(win_sounds() - before, c.wins);
    }
}

TEST_F(Level1Scene6, Scene6CutsInEitherOrderAndOnlyTheBlueRectHides) {
    // Round the blue block on the right to reach the pink one first.
    auto to_pink = [](const char* from) {
        // The start point is a parameter because the knife rests elsewhere after its first cut:
        // 1.17 2.55 before, 1.31 1.98 after.
        return std::string("press ") + from +
               "\nmove 1.9 1.0\nmove 1.9 -0.5\nmove 1.2 -1.32\nmove 0.6 -1.32\nmove 0.1 -1.32\n"
               "frames 2\nrelease\n";
    };
    play_until("ZEF_L1_scene6", "drag knife to blue-final_rect");
    play(to_pink("1.17 2.55") + "until armed knife\nwait 0.4\n");
    EXPECT_FALSE(shown("pink-final"));
    EXPECT_TRUE(shown("blue-final"));
    EXPECT_EQ(traced("sound", "Audio Source"), 1);
    play(to_pink("1.31 1.98") + "frames 30\n");  // the pink block is not tested again
    EXPECT_EQ(traced("sound", "Audio Source"), 1);
    EXPECT_TRUE(near(obj("knife").position(), 1.31f, 1.98f));
    play("drag knife to blue-final_rect\nuntil shown Next_button 4");
    EXPECT_FALSE(shown("blue-final_rect"));
    EXPECT_FALSE(shown("blue-final"));
    EXPECT_TRUE(shown("pink-final_rect"));
    EXPECT_EQ(traced("sound", "Audio Source"), 2);
    EXPECT_EQ(traced("sound", "End_sound"), 1);
    EXPECT_TRUE(g().errors().empty());
}

}  // namespace
