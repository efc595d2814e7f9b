/*
 * Plays scenes 9, 11 and 13 through scripted swipes, taps and drags, and checks the resulting
 * positions, alphas, parents and traced sounds. Two tests run tables of cases, each case on a
 * fresh game through boot or play_until, so neither the scene state nor the sound counts of one
 * case reach the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/components.h"
#include "engine/player_script.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "tests/crafting/level1/scene_play.h"
#include "tests/support/driver.h"

namespace {

using eng::world;

// Level 1 scenes 9 to 13, played by pointer through the player-script driver.
class Level1Scenes9To13 : public l1test::ScenePlay {
protected:
    // Reads the Image component, not the SpriteRenderer that the fixture's shown looks at, so it
    // suits interface objects such as Next_button.
    static bool image_on(const std::string& name) { return world().find(name).require<eng::Image>().enabled(); }
    int sounds_of(const std::string& object) {
        int n = 0;
        for (auto& e : g().trace("sound")) n += e.data.value("object", "") == object;
        return n;
    }
};

// ---- scene 9 ----

TEST_F(Level1Scenes9To13, Scene9SwipesLayTheSticksOnlyRightThenLeft) {
    struct Case {
        const char* name;
        const char* swipes;
        bool blue_laid, pink_laid;
    };
    // The steep case moves 0.3 across and 2 up, from (0, 2) to (0.3, 4), so it is mainly vertical
    // and must not pass for a swipe to the right.
    const Case cases[] = {
        {"left first lays nothing", "swipe left 0 2\nframes 5\n", false, false},
        {"a steep swipe lays nothing", "press 0 2\nmove 0.3 4\nrelease\nframes 5\n", false, false},
        {"a tap in place lays nothing", "press 0 2\nrelease\nframes 5\n", false, false},
        {"right lays the first two", "swipe right 0 2\nframes 30\n", true, false},
        {"right then left lays all five", "swipe right 0 2\nswipe left 0 2\nframes 30\n", true, true},
        {"a second right does not lay the rest", "swipe right 0 2\nswipe right 0 2\nframes 30\n", true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        boot("ZEF_L1_scene9");
        play(c.swipes);
        // Comparing with the flag checks both ways: a case that expects false fails if the stick
        // has reached its laid position.
        EXPECT_EQ(std::fabs(local("stick-blue").x - -0.405f) < 1e-4f, c.blue_laid);
        EXPECT_EQ(std::fabs(local("stick-pink").x - 0.98f) < 1e-4f, c.pink_laid);
    }
}

TEST_F(Level1Scenes9To13, Scene9GoldTapsRaiseEveryPieceAndTheFifthEndsTheTaps) {
    play_until("ZEF_L1_scene9", "tap final-kit");
    // Four taps must leave the button enabled; the fifth, played separately below, is the one that
    // disables it.
    play("tap final-kit 4");
    EXPECT_TRUE(tap_enabled("final-kit"));
    play("tap final-kit");
    for (const char* p : {"1 (1)", "2 (1)", "3 (1)", "4 (1)"}) EXPECT_FLOAT_EQ(alpha(p), 1.f) << p;
    // The fade ends a hair above zero, so the alpha is held between two bounds instead of being
    // compared with exactly 0.
    EXPECT_GT(alpha("golden"), 0.f);
    EXPECT_LT(alpha("golden"), 1e-6f);
    EXPECT_FALSE(tap_enabled("final-kit"));
    EXPECT_EQ(sounds_of("End_sound"), 1);
    play("until shown Next_button 3");
}

// ---- scene 11 ----

TEST_F(Level1Scenes9To13, Scene11TenTapsFadeTheEleventhEndsAndLaterTapsReplayTheEnding) {
    struct Case {
        int taps;
        int end_sounds;
        bool next_shown;
    };
    // Each tap after the tenth plays End_sound once: 10 taps give 0, 11 give 1 and 12 give 2.
    const Case cases[] = {{10, 0, false}, {11, 1, true}, {12, 2, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.taps);
        play_until("ZEF_L1_scene11", "tap halfstick-2");
        play("tap halfstick-2 " + std::to_string(c.taps) + "\nwait 4");
        EXPECT_GE(alpha("final"), 1.f);
        EXPECT_GE(alpha("final-2"), 1.f);
        EXPECT_LE(alpha("halfstick-1"), 0.f);
        EXPECT_EQ(sounds_of("End_sound"), c.end_sounds);
        EXPECT_EQ(image_on("Next_button"), c.next_shown);
    }
}

// ---- scene 13 ----

TEST_F(Level1Scenes9To13, Scene13ItemsInAnyOrderBringTheBowlsOnceAndOnlyTheFirstBowlPlaysAWinSound) {
    boot("ZEF_L1_scene13");
    // Three of the four items are placed and the brush is held back, so the bowl must still be at
    // x = 4.86 after the wait.
    play("until armed brush\nwait 0.4\n"
         "drag lipstick-2 to lipstick-shadow\ndrag mascra-2 to miscra-shadow\ndrag kit-2 to kit-shadow\nwait 2");
    EXPECT_FLOAT_EQ(local("bowl-back").x, 4.86f);
    play("drag brush to brush-shadow\nuntil armed bowl-back\nwait 0.4");
    for (const char* item : {"brush", "kit-2", "mascra-2", "lipstick-2"}) {
        ASSERT_NE(world().find(item).parent(), nullptr) << item;
        EXPECT_EQ(world().find(item).parent()->name(), "Frontkit") << item;
    }
    EXPECT_FALSE(armed("bowl-back (1)"));
    // This starts a fresh game, so the counts below come from the scene's own script and not from
    // the drags above. Five win sounds fit one for each of the four items plus one for the first
    // bowl.
    play_until("ZEF_L1_scene13", "click Next_button");
    EXPECT_EQ(win_sounds(), 5);
    EXPECT_EQ(sounds_of("End_sound"), 1);
}

}  // namespace
