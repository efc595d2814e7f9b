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

// Level 1 scene 7, played by pointer through the player-script driver.
class Level1Scene7 : public l1test::ScenePlay {};

TEST_F(Level1Scene7, Scene7GatesKeepTheOrderOfBallsAndKits) {
    g().boot("ZEF_L1_scene7");
    play("until armed press\nwait 0.4\ndrag press to pink_rect\nframes 3");
    EXPECT_TRUE(near(obj("press").position(), -0.01f, 2.88f));
    EXPECT_TRUE(shown("pink"));

    play_until("ZEF_L1_scene7", "hold knife1 over white-kit_rect");
    // Armed for the white kit only: holding over the pink outline neither fills nor reaches the inactive pink kit.
    play("hold knife1 over pink-kit_rect 120\nframes 3");
    EXPECT_FLOAT_EQ(alpha("white-kit8"), 0.f);
    EXPECT_TRUE(near(obj("knife1").position(), -0.73f, 2.43f));
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

TEST_F(Level1Scene7, Scene7YellowTapEndsTheSceneAlone) {
    play_until("ZEF_L1_scene7", "tap white-kit8");
    play("tap yellow-kit1\nuntil shown Next_button 3");
    EXPECT_TRUE(near(obj("white-kit8").position(), -1.64f, 1.63f));
    EXPECT_TRUE(near(obj("yellow-kit1").position(), 1.84f, -0.41f));
    EXPECT_TRUE(near(obj("blue-angel").position(), -2.37f, 0.15f));  // an untapped remainder stays
    EXPECT_TRUE(shown("hand3 (1)"));
    for (const char* k : {"white-kit8", "pink-kit1", "purple-kit1", "yellow-kit1"})
        EXPECT_FALSE(obj(k).require<eng::TapButton>().enabled()) << k;
}

}  // namespace
