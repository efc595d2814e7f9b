#include <gtest/gtest.h>

#include <string>

#include "engine/components.h"
#include "engine/world.h"
#include "game/crafting/common/Drag.h"
#include "game/crafting/level3/L3_scene2.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

using eng::world;

class Level3Scene2 : public l1test::ScenePlay {
protected:
    int played(const std::string& object, const char* kind = "sound") const { return traced(kind, object); }
};

TEST_F(Level3Scene2, ButterFillIsKeptAcrossReleasesAndCompletesOnce) {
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

TEST_F(Level3Scene2, KitPartsInAnyOrderMoveRemainingOnceAndEndOnce) {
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

}  // namespace
