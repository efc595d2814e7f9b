#include <gtest/gtest.h>

#include <string>

#include "engine/components.h"
#include "engine/errors.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/shell/GameManager.h"
#include "tests/support/craft_checks.h"

namespace {

using craft::bites;
using craft::count_named;
using craft::image_on;
using eng::world;

class Level2Scene24 : public craft::DesignerShowcase {
protected:
    void design_kit() { DesignerShowcase::design_kit("ZEF_L2_scene23"); }
};

// Bites count only strictly inside the area; the 30th ends the showcase once, and Eat again is switched on where
// it stands. The re-skin, the two confetti systems and the start event follow 2 s after the start.
TEST_F(Level2Scene24, ThirtyBitesInsideTheAreaEndTheShowcase) {
    design_kit();
    auto& gm = GameManager::Instance();
    gm.Lipstick_name.clear();
    gm.Kit_name = "kit-3";
    const eng::Vec3 eat_again = world().find("EatAgain").local_position();
    EXPECT_EQ(particles_played("ConfettiDirectionalMagic"), 0);
    play("wait 2.1\n");
    // The area's edges lie outside the tap area's collider: a press there reaches nothing, and no bite counts.
    for (const char* edge : {"-2.22 0.5", "2.28 0.5", "0 -2.41", "0 2.98"}) {
        SCOPED_TRACE(edge);
        const play::Result r = g.run(std::string("press ") + edge + "\nrelease\n");
        EXPECT_NE(r.message.find("took the press"), std::string::npos) << r.message;
        if (eng::world().input().button()) play("release\n");
    }
    EXPECT_EQ(gm.count, 0);
    EXPECT_EQ(g.events().back(), "l2scene24_start|l2scene24_start|started");
    EXPECT_EQ(particles_played("ConfettiDirectionalMagic"), 1);
    EXPECT_EQ(particles_played("ConfettiDirectionalRainbow"), 1);
    EXPECT_EQ(sprite_of("kit1(Clone)"), "seen28/kit-3");
    EXPECT_EQ(sprite_of("lipstick1(Clone)"), "seen28/lip-2");
    play(bites(29) + "frames 1\n");
    EXPECT_EQ(gm.count, 29);
    EXPECT_FALSE(image_on("EatAgain"));
    play(bites(1) + "frames 2\n" + bites(2) + "frames 2\n");
    EXPECT_EQ(gm.count, 32);
    EXPECT_TRUE(image_on("Next_button"));
    EXPECT_TRUE(image_on("EatAgain"));
    EXPECT_EQ(world().find("EatAgain").local_position(), eat_again);
    EXPECT_EQ(particles_played("p1"), 2);  // the designer's ending and this one, once
    EXPECT_EQ(count_named("DepthMask(Clone)"), 32);
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

}  // namespace
