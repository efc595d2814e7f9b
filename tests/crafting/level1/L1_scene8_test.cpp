#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "engine/components.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/crafting/level1/L1_scene8.h"
#include "tests/crafting/level1/scene_play.h"
#include "tests/support/driver.h"

namespace {

using eng::world;

// Level 1 scene 8, played by pointer through the player-script driver.
class Level1Scene8 : public l1test::ScenePlay {};

TEST_F(Level1Scene8, Scene8StoneShadowShowsWhilePressedAndStaysAfterTheDrop) {
    play_until("ZEF_L1_scene8", "drag green");
    play("drag green to 0.53 -1.9");
    EXPECT_FALSE(shown("stone-shadow (1)"));
    EXPECT_TRUE(shown("hand2"));
    play("drag green to \"stone-shadow (1)\"\nwait 0.4");
    EXPECT_TRUE(shown("stone-shadow (1)"));
    EXPECT_FALSE(shown("hand2"));
    auto& green = obj("green");
    ASSERT_NE(green.parent(), nullptr);
    EXPECT_EQ(green.parent()->name(), "Lipstick");
    EXPECT_TRUE(near(green.local_position(), -0.123f, -0.656f));
}

TEST_F(Level1Scene8, Scene8CoverTestsOnlyItsOwnMould) {
    g().boot("ZEF_L1_scene8");
    play("until armed cover\nwait 0.4\ndrag cover to blue_rect\nframes 3");
    EXPECT_TRUE(near(obj("cover").position(), 0.26f, 2.55f));
    EXPECT_FALSE(shown("cover-yellow"));
    EXPECT_TRUE(shown("hand"));
}

// Held in the glitter pot, the brush dips once per entry rather than once per frame.
TEST_F(Level1Scene8, Scene8DipCountsOncePerEntry) {
    play_until("ZEF_L1_scene8", "drag brush to glitter-front_rect");
    int before = win_sounds();
    play("hold brush over glitter-front_rect 30");
    EXPECT_EQ(win_sounds() - before, 1);
    EXPECT_TRUE(shown("glitter-particals"));
    play("hold brush over glitter-front_rect 10");  // the pot is still there: a second entry dips again
    EXPECT_EQ(win_sounds() - before, 2);
    EXPECT_TRUE(g().errors().empty());
}

// A finished lipstick completes once: further strokes over it replay nothing.
TEST_F(Level1Scene8, Scene8LipstickCompletesOnce) {
    play_until("ZEF_L1_scene8", "drag brush to glitter-front_rect");
    auto* s = world().find_object_of_type<L1_SCENE8>();
    ASSERT_NE(s, nullptr);
    int wins = win_sounds();
    int bursts = traced("particles", "complete_particles (1)");
    play("hold brush over pink_rect 200");
    EXPECT_TRUE(s->lipstick1_helper);
    EXPECT_GE(alpha("lip-stick-glitter"), 1.f);
    EXPECT_FALSE(shown("cover-yellow"));
    EXPECT_EQ(win_sounds() - wins, 1);
    EXPECT_EQ(traced("particles", "complete_particles (1)") - bursts, 1);
    play("wait 0.4\nhold brush over pink_rect 60");
    EXPECT_EQ(win_sounds() - wins, 1);
    EXPECT_FALSE(s->lipstick2_helper);
    EXPECT_NE(obj("brush").get<eng::BoxCollider>(), nullptr);  // still armed for the blue lipstick
}

}  // namespace
