#include <gtest/gtest.h>

#include <string>

#include "engine/world.h"
#include "game/crafting/level2/L2_scene19.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

class Level2Scene19 : public l1test::ScenePlay {};

// Ten taps complete each cross-fade; only the eleventh ends the stage, and a tap during its list does nothing.
TEST_F(Level2Scene19, EleventhTapEndsEachHeartStage) {
    boot("ZEF_L2_scene19");
    auto* s = eng::world().find_object_of_type<L2_scene19>();
    play("until armed 1\ntap 1 10");
    EXPECT_GE(alpha("5"), 1.f);
    EXPECT_TRUE(tap_enabled("1"));
    play("tap 1\nframes 2");
    EXPECT_EQ(s->count, 11);
    EXPECT_FALSE(tap_enabled("1"));
    play("until armed \"1 (1)\"\ntap \"1 (1)\" 11\nframes 2");
    EXPECT_EQ(s->count1, 10);
    EXPECT_FALSE(tap_enabled("1 (1)"));
    play("until armed heart-2\ndrag heart-2 to 2.5 -3\nwait 0.1");
    EXPECT_TRUE(armed("heart-2"));
    EXPECT_FALSE(shown("hand2"));
    EXPECT_TRUE(shown("nail hear_rect"));
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

}  // namespace
