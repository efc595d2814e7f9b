#include <gtest/gtest.h>

#include <string>

#include "engine/components.h"
#include "engine/player_script.h"
#include "engine/world.h"
#include "game/crafting/level2/L2_scene2.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

class Level2Scene2 : public l1test::ScenePlay {};

// A second tap on the cone within its 0.5 s still leaves one companion on the filled cone, and the passes go on.
TEST_F(Level2Scene2, Scene2ConeTappedTwiceArmsTheConeOnce) {
    g().boot_with_services("ZEF_L2_scene2");
    play(
        "until armed bowl-front\nwait 0.3\ndrag bowl-front to 0 2.2\nuntil armed cone-front\ntap cone-front\ntap "
        "cone-front\n"
        "until armed comoplete-cone\nwait 1");
    EXPECT_EQ(companions(obj("comoplete-cone")), 1);
    play("drag comoplete-cone to -1 1\nwait 0.1");
    EXPECT_EQ(companions(obj("comoplete-cone")), 0);
    EXPECT_EQ(eng::world().find_object_of_type<L2_scene2>()->count, 0);
}

// "bowl-mixture" starts below 0.1: three taps leave it below 1, so the fourth finds room and ends the scene.
TEST_F(Level2Scene2, Scene2FourthBowlTapFinishes) {
    g().boot_with_services("ZEF_L2_scene2");
    EXPECT_LT(eng::world().find("bowl-mixture").require<eng::SpriteRenderer>().color.a, 0.1f);
    play(
        "until armed bowl-front\nwait 0.3\ndrag bowl-front to 0 2.2\nuntil armed cone-front\ntap cone-front\n"
        "until armed comoplete-cone\nwait 0.6\ndrag comoplete-cone to -1 1\nuntil armed comoplete-cone\nwait 0.6\n"
        "drag comoplete-cone to -1 1\nuntil armed comoplete-cone\nwait 0.6\ndrag comoplete-cone to -1 1\n"
        "until armed comoplete-cone\nwait 0.6\ndrag comoplete-cone to -1 1\nuntil armed \"bowl-front (1)\"\nwait 0.6\n"
        "tap \"bowl-front (1)\" 3\nwait 2");
    EXPECT_LT(eng::world().find("bowl-mixture").require<eng::SpriteRenderer>().color.a, 1.f);
    EXPECT_FALSE(eng::player_shown(eng::world().find("Next_button")));
    play("tap \"bowl-front (1)\"\nuntil shown Next_button 5");
}

}  // namespace
