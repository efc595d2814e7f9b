#pragma once
// The mediation manager: interstitials first (falling back to the advertising layer's placement 0),
// all rewarded ads, and app-open ads on return from a pause. Reached only through Instance().

#include <string>
#include <string_view>

#include "engine/steps.h"
#include "game/ads/AdCallback.h"
#include "game/ads/PersistentSingleton.h"

class MaxMediationManager : public VelmoraStudio::PersistentSingleton<MaxMediationManager> {
public:
    using AdCallback = VelmoraStudio::AdCallback;
    using AdEvent = VelmoraStudio::AdEvent;

    // Raised after every reward; nothing in the app subscribes.
    static AdEvent OnRewardedVideoCompleted;

    // Its own interstitial when one is ready, else VelmoraAds placement 0.
    void ShowInterstitial();
    // Stores the callback, then shows a rewarded ad when one is ready; the callback runs on each
    // granted reward, never on a failure.
    void ShowRewardedAd(AdCallback callback);
    bool IsRewardedVideoLoaded();

    void awake() override { PersistentSingleton::awake(); }

private:
    void record(std::string_view call, nlohmann::json args) const;
    AdCallback OnRewarded;
};
