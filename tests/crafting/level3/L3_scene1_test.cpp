#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/components.h"
#include "engine/world.h"
#include "game/crafting/common/Drag.h"
#include "game/crafting/level3/L3_scene1.h"
#include "game/crafting/level3/L3_scene2.h"
#include "game/crafting/level3/L3_spare_kitbox.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

using eng::world;

class Level3Scenes : public l1test::ScenePlay {
protected:
    int played(const std::string& object, const char* kind = "sound") const {
        auto t = g().trace(kind);
        return int(std::count_if(t.begin(), t.end(), [&](auto& e) { return e.data.value("object", "") == object; }));
    }
};

TEST_F(Level3Scenes, BeaterCountsOneStrokePerFrameAndEndsAt130WhileHeld) {
    play_until("ZEF_L3_scene1", "stir bitter");
    auto* s = world().find_object_of_type<L3_scene1>();
    ASSERT_NE(s, nullptr);
    play("press 0.299 -0.605\n");
    EXPECT_EQ(s->strokes(), 0);  // resting at 0.299 is within 0.4 of the counter's start
    play("move 0.299 -2\n");     // up and down never counts
    EXPECT_EQ(s->strokes(), 0);
    EXPECT_NEAR(obj("bitter").position().y, -0.477f, 1e-5f);  // held on the clamp's edge, at z 0
    EXPECT_EQ(obj("bitter").position().z, 0.f);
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

TEST_F(Level3Scenes, OvenDoorIgnoresTapsUntilTheTrayIsIn) {
    play_until("ZEF_L3_scene1", "drag try to oven");
    EXPECT_FALSE(tap_enabled("oven-door"));
    play("tap oven-door 3\nframes 2\n");
    EXPECT_EQ(played("oven_doorsound"), 1);
    EXPECT_EQ(obj("oven-door").require<eng::TapButton>().press_message, "oven_door");
    play("drag try to oven\nframes 2\n");
    EXPECT_TRUE(tap_enabled("oven-door"));
    EXPECT_EQ(obj("oven-door").require<eng::TapButton>().press_message, "oven_door2");
}

TEST_F(Level3Scenes, ButterFillIsKeptAcrossReleasesAndCompletesOnce) {
    play_until("ZEF_L3_scene2", "hold knife over better");
    play("hold knife over better 30\n");
    const float kept = alpha("better");
    EXPECT_GT(kept, 0.2f);
    EXPECT_TRUE(armed("knife"));
    EXPECT_TRUE(shown("hand"));  // back after the release
    play("frames 3\n");
    EXPECT_FLOAT_EQ(alpha("better"), kept);
    play("hold knife over better 90\nframes 2\n");
    EXPECT_FALSE(armed("knife"));
    EXPECT_GE(alpha("better"), 1.f);
}

TEST_F(Level3Scenes, KitPartsInAnyOrderMoveRemainingOnceAndEndOnce) {
    play_until("ZEF_L3_scene2", "until shown Next_button");
    auto* s = world().find_object_of_type<Level3_scene2>();
    EXPECT_EQ(s->count, 8);
    play("wait 1.5\n");
    EXPECT_NEAR(local("Remaining").x, -2.86f, 1e-4f);
    EXPECT_EQ(played("End_sound"), 1);
    EXPECT_EQ(played("p1", "particles"), 1);
    // The second door is the one part without a win sound: seven of the eight drops play one.
    EXPECT_EQ(win_sounds(), 7);
    // A part's target rect stays shown after its drop.
    EXPECT_TRUE(shown("kit-door_rect"));
    EXPECT_FALSE(shown("hand1"));
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

// The spare assembly script, played from its fixture scene: any order, "Remaining" once, the ending once, "next"
// brought in, and no pick-up or put-down sound (its scene has none to play).
TEST_F(Level3Scenes, SpareKitBoxAssemblyEndsByBringingInNext) {
    ASSERT_TRUE(g().boot_file(play::scene_dir() + "/Fixture_L3_kitbox.json"));
    std::ifstream in(play::scene_dir() + "/play/Fixture_L3_kitbox.play");
    std::stringstream script;
    script << in.rdbuf();
    play(script.str());
    EXPECT_EQ(world().find_object_of_type<Level3_scene3>()->count, 8);
    EXPECT_NEAR(local("Remaining").x, -3.23f, 1e-4f);
    EXPECT_NEAR(local("next").y, 3.19f, 1e-4f);
    EXPECT_EQ(played("End_sound"), 1);
    EXPECT_EQ(win_sounds(), 7);
    EXPECT_TRUE(shown("mirror_rect"));  // a successful drop leaves its rect shown
    EXPECT_TRUE(g().events().empty());
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

}  // namespace
