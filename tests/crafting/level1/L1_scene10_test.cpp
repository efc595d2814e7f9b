/*
 * Plays the brush-head scene by pointer and checks what each gesture leaves behind: traced sounds
 * and particle bursts, armed and shown objects, sprite alphas, and flags on the scene's script. A
 * test first calls play_until with the text of a step and finds the scene as it is just before
 * that step. It then plays its own gesture text in place of the usual one, so wrong orders and
 * misses can be tried. Helpers build press and move lines from live object positions, so they have
 * to run after play_until.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "engine/components.h"
#include "engine/player_script.h"
#include "engine/world.h"
#include "game/crafting/level1/L1_scene10.h"
#include "tests/crafting/level1/scene_play.h"
#include "tests/support/driver.h"

namespace {

using eng::world;

// Level 1 scene 10 (brush head), played by pointer through the player-script driver.
class L1_scene10Play : public l1test::ScenePlay {
protected:
    // Fixes the scene name so that tests pass only the step to stop at; within this class it hides
    // the two-argument version it forwards to.
    void play_until(const std::string& stop) { ScenePlay::play_until("ZEF_L1_scene10", stop); }
    // Looks the script up at each call, so no reference is held while a table test goes back to
    // the start of the scene. The result is dereferenced at once, so the scene must be loaded.
    static L1_scene10& script() { return *world().find_object_of_type<L1_scene10>(); }
    // Sums the sound and particle events whose object is exactly this name. An event without an
    // object reads as an empty string and does not match a real name.
    int plays_of(const std::string& object) {
        int n = 0;
        for (const char* kind : {"sound", "particles"})
            for (auto& e : g().trace(kind)) n += e.data.value("object", "") == object;
        return n;
    }
    // Reads the position when called and leaves the pointer down; the closing newline lets the
    // result be joined directly to further script lines.
    static std::string press_at(const std::string& name) {
        eng::Vec2 p = eng::player_press_point(world().find(name));
        return "press " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }
    // Like press_at, the point is fixed when the string is built, not when the move is played.
    static std::string move_to(const std::string& name) {
        eng::Vec2 p = eng::player_target_point(world().find(name));
        return "move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }
};

// The knife has to cut line first and line1 second, and the second cut counts only once the first
// has run its course. Each case starts from the uncut state.
TEST_F(L1_scene10Play, KnifeCutsAlongLineThenLine1Only) {
    struct Case {
        const char* name;
        // A function, not a ready string, because press_at and move_to need the object positions
        // that exist only after play_until.
        std::string (*gesture)();
        int cuts;  // "knife_sound" plays
        bool armed_after;
        // Set only between the two cuts: the cases expect false after 0 cuts, true after 1 and
        // false after 2.
        bool k1_helper1_after;
    };
    const Case cases[] = {
        {"line1 first does nothing",
         [] { return press_at("knife") + move_to("line1") + "frames 2\nrelease\nwait 2\n"; }, 0, true, false},
        {"the first cut keeps the knife armed", [] { return std::string("drag knife to line\nwait 2\n"); }, 1, true,
         true},
        {"line again after the first cut does nothing",
         [] { return std::string("drag knife to line\nwait 2\ndrag knife to line\nwait 2\n"); }, 1, true, true},
        {"line1 within the same drag, before the first cut's list ends, does nothing",
         [] { return press_at("knife") + move_to("line") + move_to("line1") + "frames 30\nrelease\nwait 2\n"; }, 1,
         true, true},
        {"line1 once armed makes the second cut",
         [] { return std::string("drag knife to line\nuntil shown hand1\ndrag knife to line1\nwait 0.5\n"); }, 2, false,
         false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        play_until("drag knife to line");
        play(c.gesture());
        EXPECT_EQ(plays_of("knife_sound"), c.cuts);
        EXPECT_EQ(armed("knife"), c.armed_after);
        EXPECT_EQ(script().k1_helper1, c.k1_helper1_after);
        // Unlike k1_helper1, this flag stays set after the second cut.
        EXPECT_EQ(script().k1_helper, c.cuts > 0);
        // Hint hands hidden on press stay hidden after a release.
        EXPECT_FALSE(shown("hand"));
        // A drag that cut nothing must bring the knife back to its resting height.
        if (c.cuts == 0) {
            EXPECT_FLOAT_EQ(local("knife").y, 2.35f);
        }
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(g().errors().empty()) << g().errors().front();
    }
}

TEST_F(L1_scene10Play, TenthDiscTapIsSilentAndLaterTapsReplayTheCompletion) {
    struct Case {
        int taps;
        int completions;  // particle bursts (and win sounds) from the taps
        bool second_knife;
    };
    // The cases lie around the tenth tap: 9 change nothing but the count, 10 arm the second knife
    // in silence, and 12 give 12 - 10 = 2 completions.
    const Case cases[] = {{9, 0, false}, {10, 0, true}, {12, 2, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.taps);
        play_until("tap circle");
        // Taken before the taps, so that plays from earlier steps drop out of the differences
        // below.
        const int particles0 = plays_of("complete_particles"), wins0 = win_sounds();
        play("tap circle " + std::to_string(c.taps) + "\nframes 1");
        // The count stops at 10 although later taps still act, so 12 taps also leave 10.
        EXPECT_EQ(script().count, std::min(c.taps, 10));
        EXPECT_EQ(plays_of("complete_particles") - particles0, c.completions);
        EXPECT_EQ(win_sounds() - wins0, c.completions);
        EXPECT_EQ(armed("knife-2"), c.second_knife);
        EXPECT_EQ(shown("hand3"), c.second_knife);
        EXPECT_EQ(script().main_helper, c.second_knife);
        EXPECT_FALSE(shown("hand2"));
        // By the tenth tap one sprite has fully replaced the other; the small bound leaves room
        // for float rounding near zero.
        if (c.taps >= 10) {
            EXPECT_GE(alpha("circle-4"), 1.f);
            EXPECT_LT(alpha("circle"), 1e-6f);
        }
    }
}

TEST_F(L1_scene10Play, BrushReleasedOffTargetGoesBackWithDownSoundAndNoHint) {
    play_until("drag brush to bowl-back_rect");
    const int downs = plays_of("down_sound");
    // The two frames let the drag reach the empty spot before the release ends it there.
    play(press_at("brush") + "move 2 3.5\nframes 2\nrelease\n");
    EXPECT_FLOAT_EQ(local("brush").x, 1.75f);
    EXPECT_FLOAT_EQ(local("brush").y, 0.99f);
    EXPECT_EQ(plays_of("down_sound") - downs, 1);
    EXPECT_FALSE(shown("hand4"));
    EXPECT_TRUE(armed("brush"));
    // The flag stays false here and in the painting test below, neither of which makes the dip.
    EXPECT_FALSE(script().helper);
}

// Painting before the dip ends the brush's part of the scene: the bowl stays in and its hint never shows, and the
// scene still plays to its end.
TEST_F(L1_scene10Play, PaintingWithoutTheDipStillFinishesTheScene) {
    play_until("drag brush to bowl-back_rect");
    // Goes straight to painting at the point where the dip is due, then waits for the next piece
    // to become usable.
    play("hold brush over circle-final_rect 110\nuntil armed final-2");
    EXPECT_FALSE(script().helper);
    EXPECT_TRUE(script().helper1);
    EXPECT_FALSE(armed("brush"));
    EXPECT_FALSE(shown("hand5"));
    EXPECT_FALSE(shown("brush-particals"));
    EXPECT_FLOAT_EQ(local("bowl-back").x, -2.178f);
    play("tap final-2\nuntil armed pece\ntap pece\nuntil shown Next_button");
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
    play("click Next_button\nuntil scene ZEF_Loading");
}

// The moves begun as the pieces are put on the stick end at their places within the stick, which then turns.
TEST_F(L1_scene10Play, PiecesEndOnTheStickAtTheirLocalPlaces) {
    // Stopping at the last click means that the moves onto the stick have had time to finish.
    play_until("click Next_button");
    struct Piece {
        const char* name;
        float x, y;
    };
    // Places are relative to the stick, so they hold however far the stick has turned.
    const Piece pieces[] = {{"final-2", -0.05f, -1.32f}, {"pece", 0.02f, 0.69f}};
    for (auto& p : pieces) {
        SCOPED_TRACE(p.name);
        auto& o = world().find(p.name);
        // Asserted, since the next line dereferences the parent.
        ASSERT_NE(o.parent(), nullptr);
        EXPECT_EQ(o.parent()->name(), "stick-1");
        EXPECT_NEAR(o.local_position().x, p.x, 1e-4f);
        EXPECT_NEAR(o.local_position().y, p.y, 1e-4f);
        EXPECT_FALSE(armed(p.name));
    }
    EXPECT_NEAR(local("stick-1").x, 0.2535231f, 1e-4f);
    EXPECT_NEAR(local("stick-1").y, -1.160694f, 1e-4f);
    EXPECT_EQ(plays_of("End_sound"), 1);
}

}  // namespace
