#include <gtest/gtest.h>

#include <string>

#include "engine/world.h"
#include "game/crafting/level2/L2_scene16.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

class Level2Scene16 : public l1test::ScenePlay {};

// Each fruit counts once: four taps on the grapes leave the spoon away and the other pieces on the bar.
TEST_F(Level2Scene16, OneFruitTappedFourTimesCountsOnce) {
    boot("ZEF_L2_scene16");
    play("until shown hand\ntap bar-graps 4\nwait 1");
    auto* s = eng::world().find_object_of_type<L2_scene16>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->count, 1);
    EXPECT_FALSE(s->main_helper);
    EXPECT_NEAR(local("spoon").x, 4.6f, 1e-4f);
    EXPECT_NEAR(local("stwberry-pec").y, 3.4f, 1e-4f);
    play("tap bar-kiwi\ntap bar-blue-berry\ntap bar-stwberry\nwait 0.6");
    EXPECT_EQ(s->count, 4);
    EXPECT_NEAR(local("spoon").x, 1.39f, 1e-4f);
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

}  // namespace
