#include <gtest/gtest.h>

#include "engine/world.h"
#include "game/crafting/level2/L2_scene21.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

class Level2Scene21 : public l1test::ScenePlay {};

// A shell tapped again before its stone lands counts once, so three shells leave the scene waiting for the
// fourth; the landed stones ride down with the bowl.
TEST_F(Level2Scene21, EachShellCountsOnceAndTheStonesStayInTheBowl) {
    boot("ZEF_L2_scene21");
    auto* s = eng::world().find_object_of_type<L2_scene21>();
    play(
        "until armed shell-2-front\ntap shell-2-front\ntap shell-2-front\ntap \"shell-2-front (2)\"\nwait 0.5\n"
        "tap \"shell-2-front (2)\"\ntap \"shell-front (1)\"\ntap \"shell-front (1)\"\nwait 3");
    EXPECT_EQ(s->count, 3);
    EXPECT_FALSE(s->main_helper);
    EXPECT_FALSE(obj("Next_button").require<eng::Image>().enabled());
    EXPECT_EQ(win_sounds(), 3);
    play("tap shell-front\nuntil shown Next_button 5");
    EXPECT_EQ(s->count, 4);
    for (const char* stone : {"stone-2", "stone-3", "stone-4", "stone-5"}) {
        EXPECT_EQ(obj(stone).parent(), &obj("bowl-back")) << stone;
        EXPECT_LT(obj(stone).position().y, -1.5f) << stone;
    }
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

}  // namespace
