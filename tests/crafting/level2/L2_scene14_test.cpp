/*
 * Fills the four wells of scene 14 in two different orders, building one script per order and
 * trying the first well twice to prove that a repeat is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "game/crafting/level2/L2_scene14.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

class Level2Scene14 : public l1test::ScenePlay {
protected:
    static float scale_x(const std::string& name) { return obj(name).local_scale().x; }
};

// The wells take the pestle in any order, each once; a filled well lets the pestle snap back.
TEST_F(Level2Scene14, WellsFillInAnyOrderAndEachOnce) {
    // Wells are numbered from 1, so the outline index is the number less one: 3 picks
    // "glitter-in-try_rect2".
    const std::vector<std::vector<int>> orders = {{4, 3, 2, 1}, {3, 1, 4, 2}};
    const char* outlines[] = {"glitter-in-try_rect", "glitter-in-try_rect1", "glitter-in-try_rect2",
                              "glitter-in-try_rect3"};
    for (auto& order : orders) {
        SCOPED_TRACE(order[0]);
        boot("ZEF_L2_scene14");
        std::string s;
        for (std::size_t i = 0; i < order.size(); ++i) {
            // The pestle must be armed again before each drag, since the next press depends on it.
            s += "until armed pestal-front\nwait 0.6\n";
            s += std::string("drag pestal-front to ") + outlines[order[i] - 1] + "\n";
            if (i == 0) {  // the same well again: refused, the pestle returns
                s += "until armed pestal-front\nwait 0.6\n";
                s += std::string("drag pestal-front to ") + outlines[order[0] - 1] + "\nwait 0.1\n";
            }
        }
        play(s + "until shown Next_button\nwait 0.5");
        for (const char* glitter : {"glitter-in-try", "glitter-in-try (1)", "glitter-in-try (2)", "glitter-in-try (3)"})
            EXPECT_FLOAT_EQ(scale_x(glitter), 1.f) << glitter;
        // Five drags were made but the refused repeat must not count, so the total stays at four.
        EXPECT_EQ(eng::world().find_object_of_type<L2_scene14>()->count, 4);
        EXPECT_TRUE(g().errors().empty()) << g().errors().front();
    }
}

}  // namespace
