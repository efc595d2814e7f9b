#pragma once
// The ad services' static events outlive every test. A test that subscribes a lambda capturing its locals
// must not leave it there for a later test to call into a dead stack frame: the fixtures clear them all
// before and after each test.

#include "game/ads/MaxMediationManager.h"
#include "game/ads/VelmoraAds.h"

namespace adstest {

inline void clear_static_ad_events() {
    VelmoraStudio::VelmoraAds::OnInterstitialAdShown.clear();
    VelmoraStudio::VelmoraAds::OnRewardedAdShown.clear();
    VelmoraStudio::VelmoraAds::OnRewardedVideoComplete.clear();
    MaxMediationManager::OnRewardedVideoCompleted.clear();
}

// True while any static event still holds a subscriber.
inline bool static_ad_events_held() {
    return VelmoraStudio::VelmoraAds::OnInterstitialAdShown.has_subscribers() ||
           VelmoraStudio::VelmoraAds::OnRewardedAdShown.has_subscribers() ||
           VelmoraStudio::VelmoraAds::OnRewardedVideoComplete.has_subscribers() ||
           MaxMediationManager::OnRewardedVideoCompleted.has_subscribers();
}

}  // namespace adstest
