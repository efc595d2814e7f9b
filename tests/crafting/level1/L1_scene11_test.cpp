/*
 * Taps one object of scene 11 to either side of its last needed tap and checks the fade, the end
 * sound and the Next button.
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

// Level 1 scene 11, played by pointer through the player-script driver.
class Level1Scene11 : public l1test::ScenePlay {};

// Counts are absolute: 11 taps expect 1 end sound and 12 expect 2, so every case needs a fresh
// trace from play_until.
TEST_F(Level1Scene11, Scene11TenTapsFadeTheEleventhEndsAndLaterTapsReplayTheEnding) {
    struct Case {
        int taps;
        int end_sounds;
        bool next_shown;
    };
    const Case cases[] = {{10, 0, false}, {11, 1, true}, {12, 2, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.taps);
        play_until("ZEF_L1_scene11", "tap halfstick-2");
        // The wait gives the button time to come on, which also makes its absence after 10 taps
        // meaningful.
        play("tap halfstick-2 " + std::to_string(c.taps) + "\nwait 4");
        EXPECT_GE(alpha("final"), 1.f);
        EXPECT_GE(alpha("final-2"), 1.f);
        EXPECT_LE(alpha("halfstick-1"), 0.f);
        EXPECT_EQ(traced("sound", "End_sound"), c.end_sounds);
        EXPECT_EQ(image_on("Next_button"), c.next_shown);
    }
}

}  // namespace
