// Level 2 played through: each scene by its own player script to its Next button, and the whole level from the
// level selection back to it. Named after that behaviour, not a source file, as it plays every scene of the level.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/components.h"
#include "engine/player_script.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "tests/crafting/level1/scene_play.h"
#include "tests/support/driver.h"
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

// The alias gives the shared fixture this level's own suite name, and the helper does the playing
// and checking. A scene whose events or exit change therefore needs its row in kLevel2 edited, and
// also its entry in the `level` table of the whole-level test below, which states the same
// expectations a second time.
TEST_P(Level2Playthrough, PlaysToItsNextButton) { play::expect_plays_to_next(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Scenes, Level2Playthrough, ::testing::ValuesIn(kLevel2), play::test_name_of);

// The whole of level 2 by pointer alone: from the level selection's Level 2 ("Pomarine_cake2") through the 24
// scenes and back to the level selection, with the loading screen wherever a scene leaves through it. The second
// row plays the any-order scenes (14, 15, 16, 21) in another order.
struct LevelRun {
    // Becomes the last part of the test's name, so it must be unique among the rows and hold
    // nothing but letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // The first string must match the end of a line in level2.play exactly. The second carries no
    // final newline, and its last step must wait for the scene that the included script would have
    // left the game in, since the script goes on from there: scene 16 ends on "ZEF_Loading", scene
    // 14 on "ZEF_L2_scene15".
    std::vector<std::pair<std::string, std::string>> replaced;  // an included scene script and the steps in its place
};

// Both rows are held to the same events and scene order, so a reordered row may change how a scene
// is solved but not what it logs or where it leads.
const LevelRun kRuns[] = {
    {"OwnScripts", {}},
    {"OtherOrders",
     {{"include ZEF_L2_scene14.play",
       "until armed pestal-front\n"
       "drag pestal-front to glitter-in-try_rect3\nuntil armed pestal-front\nwait 0.6\n"
       "drag pestal-front to glitter-in-try_rect1\nuntil armed pestal-front\nwait 0.6\n"
       "drag pestal-front to glitter-in-try_rect2\nuntil armed pestal-front\nwait 0.6\n"
       "drag pestal-front to glitter-in-try_rect\n"
       "until shown Next_button\nclick Next_button\nuntil scene ZEF_L2_scene15"},
      {"include ZEF_L2_scene15.play",
       "until armed graps\nwait 1.1\ndrag blue-berry to biue-berry-shadow\ndrag kiwi-full to kiwi-shadow\n"
       "drag graps to graps-shadow\ndrag stwberry-3 to stwberry-shadow\n"
       "until shown Next_button\nclick Next_button\nuntil scene ZEF_L2_scene16"},
      {"include ZEF_L2_scene16.play",
       "until shown hand\ntap bar-blue-berry\ntap bar-kiwi\ntap bar-graps\ntap bar-stwberry\nwait 0.6\n"
       "hold spoon over \"glitter (3)\" 110\nwait 0.6\nhold spoon over \"glitter (1)\" 110\nwait 0.6\n"
       "hold spoon over glitter 110\nwait 0.6\nhold spoon over \"glitter (2)\" 110\n"
       "until armed prple\nwait 0.6\ndrag blue to blue-final_rect\ndrag green to green-final_rect\n"
       "drag prple to final-glitter_rect\ndrag pink to pink-final_rect\n"
       "until shown Next_button\nclick Next_button\nuntil scene ZEF_Loading"},
      {"include ZEF_L2_scene21.play",
       "until armed shell-2-front\ntap \"shell-front (1)\"\ntap shell-front\ntap shell-2-front\ntap \"shell-2-front "
       "(2)\"\n"
       "until shown Next_button\nclick Next_button\nuntil scene ZEF_L2_scene22"}}},
};

class Level2 : public ::testing::TestWithParam<LevelRun> {};

// The script text is edited first, then played in one game without a restart, and last the
// recorded events and scenes are compared with lists built from a table. State carried from one
// scene to the next is thus part of what is tested.
TEST_P(Level2, PlaysFromTheLevelSelectionBackToIt) {
    std::ifstream in(play::scene_dir() + "/play/level2.play");
    // The extra parentheses round the first argument matter: without them this line would declare
    // a function instead of building a string from the file.
    std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto& [include, steps] : GetParam().replaced) {
        // Searching with the newline makes the include name end its line, so a longer line that
        // merely begins the same way does not match.
        const auto at = script.find(include + "\n");
        // Stops a run whose replacement no longer fits level2.play. Without it, replace() would
        // throw std::out_of_range on npos.
        ASSERT_NE(at, std::string::npos) << include;
        // The length leaves out the newline that was searched for. For "include
        // ZEF_L2_scene14.play", 28 characters are matched and 27 replaced, so the newline left
        // behind ends the last of the new steps.
        script.replace(at, include.size(), steps);
    }
    play::Game g;
    g.boot_with_services("ZEF_Level_selection");
    play::Result r = g.run(script, play::scene_dir() + "/play/level2.play");
    // An assertion, not an expectation: after a run that broke off, the comparisons below would
    // fail too and bury the message that tells which step went wrong.
    ASSERT_TRUE(r.ok) << r.message;

    // What differs from scene to scene; a null parameter stands for the usual case, where the
    // event's name is repeated as its parameter.
    struct Scene {
        const char* start_param;  // the event's own name except in scene 14
        const char* end_param;    // the event's own name except in scene 13
        bool via_loader;          // Next goes through "ZEF_Loading"
    };
    // Two scenes to a line, odd number on the left, so the seventh line holds scenes 13 and 14.
    // The loop below indexes without a bounds check and needs 24 entries.
    const std::vector<Scene> level = {
        {nullptr, nullptr, false},       {nullptr, nullptr, true},
        {nullptr, nullptr, false},       {nullptr, nullptr, true},
        {nullptr, nullptr, false},       {nullptr, nullptr, true},
        {nullptr, nullptr, false},       {nullptr, nullptr, true},
        {nullptr, nullptr, false},       {nullptr, nullptr, true},
        {nullptr, nullptr, false},       {nullptr, nullptr, false},
        {nullptr, "l2scene2_end", true}, {"l2scene14/_start", nullptr, false},
        {nullptr, nullptr, false},       {nullptr, nullptr, true},
        {nullptr, nullptr, false},       {nullptr, nullptr, true},
        {nullptr, nullptr, false},       {nullptr, nullptr, true},
        {nullptr, nullptr, false},       {nullptr, nullptr, false},
        {nullptr, nullptr, false},       {nullptr, nullptr, true},
    };
    // The braces initialise `scenes` alone; `events` starts empty. The level is entered through
    // the loading screen, hence two names before scene 1.
    std::vector<std::string> events, scenes{"ZEF_Level_selection", "ZEF_Loading"};
    for (int n = 1; n <= 24; ++n) {
        const Scene& s = level[std::size_t(n - 1)];
        const std::string stem = "l2scene" + std::to_string(n);
        // The conditional yields a std::string, and the branch not taken is not evaluated, so a
        // null parameter is never turned into a string. Scene 13's end becomes
        // "l2scene13_end|l2scene2_end|completed".
        events.push_back(stem + "_start|" + (s.start_param ? s.start_param : stem + "_start") + "|started");
        events.push_back(stem + "_end|" + (s.end_param ? s.end_param : stem + "_end") + "|completed");
        scenes.push_back("ZEF_L2_scene" + std::to_string(n));
        // The loader is listed after the scene that leaves through it: scene 2 adds
        // "ZEF_L2_scene2", "ZEF_Loading", and scene 3 follows.
        if (s.via_loader) scenes.push_back("ZEF_Loading");
    }
    // Scene 24 leaves through the loader, so the list closes with scene 24, the loader and the
    // selection.
    scenes.push_back("ZEF_Level_selection");

    // A start and an end for each of 24 scenes. A lost or doubled event shows here as a plain
    // number before the long list comparison.
    EXPECT_EQ(g.events().size(), 48u);
    EXPECT_EQ(g.events(), events);
    // Exact order and length count, so a scene loaded twice or a skipped loading screen fails.
    EXPECT_EQ(g.scenes(), scenes);
    // The designed kit goes with the final showcase; nothing of it reaches the level selection.
    EXPECT_EQ(eng::world().find_or_null("FinalKit"), nullptr);
    const auto errors = g.errors();
    // The message is built just when the check fails, which is when front() has an element to
    // return.
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Runs, Level2, ::testing::ValuesIn(kRuns), [](const auto& info) { return info.param.name; });

}  // namespace
