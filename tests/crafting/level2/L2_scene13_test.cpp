/*
 * Rubs the sketch in scene 13 in two strokes with a stray drag between them, and checks that
 * progress rises, pauses and then completes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/world.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

class Level2Scene13 : public l1test::ScenePlay {
protected:
    static float scale_x(const std::string& name) { return obj(name).local_scale().x; }
};

// The scale bar follows the rubbing at 0.0099 an update and stops just short of full; leaving "1" pauses it.
TEST_F(Level2Scene13, RubbingDrivesTheScaleBarAndPausesOutsideTheSketch) {
    play_until("ZEF_L2_scene13", "hold arround");
    play("hold arround over 1 40\nwait 0.2");
    float paused = alpha("kit-circle");
    EXPECT_GT(paused, 0.2f);
    EXPECT_LT(paused, 0.5f);
    // The bar's width has to mirror the companion's own progress value b.
    EXPECT_NEAR(scale_x("bar-2"), obj("arround").get<DragCompanion>()->b, 1e-5f);
    play("drag arround to 2 -4 hold 20\nwait 0.2");
    EXPECT_FLOAT_EQ(alpha("kit-circle"), paused);
    // At 0.0099 an update, 100 updates give 0.99, which lies between the bounds 0.98 and 1 below.
    play("hold arround over 1 110\nwait 0.5");
    EXPECT_GE(alpha("kit-circle"), 1.f);
    EXPECT_GT(scale_x("bar-2"), 0.98f);
    EXPECT_LE(scale_x("bar-2"), 1.f);
    EXPECT_FALSE(armed("arround"));
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

}  // namespace
