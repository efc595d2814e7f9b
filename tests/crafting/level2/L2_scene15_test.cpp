#include <gtest/gtest.h>

#include <string>

#include "engine/world.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

class Level2Scene15 : public l1test::ScenePlay {};

// Fruits dropped in another order, and a fruit let go over another fruit's shadow returns at order 4.
TEST_F(Level2Scene15, FruitsLandInAnyOrderOnTheirOwnShadows) {
    boot("ZEF_L2_scene15");
    play("until armed graps\nwait 1.1\ndrag kiwi-full to graps-shadow\nwait 0.1");
    EXPECT_TRUE(armed("kiwi-full"));
    EXPECT_EQ(obj("kiwi-full").require<eng::SpriteRenderer>().sorting_order, 4);
    play(
        "drag blue-berry to biue-berry-shadow\ndrag kiwi-full to kiwi-shadow\ndrag stwberry-3 to stwberry-shadow\n"
        "drag graps to graps-shadow\nuntil shown Next_button 2\nclick Next_button\nuntil scene ZEF_L2_scene16");
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

}  // namespace
