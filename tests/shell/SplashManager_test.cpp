/*
 * Boots the game into its splash scene, moves game time forward and checks what happens at which
 * moment until the main menu loads. Each test starts from an online launch, and the offline test
 * launches a second time without a network. Evidence comes from the trace (scene loads,
 * advertising calls, opened addresses) and from the objects present in the world. The last test
 * also follows the services that outlive a scene reload and counts their copies.
 */
#include "engine/registry.h"
#include "game/ads/VelmoraAds.h"
#include "game/shell/BgSoundScript.h"
#include "game/shell/SoundManager.h"
#include "game/shell/SplashManager.h"
#include "tests/shell/ad_records.h"
#include "tests/shell/shell_fixture.h"

using eng::world;

namespace {

class SplashTest : public ShellTest {
protected:
    void SetUp() override { launch(true); }
    void launch(bool online) {
        ShellTest::SetUp();
        // Must come after the base SetUp, which prepares the world, and before boot, so that the
        // first splash already finds the network missing.
        if (!online) world().platform().reachability = eng::Reachability::NotReachable;
        world().boot();
        ASSERT_EQ(world().scene_name(), "ZEF_Splash");
    }
    // The splash's own calls into the advertising layer: those after the first splash's first frame and before the
    // menu loads (the banner chooser asks for banners in the frames of the scene loads).
    static std::vector<eng::TraceEvent> ad(const std::string& call) {
        return shell_test::ad_calls("VelmoraAds", call, shell_test::load_frame("ZEF_Splash"),
                                    shell_test::load_frame("ZEF_MainMenu"));
    }
    static int copies_of(const std::string& name) {
        int n = 0;
        // Skips objects already marked as destroyed, so a copy that has removed itself but is
        // still listed is not counted.
        world().for_each([&](eng::GameObject& o) { n += o.name() == name && !o.destroyed() ? 1 : 0; });
        return n;
    }
};

}  // namespace

TEST_F(SplashTest, MainMenuFollowsSevenPointSevenSecondsAfterTheStart) {
    // Stops one frame short of 7.7 s at 60 frames a second, so the single frame that follows must
    // be the one that loads the menu.
    run_until(7.7 - 1.0 / 60);
    EXPECT_EQ(world().scene_name(), "ZEF_Splash");
    frames(1);
    EXPECT_EQ(world().scene_name(), "ZEF_MainMenu");
    EXPECT_NEAR(loaded_at("ZEF_MainMenu"), 7.7, 1e-6);
    auto preload = ad("LoadRewardedVideo");
    auto banner = ad("ShowBanner");
    ASSERT_EQ(preload.size(), 1u);
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_EQ(banner[0].data["args"], nlohmann::json::array({0}));
    // The ad step comes half a second before the load: 7.2 s against 7.7 s.
    EXPECT_NEAR(preload[0].t, 7.2, 1e-6);
    EXPECT_NEAR(banner[0].t, 7.2, 1e-6);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"ZEF_Splash", "ZEF_MainMenu"}));
    EXPECT_TRUE(errors().empty());
}

TEST_F(SplashTest, BarSlidesInAtThreeSecondsAndFillsInSteps) {
    auto x = [](const char* n) { return world().find(n).local_position().x; };
    const float title0 = x("Loading_title");
    run_until(3.0);
    EXPECT_FLOAT_EQ(x("Loading_title"), title0);
    run_until(3.4);
    EXPECT_NEAR(x("Loading_title"), 0.12f, 1e-5);
    EXPECT_NEAR(x("bar-back"), 0.01f, 1e-5);
    EXPECT_FLOAT_EQ(x("DepthMask"), 0.f);
    struct Step {
        double t;
        float mask;
    };
    // The samples lie 0.7 s apart, but the mask moves by uneven amounts (0.6, 0.6, 0.7, 0.7, 1.1),
    // so the table lists each position.
    for (Step s :
         {Step{4.05, 0.7f}, Step{4.75, 1.3f}, Step{5.45, 1.9f}, Step{6.15, 2.6f}, Step{6.85, 3.3f}, Step{7.55, 4.4f}}) {
        SCOPED_TRACE(s.t);
        run_until(s.t);
        EXPECT_FLOAT_EQ(x("DepthMask"), s.mask);
    }
}

