#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store.h"
#include "engine/world.h"
#include "tests/support/driver.h"

namespace {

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
