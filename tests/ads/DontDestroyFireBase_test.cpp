/*
 * Checks which of two banner placements is shown and which is destroyed as scenes load, by
 * comparing the calls that reach a fake ad network. The chooser is added in one scene and goes on
 * reacting to later loads, so a test can create it once and then load plain scenes.
 */
#include "game/ads/DontDestroyFireBase.h"

#include <gtest/gtest.h>

#include "tests/ads/ads_test_support.h"

namespace {

using namespace adstest;

class BannerChooserTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Both placements use the same network, so the number in a recorded call tells which
        // placement was meant.
        layer_with_fake([](VelmoraAds& a) {
            Placement p;
            p.bannerAd = BannerAdNetwork::Admob;
            a.placements = {p, p};
        });
    }
    static void load(const std::string& name) {
        eng::world().load_scene_built(name, [](eng::World&) {});
    }
    static void load_with_chooser(const std::string& name) {
        eng::world().load_scene_built(name, [](eng::World& w) { w.create("Firebase").add<DontDestroyFireBase>(); });
    }
};

TEST_F(BannerChooserTest, PlacementPerScene) {
    // Placement 0 is handled first in both lists: contest1 destroys it and then shows 1, other
    // shows it and then destroys 1.
    const std::vector<std::string> contest1 = {"DestroyBanner 0", "ShowBanner 1"};
    const std::vector<std::string> other = {"ShowBanner 0", "DestroyBanner 1"};
    struct Case {
        const char* scene;
        std::vector<std::string> calls;
    };
    // Names must match exactly, including case: VS_Scene gets placement 1 but vs_scene gets
    // placement 0, and Loading1 differs from Loading.
    const Case cases[] = {
        {"MainMenu_Scene", contest1}, {"CookingScene", contest1}, {"Loading1", contest1}, {"VS_Scene", contest1},
        {"FinalScene", other},        {"ZEF_MainMenu", other},    {"Loading", other},     {"vs_scene", other},
    };
    load_with_chooser("ZEF_Splash");
    // The first scene gets placement 0's banner at once.
    EXPECT_EQ(fake->calls, other);
    EXPECT_EQ(log_texts().at(1), "scene loadZEF_Splash");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        fake->calls.clear();
        load(c.scene);
        EXPECT_EQ(fake->calls, c.calls);
    }
    // Reloading asks for a fresh banner of the same placement.
    eng::world().set_scene_list({"VS_Scene"});  // a reload goes by the scene list
    load("VS_Scene");
    fake->calls.clear();
    eng::world().reload_scene();
    EXPECT_EQ(fake->calls, contest1);
}

TEST_F(BannerChooserTest, StopShowingAdsStillRemovesBanners) {
    VelmoraAds::Instance().stopShowingAds = true;
    load_with_chooser("VS_Scene");
    // ShowBanner 1 is missing because ads are stopped.
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"DestroyBanner 0"}));
}

TEST_F(BannerChooserTest, ASecondChooserPersistsAndSwitchesAgain) {
    load_with_chooser("ZEF_Splash");
    load_with_chooser("ZEF_Splash");
    fake->calls.clear();
    load("FinalScene");
    // Both choosers survived the load and each one reacts, so the pair appears twice.
    EXPECT_EQ(fake->calls,
              (std::vector<std::string>{"ShowBanner 0", "DestroyBanner 1", "ShowBanner 0", "DestroyBanner 1"}));
}

}  // namespace
