#include <gtest/gtest.h>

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

}  // namespace
