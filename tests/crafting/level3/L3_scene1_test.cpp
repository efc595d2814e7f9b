/*
 * Drives the scene by scripted pointer input and checks how the beater's strokes are counted and
 * when the oven door answers taps. Each test first runs the scene to a chosen step, then feeds
 * further input in small pieces and reads counters, bindings and trace in between.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/components.h"
#include "engine/world.h"
#include "game/crafting/common/Drag.h"
#include "game/crafting/level3/L3_scene1.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

using eng::world;

class Level3Scene1 : public l1test::ScenePlay {
protected:
    int played(const std::string& object, const char* kind = "sound") const { return traced(kind, object); }
};

TEST_F(Level3Scene1, BeaterCountsOneStrokePerFrameAndEndsAt130WhileHeld) {
    play_until("ZEF_L3_scene1", "stir bitter");
    auto* s = world().find_object_of_type<L3_scene1>();
    ASSERT_NE(s, nullptr);
    play("press 0.299 -0.605\n");
    EXPECT_EQ(s->strokes(), 0);  // resting at 0.299 is within 0.4 of the counter's start
    play("move 0.299 -2\n");     // up and down never counts
    EXPECT_EQ(s->strokes(), 0);
    EXPECT_NEAR(obj("bitter").position().y, -0.477f, 1e-5f);  // held on the clamp's edge, at z 0
    EXPECT_EQ(obj("bitter").position().z, 0.f);
    // Even i moves to 3 and odd i back to 0.1, one stroke per move. The loop ends at i = 128 on 3,
    // so the next move to 0.1 is a reversal too and makes stroke 130.
    for (int i = 0; i < 129; ++i) play(i % 2 ? "move 0.1 -0.3\n" : "move 3 -0.3\n");
    EXPECT_EQ(s->strokes(), 129);
    EXPECT_TRUE(armed("bitter"));
    play("move 0.1 -0.3\n");
    EXPECT_EQ(s->strokes(), 130);
    play("frames 1\n");
    EXPECT_FALSE(armed("bitter"));
    EXPECT_EQ(played("beater_sound", "sound_stop"), 1);
    EXPECT_TRUE(s->mix_helper);
    play("move 3 -0.3\nrelease\nwait 1\n");
    EXPECT_EQ(s->strokes(), 130);
    EXPECT_EQ(s->flip_loops_running(), 0);
}

TEST_F(Level3Scene1, OvenDoorIgnoresTapsUntilTheTrayIsIn) {
    play_until("ZEF_L3_scene1", "drag try to oven");
    EXPECT_FALSE(tap_enabled("oven-door"));
    // The total stays at one door sound after three more taps, so none of them got through.
    play("tap oven-door 3\nframes 2\n");
    EXPECT_EQ(played("oven_doorsound"), 1);
    EXPECT_EQ(obj("oven-door").require<eng::TapButton>().press_message, "oven_door");
    play("drag try to oven\nframes 2\n");
    EXPECT_TRUE(tap_enabled("oven-door"));
    EXPECT_EQ(obj("oven-door").require<eng::TapButton>().press_message, "oven_door2");
}

}  // namespace
