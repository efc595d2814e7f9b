#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

class Level2Scene20 : public l1test::ScenePlay {
protected:
    static int log_count(const std::string& text) {
        int n = 0;
        for (auto& l : eng::log_lines()) n += l.text == text;
        return n;
    }
};

// Down and left swipes leave the swipe armed (a down swipe only logs); the piece cannot be pressed before the
// right swipe's list enables its collider.
TEST_F(Level2Scene20, OnlyARightSwipeOpensTheWayToThePiece) {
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
