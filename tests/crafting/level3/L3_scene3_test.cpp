#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "engine/components.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/crafting/common/DragCompanion.h"
#include "game/crafting/level3/L3_scene3.h"
#include "game/crafting/level3/L3_scene5.h"
#include "game/crafting/level3/L3_scene7.h"
#include "game/shell/GameManager.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

using eng::world;

class Level3Middle : public l1test::ScenePlay {
protected:
    int played(const std::string& object, const char* kind = "sound") const {
        auto t = g().trace(kind);
        return int(std::count_if(t.begin(), t.end(), [&](auto& e) { return e.data.value("object", "") == object; }));
    }
    // As play_until, with a value stored before the scene starts.
    void play_until_with(const std::string& scene, const std::string& stop, const char* key, int value) {
        game_.reset();
        game_ = std::make_unique<play::Game>();
        eng::store().set_int(key, value);
        g().boot(scene);
        std::ifstream in(play::scene_dir() + "/play/" + scene + ".play");
        std::string line, head;
        while (std::getline(in, line) && line.rfind(stop, 0) != 0) head += line + "\n";
        play(head);
    }
    static int companions(eng::GameObject& o) {
        int n = 0;
        for (auto& c : o.components()) n += !c->destroyed() && dynamic_cast<DragCompanion*>(c.get()) != nullptr;
        return n;
    }
};

// Two objects share the name "pink-candy": the choice reads the first, the unwrapped candy, whose sprite bears
// the name, and every later step reaches that same candy, not the one on the panel.
TEST_F(Level3Middle, PinkChoiceAndTheUnwrappedPinkCandyReachTheirOwnObjects) {
    boot("ZEF_L3_scene3");
    play(
        "until armed pink_button\nwait 0.4\nclick pink_button\nuntil shown hand\ntap plestic-bad-1\nuntil shown "
        "hand1\nwait 0.2\n"
        "tap pinkcover-candy\nuntil armed pink-candy\nwait 0.6\n");
    EXPECT_EQ(GameManager::Instance().candy_name, "pink-candy");
    eng::GameObject& unwrapped = world().find("pink-candy");
    EXPECT_EQ(unwrapped.parent(), nullptr);
    EXPECT_TRUE(unwrapped.require<eng::SpriteRenderer>().enabled());
    EXPECT_EQ(companions(unwrapped), 1);
    eng::GameObject* on_panel = world().find("CANDY").find_child("pink-candy");
    ASSERT_NE(on_panel, nullptr);
    EXPECT_EQ(companions(*on_panel), 0);
    play("drag pink-candy to plastic-bad-2_rect\nuntil armed hit\n");
    EXPECT_NEAR(unwrapped.local_position().y, -0.83f, 1e-3f);
}

TEST_F(Level3Middle, AHammerDropOfTheWrongCountDoesNothingAndTheMatchIsArmedOnce) {
    play_until("ZEF_L3_scene3", "until armed plestic-bad-1");
    auto* s = world().find_object_of_type<Level3_Scene3_script>();
    EXPECT_EQ(s->count, 1);
    EXPECT_FALSE(armed("hit"));
    // Pouring twice arms the match once.
    play(
        "until armed plestic-bad-1\ntap plestic-bad-1\nwait 0.2\ntap plestic-bad-1\nuntil armed match-box-stick\nwait "
        "3\n");
    EXPECT_EQ(companions(obj("match-box-stick")), 1);
}

TEST_F(Level3Middle, MeltStoresTheColourWithTheNextButtonAfterSevenPointFourSeconds) {
    play_until("ZEF_L3_scene3", "drag match-box-stick-2");
    EXPECT_FALSE(eng::store().has("colors"));
    play("drag match-box-stick-2 to slender_rect\nwait 7.2\n");
    EXPECT_FALSE(eng::store().has("colors"));
    EXPECT_FALSE(obj("Next_button").require<eng::Image>().enabled());
    play("wait 0.4\n");
    EXPECT_EQ(eng::store().get_int("colors"), 2);
    EXPECT_TRUE(obj("Next_button").require<eng::Image>().enabled());
}

