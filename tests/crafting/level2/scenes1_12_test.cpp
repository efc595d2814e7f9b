#include <gtest/gtest.h>

#include <string>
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

// Scenes 1 to 12 by pointer alone, from the level selection's Level 2 ("Pomarine_cake2").
TEST(Level2, PlaysScenesOneToTwelveFromTheLevelSelection) {
    play::Game g;
    g.boot_with_services("ZEF_Level_selection");
    play::Result r = g.run_file(play::scene_dir() + "/play/level2.play");
    ASSERT_TRUE(r.ok) << r.message;

    std::vector<std::string> events, scenes{"ZEF_Level_selection", "ZEF_Loading"};
    const bool via_loader[12] = {false, true, false, true, false, true, false, true, false, true, false, false};
    for (int n = 1; n <= 12; ++n) {
        const std::string stem = "l2scene" + std::to_string(n);
        events.push_back(stem + "_start|" + stem + "_start|started");
        events.push_back(stem + "_end|" + stem + "_end|completed");
        scenes.push_back("ZEF_L2_scene" + std::to_string(n));
        if (via_loader[n - 1]) scenes.push_back("ZEF_Loading");
    }
    scenes.push_back("ZEF_L2_scene13");
    EXPECT_EQ(g.events(), events);
    EXPECT_EQ(g.scenes(), scenes);
    const auto errors = g.errors();
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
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
    play("until armed bowl-front\nwait 0.3\ndrag bowl-front to 0 2.2\nuntil armed cone-front\ntap cone-front\ntap cone-front\n"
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
    play("until armed bowl-front\nwait 0.3\ndrag bowl-front to 0 2.2\nuntil armed cone-front\ntap cone-front\n"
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
    play("until armed ovan-door\ntap ovan-door\nuntil armed bowl-back\nwait 0.3\ntap bowl-back\nwait 0.6\ntap bowl-back\n"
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
    play("until armed desing\nwait 0.1\ndrag desing to try_rect\nuntil armed desing\ntap desing 2\nwait 0.5\ntap desing\n"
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
