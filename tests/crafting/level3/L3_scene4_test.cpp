#include <gtest/gtest.h>

#include <string>

#include "engine/components.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/crafting/common/DragCompanion.h"
#include "game/shell/GameManager.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

using eng::world;

class Level3Scene4 : public l1test::ScenePlay {
protected:
    int played(const std::string& object, const char* kind = "sound") const { return traced(kind, object); }
};

// The jar's press binding sits on the jar with its companion: the press that starts the drag must not open it
// again, so the glitter list and the ending run once.
TEST_F(Level3Scene4, GlitterJarOpensOnceThoughEveryPressReachesIt) {
    play_until_with("ZEF_L3_scene4", "tap glitter1", "colors", 2);
    EXPECT_TRUE(shown("green"));
    play("tap glitter1\nwait 0.2\ntap glitter1\nuntil shown hand3\nwait 1\n");
    EXPECT_EQ(companions(obj("glitter1")), 1);
    play("drag glitter1 to \"lipstics _rect\"\nuntil shown Next_button\nwait 3\n");
    EXPECT_EQ(played("End_sound"), 1);
    EXPECT_EQ(played("p1", "particles"), 1);
    EXPECT_FALSE(armed("glitter1") && companions(obj("glitter1")) > 0);
}

}  // namespace
