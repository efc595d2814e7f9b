/*
 * Two tests first run the base showcase's kit design from scene 8, then play the ninth scene with
 * a player script and read the result off the cloned objects in the world. The first upsets the
 * clones and the names held by GameManager before the scene starts, to see what the scene itself
 * restores. The second counts bites up to the one that brings in the ending.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/components.h"
#include "engine/world.h"
#include "game/shell/GameManager.h"
#include "tests/support/craft_checks.h"

namespace {

using craft::bites;
using craft::image_on;
using eng::world;

// Level 3's kit designer and final showcase, played by pointer through the player-script driver.
class Level3Scene9 : public craft::DesignerShowcase {
protected:
    void design_kit() { DesignerShowcase::design_kit("ZEF_L3_scene8"); }
};

TEST_F(Level3Scene9, ShowcaseReskinsAndSwitchesOnAllButTheKitFront) {
    design_kit();
    // Both renderers go off before the scene runs, so the later checks show its own work: the try
    // is switched on again, the Kit_front stays off.
    world().find("Kit_front(Clone)").require<eng::SpriteRenderer>().set_enabled(false);
    world().find("try(Clone)").require<eng::SpriteRenderer>().set_enabled(false);
    auto& gm = GameManager::Instance();
    gm.Try_name = "tray-3";
    // An emptied name and one that matches no sprite must leave lip-3 and brush-1 showing without
    // an error, while tray-3 is applied.
    gm.Lipstick_name.clear();
    gm.Brush_name = "no-such-brush";
    play("frames 2\n");
    EXPECT_EQ(g.events().back(), "l3scene9_start|l3scene9 _start|started");
    play("wait 2.1\n");
    EXPECT_FALSE(world().find("Kit_front(Clone)").require<eng::SpriteRenderer>().enabled());
    EXPECT_TRUE(world().find("try(Clone)").require<eng::SpriteRenderer>().enabled());
    EXPECT_EQ(world().find("try(Clone)").require<eng::SpriteRenderer>().sprite, "try/tray-3");
    EXPECT_EQ(world().find("lipstick(Clone)").require<eng::SpriteRenderer>().sprite, "lipstic front/lip-3");
    EXPECT_EQ(world().find("Brush(Clone)").require<eng::SpriteRenderer>().sprite, "brush in front/brush-1");
    EXPECT_EQ(world().find("kit(Clone)").require<eng::SpriteRenderer>().sprite, "kit bar/bar-2");
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

TEST_F(Level3Scene9, EatAgainSlidesInAtTheThirtiethBite) {
    design_kit();
    const float y0 = world().find("EatAgain").local_position().y;
    // Bite 29 must change nothing, so the next single bite proves the limit is exactly 30.
    play("wait 2.1\n" + bites(29) + "frames 1\n");
    EXPECT_FALSE(image_on("Next_button"));
    EXPECT_FLOAT_EQ(world().find("EatAgain").local_position().y, y0);
    play(bites(1) + "wait 0.6\n");
    EXPECT_TRUE(image_on("Next_button"));
    EXPECT_NEAR(world().find("EatAgain").local_position().y, 4.18f, 1e-4f);
}

}  // namespace
