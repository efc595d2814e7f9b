#include <gtest/gtest.h>

#include <string>

#include "engine/components.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/crafting/common/DragCompanion.h"
#include "game/crafting/level3/L3_scene7.h"
#include "game/shell/GameManager.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

using eng::world;

class Level3Scene7 : public l1test::ScenePlay {};

// The effect icons' tap buttons are live before the oven shows the icons: early taps must not end the heating.
TEST_F(Level3Scene7, EffectTapsCountOnlyOnceTheIconsAreShown) {
    play_until_with("ZEF_L3_scene7", "until shown hand", "color", 3);
    play("tap effect\ntap \"effect (1)\"\ntap \"effect (2)\"\ntap \"effect (3)\"\nwait 5\n");
    auto* s = world().find_object_of_type<L3_scene7>();
    EXPECT_EQ(s->count, 0);
    EXPECT_EQ(obj("oven-door").require<eng::TapButton>().press_message, "oven_door");
    play_until_with("ZEF_L3_scene7", "tap effect", "color", 3);
    s = world().find_object_of_type<L3_scene7>();
    play("tap effect\ntap effect\ntap effect\n");
    EXPECT_EQ(s->count, 3);  // a hidden icon still counts once shown
    play("tap \"effect (3)\"\nwait 4.2\n");
    EXPECT_EQ(obj("oven-door").require<eng::TapButton>().press_message, "ovendoor1");
}

TEST_F(Level3Scene7, BeaterClampPutsItInsideItsLimits) {
    play_until_with("ZEF_L3_scene7", "stir bit ", "color", 3);
    play("press 0.59 0.3\nmove -3 -3\n");
    EXPECT_NEAR(obj("bit").position().x, 0.14f, 1e-5f);
    EXPECT_NEAR(obj("bit").position().y, 0.206f, 1e-5f);
    play("move 4 4\nrelease\n");
}

}  // namespace
