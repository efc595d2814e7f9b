#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "tests/support/driver.h"

namespace {

// The whole of level 1 by pointer alone: from the level selection's Level 1 ("Pomarine_cake1") through the
// fifteen scenes and back to the level selection, with the loading screen wherever a scene leaves through it.
TEST(Level1, PlaysFromTheLevelSelectionBackToIt) {
    play::Game g;
    g.boot_with_services("ZEF_Level_selection");
    play::Result r = g.run_file(play::scene_dir() + "/play/level1.play");
    ASSERT_TRUE(r.ok) << r.message;

    struct Scene {
        const char* end_param;  // the end event's parameter name: its own name except in scenes 1 and 3
        bool via_loader;        // Next goes through "ZEF_Loading"
    };
    const Scene level[15] = {
        {"l1scene1end", false},   {"l1scene2_end", true},   {"l1scene2_end", false},  {"l1scene4_end", true},
        {"l1scene5_end", false},  {"l1scene6_end", true},   {"l1scene7_end", false},  {"l1scene8_end", true},
        {"l1scene9_end", false},  {"l1scene10_end", true},  {"l1scene11_end", false}, {"l1scene12_end", true},
        {"l1scene13_end", false}, {"l1scene14_end", false}, {"l1scene15_end", true},
    };
    std::vector<std::string> events, scenes{"ZEF_Level_selection", "ZEF_Loading"};
    for (int n = 1; n <= 15; ++n) {
        const std::string stem = "l1scene" + std::to_string(n);
        events.push_back(stem + "_start|" + stem + "_start|started");
        events.push_back(stem + "_end|" + level[n - 1].end_param + "|completed");
        scenes.push_back("ZEF_L1_scene" + std::to_string(n));
        if (level[n - 1].via_loader) scenes.push_back("ZEF_Loading");
    }
    scenes.push_back("ZEF_Level_selection");

    EXPECT_EQ(g.events(), events);
    EXPECT_EQ(g.scenes(), scenes);
    // The designed kit goes with the final showcase; nothing of it reaches the level selection.
    EXPECT_EQ(eng::world().find_or_null("FinalKit"), nullptr);
    const auto errors = g.errors();
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
}

}  // namespace
