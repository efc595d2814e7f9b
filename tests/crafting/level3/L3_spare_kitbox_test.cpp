#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/components.h"
#include "engine/world.h"
#include "game/crafting/common/Drag.h"
#include "game/crafting/level3/L3_spare_kitbox.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

using eng::world;

class Level3SpareKitBox : public l1test::ScenePlay {
protected:
    int played(const std::string& object, const char* kind = "sound") const { return traced(kind, object); }
};

// The spare assembly script, played from its fixture scene: any order, "Remaining" once, the ending once, "next"
// brought in, and no pick-up or put-down sound (its scene has none to play).
TEST_F(Level3SpareKitBox, SpareKitBoxAssemblyEndsByBringingInNext) {
    ASSERT_TRUE(g().boot_file(play::scene_dir() + "/Fixture_L3_kitbox.json"));
    std::ifstream in(play::scene_dir() + "/play/Fixture_L3_kitbox.play");
    std::stringstream script;
    script << in.rdbuf();
    play(script.str());
    EXPECT_EQ(world().find_object_of_type<Level3_scene3>()->count, 8);
    EXPECT_NEAR(local("Remaining").x, -3.23f, 1e-4f);
    EXPECT_NEAR(local("next").y, 3.19f, 1e-4f);
    EXPECT_EQ(played("End_sound"), 1);
    EXPECT_EQ(win_sounds(), 7);
    EXPECT_TRUE(shown("mirror_rect"));  // a successful drop leaves its rect shown
    EXPECT_TRUE(g().events().empty());
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

}  // namespace
