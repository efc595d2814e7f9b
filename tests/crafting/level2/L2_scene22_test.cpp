#include <gtest/gtest.h>

#include "engine/world.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

class Level2Scene22 : public l1test::ScenePlay {};

// The kit is armed only once the bowl has poured and left; a prop let go beside the cake can be dragged again.
TEST_F(Level2Scene22, EachPropIsArmedOnlyAfterTheOneBefore) {
    boot("ZEF_L2_scene22");
    play("until armed bowl-back\ndrag bowl-back to -2.4 -3.5\nwait 0.1");
    EXPECT_TRUE(armed("bowl-back"));
    EXPECT_FALSE(armed("kit"));
    play("drag bowl-back to cake\nwait 4");
    EXPECT_FALSE(armed("kit"));
    play(
        "until armed kit 2\nwait 0.6\ndrag kit to cake\nuntil armed nail-paint\nwait 0.6\ndrag nail-paint to cake\n"
        "until shown Next_button 3");
    EXPECT_NEAR(obj("kit").local_scale().x, 0.5f, 1e-3f);
    EXPECT_NEAR(obj("nail-paint").local_scale().x, 0.6f, 1e-3f);
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

}  // namespace
