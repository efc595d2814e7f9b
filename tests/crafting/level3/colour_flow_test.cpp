// The two colours that travel through the store from one level 3 scene to the next. Named after that behaviour, not
// a source file, as each case plays two scenes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/components.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/crafting/level3/L3_scene7.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

using eng::world;

// A script that cannot be opened comes back as an empty string, with no failure raised here.
std::string script_of(const std::string& scene) {
    std::ifstream in(play::scene_dir() + "/play/" + scene + ".play");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
// Every occurrence is replaced. The text to find must not be empty, as an empty one matches at
// each position and the loop would not end.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so replacing a word by itself, as the green row
    // does, still ends.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// The two colours that travel through the store: the candy of scene 3 into the mould of scene 4, the filling of
// scene 6 into the mixture of scene 7.
class ColourFlow : public l1test::ScenePlay {};

TEST_F(ColourFlow, EachCandyColourReachesTheMould) {
    struct Case {
        const char* name;
        const char* button;
        const char* cover;
        const char* candy;
        int colors;
        const char* tray_liquid;  // shown in scene 4
        const char* jar;
    };
    // The object names follow no common pattern: pink has "pinkcover-candy", "laiquid" and plain
    // "glitter". Each row therefore spells out its names instead of building them from the colour.
    const Case cases[] = {
        {"blue", "blue_button", "blue-cover-candy", "bluecandy", 1, "blue", "glitter2"},
        {"green", "green_button", "green-cover-candy", "greencandy", 2, "green", "glitter1"},
        {"pink", "pink_button", "pinkcover-candy", "pink-candy", 3, "laiquid", "glitter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot("ZEF_L3_scene3");
        // The script on disk plays the green candy. Swapping its three green names gives the other
        // colours, and for the green row the text stays as it was.
        std::string s = script_of("ZEF_L3_scene3");
        s = replaced(s, "green_button", c.button);
        s = replaced(s, "green-cover-candy", c.cover);
        s = replaced(s, "greencandy", c.candy);
        play(s);
        EXPECT_EQ(eng::store().get_int("colors"), c.colors);
        EXPECT_EQ(g().scenes().back(), "ZEF_L3_scene4");
        // There is no new boot here: the script of scene 3 has already led into scene 4, which
        // must find the colour just stored.
        play("frames 2\n");
        // Exactly one of the three liquids may show, so a leftover of another colour fails too.
        for (const char* liquid : {"blue", "green", "laiquid"})
            EXPECT_EQ(shown(liquid), liquid == std::string(c.tray_liquid)) << liquid;
        std::string s4 = replaced(script_of("ZEF_L3_scene4"), "glitter1", c.jar);
        play(s4);
        EXPECT_TRUE(g().errors().empty()) << g().errors().front();
    }
}

TEST_F(ColourFlow, EachFillingColourReachesTheMixtureAndItsStirRoad) {
    struct Case {
        const char* name;
        const char* bottle;
        int color;
        const char* bowl_liquid;  // A of scene 7
        const char* kit_mixture;  // H of scene 7, beaten in the kit
    };
    const Case cases[] = {
        {"blue", "blue", 1, "blue-2", "blue-final"},
        {"green", "green", 2, "green-3", "green-final"},
        {"pink", "pink", 3, "pink-1", "final"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot("ZEF_L3_scene6");
        // The trailing space keeps the match to the whole object name, so a longer name that
        // begins with "pink" is left alone.
        play(replaced(script_of("ZEF_L3_scene6"), "drag pink ", std::string("drag ") + c.bottle + " "));
        EXPECT_EQ(eng::store().get_int("color"), c.color);
        // Scene 7 is loaded straight into the running game, so the stored colour is the one that
        // scene 6 has just written.
        world().load_scene("ZEF_L3_scene7");
        play("frames 2\n");
        for (const char* a : {"blue-2", "green-3", "pink-1"}) EXPECT_EQ(shown(a), a == std::string(c.bowl_liquid)) << a;
        const std::string s7 = script_of("ZEF_L3_scene7");
        // The script stops before the click on Next, since the mixtures must be read while scene 7
        // is still loaded.
        play(s7.substr(0, s7.find("click Next_button")));
        for (const char* h : {"blue-final", "green-final", "final"})
            EXPECT_EQ(alpha(h), h == std::string(c.kit_mixture) ? 1.f : 0.f) << h;
        EXPECT_TRUE(g().errors().empty()) << g().errors().front();
    }
}

// Neither scene is given a stored colour. Each must wait without an error or a default colour, and
// must not write the key itself.
TEST_F(ColourFlow, AMissingKeyLeavesTheColourStepsIdle) {
    boot("ZEF_L3_scene4");
    play("wait 0.5\ndrag try to \"lipstics _rect\"\nwait 8\n");
    for (const char* liquid : {"blue", "green", "laiquid"}) EXPECT_FALSE(shown(liquid)) << liquid;
    EXPECT_FALSE(shown("hand2"));
    EXPECT_GT(local("frig").x, 5.f);  // the fridge never comes in

    boot("ZEF_L3_scene7");
    const std::string s7 = script_of("ZEF_L3_scene7");
    // The script's own stirring is cut off and one stir is put in its place. With no colour it
    // counts no strokes, and the bit stays armed.
    play(s7.substr(0, s7.find("stir bit ")) + "stir bit 120 0.6\nwait 2\n");
    for (const char* a : {"blue-2", "green-3", "pink-1"}) EXPECT_FALSE(shown(a)) << a;
    EXPECT_EQ(world().find_object_of_type<L3_scene7>()->strokes(), 0);
    EXPECT_TRUE(armed("bit"));
    EXPECT_FALSE(eng::store().has("color"));
}

}  // namespace
