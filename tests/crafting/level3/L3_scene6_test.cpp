#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/crafting/common/DragCompanion.h"
#include "game/shell/GameManager.h"
#include "tests/crafting/level1/scene_play.h"
#include "tests/support/driver.h"

namespace {

using eng::world;

class Level3Scene6 : public l1test::ScenePlay {};

// A second bottle dropped before the bar leaves runs its own road too, and arms the spoons again: they get one
// companion each, so the ending leaves the spoon unarmed.
TEST_F(Level3Scene6, SecondBottleArmsTheSpoonOnlyOnce) {
    play_until("ZEF_L3_scene6", "drag pink");
    play("drag pink to 0 -1.0\ndrag green to 0 -1.0\nuntil armed spoon\nwait 1.5\n");
    EXPECT_EQ(companions(obj("spoon")), 1);
    EXPECT_EQ(companions(obj("spoon1")), 1);
    EXPECT_EQ(eng::store().get_int("color"), 2);  // the road that ended last
    play("stir spoon 120 0.6\nuntil shown Next_button\n");
    EXPECT_FALSE(armed("spoon"));
    EXPECT_FALSE(armed("spoon1"));
}

// The starch scene's exit pop-up leaves for the level selection at once: no loader, no end event.
TEST(Level3, StarchSceneExitPopupYesGoesStraightToTheLevelSelection) {
    play::Game g;
    g.boot_with_services("ZEF_L3_scene6");
    play::Result r = g.run(
        "until armed fri-pen\ntap exit\nwait 1.1\ntap no-button-pop-up\nwait 1.1\n"
        "tap exit\nwait 1.1\ntap pop-up-button\nuntil scene ZEF_Level_selection\n");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(g.scenes(), (std::vector<std::string>{"ZEF_L3_scene6", "ZEF_Level_selection"}));
    EXPECT_EQ(g.events(), (std::vector<std::string>{"l3scene6_start|l3scene6_start|started"}));
    const auto errors = g.errors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
