/*
 * Taps the butter pieces out of order and with a repeat, checking the tap count and the two hint
 * hands between taps.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/components.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/crafting/common/DragCompanion.h"
#include "game/crafting/level3/L3_scene5.h"
#include "game/shell/GameManager.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

using eng::world;

class Level3Scene5 : public l1test::ScenePlay {};

TEST_F(Level3Scene5, ButterTapsCountTapsNotPiecesAndTheHintShowsOnce) {
    play_until("ZEF_L3_scene5", "tap butter");
    auto* s = world().find_object_of_type<L3_scene5>();
    // The double tap makes 2, butter4 makes 3 and butter1 to butter3 make 6, with the hand still
    // hidden. It shows once butter5 and butter6 bring eight taps.
    play("tap butter7 2\nwait 0.6\n");
    EXPECT_EQ(s->count, 2);
    EXPECT_TRUE(shown("hand1"));  // only the fourth method hides it
    play("tap butter4\nwait 0.6\n");
    EXPECT_FALSE(shown("hand1"));
    play("tap butter1\nwait 0.6\ntap butter2\nwait 0.6\ntap butter3\nwait 0.6\n");
    EXPECT_EQ(s->count, 6);
    EXPECT_FALSE(shown("hand"));
    play("tap butter5\nwait 0.6\ntap butter6\nframes 1\n");
    EXPECT_TRUE(shown("hand"));
}

}  // namespace
