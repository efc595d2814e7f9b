// Level 3 played through: each scene by its own player script to its Next button, and the whole level from the
// level selection back to it. Named after that behaviour, not a source file, as it plays every scene of the level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store.h"
#include "engine/world.h"
#include "tests/support/driver.h"
#include "tests/support/playthrough.h"

namespace {

struct Case {
    play::SceneCase scene;
    const char* key;  // a colour stored before a scene that reads it is played alone
    int value;
};

const Case kLevel3[] = {
    {{"ZEF_L3_scene1", "l3scene1_start|l3scene1_start|started", "l3scene1_end|l3scene1_end|completed", "ZEF_L3_scene2",
      nullptr}},
    {{"ZEF_L3_scene2", "l3scene2_start|l3scene2_start|started", "l3scene2_end|l3scene2_end|completed", "ZEF_Loading",
      "ZEF_L3_scene3"}},
    {{"ZEF_L3_scene3", "l3scene3_start|l3scene3_start|started", "l3scene3_end|l3scene3_end|completed", "ZEF_L3_scene4",
      nullptr}},
    {{"ZEF_L3_scene4", "l3scene4_start|l3scene4_start|started", "l3scene4_end|l3scene4_end|completed", "ZEF_Loading",
      "ZEF_L3_scene5"},
     "colors",
     2},
    {{"ZEF_L3_scene5", "l3scene5_start|l3scene5_start|started", "l3scene5_end|l3scene5_end|completed", "ZEF_L3_scene6",
      nullptr}},
    {{"ZEF_L3_scene6", "l3scene6_start|l3scene6_start|started", "l3scene6_end|l3scene6_end|completed", "ZEF_Loading",
      "ZEF_L3_scene7"}},
    {{"ZEF_L3_scene7", "l3scene7_start|l3scene7_start|started", "l3scene7_end|l3scene7_end|completed", "ZEF_L3_scene8",
      nullptr},
     "color",
     3},
    {{"ZEF_L3_scene8", "l3scene8_start|l3scene8_start|started", "l3scene8_end|l3scene8_end|completed", "ZEF_L3_scene9",
      nullptr}},
    {{"ZEF_L3_scene9", "l3scene9_start|l3scene9 _start|started", "l3scene9_end|l3scene9_end|completed", "ZEF_Loading",
      "selection"}},
};

class Level3Playthrough : public ::testing::TestWithParam<Case> {};

TEST_P(Level3Playthrough, PlaysToItsNextButton) {
    const Case& c = GetParam();
    play::expect_plays_to_next(c.scene, [&] {
        if (c.key) eng::store().set_int(c.key, c.value);
    });
}

INSTANTIATE_TEST_SUITE_P(Scenes, Level3Playthrough, ::testing::ValuesIn(kLevel3),
                         [](const auto& info) { return play::test_name(info.param.scene); });

// The whole of level 3 by pointer alone: from the level selection's Level 3 ("Pomarine_cake3") through the nine
// scenes and back to the level selection, with the loading screen wherever a scene leaves through it.
TEST(Level3, PlaysFromTheLevelSelectionBackToIt) {
    play::Game g;
    g.boot_with_services("ZEF_Level_selection");
    play::Result r = g.run_file(play::scene_dir() + "/play/level3.play");
    ASSERT_TRUE(r.ok) << r.message;

    const bool via_loader[9] = {false, true, false, true, false, true, false, false, true};
    std::vector<std::string> events, scenes{"ZEF_Level_selection", "ZEF_Loading"};
    for (int n = 1; n <= 9; ++n) {
        const std::string stem = "l3scene" + std::to_string(n);
        events.push_back(stem + "_start|" + (n == 9 ? std::string("l3scene9 _start") : stem + "_start") + "|started");
        events.push_back(stem + "_end|" + stem + "_end|completed");
        scenes.push_back("ZEF_L3_scene" + std::to_string(n));
        if (via_loader[n - 1]) scenes.push_back("ZEF_Loading");
    }
    scenes.push_back("ZEF_Level_selection");

    EXPECT_EQ(g.events(), events);
    EXPECT_EQ(g.scenes(), scenes);
    // The candy and the filling were chosen in different colours, and each kept its own.
    EXPECT_EQ(eng::store().get_int("colors"), 2);
    EXPECT_EQ(eng::store().get_int("color"), 3);
    EXPECT_EQ(eng::world().find_or_null("FinalKit"), nullptr);
    const auto errors = g.errors();
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
}

}  // namespace
