// The spare batter-and-oven script, played from its fixture scene by its player script: where it leads, what it
// logs (nothing), and the same road played badly first.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/components.h"
#include "engine/world.h"
#include "game/crafting/level2/L2_spare_batter.h"
#include "tests/crafting/level1/scene_play.h"

namespace {

using eng::world;

class SpareBatterScript : public l1test::ScenePlay {
protected:
    static std::string script() {
        std::ifstream in(play::scene_dir() + "/play/Fixture_L2_spare.play");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void boot_spare() {
        game_ = std::make_unique<play::Game>();
        ASSERT_TRUE(g().boot_file(play::scene_dir() + "/Fixture_L2_spare.json"));
    }
    // The fixture's player script split at the first line starting with `stop`: what comes before and the rest.
    static std::pair<std::string, std::string> split(const std::string& stop) {
        std::istringstream in(script());
        std::string line, head, tail;
        bool found = false;
        while (std::getline(in, line)) {
            if (!found && line.rfind(stop, 0) == 0) found = true;
            (found ? tail : head) += line + "\n";
        }
        EXPECT_TRUE(found) << stop;
        return {head, tail};
    }
    void play_until(const std::string& stop) {
        boot_spare();
        play(split(stop).first);
    }
    Level2_scene1_script& spare() { return *world().find_object_of_type<Level2_scene1_script>(); }
    int played(const std::string& object, const char* kind = "sound") const { return traced(kind, object); }
    void expect_clean() const {
        EXPECT_TRUE(g().events().empty()) << g().events().front();
        const auto errors = g().errors();
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
};

// From the load to "next": the drops reach this script (not the level-3 batter scene's), the ending brings "next"
// in and plays the fountains and the plain win sound, and "next" leads to the level selection. Nothing is logged.
TEST_F(SpareBatterScript, PlaysFromLoadThroughTheOvenToTheLevelSelection) {
    play_until("tap next");
    EXPECT_EQ(spare().strokes(), 130);
    EXPECT_TRUE(near(local("next"), 2.562f, 3.155f));
    EXPECT_TRUE(near(local("oven"), -6.33f, -0.5f));
    EXPECT_NEAR(local("try").x, -0.36f, 1e-3f);  // the cake stays where the oven held it
    EXPECT_FLOAT_EQ(obj("try-mixture").local_scale().x, 1);
    EXPECT_FLOAT_EQ(obj("bar-front").local_scale().x, 1);
    EXPECT_EQ(played("ConfettiFountainRomantic", "particles"), 1);
    EXPECT_EQ(played("ConfettiFountainRainbow", "particles"), 1);
    EXPECT_EQ(played("complete_sound"), 1);
    EXPECT_EQ(played("Entry"), 0);
    EXPECT_TRUE(shown("better-bowl"));  // the butter in the bowl is never faded
    EXPECT_EQ(obj("oven-door").require<eng::TapButton>().press_message, "oven_door3");
    play(split("tap next").second);
    EXPECT_EQ(world().scene_name(), "ZEF_Level_selection");
    expect_clean();
}

// The beater's companion goes at the 130th stroke while the beater is still held, so no release can stop its
// looping sound: the script stops it. The flicker is bounded to one loop and ends after the count.
TEST_F(SpareBatterScript, BeatingEndsAt130WithTheBeaterSoundStopped) {
    play_until("stir bitter");
    auto beater_playing = [] { return obj("beater_sound").require<eng::AudioSource>().is_playing(); };
    bool right = false;  // each stroke crosses to the other side of the clamp box
    auto stroke = [&] {
        right = !right;
        play(right ? "move 1.5 -0.3\n" : "move -0.3 -0.3\n");
    };
    // 21 strokes: past the first checkpoint, so its bar scale is issued no more and settles.
    play("press bitter\n");
    EXPECT_TRUE(beater_playing());
    EXPECT_FALSE(spare().mix_helper);
    for (int i = 0; i < 21; ++i) stroke();
    EXPECT_EQ(spare().strokes(), 21);
    play("release\nwait 1.1\n");
    EXPECT_FALSE(beater_playing());
    EXPECT_FLOAT_EQ(obj("bar-front").local_scale().x, 0.2f);
    EXPECT_EQ(spare().flip_loops_running(), 0);
    play("press bitter\n");
    for (int i = 0; i < 400 && spare().strokes() < 129; ++i) stroke();
    ASSERT_EQ(spare().strokes(), 129);
    EXPECT_LE(spare().flip_loops_running(), 1);
    stroke();
    EXPECT_EQ(spare().strokes(), 130);
    play("frames 1\n");
    EXPECT_FALSE(armed("bitter"));
    EXPECT_FALSE(beater_playing());
    EXPECT_TRUE(spare().mix_helper);
    play("release\nwait 2\n");
    EXPECT_EQ(spare().flip_loops_running(), 0);
    EXPECT_TRUE(armed("bowl-back"));
    EXPECT_FLOAT_EQ(obj("bar-front").local_scale().x, 0);
    expect_clean();
}

// The hint hand beckons at the door without end; once the door is shut it must rest on the knobs, not drift back.
TEST_F(SpareBatterScript, HintHandRestsOnEachKnobInTurn) {
    play_until("tap button-1");
    play("wait 1\n");
    EXPECT_TRUE(near(local("hand1 (1)"), 2.472f, -0.93f));
    EXPECT_TRUE(shown("hand1 (1)"));
    play("tap button-1\nwait 1.2\n");
    EXPECT_TRUE(near(local("hand1 (1)"), 2.55f, -1.73f));
    EXPECT_FALSE(tap_enabled("try"));
    play("tap button-2\nwait 4\n");
    EXPECT_TRUE(near(local("hand1 (1)"), 0.368f, -1.844f));
    expect_clean();
}

// Played badly first, the fixture's own script still reaches the level selection; each case checks what the bad
// moves left behind.
TEST_F(SpareBatterScript, PlayedBadlyStillReachesTheLevelSelection) {
    struct Case {
        const char* name;
        const char* before;  // the fixture script's line the bad moves come before
        const char* bad;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"a drop away from the bowl first", "drag flour", "until armed flour\nwait 0.3\ndrag flour to -2.5 -3",
         [] {
             EXPECT_TRUE(near(obj("flour").position(), -1.8f, -1.57f));
             EXPECT_TRUE(shown("hand"));
             EXPECT_TRUE(armed("flour"));
         }},
        {"the batter bowl released beside the tray", "drag bowl-back", "wait 0.5\ndrag bowl-back to 1.07 -1.2",
         [] {
             EXPECT_TRUE(near(obj("bowl-back").position(), -1.73f, -0.18f));
             EXPECT_TRUE(shown("hand1"));
             EXPECT_TRUE(armed("bowl-back"));
         }},
        {"the tray tapped before the oven is open", "drag bowl-back", "wait 0.5\ntap try 2",
         [] {
             EXPECT_TRUE(near(obj("try").position(), 1.07f, -2.01f));
             EXPECT_EQ(obj("try").require<eng::TapButton>().press_message, "try_move");
         }},
        {"the open door tapped again", "until armed try", "until armed try\nwait 0.5\ntap oven-door\nwait 0.3",
         [] {
             EXPECT_TRUE(near(obj("try").position(), -0.14f, -2.41f));
             EXPECT_EQ(obj("try").require<eng::TapButton>().press_message, "try_move");
         }},
        {"the knobs tapped before the tray is in", "tap oven-door", "wait 0.5\ntap button-2\ntap button-1\nwait 4",
         [this] {
             EXPECT_EQ(obj("oven-door").require<eng::TapButton>().press_message, "oven_door");
             EXPECT_FLOAT_EQ(obj("bar-front").local_scale().x, 0);
             EXPECT_EQ(played("oven_sound"), 0);
         }},
        {"the door opened again with the tray in", "tap try", "tap try\nwait 0.5\ntap oven-door\nwait 0.8",
         [] {
             EXPECT_TRUE(near(obj("try").position(), -0.14f, -2.41f));
             EXPECT_EQ(obj("try").require<eng::TapButton>().press_message, "try_move");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [head, tail] = split(c.before);
        boot_spare();
        play(head);
        play(std::string(c.bad) + "\n");
        c.check();
        play(tail);
        EXPECT_EQ(world().scene_name(), "ZEF_Level_selection");
        expect_clean();
    }
}

// The exit pop-up grows and shrinks in 1 s at any time, and its Yes leaves for the level selection.
TEST_F(SpareBatterScript, ExitPopUpOpensClosesAndLeavesForTheLevelSelection) {
    play_until("drag flour");
    play("click Exit\nwait 1.1\n");
    EXPECT_FLOAT_EQ(obj("pop-up").local_scale().x, 1);
    play("click No\nwait 1.1\n");
    EXPECT_FLOAT_EQ(obj("pop-up").local_scale().x, 0);
    play("click Exit\nwait 1.1\nclick Yes\nuntil scene ZEF_Level_selection\n");
    expect_clean();
}

}  // namespace
