#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "game/crafting/level2/L2_scene17.h"
#include "game/crafting/level2/L2_scene19.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

class Level2Scenes17To20 : public l1test::ScenePlay {
protected:
    static int log_count(const std::string& text) {
        int n = 0;
        for (auto& l : eng::log_lines()) n += l.text == text;
        return n;
    }
};

// Six taps only step the alphas; the seventh (count 6 on entry) ends the tapping and turns the button off. The
// side pieces join in the other order and turn over with the stick.
TEST_F(Level2Scenes17To20, SeventhTapEndsTheBallAndTheSidesTurnWithTheStick) {
    play_until("ZEF_L2_scene17", "tap ball");
    auto* s = eng::world().find_object_of_type<L2_scene17>();
    play("tap ball 6");
    EXPECT_EQ(s->count, 6);
    EXPECT_NEAR(alpha("stick-cover"), 0.9f, 1e-4f);
    EXPECT_TRUE(tap_enabled("ball"));
    play("tap ball\nframes 2");
    EXPECT_EQ(s->count, 7);
    EXPECT_FALSE(tap_enabled("ball"));
    play("until armed right\nwait 0.1\ndrag right to stick\ndrag left to stick\nuntil shown Next_button");
    EXPECT_EQ(obj("left").parent(), &obj("stick"));
    EXPECT_EQ(obj("right").parent(), &obj("stick"));
    EXPECT_NEAR(obj("left").position().x, 0.14f + 2.28f, 0.05f);  // the stick turned half round, so left is now right
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

// Ten taps complete each cross-fade; only the eleventh ends the stage, and a tap during its list does nothing.
TEST_F(Level2Scenes17To20, EleventhTapEndsEachHeartStage) {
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

// Down and left swipes leave the swipe armed (a down swipe only logs); the piece cannot be pressed before the
// right swipe's list enables its collider.
TEST_F(Level2Scenes17To20, OnlyARightSwipeOpensTheWayToThePiece) {
    play_until("ZEF_L2_scene20", "swipe right");
    EXPECT_FALSE(eng::player_pickable(obj("pece-1")));
    play("press 0 1\nmove 0 0\nmove 0 -2\nrelease\nswipe left\nwait 0.5");
    EXPECT_EQ(log_count("down swipe"), 1);
    EXPECT_TRUE(shown("hand1"));
    EXPECT_FALSE(eng::player_pickable(obj("pece-1")));
    play("swipe right\nuntil shown hand2\nframes 2");
    EXPECT_EQ(log_count("right swipe"), 1);
    EXPECT_TRUE(eng::player_pickable(obj("pece-1")));
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

}  // namespace
