// The player's first road through the app from its splash. Named after that behaviour, not a source file, as it
// crosses the shell's scenes and a level's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/scene_list.h"
#include "game/shell/GameManager.h"
#include "tests/shell/ad_records.h"
#include "tests/support/driver.h"

using eng::world;

namespace {

double loaded_at(const play::Game& g, const std::string& scene) {
    for (auto& e : g.trace("scene"))
        if (e.data["name"] == scene) return e.t;
    return -1;
}

}  // namespace

// The player's first road through the app, by pointer only, as `sweetkit --play scenes/play/shell.play` plays it.
TEST(ShellJourney, SplashMainMenuPlayLoaderLevelSelection) {
    play::Game g;
    g.boot();
    const play::Result r = g.run_file(play::scene_dir() + "/play/shell.play");
    ASSERT_TRUE(r.ok) << r.message;

    EXPECT_EQ(g.scenes(),
              (std::vector<std::string>{"ZEF_Splash", "ZEF_MainMenu", "ZEF_Loading", "ZEF_Level_selection"}));
    EXPECT_EQ(eng::store().get_int("accept"), 1);
    // Accept ran the splash's sequence a second time; its load came after the menu's and found the splash gone.
    EXPECT_NEAR(loaded_at(g, "ZEF_MainMenu"), 7.7, 1e-6);
    const double play_pressed = loaded_at(g, "ZEF_Loading");
    EXPECT_GT(play_pressed, 7.7);
    EXPECT_NEAR(loaded_at(g, "ZEF_Level_selection"), play_pressed + 6.0, 1e-6);
    EXPECT_EQ(GameManager::Instance().Level_name, "selection");
    EXPECT_EQ(GameManager::Instance().adsCounter, 1);

    // The loader's medium rectangle, shown on entry and removed with the interstitial request in the frame of the load.
    const auto loader = shell_test::load_frame("ZEF_Loading");
    const auto selection = shell_test::load_frame("ZEF_Level_selection");
    EXPECT_EQ(shell_test::ad_calls("VelmoraAds", "ShowMREC", loader - 1).size(), 1u);
    auto hide = shell_test::ad_calls("VelmoraAds", "HideMREC");
    auto inter = shell_test::ad_calls("MaxMediationManager", "ShowInterstitial");
    ASSERT_EQ(hide.size(), 1u);
    ASSERT_EQ(inter.size(), 1u);
    EXPECT_EQ(hide[0].frame, selection);
    EXPECT_EQ(inter[0].frame, selection);
    // The loader's own copy of the persistent services removed itself before its banner chooser could ask.
    int services = 0;
    world().for_each([&](eng::GameObject& o) { services += o.name() == "AdServices" && !o.destroyed() ? 1 : 0; });
    EXPECT_EQ(services, 1);
    EXPECT_EQ(shell_test::ad_calls("VelmoraAds", "ShowBanner", loader - 1, loader + 1).size(), 1u);
    EXPECT_TRUE(g.errors().empty()) << ::testing::PrintToString(g.errors());
}

// Every scene the app names is in its list, the splash first; a scene whose file is not written yet opens empty
// and says so in the log.
TEST(ShellJourney, SceneListHoldsEveryNamedSceneAndMissingFilesOpenEmpty) {
    std::vector<std::string> named{"ZEF_MainMenu",      "ZEF_Loading",    "ZEF_Level_selection",
                                   "MainMenu",          "MainMenu_Scene", "SelectionScreen",
                                   "MainScene_DressUp", "Loading",        "Loading1",
                                   "CookingScene",      "VS_Scene",       "FinalScene"};
    for (int i = 1; i <= 15; ++i) named.push_back("ZEF_L1_scene" + std::to_string(i));
    for (int i = 1; i <= 24; ++i) named.push_back("ZEF_L2_scene" + std::to_string(i));
    for (int i = 1; i <= 9; ++i) named.push_back("ZEF_L3_scene" + std::to_string(i));
    const auto& list = app_scene_list();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), "ZEF_Splash");
    for (const std::string& name : named) {
        SCOPED_TRACE(name);
        EXPECT_EQ(std::count(list.begin(), list.end(), name), 1);
    }

    // A scene folder where no file is written yet.
    play::Game g;
    const auto empty_dir = std::filesystem::temp_directory_path() / "sweetkit_no_scenes";
    std::filesystem::create_directories(empty_dir);
    world().set_scene_dir(empty_dir.string());
    for (const std::string& name : list) {
        SCOPED_TRACE(name);
        eng::clear_log();
        world().load_scene(name);
        EXPECT_EQ(world().scene_name(), name);
        EXPECT_TRUE(world().scene_roots().empty());
        auto lines = eng::log_lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, eng::LogLevel::Warning);
        EXPECT_NE(lines[0].text.find(name + ".json\" is missing"), std::string::npos) << lines[0].text;
    }
}
