#include <gtest/gtest.h>

#include <string>

#include "engine/components.h"
#include "engine/player_script.h"
#include "engine/world.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

class Level2Scene6 : public l1test::ScenePlay {};

// A stamp press during the second imprint's list runs it again, but the knife still gets one companion.
TEST_F(Level2Scene6, Scene6RepeatedImprintArmsTheKnifeOnce) {
    g().boot_with_services("ZEF_L2_scene6");
    play(
        "until armed desing\nwait 0.1\ndrag desing to try_rect\nuntil armed desing\ntap desing 2\nwait 0.5\ntap "
        "desing\n"
        "until armed Knife\nwait 1");
    EXPECT_EQ(companions(obj("Knife")), 1);
    play("hold Knife over mixture-shade 110\nwait 0.1");
    EXPECT_EQ(companions(obj("Knife")), 0);
}

}  // namespace
