// The contests' loading screens, the contest splash, the first-run defaults and the settings switches, and the
// way into the contests from the level selection.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/store.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/contest/cake/FirstRun.h"
#include "game/contest/dressup/Loading.h"
#include "game/contest/common/Settings.h"
#include "game/shell/GameManager.h"
#include "tests/shell/ad_records.h"
#include "tests/support/driver.h"

using eng::store;
using eng::world;

namespace {

// Game time of a scene's load, from the frame the trace gives it (60 frames a second).
double loaded_at(const play::Game&, const std::string& scene) { return double(shell_test::load_frame(scene)) / 60.0; }

// Each loader keeps its own table and answers a key of the other with an empty string. Keys are
// case-sensitive: "MainMenu" opens the contests' menu through Loading, "mainmenu" the cake
// contest's menu through Loading1. "selection", which the claim leaves in Level_name, is in
// neither.
TEST(ContestLoaders, NextSceneTables) {
    struct Case {
        std::string_view key, loading, loading1;
    };
    const Case cases[] = {
        {"SelectionScene", "SelectionScreen", ""},
        {"MainScene_DressUp", "MainScene_DressUp", ""},
        {"MainMenu", "MainMenu", ""},
        {"FinalScene", "FinalScene", ""},
        {"cooking", "", "CookingScene"},
        {"vs", "", "VS_Scene"},
        {"mainmenu", "", "MainMenu_Scene"},
        {"", "", ""},
        {"selection", "", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        EXPECT_EQ(Loading::SceneFor(c.key), c.loading);
        EXPECT_EQ(Loading_Script1::SceneFor(c.key), c.loading1);
    }
}

TEST(ContestLoaders, LoadingRestoresMusicAndLoadsItsKeyAfter6_9s) {
    play::Game g;
    store().set_string("MusicState", "off");
    GameManager::Instance().Scene_Name = "MainMenu";
    g.boot("Loading");
    g.frames(1);
    // The off state must silence the music source itself; the listener stays unpaused, so other
    // sounds are not cut with it.
    EXPECT_FALSE(world().find("BG_Music").get<eng::AudioSource>()->is_playing());
    EXPECT_TRUE(world().listener_paused() == false);
    EXPECT_FALSE(world().platform().multi_touch);
    g.seconds(7.2);
    EXPECT_NEAR(loaded_at(g, "MainMenu"), 6.9, 0.02);
    EXPECT_TRUE(shell_test::ad_calls("VelmoraAds", "ShowMREC").empty());
    EXPECT_TRUE(shell_test::ad_calls("MaxMediationManager", "ShowInterstitial").empty());
    EXPECT_TRUE(g.errors().empty()) << ::testing::PrintToString(g.errors());
}

TEST(ContestLoaders, LoadingWithAnUnknownKeyStays) {
    for (const char* key : {"", "Elsewhere"}) {
        SCOPED_TRACE(key);
        play::Game g;
        GameManager::Instance().Scene_Name = key;
        g.boot("Loading");
        g.seconds(10);
        EXPECT_EQ(world().scene_name(), "Loading");
        EXPECT_TRUE(g.errors().empty()) << ::testing::PrintToString(g.errors());
    }
}

TEST(ContestLoaders, Loading1ShowsTheRectangleFor5sThenAnInterstitial) {
    play::Game g;
    store().set_int("GameComplete", 1);
    // A key outside the table keeps the scene in place, so the calls and the banner can still be
    // examined after the 5 s.
    GameManager::Instance().scenename = "nowhere";
    g.boot("Loading1");
    g.frames(1);
    EXPECT_EQ(store().get_int("GameComplete"), 0);
    ASSERT_EQ(shell_test::ad_calls("VelmoraAds", "ShowMREC").size(), 1u);
    // With the first frame this makes about 4.92 s, just short of the 5 s; the 0.2 s that follow
    // carry the clock past them to about 5.12 s.
    g.seconds(4.9);
    EXPECT_TRUE(shell_test::ad_calls("VelmoraAds", "HideMREC").empty());
    g.seconds(0.2);
    auto hide = shell_test::ad_calls("VelmoraAds", "HideMREC");
    auto inter = shell_test::ad_calls("MaxMediationManager", "ShowInterstitial");
    ASSERT_EQ(hide.size(), 1u);
    ASSERT_EQ(inter.size(), 1u);
    EXPECT_NEAR(hide[0].t, 5.0, 0.02);
    EXPECT_EQ(hide[0].frame, inter[0].frame);
    g.seconds(2);
    EXPECT_EQ(world().scene_name(), "Loading1");  // a key outside the table loads nothing
    // The banner chooser gives the contest's loader placement 1.
    auto banners = shell_test::ad_calls("VelmoraAds", "ShowBanner");
    ASSERT_FALSE(banners.empty());
    EXPECT_EQ(banners.back().data["args"], nlohmann::json::array({1}));
}

TEST(ContestLoaders, FirstRunDefaultsAreWrittenOnce) {
    play::Game g;
    cake::write_first_run_defaults();
    EXPECT_EQ(store().get_int("StartVal"), 1);
    // The stored key really is spelled Vibartion; code that reads Vibration would miss it, and the
    // check on the absent key below pins that down.
    for (const char* k : {"Sound", "Music", "Vibartion"}) EXPECT_EQ(store().get_int(k), 1) << k;
    for (const char* k : {"SoundState", "MusicState", "VibrationState"}) EXPECT_EQ(store().get_string(k), "on") << k;
    EXPECT_FALSE(store().has("Vibration"));
    // Stands for a later choice by the player: a second call that wrote the defaults again would
    // turn it back to on.
    store().set_string("SoundState", "off");
    cake::write_first_run_defaults();
    EXPECT_EQ(store().get_string("SoundState"), "off");
}

TEST(ContestLoaders, SettingsSwitchTurnsOffFirstThenFlips) {
    play::Game g;
    // A bare panel with what the switches need: each has its own Image for on, and its child 0
    // carries the Image for off, which starts disabled. The switches are reached by child index,
    // so the order in which they are created matters.
    world().load_scene_built("panel", [](eng::World& w) {
        auto& panel = w.create("SettingsPanel");
        for (int i = 0; i < 4; ++i) {
            auto& sw = w.create("Switch" + std::to_string(i), &panel);
            sw.add<eng::Image>();
            w.create("Off" + std::to_string(i), &sw).add<eng::Image>().set_enabled(false);
        }
    });
    cake::write_first_run_defaults();
    eng::GameObject& panel = world().find("SettingsPanel");
    struct Press {
        cake::SwitchResult result;
        int value;
        const char* state;
        bool on_image;
    };
    for (const cake::SwitchKeys* k : {&cake::kSoundSwitch, &cake::kMusicSwitch, &cake::kVibrationSwitch}) {
        SCOPED_TRACE(std::string(k->value));
        // The defaults leave the value at 1 with the state on, and the first press turns the state
        // off while the value stays 1. From then on 1 goes with off and 0 with on: the second
        // press goes from 1 to 0, the third back to 1. The value alone therefore cannot tell a
        // fresh on from an off.
        const Press presses[] = {{cake::SwitchResult::TurnedOff, 1, "off", false},
                                 {cake::SwitchResult::TurnedOn, 0, "on", true},
                                 {cake::SwitchResult::TurnedOff, 1, "off", false}};
        for (const Press& p : presses) {
            EXPECT_EQ(cake::settings_switch(*k, panel), p.result);
            EXPECT_EQ(store().get_int(k->first_use), 1);
            EXPECT_EQ(store().get_int(k->value), p.value);
            EXPECT_EQ(store().get_string(k->state), p.state);
            EXPECT_EQ(panel.child(k->panel_child).get<eng::Image>()->enabled(), p.on_image);
            EXPECT_EQ(panel.child(k->panel_child).child(0).get<eng::Image>()->enabled(), !p.on_image);
        }
    }
    // Neither 0 nor 1, so the switch reports Unchanged and the state keeps the off of the third
    // press.
    store().set_int("Sound", 7);
    EXPECT_EQ(cake::settings_switch(cake::kSoundSwitch, panel), cake::SwitchResult::Unchanged);
    EXPECT_EQ(store().get_string("SoundState"), "off");
}

TEST(ContestLoaders, SplashWritesDefaultsAndOpensTheContestsMenuAfter2_4s) {
    play::Game g;
    store().set_int("GameComplete", 1);
    g.boot(kContestSplashScene);
    // Too early for the step at 2.4 s: the defaults are still unwritten and StartVal reads 0. The
    // next 2.5 s bring the time to 2.6 s, past both the write and the load.
    g.seconds(0.1);
    EXPECT_EQ(store().get_int("StartVal"), 0);
    g.seconds(2.5);
    EXPECT_EQ(store().get_int("StartVal"), 1);
    EXPECT_EQ(store().get_int("GameComplete"), 1);
    EXPECT_NEAR(loaded_at(g, "MainMenu"), 2.4, 0.02);
    EXPECT_TRUE(g.errors().empty()) << ::testing::PrintToString(g.errors());
}

// The percent counter reads 0..9, then 11..19 .. 91..99 and 100 in the step that opens the contest menu.
TEST(ContestLoaders, FirstRunScreenCountsToOneHundredAndOpensTheMenu) {
    play::Game g;
    store().set_int("GameComplete", 1);
    g.boot(kFirstRunLoadingScene);
    g.frames(1);
    EXPECT_EQ(store().get_int("GameComplete"), 0);
    EXPECT_EQ(store().get_string("SoundState"), "on");
    EXPECT_TRUE(world().find("CakeLoadingMusic").active_self());
    std::vector<int> shown;
    bool fill_seen = false;
    // Reads a digit from the last character of the sprite's name, and gives -1 when the object
    // cannot be found, so a missing digit shows up as a wrong number in the list.
    auto digit = [](const char* name) {
        eng::GameObject* o = world().find_or_null(name);
        return o ? o->get<eng::SpriteRenderer>()->sprite.back() - '0' : -1;
    };
    eng::GameObject& counter = world().find("Counter");
    // The last step shows 100 and asks for the menu in one frame; the load ends the scene in that frame.
    while (world().scene_name() == kFirstRunLoadingScene && world().time() < 20) {
        // Child 2 of the counter is active once there are two digits: sprites ending in 4 and 7
        // then give 4 * 10 + 7 = 47. Before that the first digit alone is the number. The loop
        // tests the scene name first, since counter belongs to this scene and must not be read
        // after the load.
        int v = counter.child(2).active_self() ? digit("CounterDigit0") * 10 + digit("CounterDigit1")
                                               : digit("CounterDigit0");
        if (shown.empty() || shown.back() != v) shown.push_back(v);
        if (world().find("FillingBar").get<eng::Image>()->fill_amount > 0.85f) fill_seen = true;
        g.frames(1);
    }
    std::vector<int> expected;
    // Ten single digits and nine runs of nine make 91 entries, with 10, 20 and the other full tens
    // left out.
    for (int i = 0; i < 10; ++i) expected.push_back(i);
    for (int t = 1; t < 10; ++t)
        for (int u = 1; u < 10; ++u) expected.push_back(t * 10 + u);
    EXPECT_EQ(shown, expected);
    EXPECT_NEAR(loaded_at(g, "MainMenu_Scene"), 11.25, 0.05);
    EXPECT_TRUE(fill_seen);  // the bar had its ninth raise before the load
}

// Level selection -> contest splash -> the contests' menu; its entries open the cake contest's first-run screen
// and the dress-up hub through "Loading", and lead back.
TEST(ContestLoaders, TheWayIntoTheContests) {
    play::Game g;
    g.boot("ZEF_Level_selection");
    play::Result r = g.run(
        "click Level_5\nuntil scene Contest_Splash 1\nuntil scene MainMenu 3\n"
        "click BackToLevels\nuntil scene ZEF_Level_selection 1\n"
        "click Level_5\nuntil scene MainMenu 4\nclick CakeContest\nuntil scene Contest_FirstLoading 1\n");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(store().get_int("StartVal"), 1);

    // The second game has to start with an empty store, although the first had the defaults
    // written; the check on SoundState below rests on that.
    play::Game g2;
    g2.boot("MainMenu");
    r = g2.run("click DressUpContest\nuntil scene Loading 1\n");
    ASSERT_TRUE(r.ok) << r.message;
    // The menu entry leaves this key for Loading, whose table turns it into the scene
    // SelectionScreen.
    EXPECT_EQ(GameManager::Instance().Scene_Name, "SelectionScene");
    // Started alone, the contests' menu finds the first-run settings unwritten: every state string is empty.
    EXPECT_EQ(store().get_string("SoundState"), "");
    EXPECT_TRUE(g2.errors().empty()) << ::testing::PrintToString(g2.errors());
}

}  // namespace
