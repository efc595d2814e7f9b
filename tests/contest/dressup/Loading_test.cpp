// The dress-up contest's loading screen: its next-scene table, the music state it restores and its timing.
#include <gtest/gtest.h>

#include <string>

#include "engine/store.h"
#include "engine/world.h"
#include "game/contest/dressup/Loading.h"
#include "game/shell/GameManager.h"
#include "tests/shell/ad_records.h"
#include "tests/support/driver.h"

using eng::store;
using eng::world;

namespace {

// Game time of a scene's load, from the frame the trace gives it (60 frames a second).
double loaded_at(const std::string& scene) { return double(shell_test::load_frame(scene)) / 60.0; }

// The match is exact and case-sensitive: "MainMenu" is found, "mainmenu" is not. An unknown key
// gives an empty name instead of a fallback scene. "SelectionScene" is the one key here whose
// scene has a different name.
TEST(ContestLoaders, DressUpLoaderNextSceneTable) {
    struct Case {
        std::string_view key, scene;
    };
    const Case cases[] = {
        {"SelectionScene", "SelectionScreen"},
        {"MainScene_DressUp", "MainScene_DressUp"},
        {"MainMenu", "MainMenu"},
        {"FinalScene", "FinalScene"},
        {"cooking", ""},  // the cake loader's keys are not this loader's
        {"vs", ""},
        {"mainmenu", ""},
        {"", ""},
        {"selection", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        EXPECT_EQ(Loading::SceneFor(c.key), c.scene);
    }
}

// The music state and the next scene's key are set before the boot, so that the loader finds them
// when it starts.
TEST(ContestLoaders, LoadingRestoresMusicAndLoadsItsKeyAfter6_9s) {
    play::Game g;
    store().set_string("MusicState", "off");
    GameManager::Instance().Scene_Name = "MainMenu";
    g.boot("Loading");
    g.frames(1);
    EXPECT_FALSE(world().find("BG_Music").get<eng::AudioSource>()->is_playing());
    // Music is silenced at its own source and the listener keeps running, so other sounds are not
    // cut off.
    EXPECT_TRUE(world().listener_paused() == false);
    EXPECT_FALSE(world().platform().multi_touch);
    // Runs a little past the expected 6.9 s. The exact time is then taken from the trace, with a
    // tolerance of about one frame, since 1/60 s is roughly 0.017 s.
    g.seconds(7.2);
    EXPECT_NEAR(loaded_at("MainMenu"), 6.9, 0.02);
    EXPECT_TRUE(shell_test::ad_calls("VelmoraAds", "ShowMREC").empty());
    EXPECT_TRUE(shell_test::ad_calls("MaxMediationManager", "ShowInterstitial").empty());
    EXPECT_TRUE(g.errors().empty()) << ::testing::PrintToString(g.errors());
}

// Ten seconds is well past the 6.9 s at which a known key would have loaded its scene. The game is
// created inside the loop, so each key starts from a new boot.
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

}  // namespace
