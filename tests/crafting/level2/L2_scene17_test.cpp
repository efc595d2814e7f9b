#include <gtest/gtest.h>

#include <string>

#include "engine/world.h"
#include "game/crafting/level2/L2_scene17.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

class Level2Scene17 : public l1test::ScenePlay {};

// Six taps only step the alphas; the seventh (count 6 on entry) ends the tapping and turns the button off. The
// side pieces join in the other order and turn over with the stick.
TEST_F(Level2Scene17, SeventhTapEndsTheBallAndTheSidesTurnWithTheStick) {
    play_until("ZEF_L2_scene17", "tap ball");
    auto* s = eng::world().find_object_of_type<L2_scene17>();
    play("tap ball 6");
    EXPECT_EQ(s->count, 6);
    EXPECT_NEAR(alpha("stick-cover"), 0.9f, 1e-4f);
    EXPECT_TRUE(tap_enabled("ball"));
    play("tap ball\nframes 2");
    EXPECT_EQ(s->count, 7);
    EXPECT_FALSE(tap_enabled("ball"));
    play("until armed right\nwait 0.1\ndrag right to stick\ndrag left to stick\nuntil shown Next_button");
    EXPECT_EQ(obj("left").parent(), &obj("stick"));
    EXPECT_EQ(obj("right").parent(), &obj("stick"));
    EXPECT_NEAR(obj("left").position().x, 0.14f + 2.28f, 0.05f);  // the stick turned half round, so left is now right
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

}  // namespace
