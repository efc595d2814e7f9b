// The cake contest's menu: opening, settings toggles, picker, start, theme roulette and opponent roll, rewarded
// unlocks and the versus intro that leads to the baking scene.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/sprites.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/contest/cake/MainMenu_Script.h"
#include "game/contest/cake/Selection.h"
#include "game/shell/GameManager.h"
#include "game/shell/SoundManager.h"
#include "tests/shell/ad_records.h"
#include "tests/support/driver.h"

using eng::store;
using eng::world;

namespace {

// Fixture for the menu tests. Booting is left to each test, because the store must be filled
// before the scene reads it. Tests that loop over cases construct their own game for each pass
// instead of booting the shared one.
class ContestMenu : public ::testing::Test {
protected:
    void SetUp() override { eng::settings().clear(); }
    void TearDown() override { eng::settings().clear(); }
    // Looked up in the current world on every call, so it also works for a test that boots a game
    // of its own.
    MainMenu_Script& menu() { return *world().find_object_of_type<MainMenu_Script>(); }
    bool shown(const char* name) { return world().find_or_null(name) != nullptr; }
    void boot_menu() {
        g.boot("MainMenu_Scene");
        g.seconds(3.1);  // panel down, picker faded in, start bar grown
    }
    play::Result run(const std::string& s) { return g.run(s); }
    play::Game g;
};

TEST_F(ContestMenu, NameLabelRule) {
    struct Case {
        const char* name;
        const char* shown;
    };
    // Names of 9 or 10 characters are cut to their first 8 plus three dots, while 8 and 11
    // characters pass unchanged. The last row shows that characters are counted, not bytes: "Zoë
    // Smiths" has 10 characters but 11 bytes in UTF-8, and a byte count would leave it whole.
    const Case cases[] = {{"Player1000", "Player10..."},
                          {"Player100", "Player10..."},
                          {"Player10", "Player10"},
                          {"Player10000", "Player10000"},
                          {"", ""},
                          {"Zoë Smiths", "Zoë Smit..."}};
    for (auto& c : cases) EXPECT_EQ(MainMenu_Script::ShortName(c.name), c.shown) << c.name;
}

TEST_F(ContestMenu, FirstVisitAndVisitAfterAClaim) {
    // GameComplete is 1 on the visit after a claim. It decides which of the two notes is up and
    // whether the home canvas has its image enabled.
    for (int complete : {0, 1}) {
        SCOPED_TRACE(complete);
        play::Game fresh;
        store().set_int("GameComplete", complete);
        store().set_int("CoinsTotal", 420);
        fresh.boot("MainMenu_Scene");
        fresh.seconds(3.1);
        EXPECT_EQ(world().find("CoinText").get<eng::Text>()->text, "420");
        // The panel's slide ends on the marker object LowerDummy, so its height is compared with
        // that and not with a fixed number.
        EXPECT_NEAR(world().find("SelectionPanel").position().y, world().find("LowerDummy").position().y, 1e-4);
        EXPECT_FLOAT_EQ(world().find("CakeImage").get<eng::Image>()->color.a, 1.f);
        EXPECT_EQ(world().find("HomeCanvas").get<eng::Image>()->enabled(), complete == 0);
        EXPECT_EQ(world().find_or_null("RewardClaimedNote") != nullptr, complete == 1);
        EXPECT_EQ(world().find_or_null("FirstVisitNote") != nullptr, complete == 0);
        EXPECT_TRUE(fresh.errors().empty()) << ::testing::PrintToString(fresh.errors());
    }
}

// The toggles show what the sound follows, setting them calls no handler, and a click stores the new value.
TEST_F(ContestMenu, SettingsTogglesFollowTheStoredSwitches) {
    store().set_int("Sound", 1);  // after a first use, 1 means off; the state text decides
    store().set_string("SoundState", "off");
    store().set_int("Music", 0);  // no state text: the integer decides
    boot_menu();
    auto& m = menu();
    EXPECT_FALSE(m.soundToggle->is_on);
    EXPECT_FALSE(m.musicToggle->is_on);
    EXPECT_FALSE(m.vibrationToggle->is_on);
    EXPECT_FALSE(m.vibrationToggle->interactable);
    // Proof that showing the toggles ran no handler: Sound keeps its odd starting value, and no
    // Vibration key has come into being.
    EXPECT_EQ(store().get_int("Sound"), 1);
    EXPECT_FALSE(store().has("Vibration"));

    // The toggles are on the settings canvas, which has to slide in before they can be clicked.
    auto r = run("click SettingsBtn\nwait 1\nclick SoundToggle\nclick MusicToggle\n");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(store().get_int("Sound"), 1);
    // Sound was already 1 before the click, so the stored number alone proves nothing;
    // CanPlaySound shows that the handler ran. Music went from 0 to 1, which is proof enough.
    EXPECT_TRUE(SoundManager::Instance->CanPlaySound);
    EXPECT_EQ(store().get_int("Music"), 1);
    EXPECT_FALSE(run("click VibrationToggle\n").ok);  // shown off and locked
    // The pointer can't reach a locked toggle, so the handler is called directly to check which
    // key it writes.
    m.VibrationToggle(true);
    EXPECT_EQ(store().get_int("Vibration"), 1);
    EXPECT_EQ(store().get_int("Vibartion"), 0);

    // The sound switch pauses the listener; the music switch leaves the music alone.
    eng::GameObject* music = world().find_or_null("CakeGameplayMusic");
    // Taken before the switches are clicked and compared afterwards, so the check holds whether or
    // not the music object exists or is playing.
    const bool music_before = music && music->active_self();
    ASSERT_TRUE(run("click SoundSwitch\nclick MusicSwitch\n").ok);
    EXPECT_TRUE(world().listener_paused());
    EXPECT_EQ(store().get_string("SoundState"), "off");
    EXPECT_EQ(store().get_string("MusicState"), "off");
    EXPECT_EQ(music && music->active_self(), music_before);
    ASSERT_TRUE(run("click SoundSwitchOff\n").ok);  // the "off" look is what the player presses now
    EXPECT_FALSE(world().listener_paused());
    EXPECT_TRUE(g.errors().empty()) << ::testing::PrintToString(g.errors());
}

TEST_F(ContestMenu, TabsMoveTheirCanvasesAndPrivacyOnlyAnimates) {
    boot_menu();
    // The two marker positions: the open tab's canvas rests at mid, and the one it replaces goes
    // to out.
    const float mid = world().find("DummyMidPanel").position().x, out = world().find("DummyOutPanel").position().x;
    auto x = [](const char* n) { return world().find(n).position().x; };
    ASSERT_TRUE(run("click ShopBtn\nwait 0.7\n").ok);
    EXPECT_FLOAT_EQ(x("ShopCanvas"), mid);
    EXPECT_FLOAT_EQ(x("HomeCanvas"), out);
    ASSERT_TRUE(run("click SettingsBtn\nwait 0.7\n").ok);
    EXPECT_FLOAT_EQ(x("SettingsCanvas"), mid);
    EXPECT_FLOAT_EQ(x("ShopCanvas"), out);
    // Unlike the tabs, this button leaves the settings canvas in the middle and opens one address,
    // seen as a single url entry in the trace.
    ASSERT_TRUE(run("click PrivacyPolicyBtn\nwait 0.7\n").ok);
    EXPECT_FLOAT_EQ(x("SettingsCanvas"), mid);
    EXPECT_EQ(g.trace("url").size(), 1u);
    ASSERT_TRUE(run("click HomeBtn\nwait 0.7\n").ok);
    EXPECT_FLOAT_EQ(x("HomeCanvas"), mid);
    EXPECT_FLOAT_EQ(x("SettingsCanvas"), out);
}

TEST_F(ContestMenu, PickerBoundsAndTheLeftEndFlag) {
    boot_menu();
    auto& m = menu();
    auto cake = [] { return world().find("CakeImage").get<eng::Image>()->sprite; };
    // The picker starts at cake 0. A left click there changes no cake but sets menuEnd.
    ASSERT_TRUE(run("click CakeLeftBtn\nwait 1\n").ok);
    EXPECT_EQ(m.cakeCount, 0);
    EXPECT_TRUE(m.menuEnd);
    // Moving right to cake 1 leaves the flag set, which is why the next left click is used up on
    // clearing it and only the one after that goes back to cake 0.
    ASSERT_TRUE(run("click CakeRightBtn\nwait 1\n").ok);
    EXPECT_EQ(cake(), "CakeStraw");
    ASSERT_TRUE(run("click CakeLeftBtn\nwait 2\n").ok);  // only clears the flag
    EXPECT_EQ(m.cakeCount, 1);
    ASSERT_TRUE(run("click CakeLeftBtn\nwait 2\n").ok);
    EXPECT_EQ(cake(), "CakeChocolate");
    // Four clicks from cake 0 go 1, 2, 3 and then stay at 3, the last cake.
    ASSERT_TRUE(run("click CakeRightBtn\nwait 1\nclick CakeRightBtn\nwait 1\nclick CakeRightBtn\nwait 1\n"
                    "click CakeRightBtn\nwait 1\n")
                    .ok);
    EXPECT_EQ(m.cakeCount, 3);
    EXPECT_EQ(cake(), "CakeGreenApple");
    EXPECT_EQ(g.trace("sound").size() > 0, true);
}

// The roulette never stops where it stopped last, and the stop names the theme; with fixed seeds.
TEST_F(ContestMenu, RouletteStopsElsewhereThanLastTimeAndNamesTheTheme) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u}) {
        SCOPED_TRACE(seed);
        play::Game fresh;
        eng::random().seed(seed);
        // Seeds 1 to 7 give 1, 2, 3, 4, 5, 0, 1, so each of the six tiles is the previous stop at
        // least once.
        const int last = int(seed % 6);
        // Stored before the boot as the tile the roulette must avoid; the roulette writes its new
        // stop to the same key.
        store().set_int("LevelNo", last);
        fresh.boot("MainMenu_Scene");
        auto* roulette = world().find_object_of_type<SelectTheme_Script>();
        const double t0 = world().time();
        ASSERT_NE(roulette, nullptr);
        // Started directly, without the start button, so the timing below counts from this call
        // alone.
        roulette->Boarder_fun();
        // The next button may not exist until the roulette is done, so a missing one counts as not
        // armed.
        auto next_armed = [] {
            eng::GameObject* next = world().find_or_null("NextBtn");
            return next && next->get<eng::TapButton>()->enabled();
        };
        while (!next_armed() && world().time() < 20) fresh.frames(1);
        const int p = store().get_int("LevelNo");
        EXPECT_NE(p, last);
        EXPECT_EQ(GameManager::Instance().ThemeName, kCakeThemes[p]);
        // 20 + p hops of 0.17 s, then the flash, the result and the next button; each wait ends on a whole frame.
        auto frames = [](double s) { return std::ceil(s * 60 - 1e-6) / 60; };
        // A hop of 0.17 s is 10.2 frames and takes 11; the 1e-6 keeps a whole number such as 6
        // from rounding up to 7. For p = 2 that is 6 frames plus 22 hops of 11, or 248. The six
        // waits below add 9, 6, 18, 29, 10 and 30, making 350 frames, about 5.83 s.
        double expected = frames(0.1) + (20 + p) * frames(0.17);
        for (double s : {0.15, 0.1, 0.3, 0.47, 0.16, 0.5}) expected += frames(s);
        // The tolerance is little more than one frame of 0.0167 s, so a hop too many or too few
        // fails.
        EXPECT_NEAR(world().time() - t0, expected, 0.02);
        // Child 1 of a tile must be off on the chosen tile and on for the other five.
        for (int t = 0; t < 6; ++t)
            EXPECT_EQ(world().find("Themes").child(std::size_t(t)).child(1).active_self(), t != p) << t;
    }
}

