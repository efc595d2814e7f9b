#include <gtest/gtest.h>

#include "tests/support/craft_checks.h"

namespace {

const craft::SceneCase kLevel3[] = {
    {"ZEF_L3_scene1", "l3scene1_start|l3scene1_start|started", "l3scene1_end|l3scene1_end|completed", "ZEF_L3_scene2", nullptr},
    {"ZEF_L3_scene2", "l3scene2_start|l3scene2_start|started", "l3scene2_end|l3scene2_end|completed", "ZEF_Loading", "ZEF_L3_scene3"},
    {"ZEF_L3_scene8", "l3scene8_start|l3scene8_start|started", "l3scene8_end|l3scene8_end|completed", "ZEF_L3_scene9", nullptr},
    {"ZEF_L3_scene9", "l3scene9_start|l3scene9 _start|started", "l3scene9_end|l3scene9_end|completed", "ZEF_Loading", "selection"},
};

class Level3Playthrough : public ::testing::TestWithParam<craft::SceneCase> {};

TEST_P(Level3Playthrough, PlaysToItsNextButton) { craft::expect_playthrough(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Scenes, Level3Playthrough, ::testing::ValuesIn(kLevel3),
                         [](const auto& info) { return craft::scene_case_name(info.param); });

}  // namespace
