#include <gtest/gtest.h>

#include <string>

#include "engine/components.h"
#include "engine/player_script.h"
#include "engine/world.h"
#include "game/crafting/level1/L1_scene1.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

using eng::world;

// Level 1 scene 1, the kit shell, played by pointer through the player-script driver.
class Level1Scene1 : public l1test::ScenePlay {
protected:
    L1_scene1& script() {
        auto* s = world().find_object_of_type<L1_scene1>();
        if (!s) throw eng::LookupError("L1_scene1");
        return *s;
    }
    // Presses the prop and brings its pivot to `to` by way of `via_y`, so the way there keeps off the targets.
    void press_and_bring(const std::string& prop, eng::Vec2 to, float via_y) {
        eng::Vec2 p = eng::player_press_point(obj(prop));
        eng::Vec3 pivot = obj(prop).position();
        eng::Vec2 off{pivot.x - p.x, pivot.y - p.y};
        eng::Vec2 q{to.x - off.x, to.y - off.y};
        play("press " + at(p.x, p.y) + "\nmove " + at(p.x, via_y) + "\nmove " + at(q.x, via_y) + "\nmove " +
             at(q.x, q.y) + "\nframes 3");
    }
};

// The sixth biscuit needs its pivot inside both shadow areas at once; inside one of them it springs back.
TEST_F(Level1Scene1, SixthBiscuitNeedsBothShadowAreasAtOnce) {
    play_until("ZEF_L1_scene1", "drag biscuit-6");
    const eng::Vec3 home = obj("biscuit-6").position();
    for (eng::Vec2 one_only : {eng::Vec2{-0.5f, -0.95f}, eng::Vec2{0.3f, -0.95f}}) {
        SCOPED_TRACE(one_only.x);
        press_and_bring("biscuit-6", one_only, -2.2f);
        EXPECT_TRUE(shown("inside-2-shadow"));
        EXPECT_TRUE(shown("inside-2-shadow (1)"));
        EXPECT_EQ(obj("biscuit-6").require<eng::SpriteRenderer>().sorting_order, 10);
        play("release\nframes 2");
        EXPECT_EQ(obj("biscuit-6").position(), home);
        EXPECT_TRUE(armed("biscuit-6"));
        EXPECT_FALSE(shown("inside-2-shadow"));
        EXPECT_FALSE(shown("inside-2-shadow (1)"));
        EXPECT_EQ(obj("biscuit-6").require<eng::SpriteRenderer>().sorting_order, 2);
    }
    press_and_bring("biscuit-6", {-0.09f, -0.95f}, -2.2f);
    play("release\nuntil armed blue-cone 5");
    EXPECT_FALSE(shown("biscuit-6"));
}

// After a miss only the cake's hint comes back (with its animation); a biscuit's stays hidden.
TEST_F(Level1Scene1, OnlyTheCakeShowsItsHintAgainAfterAMiss) {
    play_until("ZEF_L1_scene1", "drag cake");
    const eng::Vec3 cake_home = obj("cake").position();
    press_and_bring("cake", {2.4f, 3.5f}, 3.5f);
    EXPECT_FALSE(shown("hand"));
    play("release\nframes 2");
    EXPECT_EQ(obj("cake").position(), cake_home);
    EXPECT_TRUE(shown("hand"));

    play_until("ZEF_L1_scene1", "drag biscuit-1");
    ASSERT_TRUE(shown("hand"));
    const eng::Vec3 biscuit_home = obj("biscuit-1").position();
    press_and_bring("biscuit-1", {2.4f, 3.5f}, 3.5f);
    EXPECT_FALSE(shown("hand"));
    EXPECT_TRUE(shown("shadow-1"));
    play("release\nframes 2");
    EXPECT_EQ(obj("biscuit-1").position(), biscuit_home);
    EXPECT_FALSE(shown("hand"));
    EXPECT_FALSE(shown("shadow-1"));
    EXPECT_TRUE(armed("biscuit-1"));
}

// Each trail box counts once however often the tip passes it; the piping ends once, at 30 or more.
TEST_F(Level1Scene1, TrailBoxesCountOnceAndThePipingEndsOnce) {
    play_until("ZEF_L1_scene1", "drag cone");
    play("drag cone to 0.6 0.031");
    const int part = script().count;
    ASSERT_GT(part, 0);
    ASSERT_LT(part, 30);
    play("drag cone to 0.6 0.031");
    EXPECT_EQ(script().count, part);
    EXPECT_EQ(win_sounds(), 0);
    EXPECT_TRUE(armed("cone"));

    play("drag cone to -1.9 0.031\nframes 5");
    EXPECT_GE(script().count, 30);
    EXPECT_EQ(win_sounds(), 1);
    EXPECT_FALSE(armed("cone"));
    play("until armed biscuit-4 3\nframes 30");
    EXPECT_EQ(win_sounds(), 1);
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

// The blue cone's fill pauses when it leaves "kit-2" and goes on from the alpha reached; both sprites rise together.
TEST_F(Level1Scene1, BlueConeKeepsItsFillAfterAReleaseAndGoesOn) {
    play_until("ZEF_L1_scene1", "hold blue-cone");
    const int wins = win_sounds();
    play("hold blue-cone over kit-2 40\nframes 5");
    const float reached = alpha("kit-2");
    EXPECT_GT(reached, 0.3f);
    EXPECT_LT(reached, 0.9f);
    EXPECT_FLOAT_EQ(alpha("front-kit"), reached);
    EXPECT_TRUE(armed("blue-cone"));
    play("frames 30");
    EXPECT_FLOAT_EQ(alpha("kit-2"), reached);

    play("hold blue-cone over kit-2 110\nuntil armed pink-cone 3");
    EXPECT_GE(alpha("kit-2"), 1.f);
    EXPECT_GE(alpha("front-kit"), 1.f);
    EXPECT_EQ(win_sounds() - wins, 1);
}

}  // namespace
