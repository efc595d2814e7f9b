/*
 * Places the items of scene 13 in an unusual order and checks that the bowls wait for the last
 * one.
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

// Level 1 scene 13, played by pointer through the player-script driver.
class Level1Scene13 : public l1test::ScenePlay {};

TEST_F(Level1Scene13, Scene13ItemsInAnyOrderBringTheBowlsOnceAndOnlyTheFirstBowlPlaysAWinSound) {
    boot("ZEF_L1_scene13");
    play(
        "until armed brush\nwait 0.4\n"
        "drag lipstick-2 to lipstick-shadow\ndrag mascra-2 to miscra-shadow\ndrag kit-2 to kit-shadow\nwait 2");
    // Three of the four items are placed, so the bowl must still be at its outer position.
    EXPECT_FLOAT_EQ(local("bowl-back").x, 4.86f);
    play("drag brush to brush-shadow\nuntil armed bowl-back\nwait 0.4");
    for (const char* item : {"brush", "kit-2", "mascra-2", "lipstick-2"}) {
        ASSERT_NE(world().find(item).parent(), nullptr) << item;
        EXPECT_EQ(world().find(item).parent()->name(), "Frontkit") << item;
    }
    // The second bowl stays unusable while the first is waiting to be used.
    EXPECT_FALSE(armed("bowl-back (1)"));
    play_until("ZEF_L1_scene13", "click Next_button");
    // Four item drops and the first bowl make five; the second bowl adds none.
    EXPECT_EQ(win_sounds(), 5);
    EXPECT_EQ(traced("sound", "End_sound"), 1);
}

}  // namespace
