#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "engine/components.h"
#include "engine/player_script.h"
#include "engine/world.h"
#include "game/crafting/level1/L1_scene2.h"
#include "tests/crafting/level1/scene_play.h"
#include "tests/support/driver.h"

namespace {

using eng::world;

// Level 1 scene 2, played by pointer through the player-script driver.
class Level1Scene2 : public l1test::ScenePlay {};

// The stir: the first frame counts a stroke from (0, 0, 0); a checkpoint's fades and mask move are made again on
// every frame the count rests on it, yet only one flip loop runs; the final count's actions run once.
TEST_F(Level1Scene2, Scene2StirCheckpointsRepeatWithOneFlipLoopAndTheEndRunsOnce) {
    play_until("ZEF_L1_scene2", "stir spoon2");
    auto* s = world().find_object_of_type<L1_scene2>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->strokes(), 0);  // resting within 0.4 of x 0, the spoon has not stirred yet

    eng::Vec2 p = eng::player_press_point(obj("spoon2"));
    play("press " + at(p.x, p.y));
    // Each frame the pointer crosses the whole clamp box: one stroke per frame, however far.
    bool right = true;
    auto stroke = [&] { return "move " + at(p.x + (right ? 2.f : -2.f), p.y); };
    for (int i = 0; i < 40 && s->strokes() < 20; ++i, right = !right) {
        int before = s->strokes();
        play(stroke());
        ASSERT_EQ(s->strokes(), before + 1);
    }
    ASSERT_EQ(s->strokes(), 20);
    EXPECT_EQ(s->flip_loops_running(), 1);

    // Resting on 20: knock the mixture and the mask off their targets; the checkpoint puts them back.
    play("frames 60");
    obj("final-mixture").require<eng::SpriteRenderer>().set_white_alpha(0);
    obj("DepthMask").set_local_position({-0.2f, 0.008243084f, 0});
    play("frames 60");
    EXPECT_EQ(s->strokes(), 20);
    EXPECT_NEAR(obj("final-mixture").require<eng::SpriteRenderer>().color.a, 0.4f, 1e-3f);
    EXPECT_NEAR(obj("DepthMask").local_position().x, 1.03f, 0.02f);  // each frame starts a new move from where it is
    EXPECT_EQ(s->flip_loops_running(), 1);

    int wins = win_sounds();
    for (int i = 0; i < 80 && s->strokes() < 80; ++i, right = !right) play(stroke());
    ASSERT_EQ(s->strokes(), 80);
    play("frames 2");
    EXPECT_EQ(win_sounds() - wins, 1);
    EXPECT_FALSE(armed("spoon2"));
    // The companion is gone: further moves neither stir nor sound.
    play(stroke());
    right = !right;
    play(stroke() + "\nrelease\nframes 30");
    EXPECT_EQ(s->strokes(), 80);
    EXPECT_EQ(win_sounds() - wins, 1);
    EXPECT_EQ(s->flip_loops_running(), 0);
    play("until shown Next_button 3");
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

TEST_F(Level1Scene2, Scene2SpoonScoopsOnlyInsideBothBowlAreas) {
    play_until("ZEF_L1_scene2", "drag spoon to");
    eng::Vec3 home = obj("spoon").position();
    // Into the front area only, from below, so the way there never lies inside both areas.
    eng::Vec2 p = eng::player_press_point(obj("spoon"));
    play("press " + at(p.x, p.y) +
         "\nmove 3.5 1.756\nmove 3.5 -3\nmove 1.3 -3\nmove 1.3 -2.2\nframes 5\nrelease\nframes 2");
    EXPECT_EQ(obj("spoon").position(), home);
    EXPECT_TRUE(shown("hand"));
    EXPECT_EQ(win_sounds(), 0);
    play("drag spoon to 1.3 -1.8\nuntil armed spoon1");
    EXPECT_FALSE(shown("hand"));
    EXPECT_TRUE(shown("hand1"));
    EXPECT_TRUE(shown("s1_honey"));
}

// Over the glass means inside its fixed world box (the exact bounds are the drag mechanics' tests); the jug is raised
// while held and set to 3 after a miss.
TEST_F(Level1Scene2, Scene2JugCountsOnlyStrictlyInsideTheGlassBox) {
    play_until("ZEF_L1_scene2", "drag water-jug");
    play("wait 0.4");
    eng::Vec2 p = eng::player_press_point(obj("water-jug"));
    eng::Vec3 pivot = obj("water-jug").position();
    eng::Vec2 off{pivot.x - p.x, pivot.y - p.y};
    auto& sprite = obj("water-jug").require<eng::SpriteRenderer>();
    // Pivots just past the box's left and top bounds, reached from above so the way there stays outside.
    for (eng::Vec2 bound : {eng::Vec2{-1.74f, 0.23f}, eng::Vec2{-0.95f, 0.38f}}) {
        SCOPED_TRACE(bound.x);
        eng::Vec2 to{bound.x - off.x, bound.y - off.y};
        play("press " + at(p.x, p.y) + "\nmove " + at(p.x, 3) + "\nmove " + at(to.x, 3) + "\nmove " + at(to.x, to.y) +
             "\nframes 3");
        EXPECT_EQ(sprite.sorting_order, 11);
        EXPECT_FALSE(shown("hand2"));
        play("release\nframes 1");
        EXPECT_EQ(obj("water-jug").position(), pivot);
        EXPECT_EQ(sprite.sorting_order, 3);
        EXPECT_TRUE(shown("hand2"));
    }
    play("drag water-jug to -0.95 0.23\nwait 0.5");
    EXPECT_FALSE(armed("water-jug"));
    EXPECT_EQ(sprite.sorting_order, 11);
}

}  // namespace
