/*
 * Runs the candy scene to a chosen step, then checks which objects are armed, what the scene
 * script has counted and what has been saved. The colour choice is followed through the shared
 * candy name to its object, the hammer and match are checked for their companions, and the ending
 * is checked against the clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/components.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/crafting/common/DragCompanion.h"
#include "game/crafting/level3/L3_scene3.h"
#include "game/shell/GameManager.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

using eng::world;

class Level3Scene3 : public l1test::ScenePlay {};

// Two objects share the name "pink-candy": the choice reads the first, the unwrapped candy, whose sprite bears
// the name, and every later step reaches that same candy, not the one on the panel.
TEST_F(Level3Scene3, PinkChoiceAndTheUnwrappedPinkCandyReachTheirOwnObjects) {
    boot("ZEF_L3_scene3");
    play(
        "until armed pink_button\nwait 0.4\nclick pink_button\nuntil shown hand\ntap plestic-bad-1\nuntil shown "
        "hand1\nwait 0.2\n"
        "tap pinkcover-candy\nuntil armed pink-candy\nwait 0.6\n");
    EXPECT_EQ(GameManager::Instance().candy_name, "pink-candy");
    eng::GameObject& unwrapped = world().find("pink-candy");
    // Having no parent tells this candy from the one under CANDY.
    EXPECT_EQ(unwrapped.parent(), nullptr);
    EXPECT_TRUE(unwrapped.require<eng::SpriteRenderer>().enabled());
    EXPECT_EQ(companions(unwrapped), 1);
    // The search starts from CANDY because a world lookup by this name gives the other object.
    eng::GameObject* on_panel = world().find("CANDY").find_child("pink-candy");
    ASSERT_NE(on_panel, nullptr);
    EXPECT_EQ(companions(*on_panel), 0);
    play("drag pink-candy to plastic-bad-2_rect\nuntil armed hit\n");
    EXPECT_NEAR(unwrapped.local_position().y, -0.83f, 1e-3f);
}

TEST_F(Level3Scene3, AHammerDropOfTheWrongCountDoesNothingAndTheMatchIsArmedOnce) {
    play_until("ZEF_L3_scene3", "until armed plestic-bad-1");
    auto* s = world().find_object_of_type<Level3_Scene3_script>();
    EXPECT_EQ(s->count, 1);
    EXPECT_FALSE(armed("hit"));
    // Pouring twice arms the match once.
    play(
        "until armed plestic-bad-1\ntap plestic-bad-1\nwait 0.2\ntap plestic-bad-1\nuntil armed match-box-stick\nwait "
        "3\n");
    EXPECT_EQ(companions(obj("match-box-stick")), 1);
}

TEST_F(Level3Scene3, MeltStoresTheColourWithTheNextButtonAfterSevenPointFourSeconds) {
    play_until("ZEF_L3_scene3", "drag match-box-stick-2");
    EXPECT_FALSE(eng::store().has("colors"));
    // The two waits bracket the 7.4 s: nothing may be stored after 7.2 s, and at 7.2 + 0.4 = 7.6 s
    // both the colour and the button must be there.
    play("drag match-box-stick-2 to slender_rect\nwait 7.2\n");
    EXPECT_FALSE(eng::store().has("colors"));
    EXPECT_FALSE(obj("Next_button").require<eng::Image>().enabled());
    play("wait 0.4\n");
    EXPECT_EQ(eng::store().get_int("colors"), 2);
    EXPECT_TRUE(obj("Next_button").require<eng::Image>().enabled());
}

}  // namespace
