/*
 * Shows the game's own promotions through two independent components. One flips an image between
 * two sprites in an endless step list; the other puts one entry of a list into a text, an icon and
 * a button, and can repeat that on a timer. Both work out the address to open at the moment of the
 * click, from what is on display then.
 */
#include "game/ads/CrossPromotion.h"

#include <stdexcept>

#include "engine/random.h"
#include "engine/registry.h"
#include "engine/world.h"

void CrossPromoScript::start() { ImageChange(); }

void CrossPromoScript::ImageChange() { Switching(); }

eng::Steps CrossPromoScript::Switching() {
    // With promoCheck starting false, entry 0 is set after 2.5 seconds, entry 1 after 5, entry 0
    // again after 7.5. at() throws if the list has fewer than two images.
    for (;;) {
        co_await eng::wait(2.5);
        CrossPromo->require<eng::Image>().sprite = crossPromoImages.at(promoCheck ? 1 : 0);
        promoCheck = !promoCheck;
    }
}

void CrossPromoScript::PromoClick() {
    // The sprite name decides, so anything but entry 0 opens urls entry 1, including a different
    // sprite set in the scene before the first switch.
    const bool first = CrossPromo->require<eng::Image>().sprite == crossPromoImages.at(0);
    eng::world().platform().open_url(urls.at(first ? 0 : 1));
}

void CrossPrromotionAdHandler::start() {
    DisplayAd();
    if (shuffleAds) invoke_repeating("DisplayAd", shuffleIntervalInSec, shuffleIntervalInSec);
}

void CrossPrromotionAdHandler::DisplayAd() {
    // An empty list has nothing to show.
    if (ads.empty()) return;
    // With randomShow off the index stays as set, so each repeat shows the same entry, and at()
    // throws if it lies outside the list.
    if (randomShow) adIndexToShow = eng::random().range(0, static_cast<int>(ads.size()));
    const CrossPromotionAd& ad = ads.at(static_cast<std::size_t>(adIndexToShow));
    if (eng::Text* t = appNameText.get()) t->text = ad.appName;
    if (eng::Image* i = iconHolder.get()) i->sprite = ad.icon;
    if (eng::Button* b = urlOpenerBtn.get()) {
        // DisplayAd runs again on every shuffle; without clearing, one click would open an address
        // once for each earlier pass.
        b->listeners.clear();
        // Holds a reference instead of this, and checks the index again, because the component may
        // be gone or the list shorter by the time of the click.
        b->add_listener([self = ref<CrossPrromotionAdHandler>()] {
            CrossPrromotionAdHandler* me = self.get();
            if (!me || me->ads.empty()) return;
            const auto i = static_cast<std::size_t>(me->adIndexToShow);
            if (i < me->ads.size()) eng::world().platform().open_url(me->ads[i].url);
        });
    }
}

void json_to(const nlohmann::json& j, CrossPromotionAd& ad, eng::FieldContext& ctx) {
    // Keys that are absent leave their member untouched, while an unknown key throws, so a
    // misspelt one does not pass unnoticed.
    if (!j.is_object()) throw std::runtime_error("expected an object");
    for (auto& [key, value] : j.items()) {
        if (key == "appName") eng::json_to(value, ad.appName, ctx);
        else if (key == "icon") eng::json_to(value, ad.icon, ctx);
        else if (key == "url") eng::json_to(value, ad.url, ctx);
        else throw std::runtime_error("unknown key \"" + key + "\"");
    }
}

namespace {
const auto reg_promo = eng::register_type<CrossPromoScript>("CrossPromoScript")
                           .method("PromoClick", &CrossPromoScript::PromoClick)
                           .method("ImageChange", &CrossPromoScript::ImageChange)
                           .field("CrossPromo", &CrossPromoScript::CrossPromo)
                           .field("crossPromoImages", &CrossPromoScript::crossPromoImages)
                           .field("urls", &CrossPromoScript::urls);
using H = CrossPrromotionAdHandler;
const auto reg_handler = eng::register_type<CrossPrromotionAdHandler>("CrossPrromotionAdHandler")
                             .method("DisplayAd", &H::DisplayAd)
                             .field("ads", &H::ads)
                             .field("adIndexToShow", &H::adIndexToShow)
                             .field("randomShow", &H::randomShow)
                             .field("shuffleAds", &H::shuffleAds)
                             .field("shuffleIntervalInSec", &H::shuffleIntervalInSec)
                             .field("appNameText", &H::appNameText)
                             .field("iconHolder", &H::iconHolder)
                             .field("urlOpenerBtn", &H::urlOpenerBtn);
}  // namespace
