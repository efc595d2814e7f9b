/*
 * Plays the mascara scene by pointer, from dropping the ball and the ring on the stick, through
 * tapping the ball and filling with the tool, to tapping the mascara and closing the cap. Each
 * test stops just before one step and then varies it with a miss, an early tap, an extra tap or a
 * release halfway. The checks read parents, local places, alphas, sorting orders and the
 * components still on an object. The fill test depends on exact frame counts, because the fill
 * advances with each drag update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "engine/components.h"
#include "engine/player_script.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/crafting/common/DragCompanion.h"
#include "game/crafting/level1/L1_scene12.h"
#include "game/shell/BlinkAnimation.h"
#include "tests/crafting/level1/scene_play.h"
#include "tests/support/driver.h"

namespace {

using eng::world;

// Level 1 scene 12 (mascara), played by pointer through the player-script driver.
class Level1scene12 : public l1test::ScenePlay {
protected:
    void play_until(const std::string& stop) { ScenePlay::play_until("ZEF_L1_scene12", stop); }
    // Returns the live component, so a test can also write through it, as the fade test does to
    // set its starting alphas.
    static eng::SpriteRenderer& sprite(const std::string& name) {
        return world().find(name).require<eng::SpriteRenderer>();
    }
    // Tells whether an object still waits for its drop: the companion is gone once a drop is taken
    // and remains after a miss.
    static bool has_companion(const std::string& name) { return world().find(name).get<DragCompanion>() != nullptr; }
    // The lookup has to find the component while it is disabled too, since the tests read it in
    // both states.
    static BlinkAnimation& blink() { return *world().find_object_of_type<BlinkAnimation>(); }
    // Counts sounds whose object name begins with the prefix: rfind with position 0 can match only
    // at the start, so a name with a suffix counts as well.
    int sounds_of(const std::string& prefix) {
        int n = 0;
        for (auto& e : g().trace("sound")) n += e.data.value("object", "").rfind(prefix, 0) == 0;
        return n;
    }
};

// The ball's drop takes its companion but leaves its collider, so the taps on its tap button can reach it and the
// scene goes on to the tool.
TEST_F(Level1scene12, BallDropKeepsTheColliderTheTapsNeed) {
    play_until("drag circle");
    auto& ball = world().find("blue-1");
    EXPECT_FALSE(has_companion("blue-1"));
    ASSERT_NE(ball.get<eng::BoxCollider>(), nullptr);
    EXPECT_TRUE(ball.get<eng::BoxCollider>()->enabled());
    ASSERT_NE(ball.parent(), nullptr);
    EXPECT_EQ(ball.parent()->name(), "stick");
    EXPECT_NEAR(ball.local_position().x, 0.06f, 1e-4f);
    EXPECT_NEAR(ball.local_position().y, 1.03f, 1e-4f);
    EXPECT_FALSE(armed("blue-1"));  // nothing to do on the ball until the ring is on
    // Of the eleven taps, ten do the fading and the last one brings on the tool.
    play("drag circle to stick_rect\nuntil armed blue-1\ntap blue-1 11\nuntil armed seasior 2");
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

// Ten taps finish the fade but leave the tap button on; the eleventh turns it off and gives the
// tool its companion, so a twelfth finds nothing to do.
TEST_F(Level1scene12, TheEleventhTapStartsTheToolAndLaterTapsDoNothing) {
    struct Case {
        int taps;
        bool tool_armed;
    };
    const Case cases[] = {{10, false}, {11, true}, {12, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.taps);
        play_until("tap blue-1");
        play("tap blue-1 " + std::to_string(c.taps) + "\nwait 2");
        // The count stays at 10 in all three cases, so it cannot tell whether the tool has
        // started.
        EXPECT_EQ(world().find_object_of_type<L1_scene12>()->count, 10);
        EXPECT_LT(alpha("blue-1"), 1e-6f);
        EXPECT_GE(alpha("stick-2"), 1.f);
        EXPECT_GE(alpha("blue"), 1.f);
        EXPECT_EQ(tap_enabled("blue-1"), !c.tool_armed);
        EXPECT_EQ(has_companion("seasior"), c.tool_armed);
        // One win sound for each drop, one for the completed taps.
        EXPECT_EQ(win_sounds(), c.tool_armed ? 3 : 2);
    }
}

TEST_F(Level1scene12, TheBallFadesApartFromTheTwoSpritesThatRiseTogether) {
    struct Case {
        const char* name;
        float ball, stick2, blue;  // alphas set before three taps
        float ball_to, stick2_to, blue_to;
    };
    // A tap moves an alpha by 0.1, so three taps take the ball from 1 to 0.7 and the pair from 0
    // to 0.3. The pair rises only while both are below full: with blue at 1, stick-2 stays at 0.
    const Case cases[] = {
        {"the ball fades while the two are full", 1, 1, 1, 0.7f, 1, 1},
        {"the two rise while the ball is gone", 0, 0, 0, 0, 0.3f, 0.3f},
        {"one full sprite holds the other back", 1, 0, 1, 0.7f, 0, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        play_until("tap blue-1");
        // Set after play_until, so that these values replace the ones the scene itself has
        // reached.
        sprite("blue-1").set_white_alpha(c.ball);
        sprite("stick-2").set_white_alpha(c.stick2);
        sprite("blue").set_white_alpha(c.blue);
        play("tap blue-1 3");
        EXPECT_NEAR(alpha("blue-1"), c.ball_to, 1e-5f);
        EXPECT_NEAR(alpha("stick-2"), c.stick2_to, 1e-5f);
        EXPECT_NEAR(alpha("blue"), c.blue_to, 1e-5f);
    }
}

// The tool fills over the shadow one step per drag update; a release keeps what was reached and the fill goes on
// with the next drag; the 102nd update over the shadow completes it.
TEST_F(Level1scene12, ToolFillResumesAfterAReleaseAndCompletesOnThe102ndUpdate) {
    play_until("hold seasior");
    // Kept from before the first press, both to press the same spot again and to check that a
    // release brings the tool back.
    const eng::Vec3 home = world().find("seasior").position();
    const std::string press = "press " + std::to_string(home.x) + " " + std::to_string(home.y) + "\n";
    const eng::Vec2 over = world().find("brush-shadow").require<eng::SpriteRenderer>().bounds().center.xy();
    const std::string in = "move " + std::to_string(over.x) + " " + std::to_string(over.y) + "\n";

    play(press + in + "frames 49\nrelease");  // 50 updates over the shadow
    EXPECT_NEAR(world().find("seasior").position().x, home.x, 1e-5f);
    EXPECT_NEAR(world().find("seasior").position().y, home.y, 1e-5f);
    EXPECT_TRUE(shown("brush-shadow"));
    EXPECT_FALSE(shown("hand3"));
    EXPECT_FALSE(blink().enabled());
    // 50 updates at 0.01 each: one sprite has risen from 0 to 0.5 while the other has fallen from
    // 1 to 0.5.
    EXPECT_NEAR(alpha("mascra"), 0.5f, 1e-4f);
    EXPECT_NEAR(alpha("brush-shadow"), 0.5f, 1e-4f);
    EXPECT_TRUE(has_companion("seasior"));

    // The move itself counts as one update, so this drag adds 1 + 50 to the 1 + 49 of the first.
    play(press + in + "frames 50");  // 101 updates in all
    // The alpha is already past 1 after 101 updates, yet the tool is still in use: completion
    // waits for the next update.
    EXPECT_GT(alpha("mascra"), 1.f);
    EXPECT_TRUE(has_companion("seasior"));
    EXPECT_TRUE(shown("stick"));
    EXPECT_TRUE(blink().enabled());

    play("frames 1");
    EXPECT_FALSE(has_companion("seasior"));
    // The tool loses its collider on completion, unlike the ball, which needs its own for the
    // taps.
    EXPECT_EQ(world().find("seasior").get<eng::BoxCollider>(), nullptr);
    EXPECT_FALSE(shown("stick"));
    EXPECT_FALSE(blink().enabled());
    // The pointer is still down when the tool completes, so the release that follows must be
    // harmless too.
    play("release\nuntil armed mascra 2");
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

// The animation starts with the tool's first press and keeps stepping after a release has disabled it.
TEST_F(Level1scene12, ToolAnimationStartsOnFirstPressAndOutlivesItsDisabling) {
    play_until("hold seasior");
    // Steps n frames and collects the distinct sprite names seen: one name means a still picture,
    // two mean that the animation is running.
    auto frames_seen = [&](int n) {
        std::set<std::string> seen;
        for (int i = 0; i < n; ++i) {
            g().frames(1);
            seen.insert(sprite("seasior").sprite);
        }
        return seen;
    };
    EXPECT_EQ(frames_seen(60).size(), 1u);  // left disabled by the scene data, it has not started
    const eng::Vec3 home = world().find("seasior").position();
    play("press " + std::to_string(home.x) + " " + std::to_string(home.y) + "\nframes 2\nrelease");
    EXPECT_FALSE(blink().enabled());
    EXPECT_EQ(frames_seen(60).size(), 2u);
}

TEST_F(Level1scene12, RingIsDrawnAbovePropsWhileHeldAndStaysThereAfterAMiss) {
    play_until("drag circle");
    const eng::Vec3 home = world().find("circle").position();
    const int downs = sounds_of("down_sound");
    // A fixed spot away from the stick, so the drop is a miss.
    play("drag circle to 1.5 -3.35");
    EXPECT_EQ(sprite("circle").sorting_order, 8);
    EXPECT_NEAR(world().find("circle").position().x, home.x, 1e-5f);
    EXPECT_NEAR(world().find("circle").position().y, home.y, 1e-5f);
    EXPECT_EQ(sounds_of("down_sound"), downs + 1);
    EXPECT_FALSE(shown("hand1"));  // a miss shows no hint again
    EXPECT_TRUE(has_companion("circle"));
    play("drag circle to stick_rect\nframes 1");
    // A taken drop lowers the ring from 8 to 2, which the miss above did not do.
    EXPECT_EQ(sprite("circle").sorting_order, 2);
    EXPECT_EQ(world().find("circle").parent()->name(), "stick");
}

TEST_F(Level1scene12, MascaraTapBeforeItsButtonIsOnDoesNothing) {
    play_until("until armed mascra");
    // The hint hand appears before the button is on, so this tap falls into the gap between them.
    play("until shown hand4\ntap mascra\nframes 2");
    EXPECT_TRUE(shown("circle"));
    EXPECT_TRUE(shown("hand4"));
    play("until armed mascra\ntap mascra");
    EXPECT_FALSE(shown("circle"));
    EXPECT_FALSE(shown("hand4"));
    EXPECT_FALSE(tap_enabled("mascra"));
}

TEST_F(Level1scene12, CapClosesOnTheMascaraAndTheNextButtonFollows4Point1SecondsLater) {
    play_until("tap cap");
    // The two waits lie on either side of the 4.1 seconds: the button is still off at 4.0 and on
    // at 4.15.
    play("tap cap\nwait 4.0");
    auto& cap = world().find("cap");
    ASSERT_NE(cap.parent(), nullptr);
    EXPECT_EQ(cap.parent()->name(), "mascra");
    EXPECT_NEAR(cap.local_position().x, 0.01f, 1e-4f);
    EXPECT_NEAR(cap.local_position().y, -1.41f, 1e-4f);
    // The remainder compares the angles as directions, whichever way the engine reports them:
    // 181.327 - -178.673 = 360, which leaves 0.
    EXPECT_NEAR(std::remainder(cap.local_euler().z - -178.673f, 360.f), 0.f, 1e-2f);
    EXPECT_FALSE(tap_enabled("cap"));
    EXPECT_EQ(sounds_of("End_sound"), 1);
    EXPECT_FALSE(world().find("Next_button").require<eng::Image>().enabled());
    play("wait 0.15");
    EXPECT_TRUE(world().find("Next_button").require<eng::Image>().enabled());
}

}  // namespace
