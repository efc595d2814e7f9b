/*
 * Plays a level's designer scene, then its showcase, and counts the FinalKit objects left in the
 * world after EatAgain, Next or Yes is clicked. Both tests begin with design_kit, since the clicks
 * that follow act in the showcase. The rows of kLevels run through the same two tests, so levels
 * differ here only in scene names, the name of one copy and two event strings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/world.h"
#include "game/shell/GameManager.h"
#include "tests/support/craft_checks.h"

namespace {

using craft::bites;
using craft::count_named;

// The shared designer and showcase as each level uses them: the kept kit and the ways out of the showcase.
struct Level {
    const char* designer;
    const char* showcase;
    const char* copy;  // one of the designer's copies inside the kit
    const char* start;
    const char* end;
};
const Level kLevels[] = {
    {"ZEF_L1_scene14", "ZEF_L1_scene15", "cake1(Clone)", "l1scene15_start|l1scene15_start|started",
     "l1scene15_end|l1scene15_end|completed"},
    {"ZEF_L2_scene23", "ZEF_L2_scene24", "cake(Clone)", "l2scene24_start|l2scene24_start|started",
     "l2scene24_end|l2scene24_end|completed"},
    {"ZEF_L3_scene8", "ZEF_L3_scene9", "Kit_front(Clone)", "l3scene9_start|l3scene9 _start|started",
     "l3scene9_end|l3scene9_end|completed"},
};

class DesignerAndShowcase : public craft::DesignerShowcase, public ::testing::WithParamInterface<Level> {};

TEST_P(DesignerAndShowcase, EatAgainKeepsTheOneKitAndNextDiscardsIt) {
    const Level& l = GetParam();
    design_kit(l.designer);
    EXPECT_EQ(count_named("FinalKit"), 1);
    play("wait 2.1\n" + bites(30) + "until armed Next_button\nclick EatAgain\nuntil scene " + l.showcase +
         "\nframes 2\n");
    auto scenes = g.scenes();
    // Two visits: the one design_kit led to and the reload by EatAgain.
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), l.showcase), 2);
    EXPECT_EQ(GameManager::Instance().count, 0);
    EXPECT_EQ(count_named("FinalKit"), 1);
    EXPECT_EQ(count_named(l.copy), 1);
    EXPECT_EQ(count_named("DepthMask(Clone)"), 0);
    EXPECT_FALSE(craft::image_on("Next_button"));

    play("wait 2.1\n" + bites(30) + "until shown Next_button\nclick Next_button\nuntil scene ZEF_Loading\n");
    // The start event is reported on both visits but the end event once, so EatAgain must not
    // count as completing the scene.
    EXPECT_EQ(craft::count_of(g, l.start), 2);
    EXPECT_EQ(craft::count_of(g, l.end), 1);
    EXPECT_EQ(count_named("FinalKit"), 0);
    EXPECT_EQ(count_named(l.copy), 0);
    EXPECT_EQ(GameManager::Instance().Level_name, "selection");
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

TEST_P(DesignerAndShowcase, YesDiscardsTheKitAndTheNextDesignMakesExactlyOne) {
    const Level& l = GetParam();
    design_kit(l.designer);
    play("until armed Exit_btn\nclick Exit_btn\nuntil armed Yes_btn\nclick Yes_btn\nuntil scene ZEF_Loading\n");
    EXPECT_EQ(count_named("FinalKit"), 0);
    EXPECT_EQ(craft::count_of(g, l.end), 0);
    EXPECT_EQ(GameManager::Instance().Level_name, "selection");
    // The designer is loaded directly and its script played in the same game, so a kit that
    // outlived Yes would make the count below 2.
    eng::world().load_scene(l.designer);
    play("frames 1\n");
    play::Result r = g.run_file(play::scene_dir() + "/play/" + l.designer + ".play");
    ASSERT_TRUE(r.ok) << r.message;
    play("frames 2\n");
    EXPECT_EQ(count_named("FinalKit"), 1);
    EXPECT_EQ(count_named(l.copy), 1);
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// The suffix is cut from the designer's name, ZEF_L1_scene14 giving L1, and must differ between
// rows because gtest needs unique test names.
INSTANTIATE_TEST_SUITE_P(Levels, DesignerAndShowcase, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.designer).substr(4, 2); });

}  // namespace
