/*
 * Wraps each interstitial call in shell::ad_call together with a text naming the call, checks
 * sprite paths against the sprite store, giving an empty string on a miss, and switches off
 * multi-touch for the platform.
 */
#include "game/contest/cake/CakeCommon.h"

#include "engine/sprites.h"
#include "game/ads/MaxMediationManager.h"
#include "game/ads/VelmoraAds.h"
#include "game/shell/ShellHelpers.h"

namespace cake {

std::string resource(std::string_view path) { return eng::sprites().find(path) ? std::string(path) : std::string(); }

void interstitial() {
    shell::ad_call("MaxMediationManager.ShowInterstitial()",
                   [] { MaxMediationManager::Instance().ShowInterstitial(); });
}

void layer_interstitial() {
    shell::ad_call("VelmoraAds.ShowInterstitial(0)", [] { VelmoraAds::Instance().ShowInterstitial(0); });
}

void multi_touch_off() { eng::world().platform().multi_touch = false; }

}  // namespace cake
