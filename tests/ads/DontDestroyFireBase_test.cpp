#include "game/ads/DontDestroyFireBase.h"

#include <gtest/gtest.h>

#include "engine/ui.h"
#include "game/ads/CrossPromotion.h"
#include "tests/ads/ads_test_support.h"

namespace {

using namespace adstest;

class BannerChooserTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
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
    const std::vector<std::string> contest1 = {"DestroyBanner 0", "ShowBanner 1"};
    const std::vector<std::string> other = {"ShowBanner 0", "DestroyBanner 1"};
    struct Case {
        const char* scene;
        std::vector<std::string> calls;
    };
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
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"DestroyBanner 0"}));
}

TEST_F(BannerChooserTest, ASecondChooserPersistsAndSwitchesAgain) {
    load_with_chooser("ZEF_Splash");
    load_with_chooser("ZEF_Splash");
    fake->calls.clear();
    load("FinalScene");
    EXPECT_EQ(fake->calls,
              (std::vector<std::string>{"ShowBanner 0", "DestroyBanner 1", "ShowBanner 0", "DestroyBanner 1"}));
}

// ---------------- cross-promotion ----------------

class CrossPromotionTest : public AdsTest {
protected:
    std::vector<std::string> urls() const {
        std::vector<std::string> out;
        for (const auto& e : eng::trace().of_kind("url")) out.push_back(e.data["url"].get<std::string>());
        return out;
    }
};

TEST_F(CrossPromotionTest, BannerAlternatesImagesAndOpensTheShownOnesLink) {
    CrossPromoScript* promo = nullptr;
    eng::Image* image = nullptr;
    eng::world().load_scene_built("promo", [&](eng::World& w) {
        auto& banner = w.create("Promo");
        image = &banner.add<eng::Image>();
        image->sprite = "scene-own";
        promo = &w.create("PromoScript").add<CrossPromoScript>();
        promo->CrossPromo = banner.ref();
        promo->crossPromoImages = {"promo-a", "promo-b"};
        promo->urls = {"https://a.example.com", "https://b.example.com"};
    });
    promo->PromoClick();  // the scene's own image is not image 0
    eng::world().run_for(2.6);
    EXPECT_EQ(image->sprite, "promo-a");
    promo->PromoClick();
    eng::world().run_for(2.5);
    EXPECT_EQ(image->sprite, "promo-b");
    eng::world().run_for(2.5);
    EXPECT_EQ(image->sprite, "promo-a");
    EXPECT_EQ(urls(), (std::vector<std::string>{"https://b.example.com", "https://a.example.com"}));
}

TEST_F(CrossPromotionTest, HandlerShowsAnEntryAndItsButtonOpensTheEntryOnShow) {
    CrossPrromotionAdHandler* handler = nullptr;
    eng::Text* name = nullptr;
    eng::Image* icon = nullptr;
    eng::Button* button = nullptr;
    eng::world().load_scene_built("promo", [&](eng::World& w) {
        name = &w.create("Name").add<eng::Text>();
        icon = &w.create("Icon").add<eng::Image>();
        button = &w.create("Open").add<eng::Button>();
        handler = &w.create("Handler").add<CrossPrromotionAdHandler>();
        handler->ads = {{"Cake Shop", "icon-cake", "https://cake.example.com"},
                        {"Dress Up", "icon-dress", "https://dress.example.com"}};
        handler->randomShow = false;
        handler->adIndexToShow = 1;
        handler->shuffleAds = false;
        handler->appNameText = name->ref<eng::Text>();
        handler->iconHolder = icon->ref<eng::Image>();
        handler->urlOpenerBtn = button->ref<eng::Button>();
    });
    EXPECT_EQ(name->text, "Dress Up");
    EXPECT_EQ(icon->sprite, "icon-dress");
    handler->adIndexToShow = 0;  // the link is the entry's at the time of the click
    button->click();
    EXPECT_EQ(urls(), (std::vector<std::string>{"https://cake.example.com"}));
    handler->DisplayAd();
    button->click();
    EXPECT_EQ(urls().size(), 2u);  // one handler only, however often it is displayed
}

}  // namespace
