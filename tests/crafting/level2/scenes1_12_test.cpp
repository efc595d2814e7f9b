#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/components.h"
#include "engine/player_script.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/crafting/level2/L2_scene2.h"
#include "game/crafting/level2/L2_scene3.h"
#include "game/crafting/level2/L2_scene6.h"
#include "tests/support/driver.h"

namespace {

// The whole of level 2 by pointer alone: from the level selection's Level 2 ("Pomarine_cake2") through the 24
// scenes and back to the level selection, with the loading screen wherever a scene leaves through it. The second
// row plays the any-order scenes (14, 15, 16, 21) in another order.
struct LevelRun {
    const char* name;
    std::vector<std::pair<std::string, std::string>> replaced;  // an included scene script and the steps in its place
};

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

TEST_P(Level2, PlaysFromTheLevelSelectionBackToIt) {
    std::ifstream in(play::scene_dir() + "/play/level2.play");
    std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto& [include, steps] : GetParam().replaced) {
        const auto at = script.find(include + "\n");
        ASSERT_NE(at, std::string::npos) << include;
        script.replace(at, include.size(), steps);
    }
    play::Game g;
    g.boot_with_services("ZEF_Level_selection");
    play::Result r = g.run(script, play::scene_dir() + "/play/level2.play");
    ASSERT_TRUE(r.ok) << r.message;

    struct Scene {
        const char* start_param;  // the event's own name except in scene 14
        const char* end_param;    // the event's own name except in scene 13
        bool via_loader;          // Next goes through "ZEF_Loading"
    };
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
    std::vector<std::string> events, scenes{"ZEF_Level_selection", "ZEF_Loading"};
    for (int n = 1; n <= 24; ++n) {
        const Scene& s = level[std::size_t(n - 1)];
        const std::string stem = "l2scene" + std::to_string(n);
        events.push_back(stem + "_start|" + (s.start_param ? s.start_param : stem + "_start") + "|started");
        events.push_back(stem + "_end|" + (s.end_param ? s.end_param : stem + "_end") + "|completed");
        scenes.push_back("ZEF_L2_scene" + std::to_string(n));
        if (s.via_loader) scenes.push_back("ZEF_Loading");
    }
    scenes.push_back("ZEF_Level_selection");

    EXPECT_EQ(g.events().size(), 48u);
    EXPECT_EQ(g.events(), events);
    EXPECT_EQ(g.scenes(), scenes);
    // The designed kit goes with the final showcase; nothing of it reaches the level selection.
    EXPECT_EQ(eng::world().find_or_null("FinalKit"), nullptr);
    const auto errors = g.errors();
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Runs, Level2, ::testing::ValuesIn(kRuns), [](const auto& info) { return info.param.name; });

