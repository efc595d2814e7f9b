/*
 * Plays scenes 5 to 8 by simulated pointer input and checks what is left behind: positions, sprite
 * visibility, component state and counts of traced sounds and particles. A test either boots a
 * scene directly or calls play_until, which builds a fresh game and replays the scene's own script
 * up to a chosen line; a short extra script then drives the step under test. Where earlier steps
 * may already have left trace entries, a count is taken first and only the increase is compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "engine/components.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/crafting/level1/L1_scene8.h"
#include "tests/crafting/level1/scene_play.h"
#include "tests/support/driver.h"

namespace {

using eng::world;

// Level 1 scenes 5 to 8, played by pointer through the player-script driver.
class Level1Scenes5To8 : public l1test::ScenePlay {
protected:
    // Compares x and y, each to within 0.001; z plays no part.
    static bool near(eng::Vec3 p, float x, float y) { return std::fabs(p.x - x) < 1e-3f && std::fabs(p.y - y) < 1e-3f; }
    // Matches the whole object name; an entry without an object field reads as an empty string,
    // and each comparison adds 0 or 1.
    int traced(const char* kind, const std::string& object) const {
        int n = 0;
        for (auto& e : g().trace(kind)) n += e.data.value("object", "") == object;
        return n;
    }
    // Hides the fixture's win_sounds, which accepts any name starting with complete_sound; here
    // just these two exact names count.
    int win_sounds() const { return traced("sound", "complete_sound1") + traced("sound", "complete_sound2"); }
};

// ---- scene 5 ----

TEST_F(Level1Scenes5To8, Scene5OnlyTheEnabledColourAnswersATap) {
    g().boot("ZEF_L1_scene5");
    play("until shown hint\ntap dimond-green\ntap \"dimond-blue 1\"\nwait 2");
    EXPECT_TRUE(near(obj("dimond-green").position(), -0.25f, -0.65f));
    EXPECT_TRUE(near(obj("dimond-blue 1").position(), 1.55f, -0.65f));
    EXPECT_EQ(win_sounds(), 0);

    // Green becoming armed shows that the pink tap has taken effect, so the script waits for it
    // before the checks.
    play("tap \"dimond-pink 1\"\nuntil armed dimond-green");
    EXPECT_FALSE(obj("dimond-pink 1").require<eng::TapButton>().enabled());
    EXPECT_TRUE(shown("hint1"));
    EXPECT_EQ(win_sounds(), 1);
}

TEST_F(Level1Scenes5To8, Scene5BowlCarriesAllTwelveDiamonds) {
    // Stops just before the click that would leave the scene, so the finished bowl is still there
    // to inspect.
    play_until("ZEF_L1_scene5", "click Next_button");
    auto& bowl = obj("bowl-back");
    EXPECT_TRUE(near(bowl.local_position(), 0.08f, -0.27f));
    int carried = 0;
    // rfind from position 0 is a prefix test, so "dimond-pink 1 (1)" counts as well.
    for (auto& d : bowl.children()) carried += d->name().rfind("dimond-", 0) == 0;
    EXPECT_EQ(carried, 12);
    // The pink diamond (1) kept its landing spot relative to the bowl's start (0.37, -3.1).
    EXPECT_TRUE(near(obj("dimond-pink 1 (1)").local_position(), 0.14f - 0.37f, -3.453f + 3.1f));
}

// ---- scene 6 ----

TEST_F(Level1Scenes5To8, Scene6KnifeComesInOnceBothCountersReachTen) {
    struct Case {
        const char* name;
        const char* taps;
        bool knife_in;
        int wins;
    };
    // Each counter plays a win sound on its tenth tap and on every later one: 12 blue taps give
    // three (10, 11, 12) and 10 pink taps give one, four in all. The knife needs both counters at
    // ten, whatever the order of the taps.
    const Case cases[] = {
        {"ten blue taps alone", "tap blue 10\nframes 3\n", false, 1},
        {"nine and ten", "tap blue 9\ntap pink 10\nframes 3\n", false, 1},
        {"interleaved to ten each", "tap blue 5\ntap pink 5\ntap blue 5\ntap pink 5\nframes 3\n", true, 2},
        {"taps past ten replay the completion", "tap blue 12\ntap pink 10\nframes 3\n", true, 4},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        g().boot("ZEF_L1_scene6");
        // The loop reuses one game object, so the count is taken after the boot and the difference
        // holds only this case's sounds.
        int before = win_sounds();
        play(std::string("until shown hand\n") + c.taps + "wait 0.4\n");
        EXPECT_EQ(near(obj("knife").position(), 1.17f, 2.55f), c.knife_in);
        EXPECT_EQ(shown("line") && shown("line1") && shown("hand1"), c.knife_in);
        EXPECT_EQ(win_sounds() - before, c.wins);
    }
}

TEST_F(Level1Scenes5To8, Scene6CutsInEitherOrderAndOnlyTheBlueRectHides) {
    // Round the blue block on the right to reach the pink one first.
    auto to_pink = [](const char* from) {
        // The argument is the knife's current position as "x y" text, because the press has to
        // land on the knife.
        return std::string("press ") + from + "\nmove 1.9 1.0\nmove 1.9 -0.5\nmove 1.2 -1.32\nmove 0.6 -1.32\nmove 0.1 -1.32\n"
               "frames 2\nrelease\n";
    };
    play_until("ZEF_L1_scene6", "drag knife to blue-final_rect");
    play(to_pink("1.17 2.55") + "until armed knife\nwait 0.4\n");
    EXPECT_FALSE(shown("pink-final"));
    EXPECT_TRUE(shown("blue-final"));
    EXPECT_EQ(traced("sound", "Audio Source"), 1);
    // The first cut left the knife at (1.31, 1.98), so the second press starts there; the knife
    // must end there again with the sound count still at one.
    play(to_pink("1.31 1.98") + "frames 30\n");  // the pink block is not tested again
    EXPECT_EQ(traced("sound", "Audio Source"), 1);
    EXPECT_TRUE(near(obj("knife").position(), 1.31f, 1.98f));
    play("drag knife to blue-final_rect\nuntil shown Next_button 4");
    EXPECT_FALSE(shown("blue-final_rect"));
    EXPECT_FALSE(shown("blue-final"));
    EXPECT_TRUE(shown("pink-final_rect"));
    EXPECT_EQ(traced("sound", "Audio Source"), 2);
    EXPECT_EQ(traced("sound", "End_sound"), 1);
    EXPECT_TRUE(g().errors().empty());
}

// ---- scene 7 ----

TEST_F(Level1Scenes5To8, Scene7GatesKeepTheOrderOfBallsAndKits) {
    g().boot("ZEF_L1_scene7");
    // Press is not yet due at the pink outline, so the drop is refused: press is back at (-0.01,
    // 2.88) and pink stays visible.
    play("until armed press\nwait 0.4\ndrag press to pink_rect\nframes 3");
    EXPECT_TRUE(near(obj("press").position(), -0.01f, 2.88f));
    EXPECT_TRUE(shown("pink"));

    play_until("ZEF_L1_scene7", "hold knife1 over white-kit_rect");
    // Armed for the white kit only: holding over the pink outline neither fills nor reaches the inactive pink kit.
    play("hold knife1 over pink-kit_rect 120\nframes 3");
    EXPECT_FLOAT_EQ(alpha("white-kit8"), 0.f);
    EXPECT_TRUE(near(obj("knife1").position(), -0.73f, 2.43f));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

TEST_F(Level1Scenes5To8, Scene7YellowTapEndsTheSceneAlone) {
    // No kit has been tapped at this point, so the yellow tap alone must bring up Next_button and
    // switch off all four tap buttons.
    play_until("ZEF_L1_scene7", "tap white-kit8");
    play("tap yellow-kit1\nuntil shown Next_button 3");
    EXPECT_TRUE(near(obj("white-kit8").position(), -1.64f, 1.63f));
    EXPECT_TRUE(near(obj("yellow-kit1").position(), 1.84f, -0.41f));
    EXPECT_TRUE(near(obj("blue-angel").position(), -2.37f, 0.15f));  // an untapped remainder stays
    EXPECT_TRUE(shown("hand3 (1)"));
    for (const char* k : {"white-kit8", "pink-kit1", "purple-kit1", "yellow-kit1"})
        EXPECT_FALSE(obj(k).require<eng::TapButton>().enabled()) << k;
}

// ---- scene 8 ----

TEST_F(Level1Scenes5To8, Scene8StoneShadowShowsWhilePressedAndStaysAfterTheDrop) {
    play_until("ZEF_L1_scene8", "drag green");
    // A drop away from the shadow must change nothing: the shadow stays hidden and hand2 stays in
    // view.
    play("drag green to 0.53 -1.9");
    EXPECT_FALSE(shown("stone-shadow (1)"));
    EXPECT_TRUE(shown("hand2"));
    play("drag green to \"stone-shadow (1)\"\nwait 0.4");
    EXPECT_TRUE(shown("stone-shadow (1)"));
    EXPECT_FALSE(shown("hand2"));
    auto& green = obj("green");
    // A null parent ends the test here, before the next line dereferences it.
    ASSERT_NE(green.parent(), nullptr);
    EXPECT_EQ(green.parent()->name(), "Lipstick");
    EXPECT_TRUE(near(green.local_position(), -0.123f, -0.656f));
}

TEST_F(Level1Scenes5To8, Scene8CoverTestsOnlyItsOwnMould) {
    g().boot("ZEF_L1_scene8");
    play("until armed cover\nwait 0.4\ndrag cover to blue_rect\nframes 3");
    EXPECT_TRUE(near(obj("cover").position(), 0.26f, 2.55f));
    EXPECT_FALSE(shown("cover-yellow"));
    EXPECT_TRUE(shown("hand"));
}

// Held in the glitter pot, the brush dips once per entry rather than once per frame.
TEST_F(Level1Scenes5To8, Scene8DipCountsOncePerEntry) {
    play_until("ZEF_L1_scene8", "drag brush to glitter-front_rect");
    int before = win_sounds();
    play("hold brush over glitter-front_rect 30");
    EXPECT_EQ(win_sounds() - before, 1);
    EXPECT_TRUE(shown("glitter-particals"));
    play("hold brush over glitter-front_rect 10");  // the pot is still there: a second entry dips again
    EXPECT_EQ(win_sounds() - before, 2);
    EXPECT_TRUE(g().errors().empty());
}

// A finished lipstick completes once: further strokes over it replay nothing.
TEST_F(Level1Scenes5To8, Scene8LipstickCompletesOnce) {
    play_until("ZEF_L1_scene8", "drag brush to glitter-front_rect");
    // Looked up after play_until, because that call replaces the whole game and an earlier pointer
    // would belong to the old one.
    auto* s = world().find_object_of_type<L1_SCENE8>();
    ASSERT_NE(s, nullptr);
    int wins = win_sounds();
    int bursts = traced("particles", "complete_particles (1)");
    play("hold brush over pink_rect 200");
    EXPECT_TRUE(s->lipstick1_helper);
    EXPECT_GE(alpha("lip-stick-glitter"), 1.f);
    EXPECT_FALSE(shown("cover-yellow"));
    EXPECT_EQ(win_sounds() - wins, 1);
    EXPECT_EQ(traced("particles", "complete_particles (1)") - bursts, 1);
    // A second stroke over the finished lipstick must leave the win count at one.
    play("wait 0.4\nhold brush over pink_rect 60");
    EXPECT_EQ(win_sounds() - wins, 1);
    EXPECT_FALSE(s->lipstick2_helper);
    EXPECT_NE(obj("brush").get<eng::BoxCollider>(), nullptr);  // still armed for the blue lipstick
}

}  // namespace
