#include <gtest/gtest.h>

#include <string>

#include "engine/components.h"
#include "engine/player_script.h"
#include "engine/world.h"
#include "game/crafting/level2/L2_scene3.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

class Level2Scene3 : public l1test::ScenePlay {};

// Each star counts once: four presses of one star do not finish the baking; its button goes off at the first.
TEST_F(Level2Scene3, Scene3StarCountsOnce) {
    g().boot_with_services("ZEF_L2_scene3");
    play(
        "until armed ovan-door\ntap ovan-door\nuntil armed bowl-back\nwait 0.3\ntap bowl-back\nwait 0.6\ntap "
        "bowl-back\n"
        "until armed button-2\nwait 0.2\ntap button-2\nuntil armed button\ntap button\nuntil armed ovan-button\n"
        "tap ovan-button\nuntil active STAR-1\ntap STAR-1");
    EXPECT_FALSE(eng::world().find("STAR-1").require<eng::TapButton>().enabled());
    EXPECT_FALSE(eng::player_armed(eng::world().find("STAR-1")));
    play("wait 3");
    auto* s = eng::world().find_object_of_type<L2_scene3>();
    EXPECT_EQ(s->count1, 1);
    EXPECT_FALSE(s->main_helper);
    play("tap \"STAR-1 (1)\"\ntap \"STAR-1 (2)\"\ntap \"STAR-1 (3)\"\nuntil armed ovan-door 5");
    EXPECT_EQ(s->count1, 4);
}

}  // namespace