// Children re-parented under a moving parent end at the places inside it that the scene gives, and ride with it:
// the hearts in the whisking bar (which then leaves), the stars in the mortar (which then rises), the candies in
// the kettle (which then moves onto the burner).
TEST(Level2Reparenting, ChildrenLandInsideTheirMovingParent) {
    struct Case {
        const char* scene;
        const char* parent;
        eng::Vec3 parent_at;  // where the parent ends
        std::vector<std::pair<const char*, eng::Vec2>> children;
    };
    const Case cases[] = {
        {"ZEF_L2_scene1",
         "bar-back",
         {-0.3f, 5.19f, 0},
         {{"heart", {-0.75f, 0}}, {"heart (1)", {0.231f, 0.00999999f}}, {"heart (2)", {1.35f, -0.0152f}}}},
        {"ZEF_L2_scene8",
         "pestal-front",
         {-0.05999994f, -0.67f, 0},
         {{"star", {-0.684f, 0.64f}},
          {"star (3)", {-0.3340001f, -0.1f}},
          {"star (7)", {0.837f, 0.7900009f}},
          {"star (10)", {-0.6399999f, 0.44f}}}},
        {"ZEF_L2_scene10",
         "kittle-front",
         {0.58f, -0.7f, 0},
         {{"candy-2", {-0.72f, 0.37f}},
          {"candy-2 (1)", {-0.94f, 0.63f}},
          {"candy-2 (2)", {-0.23f, 0.61f}},
          {"candy-2 (3)", {-0.72f, 0.35f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        play::Game g;
        g.boot_with_services(c.scene);
        std::ifstream in(play::scene_dir() + "/play/" + c.scene + ".play");
        std::stringstream text;
        text << in.rdbuf();
        const std::string script = text.str();
        play::Result r = g.run(script.substr(0, script.find("click Next_button")));
        ASSERT_TRUE(r.ok) << r.message;
        eng::GameObject& parent = eng::world().find(c.parent);
        EXPECT_NEAR(parent.position().x, c.parent_at.x, 1e-3f);
        EXPECT_NEAR(parent.position().y, c.parent_at.y, 1e-3f);
        for (auto& [name, at] : c.children) {
            SCOPED_TRACE(name);
            eng::GameObject& child = eng::world().find(name);
            EXPECT_EQ(child.parent(), &parent);
            EXPECT_NEAR(child.local_position().x, at.x, 1e-3f);
            EXPECT_NEAR(child.local_position().y, at.y, 1e-3f);
            const eng::Vec3 want = parent.transform_point({at.x, at.y, 0});
            EXPECT_NEAR(child.position().x, want.x, 1e-3f);
            EXPECT_NEAR(child.position().y, want.y, 1e-3f);
        }
    }
}

// Played badly: the mended faults of these scenes.
class Level2Mends : public ::testing::Test {
protected:
    play::Game g;
    void play(const std::string& script) {
        play::Result r = g.run(script);
        ASSERT_TRUE(r.ok) << r.message;
    }
    static int companions(const std::string& name) {
        int n = 0;
        for (auto& c : eng::world().find(name).components())
            if (!c->destroyed() && c->type().is_a("DragCompanion")) ++n;
        return n;
    }
};

// A second tap on the cone within its 0.5 s still leaves one companion on the filled cone, and the passes go on.
TEST_F(Level2Mends, Scene2ConeTappedTwiceArmsTheConeOnce) {
    g.boot_with_services("ZEF_L2_scene2");
    play(
        "until armed bowl-front\nwait 0.3\ndrag bowl-front to 0 2.2\nuntil armed cone-front\ntap cone-front\ntap "
        "cone-front\n"
        "until armed comoplete-cone\nwait 1");
    EXPECT_EQ(companions("comoplete-cone"), 1);
    play("drag comoplete-cone to -1 1\nwait 0.1");
    EXPECT_EQ(companions("comoplete-cone"), 0);
    EXPECT_EQ(eng::world().find_object_of_type<L2_scene2>()->count, 0);
}

// "bowl-mixture" starts below 0.1: three taps leave it below 1, so the fourth finds room and ends the scene.
TEST_F(Level2Mends, Scene2FourthBowlTapFinishes) {
    g.boot_with_services("ZEF_L2_scene2");
    EXPECT_LT(eng::world().find("bowl-mixture").require<eng::SpriteRenderer>().color.a, 0.1f);
    play(
        "until armed bowl-front\nwait 0.3\ndrag bowl-front to 0 2.2\nuntil armed cone-front\ntap cone-front\n"
        "until armed comoplete-cone\nwait 0.6\ndrag comoplete-cone to -1 1\nuntil armed comoplete-cone\nwait 0.6\n"
        "drag comoplete-cone to -1 1\nuntil armed comoplete-cone\nwait 0.6\ndrag comoplete-cone to -1 1\n"
        "until armed comoplete-cone\nwait 0.6\ndrag comoplete-cone to -1 1\nuntil armed \"bowl-front (1)\"\nwait 0.6\n"
        "tap \"bowl-front (1)\" 3\nwait 2");
    EXPECT_LT(eng::world().find("bowl-mixture").require<eng::SpriteRenderer>().color.a, 1.f);
    EXPECT_FALSE(eng::player_shown(eng::world().find("Next_button")));
    play("tap \"bowl-front (1)\"\nuntil shown Next_button 5");
}

// Each star counts once: four presses of one star do not finish the baking; its button goes off at the first.
TEST_F(Level2Mends, Scene3StarCountsOnce) {
    g.boot_with_services("ZEF_L2_scene3");
    play(
        "until armed ovan-door\ntap ovan-door\nuntil armed bowl-back\nwait 0.3\ntap bowl-back\nwait 0.6\ntap "
        "bowl-back\n"
        "until armed button-2\nwait 0.2\ntap button-2\nuntil armed button\ntap button\nuntil armed ovan-button\n"
        "tap ovan-button\nuntil active STAR-1\ntap STAR-1");
    EXPECT_FALSE(eng::world().find("STAR-1").require<eng::TapButton>().enabled());
    EXPECT_FALSE(eng::player_armed(eng::world().find("STAR-1")));
    play("wait 3");
    auto* s = eng::world().find_object_of_type<L2_scene3>();
    EXPECT_EQ(s->count1, 1);
    EXPECT_FALSE(s->main_helper);
    play("tap \"STAR-1 (1)\"\ntap \"STAR-1 (2)\"\ntap \"STAR-1 (3)\"\nuntil armed ovan-door 5");
    EXPECT_EQ(s->count1, 4);
}

// A stamp press during the second imprint's list runs it again, but the knife still gets one companion.
TEST_F(Level2Mends, Scene6RepeatedImprintArmsTheKnifeOnce) {
    g.boot_with_services("ZEF_L2_scene6");
    play(
        "until armed desing\nwait 0.1\ndrag desing to try_rect\nuntil armed desing\ntap desing 2\nwait 0.5\ntap "
        "desing\n"
        "until armed Knife\nwait 1");
    EXPECT_EQ(companions("Knife"), 1);
    play("hold Knife over mixture-shade 110\nwait 0.1");
    EXPECT_EQ(companions("Knife"), 0);
}

// The kettle carries its companion from the start but is out of reach until the spray's list brings it in.
TEST_F(Level2Mends, Scene11KettleComesOnlyAfterTheSpray) {
    g.boot_with_services("ZEF_L2_scene11");
    play("until armed supry-2\nwait 1");
    const eng::Vec3 kettle = eng::world().find("kittle-back").position();
    EXPECT_GT(kettle.x, 3.2f);  // beyond the screen's right edge
    play("drag supry-2 to 0 -0.6\nwait 5.3");
    EXPECT_NEAR(eng::world().find("kittle-back").position().x, 1.3f, 1e-3f);
}

}  // namespace
