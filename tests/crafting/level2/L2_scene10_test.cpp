#include <gtest/gtest.h>

#include <string>

#include "engine/components.h"
#include "engine/world.h"
#include "game/crafting/level2/L2_scene10.h"
#include "tests/support/driver.h"

namespace {

// Scene 10's pours share one box whose left bound is -1.003: a pour held left of it is refused and snaps back.
TEST(Level2Scene10, APourLeftOfTheBoxIsRefused) {
    play::Game g;
    g.boot_with_services("ZEF_L2_scene10");
    play::Result r = g.run("until armed bowl-front\nwait 0.1\ndrag bowl-front to -1.2 2.15 hold 5");
    ASSERT_TRUE(r.ok) << r.message;
    eng::GameObject& bowl = eng::world().find("bowl-front");
    EXPECT_NEAR(bowl.position().x, 1.903f, 1e-3f);
    EXPECT_NEAR(bowl.position().y, -2.887f, 1e-3f);
    r = g.run("drag bowl-front to -0.9 2.15 hold 5\nwait 0.1");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_FALSE(eng::world().find("bowl-front").get<L2_scene10_Drag>());
}

}  // namespace
