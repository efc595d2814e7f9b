#include "game/ads/Demo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log.h"
#include "engine/ui.h"
#include "game/ads/VelmoraAds.h"
#include "services/ad_network.h"
#include "tests/support/driver.h"

namespace {

bool logged(const std::string& text) {
    const auto lines = eng::log_lines();
    return std::any_of(lines.begin(), lines.end(), [&](const eng::LogLine& l) { return l.text == text; });
}

class DemoScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.boot_file(play::scene_dir() + "/AdsDemo.json"));
        game.frames(2);  // the adapter's SDK is up
    }
    static void click(const std::string& button) { eng::world().find(button).require<eng::Button>().click(); }
    static void type(const std::string& text) {
        eng::world().find("IndexInput").require<eng::InputField>().text = text;
    }
    play::Game game;
};

TEST_F(DemoScene, ButtonsCallTheLayerWithTheTypedIndex) {
    EXPECT_EQ(std::find(eng::world().scene_list().begin(), eng::world().scene_list().end(), "AdsDemo"),
              eng::world().scene_list().end());
    click("LoadRewarded_btn");
    game.frames(2);
    type("0");
    click("ShowRewarded_btn");
    game.seconds(1.5);
    EXPECT_TRUE(logged("Rewarded Video Completed! Here is the Reward!"));

    type("1");
    click("ShowMREC_btn");
    EXPECT_TRUE(
        logged("<color=green><b>SUCCESS:</b></color> Showing MREC ad <color=blue>VelmoraStudio.AdmobAdsController"
               "</color> at scene index 1"));
    // Text that is no index ends only that click, with the error in the log.
    type("one");
    click("ShowBanner_btn");
    EXPECT_FALSE(game.errors().empty());
}

// The app-open ad ages on the app's wall clock: moved past four hours by the player's clock step, the loaded ad is
// stale, so the show asks for a new one instead.
TEST_F(DemoScene, AnAppOpenAdFourHoursOldIsLoadedAgain) {
    const std::string stale = "App Open Ad is not available or expired! Attempting to load new ad.";
    auto loads = [] {
        int n = 0;
        for (const auto& e : eng::trace().of_kind("ad"))
            n += e.data.value("call", "") == "load" && e.data["args"][0] == "app_open";
        return n;
    };
    game.seconds(1);
    const int before = loads();
    ASSERT_TRUE(game.run("clock 3600\nclick ShowAppOpen_btn\nwait 2").ok);
    EXPECT_FALSE(logged(stale)) << "an hour old, it shows";
    EXPECT_TRUE(logged("Displayed app open ad"));
    const int after_show = loads();  // closing it loaded the next one
    EXPECT_GT(after_show, before);
    ASSERT_TRUE(game.run("clock 14401\nclick ShowAppOpen_btn\nwait 1").ok);
    EXPECT_TRUE(logged(stale));
    EXPECT_GT(loads(), after_show);
}

TEST_F(DemoScene, DropDownSwitchesTheShowMechanism) {
    click("RoundRobin");
    EXPECT_EQ(VelmoraAds::Instance().adShowMechanism, VelmoraStudio::AdShowMechanism::RoundRobin);
    EXPECT_TRUE(logged("RoundRobin"));
    click("Priority");
    EXPECT_EQ(VelmoraAds::Instance().adShowMechanism, VelmoraStudio::AdShowMechanism::Priority);
}

}  // namespace