// The jar's press binding sits on the jar with its companion: the press that starts the drag must not open it
// again, so the glitter list and the ending run once.
TEST_F(Level3Middle, GlitterJarOpensOnceThoughEveryPressReachesIt) {
    play_until_with("ZEF_L3_scene4", "tap glitter1", "colors", 2);
    EXPECT_TRUE(shown("green"));
    play("tap glitter1\nwait 0.2\ntap glitter1\nuntil shown hand3\nwait 1\n");
    EXPECT_EQ(companions(obj("glitter1")), 1);
    play("drag glitter1 to \"lipstics _rect\"\nuntil shown Next_button\nwait 3\n");
    EXPECT_EQ(played("End_sound"), 1);
    EXPECT_EQ(played("p1", "particles"), 1);
    EXPECT_FALSE(armed("glitter1") && companions(obj("glitter1")) > 0);
}

TEST_F(Level3Middle, ButterTapsCountTapsNotPiecesAndTheHintShowsOnce) {
    play_until("ZEF_L3_scene5", "tap butter");
    auto* s = world().find_object_of_type<L3_scene5>();
    play("tap butter7 2\nwait 0.6\n");
    EXPECT_EQ(s->count, 2);
    EXPECT_TRUE(shown("hand1"));  // only the fourth method hides it
    play("tap butter4\nwait 0.6\n");
    EXPECT_FALSE(shown("hand1"));
    play("tap butter1\nwait 0.6\ntap butter2\nwait 0.6\ntap butter3\nwait 0.6\n");
    EXPECT_EQ(s->count, 6);
    EXPECT_FALSE(shown("hand"));
    play("tap butter5\nwait 0.6\ntap butter6\nframes 1\n");
    EXPECT_TRUE(shown("hand"));
}

// A second bottle dropped before the bar leaves runs its own road too, and arms the spoons again: they get one
// companion each, so the ending leaves the spoon unarmed.
TEST_F(Level3Middle, SecondBottleArmsTheSpoonOnlyOnce) {
    play_until("ZEF_L3_scene6", "drag pink");
    play("drag pink to 0 -1.0\ndrag green to 0 -1.0\nuntil armed spoon\nwait 1.5\n");
    EXPECT_EQ(companions(obj("spoon")), 1);
    EXPECT_EQ(companions(obj("spoon1")), 1);
    EXPECT_EQ(eng::store().get_int("color"), 2);  // the road that ended last
    play("stir spoon 120 0.6\nuntil shown Next_button\n");
    EXPECT_FALSE(armed("spoon"));
    EXPECT_FALSE(armed("spoon1"));
}

// The effect icons' tap buttons are live before the oven shows the icons: early taps must not end the heating.
TEST_F(Level3Middle, EffectTapsCountOnlyOnceTheIconsAreShown) {
    play_until_with("ZEF_L3_scene7", "until shown hand", "color", 3);
    play("tap effect\ntap \"effect (1)\"\ntap \"effect (2)\"\ntap \"effect (3)\"\nwait 5\n");
    auto* s = world().find_object_of_type<L3_scene7>();
    EXPECT_EQ(s->count, 0);
    EXPECT_EQ(obj("oven-door").require<eng::TapButton>().press_message, "oven_door");
    play_until_with("ZEF_L3_scene7", "tap effect", "color", 3);
    s = world().find_object_of_type<L3_scene7>();
    play("tap effect\ntap effect\ntap effect\n");
    EXPECT_EQ(s->count, 3);  // a hidden icon still counts once shown
    play("tap \"effect (3)\"\nwait 4.2\n");
    EXPECT_EQ(obj("oven-door").require<eng::TapButton>().press_message, "ovendoor1");
}

TEST_F(Level3Middle, BeaterClampPutsItInsideItsLimits) {
    play_until_with("ZEF_L3_scene7", "stir bit ", "color", 3);
    play("press 0.59 0.3\nmove -3 -3\n");
    EXPECT_NEAR(obj("bit").position().x, 0.14f, 1e-5f);
    EXPECT_NEAR(obj("bit").position().y, 0.206f, 1e-5f);
    play("move 4 4\nrelease\n");
}

}  // namespace
