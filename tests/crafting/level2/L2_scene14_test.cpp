#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "game/crafting/level2/L2_scene14.h"
#include "game/crafting/level2/L2_scene16.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

class Level2Scenes13To16 : public l1test::ScenePlay {
protected:
    static float scale_x(const std::string& name) { return obj(name).local_scale().x; }
};

// The scale bar follows the rubbing at 0.0099 an update and stops just short of full; leaving "1" pauses it.
TEST_F(Level2Scenes13To16, RubbingDrivesTheScaleBarAndPausesOutsideTheSketch) {
    play_until("ZEF_L2_scene13", "hold arround");
    play("hold arround over 1 40\nwait 0.2");
    float paused = alpha("kit-circle");
    EXPECT_GT(paused, 0.2f);
    EXPECT_LT(paused, 0.5f);
    EXPECT_NEAR(scale_x("bar-2"), obj("arround").get<DragCompanion>()->b, 1e-5f);
    play("drag arround to 2 -4 hold 20\nwait 0.2");
    EXPECT_FLOAT_EQ(alpha("kit-circle"), paused);
    play("hold arround over 1 110\nwait 0.5");
    EXPECT_GE(alpha("kit-circle"), 1.f);
    EXPECT_GT(scale_x("bar-2"), 0.98f);
    EXPECT_LE(scale_x("bar-2"), 1.f);
    EXPECT_FALSE(armed("arround"));
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

// The wells take the pestle in any order, each once; a filled well lets the pestle snap back.
TEST_F(Level2Scenes13To16, WellsFillInAnyOrderAndEachOnce) {
    const std::vector<std::vector<int>> orders = {{4, 3, 2, 1}, {3, 1, 4, 2}};
    const char* outlines[] = {"glitter-in-try_rect", "glitter-in-try_rect1", "glitter-in-try_rect2",
                              "glitter-in-try_rect3"};
    for (auto& order : orders) {
        SCOPED_TRACE(order[0]);
        boot("ZEF_L2_scene14");
        std::string s;
        for (std::size_t i = 0; i < order.size(); ++i) {
            s += "until armed pestal-front\nwait 0.6\n";
            s += std::string("drag pestal-front to ") + outlines[order[i] - 1] + "\n";
            if (i == 0) {  // the same well again: refused, the pestle returns
                s += "until armed pestal-front\nwait 0.6\n";
                s += std::string("drag pestal-front to ") + outlines[order[0] - 1] + "\nwait 0.1\n";
            }
        }
        play(s + "until shown Next_button\nwait 0.5");
        for (const char* glitter : {"glitter-in-try", "glitter-in-try (1)", "glitter-in-try (2)", "glitter-in-try (3)"})
            EXPECT_FLOAT_EQ(scale_x(glitter), 1.f) << glitter;
        EXPECT_EQ(eng::world().find_object_of_type<L2_scene14>()->count, 4);
        EXPECT_TRUE(g().errors().empty()) << g().errors().front();
    }
}

// Fruits dropped in another order, and a fruit let go over another fruit's shadow returns at order 4.
TEST_F(Level2Scenes13To16, FruitsLandInAnyOrderOnTheirOwnShadows) {
    boot("ZEF_L2_scene15");
    play("until armed graps\nwait 1.1\ndrag kiwi-full to graps-shadow\nwait 0.1");
    EXPECT_TRUE(armed("kiwi-full"));
    EXPECT_EQ(obj("kiwi-full").require<eng::SpriteRenderer>().sorting_order, 4);
    play(
        "drag blue-berry to biue-berry-shadow\ndrag kiwi-full to kiwi-shadow\ndrag stwberry-3 to stwberry-shadow\n"
        "drag graps to graps-shadow\nuntil shown Next_button 2\nclick Next_button\nuntil scene ZEF_L2_scene16");
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

// Each fruit counts once: four taps on the grapes leave the spoon away and the other pieces on the bar.
TEST_F(Level2Scenes13To16, OneFruitTappedFourTimesCountsOnce) {
    boot("ZEF_L2_scene16");
    play("until shown hand\ntap bar-graps 4\nwait 1");
    auto* s = eng::world().find_object_of_type<L2_scene16>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->count, 1);
    EXPECT_FALSE(s->main_helper);
    EXPECT_NEAR(local("spoon").x, 4.6f, 1e-4f);
    EXPECT_NEAR(local("stwberry-pec").y, 3.4f, 1e-4f);
    play("tap bar-kiwi\ntap bar-blue-berry\ntap bar-stwberry\nwait 0.6");
    EXPECT_EQ(s->count, 4);
    EXPECT_NEAR(local("spoon").x, 1.39f, 1e-4f);
    EXPECT_TRUE(g().errors().empty()) << g().errors().front();
}

}  // namespace