TEST_F(ContestMenu, OpponentRollNeverRepeatsItsIndex) {
    std::set<std::string> icons;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        play::Game fresh;
        eng::random().seed(seed);
        // The five seeds give previous indexes 3, 6, 9, 12 and 15, all within the 17 entries.
        const int last = int(seed * 3 % 17);
        store().set_int("RandomIcon", last);
        fresh.boot("MainMenu_Scene");
        world().find_object_of_type<SelectionAnim_Script>()->RandomChar_fun();
        // A fixed wait that has to cover the whole roll, as the checks below read its final state.
        fresh.seconds(4.0);
        EXPECT_NE(store().get_int("RandomIcon"), last);
        const std::string icon = store().get_string("RandomCharIcon");
        EXPECT_TRUE(icon.starts_with("Avatar_")) << icon;
        // The stored name must also belong to a real sprite, or the opponent would have no picture
        // to show.
        EXPECT_NE(eng::sprites().find("Avatars/" + icon), nullptr);
        icons.insert(icon);
        // The opponent list holds 17 names, so every draw ends with the name and the next animation.
        EXPECT_EQ(GameManager::Instance().RandomChar_Name, "Rival");
        EXPECT_TRUE(world().find("SelectionReady").get<eng::Animator>()->enabled());
        EXPECT_TRUE(fresh.errors().empty()) << ::testing::PrintToString(fresh.errors());
    }
}

