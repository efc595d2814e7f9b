#include <gtest/gtest.h>

#include <algorithm>

#include "game/shell/GameManager.h"
#include "tests/support/driver.h"

namespace {

struct SceneCase {
    const char* scene;
    const char* start;  // "name|param|value"
    const char* end;
    const char* leads_to;   // the scene loaded by Next
    const char* level_key;  // GameManager.Level_name after Next, when the road goes through the loader
};

// One row per scene, in level order.
const SceneCase kLevel2[] = {
    {"ZEF_L2_scene1", "l2scene1_start|l2scene1_start|started", "l2scene1_end|l2scene1_end|completed", "ZEF_L2_scene2", nullptr},
    {"ZEF_L2_scene2", "l2scene2_start|l2scene2_start|started", "l2scene2_end|l2scene2_end|completed", "ZEF_Loading", "ZEF_L2_scene3"},
    {"ZEF_L2_scene3", "l2scene3_start|l2scene3_start|started", "l2scene3_end|l2scene3_end|completed", "ZEF_L2_scene4", nullptr},
    {"ZEF_L2_scene4", "l2scene4_start|l2scene4_start|started", "l2scene4_end|l2scene4_end|completed", "ZEF_Loading", "ZEF_L2_scene5"},
};

class Level2Playthrough : public ::testing::TestWithParam<SceneCase> {};

TEST_P(Level2Playthrough, PlaysToItsNextButton) {
    const SceneCase& c = GetParam();
    play::Game g;
    g.boot_with_services(c.scene);
    play::Result r = g.run_file(play::scene_dir() + "/play/" + c.scene + ".play");
    ASSERT_TRUE(r.ok) << r.message;
    auto scenes = g.scenes();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[0], c.scene);
    EXPECT_EQ(scenes[1], c.leads_to);
    auto events = g.events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), c.start);
    EXPECT_NE(std::find(events.begin(), events.end(), c.end), events.end());
    if (c.level_key) {
        EXPECT_EQ(GameManager::Instance().Level_name, c.level_key);
    }
    const auto errors = g.errors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Scenes, Level2Playthrough, ::testing::ValuesIn(kLevel2),
                         [](const auto& info) { return std::string(info.param.scene).substr(4); });

}  // namespace
