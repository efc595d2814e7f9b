#include <gtest/gtest.h>

#include "tests/support/playthrough.h"

namespace {

using play::SceneCase;

// One row per scene, in level order (scenes 13 to 24 follow scene 12 here).
const SceneCase kLevel2[] = {
    {"ZEF_L2_scene1", "l2scene1_start|l2scene1_start|started", "l2scene1_end|l2scene1_end|completed", "ZEF_L2_scene2",
     nullptr},
    {"ZEF_L2_scene2", "l2scene2_start|l2scene2_start|started", "l2scene2_end|l2scene2_end|completed", "ZEF_Loading",
     "ZEF_L2_scene3"},
    {"ZEF_L2_scene3", "l2scene3_start|l2scene3_start|started", "l2scene3_end|l2scene3_end|completed", "ZEF_L2_scene4",
     nullptr},
    {"ZEF_L2_scene4", "l2scene4_start|l2scene4_start|started", "l2scene4_end|l2scene4_end|completed", "ZEF_Loading",
     "ZEF_L2_scene5"},
    {"ZEF_L2_scene5", "l2scene5_start|l2scene5_start|started", "l2scene5_end|l2scene5_end|completed", "ZEF_L2_scene6",
     nullptr},
    {"ZEF_L2_scene6", "l2scene6_start|l2scene6_start|started", "l2scene6_end|l2scene6_end|completed", "ZEF_Loading",
     "ZEF_L2_scene7"},
    {"ZEF_L2_scene7", "l2scene7_start|l2scene7_start|started", "l2scene7_end|l2scene7_end|completed", "ZEF_L2_scene8",
     nullptr},
    {"ZEF_L2_scene8", "l2scene8_start|l2scene8_start|started", "l2scene8_end|l2scene8_end|completed", "ZEF_Loading",
     "ZEF_L2_scene9"},
    {"ZEF_L2_scene9", "l2scene9_start|l2scene9_start|started", "l2scene9_end|l2scene9_end|completed", "ZEF_L2_scene10",
     nullptr},
    {"ZEF_L2_scene10", "l2scene10_start|l2scene10_start|started", "l2scene10_end|l2scene10_end|completed",
     "ZEF_Loading", "ZEF_L2_scene11"},
    {"ZEF_L2_scene11", "l2scene11_start|l2scene11_start|started", "l2scene11_end|l2scene11_end|completed",
     "ZEF_L2_scene12", nullptr},
    {"ZEF_L2_scene12", "l2scene12_start|l2scene12_start|started", "l2scene12_end|l2scene12_end|completed",
     "ZEF_L2_scene13", nullptr},
    {"ZEF_L2_scene13", "l2scene13_start|l2scene13_start|started", "l2scene13_end|l2scene2_end|completed", "ZEF_Loading",
     "ZEF_L2_scene14"},
    {"ZEF_L2_scene14", "l2scene14_start|l2scene14/_start|started", "l2scene14_end|l2scene14_end|completed",
     "ZEF_L2_scene15", nullptr},
    {"ZEF_L2_scene15", "l2scene15_start|l2scene15_start|started", "l2scene15_end|l2scene15_end|completed",
     "ZEF_L2_scene16", nullptr},
    {"ZEF_L2_scene16", "l2scene16_start|l2scene16_start|started", "l2scene16_end|l2scene16_end|completed",
     "ZEF_Loading", "ZEF_L2_scene17"},
    {"ZEF_L2_scene17", "l2scene17_start|l2scene17_start|started", "l2scene17_end|l2scene17_end|completed",
     "ZEF_L2_scene18", nullptr},
    {"ZEF_L2_scene18", "l2scene18_start|l2scene18_start|started", "l2scene18_end|l2scene18_end|completed",
     "ZEF_Loading", "ZEF_L2_scene19"},
    {"ZEF_L2_scene19", "l2scene19_start|l2scene19_start|started", "l2scene19_end|l2scene19_end|completed",
     "ZEF_L2_scene20", nullptr},
    {"ZEF_L2_scene20", "l2scene20_start|l2scene20_start|started", "l2scene20_end|l2scene20_end|completed",
     "ZEF_Loading", "ZEF_L2_scene21"},
    {"ZEF_L2_scene21", "l2scene21_start|l2scene21_start|started", "l2scene21_end|l2scene21_end|completed",
     "ZEF_L2_scene22", nullptr},
    {"ZEF_L2_scene22", "l2scene22_start|l2scene22_start|started", "l2scene22_end|l2scene22_end|completed",
     "ZEF_L2_scene23", nullptr},
    {"ZEF_L2_scene23", "l2scene23_start|l2scene23_start|started", "l2scene23_end|l2scene23_end|completed",
     "ZEF_L2_scene24", nullptr},
    {"ZEF_L2_scene24", "l2scene24_start|l2scene24_start|started", "l2scene24_end|l2scene24_end|completed",
     "ZEF_Loading", "selection"},
};

using Level2Playthrough = play::ScenePlaythrough;

TEST_P(Level2Playthrough, PlaysToItsNextButton) { play::expect_plays_to_next(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Scenes, Level2Playthrough, ::testing::ValuesIn(kLevel2), play::test_name_of);

}  // namespace
