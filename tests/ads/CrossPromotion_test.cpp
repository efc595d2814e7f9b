/*
 * Covers two promotion components: one swaps a banner's image on a timer and opens the link that
 * belongs to the image shown, the other fills a name and an icon from a list entry and ties a
 * button to it. Opened links are read back from the engine's trace.
 */
#include "game/ads/CrossPromotion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/trace.h"
#include "engine/ui.h"
#include "tests/ads/ads_test_support.h"

namespace {

using namespace adstest;

class CrossPromotionTest : public AdsTest {
protected:
    // Keeps the recorded order, so comparing the whole vector also catches a link opened too
    // often.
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
    // This click comes before the first swap and opens the b link, the first entry expected at the
    // end.
    promo->PromoClick();  // the scene's own image is not image 0
    // The three runs end at 2.6, 5.1 and 7.6 s, each 0.1 s after a swap at a multiple of 2.5 s.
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
        // With random choice and shuffling off, index 1 must select the second entry.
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
    // Displaying again must not stack a second handler: the two clicks would then record three
    // links instead of two.
    handler->DisplayAd();
    button->click();
    EXPECT_EQ(urls().size(), 2u);  // one handler only, however often it is displayed
}

}  // namespace
