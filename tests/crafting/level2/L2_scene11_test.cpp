#include <gtest/gtest.h>

#include <string>

#include "engine/components.h"
#include "engine/player_script.h"
#include "engine/world.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

class Level2Scene11 : public l1test::ScenePlay {};

// The kettle carries its companion from the start but is out of reach until the spray's list brings it in.
TEST_F(Level2Scene11, Scene11KettleComesOnlyAfterTheSpray) {
    g().boot_with_services("ZEF_L2_scene11");
    play("until armed supry-2\nwait 1");
    const eng::Vec3 kettle = eng::world().find("kittle-back").position();
    EXPECT_GT(kettle.x, 3.2f);  // beyond the screen's right edge
    play("drag supry-2 to 0 -0.6\nwait 5.3");
    EXPECT_NEAR(eng::world().find("kittle-back").position().x, 1.3f, 1e-3f);
}

}  // namespace
