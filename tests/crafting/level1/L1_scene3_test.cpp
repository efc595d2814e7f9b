#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "engine/components.h"
#include "engine/player_script.h"
#include "engine/world.h"
#include "tests/crafting/level1/scene_play.h"
#include "tests/support/driver.h"

namespace {

using eng::world;

// Level 1 scene 3, played by pointer through the player-script driver.
class Level1Scene3 : public l1test::ScenePlay {};

// The hint after a pour points from the slot just filled, not at what is left; slot 3 shows none. After slot 1 the
// glass is armed as it starts back, after the others once it is back.
TEST_F(Level1Scene3, Scene3HintAfterAPourDependsOnTheSlotFilled) {
    struct Case {
        const char* slot;
        const char* hint;  // shown once the glass is armed again, or null
        bool armed_on_the_way;
    };
    const Case cases[] = {
        {"glass1_rect", "hand (1)", true}, {"glass2_rect", "hand (2)", false}, {"glass3_rect", nullptr, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.slot);
        play_until("ZEF_L1_scene3", "drag glass-front to");
        play(std::string("drag glass-front to ") + c.slot + "\nuntil armed glass-front");
        eng::Vec3 p = obj("glass-front").local_position();
        float from_home = std::hypot(p.x - -0.16f, p.y - 1.21f);
        EXPECT_EQ(from_home > 0.5f, c.armed_on_the_way) << from_home;
        play("wait 0.4");
        for (const char* h : {"hand", "hand (1)", "hand (2)"})
            EXPECT_EQ(shown(h), c.hint && std::string(c.hint) == h) << h;
        // The filled slot is not tested again: the glass only snaps back.
        eng::Vec3 home = obj("glass-front").position();
        play(std::string("drag glass-front to ") + c.slot + "\nframes 30");
        EXPECT_EQ(obj("glass-front").position(), home);
        EXPECT_TRUE(armed("glass-front"));
    }
}

TEST_F(Level1Scene3, Scene3OnlyTheBlueBottleShowsItsHintAgainAfterAMiss) {
    struct Case {
        const char* bottle;
        const char* hint;
        bool shown_after_miss;
    };
    const Case cases[] = {{"blue", "hand", true}, {"green", "hand (1)", false}, {"pink", "hand (2)", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.bottle);
        play_until("ZEF_L1_scene3", std::string("drag ") + c.bottle + " to");
        play(std::string("until armed ") + c.bottle + "\nwait 0.4");
        EXPECT_TRUE(shown(c.hint));
        play(std::string("drag ") + c.bottle + " to -0.16 3.2\nframes 2");  // up, away from every glass
        EXPECT_EQ(shown(c.hint), c.shown_after_miss);
        EXPECT_EQ(obj(c.bottle).require<eng::SpriteRenderer>().sorting_order, 4);
    }
}

}  // namespace