TEST_F(SplashTest, AcceptStoresTheAnswerAndRunsTheSequenceAgain) {
    struct Case {
        const char* name;
        double at;             // game time of the click
        std::size_t preloads;  // a second run reaches its ad step before the load only when clicked before 0.5 s
    };
    // A second run reaches its ad step 7.2 s after the click, while the first run loads the menu
    // at 7.7 s. A click at 0.2 gives 7.4, in time for a second preload; a click at 0.55 gives
    // 7.75, too late.
    for (const Case& c : {Case{"early", 0.2, 2}, Case{"just too late", 0.55, 1}, Case{"late", 5.0, 1}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        run_until(c.at - 1.0 / 60);
        click("Accept");
        EXPECT_EQ(eng::store().get_int("accept"), 1);
        EXPECT_EQ(world().find_or_null("PolicyPanel"), nullptr);
        // Goes past 7.9 and 8.25 s, when the second runs of the first two cases would reach their
        // own load. One menu record then shows that they ended with the splash.
        run_until(9.0);
        EXPECT_NEAR(loaded_at("ZEF_MainMenu"), 7.7, 1e-6);
        EXPECT_EQ(of("scene", "name", "ZEF_MainMenu").size(), 1u);
        EXPECT_EQ(ad("LoadRewardedVideo").size(), c.preloads);
        EXPECT_EQ(ad("ShowBanner").size(), c.preloads);
        EXPECT_TRUE(errors().empty());
    }
}

TEST_F(SplashTest, RepeatedAcceptStartsOneRunEachAndNeverDelaysTheLoad) {
    run_until(0.1);
    auto* splash = world().find_object_of_type<SplashManager>();
    // Calls the method directly, because the panel with the button is gone after one real click.
    // The run from the start plus these three make four preloads, all due by about 7.3 s.
    for (int i = 0; i < 3; ++i) splash->Accept();
    run_until(9.0);
    EXPECT_EQ(ad("LoadRewardedVideo").size(), 4u);
    EXPECT_NEAR(loaded_at("ZEF_MainMenu"), 7.7, 1e-6);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"ZEF_Splash", "ZEF_MainMenu"}));
}

TEST_F(SplashTest, PolicyOpensTheDocument) {
    const std::string url = world().find_object_of_type<SplashManager>()->url;
    // Without this check two empty strings would compare equal below and the test would prove
    // nothing.
    ASSERT_FALSE(url.empty());
    click("Policy");
    auto urls = of("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].data["url"], url);
}

TEST_F(SplashTest, MissingMaskStopsTheSequenceAndTheMenuNeverLoads) {
    // An inactive object is not found by name, so the sequence ends with an error at the mask. The
    // ad step and the load come later in the same sequence and are never reached.
    world().find("DepthMask").set_active(false);
    run_until(12.0);
    EXPECT_EQ(world().scene_name(), "ZEF_Splash");
    EXPECT_TRUE(ad("LoadRewardedVideo").empty());
    EXPECT_TRUE(ad("ShowBanner").empty());
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("DepthMask"), std::string::npos) << errors()[0];
}

TEST_F(SplashTest, RetryWithTheNetworkBackStartsAgainAndEachServiceKeepsOneCopy) {
    // SetUp has already launched online; this launch replaces that run with an offline one.
    launch(false);
    frames(1);
    ASSERT_NE(world().find_or_null("NoNetworkPanel"), nullptr);
    VelmoraAds* ads = &VelmoraAds::Instance();
    // Set by the offline start. It is still true after the reload with the network back, which
    // shows that the first copy survived and not a new one.
    ASSERT_TRUE(ads->stopShowingAds);
    ASSERT_TRUE(BgSoundScript::instance);
    auto* music = BgSoundScript::instance.get();

    // Still offline: Retry does nothing.
    run_until(1.0);
    click("Retry");
    EXPECT_EQ(scenes(), (std::vector<std::string>{"ZEF_Splash"}));
    click("Quit");
    EXPECT_TRUE(world().platform().quit_requested);

    world().platform().reachability = eng::Reachability::ViaLocalNetwork;
    click("Retry");
    // The second splash counts its 7.7 s from this moment, so later times are measured from here
    // and not from the first launch.
    const double again = world().time();
    EXPECT_EQ(scenes(), (std::vector<std::string>{"ZEF_Splash", "ZEF_Splash"}));
    frames(1);
    EXPECT_EQ(world().find_or_null("NoNetworkPanel"), nullptr);
    // The later copies removed themselves; the first ones keep their state.
    EXPECT_EQ(copies_of("AdServices"), 1);
    EXPECT_EQ(&VelmoraAds::Instance(), ads);
    EXPECT_TRUE(ads->stopShowingAds);
    EXPECT_EQ(copies_of("BgSound"), 1);
    EXPECT_EQ(BgSoundScript::instance.get(), music);
    // Kept by DontDestroy, which looks for no earlier copy.
    EXPECT_EQ(copies_of("Firebase"), 2);
    // The newer effects player took over; the older object stays without its component.
    EXPECT_EQ(copies_of("SoundManager"), 2);
    EXPECT_EQ(world().find_objects_of_type<SoundManager>().size(), 1u);

    // The first run ended with its scene: the menu follows 7.7 s after the reload, once.
    run_until(again + 8.0);
    EXPECT_EQ(of("scene", "name", "ZEF_MainMenu").size(), 1u);
    EXPECT_NEAR(loaded_at("ZEF_MainMenu"), again + 7.7, 1e-6);
    EXPECT_EQ(copies_of("AdServices"), 1);
    EXPECT_EQ(copies_of("NetworkCheck"), 0);
    EXPECT_TRUE(errors().empty());
}
