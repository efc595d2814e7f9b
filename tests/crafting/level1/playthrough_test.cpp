// Level 1 played through: each scene by its own player script to its Next button, and the whole level from the
// level selection back to it. Named after that behaviour, not a source file, as it plays every scene of the level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "tests/support/driver.h"
#include "tests/support/playthrough.h"

namespace {

const play::SceneCase kLevel1[] = {
    {"ZEF_L1_scene1", "l1scene1_start|l1scene1_start|started", "l1scene1_end|l1scene1end|completed", "ZEF_L1_scene2",
     nullptr},
    {"ZEF_L1_scene2", "l1scene2_start|l1scene2_start|started", "l1scene2_end|l1scene2_end|completed", "ZEF_Loading",
     "ZEF_L1_scene3"},
    {"ZEF_L1_scene3", "l1scene3_start|l1scene3_start|started", "l1scene3_end|l1scene2_end|completed", "ZEF_L1_scene4",
     nullptr},
    {"ZEF_L1_scene4", "l1scene4_start|l1scene4_start|started", "l1scene4_end|l1scene4_end|completed", "ZEF_Loading",
     "ZEF_L1_scene5"},
    {"ZEF_L1_scene5", "l1scene5_start|l1scene5_start|started", "l1scene5_end|l1scene5_end|completed", "ZEF_L1_scene6",
     nullptr},
    {"ZEF_L1_scene6", "l1scene6_start|l1scene6_start|started", "l1scene6_end|l1scene6_end|completed", "ZEF_Loading",
     "ZEF_L1_scene7"},
    {"ZEF_L1_scene7", "l1scene7_start|l1scene7_start|started", "l1scene7_end|l1scene7_end|completed", "ZEF_L1_scene8",
     nullptr},
    {"ZEF_L1_scene8", "l1scene8_start|l1scene8_start|started", "l1scene8_end|l1scene8_end|completed", "ZEF_Loading",
     "ZEF_L1_scene9"},
    {"ZEF_L1_scene9", "l1scene9_start|l1scene9_start|started", "l1scene9_end|l1scene9_end|completed", "ZEF_L1_scene10",
     nullptr},
    {"ZEF_L1_scene10", "l1scene10_start|l1scene10_start|started", "l1scene10_end|l1scene10_end|completed",
     "ZEF_Loading", "ZEF_L1_scene11"},
    {"ZEF_L1_scene11", "l1scene11_start|l1scene11_start|started", "l1scene11_end|l1scene11_end|completed",
     "ZEF_L1_scene12", nullptr},
    {"ZEF_L1_scene12", "l1scene12_start|l1scene12_start|started", "l1scene12_end|l1scene12_end|completed",
     "ZEF_Loading", "ZEF_L1_scene13"},
    {"ZEF_L1_scene13", "l1scene13_start|l1scene13_start|started", "l1scene13_end|l1scene13_end|completed",
     "ZEF_L1_scene14", nullptr},
    {"ZEF_L1_scene14", "l1scene14_start|l1scene14_start|started", "l1scene14_end|l1scene14_end|completed",
     "ZEF_L1_scene15", nullptr},
    {"ZEF_L1_scene15", "l1scene15_start|l1scene15_start|started", "l1scene15_end|l1scene15_end|completed",
     "ZEF_Loading", "selection"},
};

using Level1Playthrough = play::ScenePlaythrough;

TEST_P(Level1Playthrough, PlaysToItsNextButton) { play::expect_plays_to_next(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Scenes, Level1Playthrough, ::testing::ValuesIn(kLevel1), play::test_name_of);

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