TEST_F(ContestMenu, RewardedThemeUnlockAndCoinGrant) {
    struct Case {
        const char* name;
        const char* key;
        const char* value;
        bool granted;
    };
    // Each setting applies to both adverts of the pass, the theme's and the coins', so both
    // rewards are expected to be granted or refused together.
    const Case cases[] = {{"granted", "", "", true},
                          {"declined", "mediation.reward_granted", "0", false},
                          {"not available", "mediation.load_fails", "rewarded", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the key of the previous case, which would otherwise still refuse the reward.
        eng::settings().clear();
        if (*c.key) eng::settings().set(c.key, c.value);
        eng::settings().set("mediation.close_after", "0.5");
        play::Game fresh;
        store().set_int("CoinsTotal", 50);
        store().set_int("LevelNo", 0);
        eng::random().seed(3);
        fresh.boot("MainMenu_Scene");
        fresh.seconds(3.1);
        ASSERT_TRUE(fresh.run("click StartBtn\nuntil armed NextBtn 12\nwait 1\n").ok);
        // Read back from the game, so the test doesn't depend on which theme the seed leads to.
        const std::string rolled = GameManager::Instance().ThemeName;
        // Picks a theme that is certain to be still covered: Festival, or Birthday when Festival
        // was rolled.
        const char* other = rolled == "Festival" ? "Birthday" : "Festival";
        const std::string cover = std::string(other) + "Cover";
        ASSERT_TRUE(fresh.run("tap \"" + cover + "\"\nwait 2\n").ok);
        EXPECT_EQ(GameManager::Instance().ThemeName, c.granted ? other : rolled);
        for (const char* t : kCakeThemes) {
            const bool cover_on = world().find_or_null(std::string(t) + "Cover") != nullptr;
            // Only one theme is uncovered at a time. A grant opens the tapped one and covers the
            // rolled one again; a refusal leaves the rolled one open.
            EXPECT_EQ(cover_on, c.granted ? std::string(t) != other : std::string(t) != rolled) << t;
        }
        menu().WatchAd();
        fresh.seconds(2);
        // The grant adds 300 to the 50 stored before the boot; a refusal leaves 50, and the label
        // has to agree with the store.
        EXPECT_EQ(store().get_int("CoinsTotal"), c.granted ? 350 : 50);
        EXPECT_EQ(world().find("CoinText").get<eng::Text>()->text, c.granted ? "350" : "50");
    }
}

// From the start button to the baking scene's loader, by pointer only.
TEST_F(ContestMenu, StartRouletteVersusIntoLoading1) {
    // Starts one scene earlier than the other tests, so the way from the level buttons into the
    // menu is covered too.
    g.boot("ZEF_Level_selection");
    ASSERT_TRUE(run("click Level_4\nuntil scene MainMenu_Scene 8\nwait 3\nclick CakeRightBtn\nwait 1\n"
                    "click StartBtn\nuntil armed NextBtn 12\ntap NextBtn\nuntil scene Loading1 8\n")
                    .ok);
    auto& gm = GameManager::Instance();
    // One click to the right of the first cake, the same step the picker test checks.
    EXPECT_EQ(gm.FlavorName, "CakeStraw");
    // The key that Loading_Script1 maps to CookingScene.
    EXPECT_EQ(gm.scenename, "cooking");
    EXPECT_EQ(gm.RandomChar_Name, "Rival");
    EXPECT_NE(gm.ThemeName, "Wedding");  // the first roulette never stops on tile 0
    EXPECT_EQ(store().get_int("KEY2"), 1);
    EXPECT_EQ(g.events(), (std::vector<std::string>{"level_started"}));
    // The run passes through several scenes that may show banners, so only calls within a frame of
    // the menu's load are counted.
    const auto menu_frame = shell_test::load_frame("MainMenu_Scene");
    auto banners = shell_test::ad_calls("VelmoraAds", "ShowBanner", menu_frame - 1, menu_frame + 1);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].data["args"], nlohmann::json::array({1}));
    EXPECT_TRUE(g.errors().empty()) << ::testing::PrintToString(g.errors());
}

}  // namespace
