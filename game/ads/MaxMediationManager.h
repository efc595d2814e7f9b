#pragma once
// The mediation manager: interstitials first (falling back to the advertising layer's placement 0),
// all rewarded ads, and app-open ads on return from a pause. Every paid impression goes to the
// attribution reporter and the revenue bridge. Reached only through Instance().

#include <string>
#include <string_view>

#include "engine/steps.h"
#include "game/ads/AdCallback.h"
#include "game/ads/PersistentSingleton.h"
#include "services/mediation.h"

class MaxMediationManager : public VelmoraStudio::PersistentSingleton<MaxMediationManager> {
public:
    using AdCallback = VelmoraStudio::AdCallback;
    using AdEvent = VelmoraStudio::AdEvent;
    using Position = svc::MediationSdk::Position;

    // Account ids and keys: "${setting:placeholder}" names the setting that holds each; the ids are
    // read when the manager wakes.
    std::string MaxSdkKey = "${mediation.sdk_key:ENTER_MAX_SDK_KEY_HERE}";
    std::string BannerAdUnitId = "${mediation.banner_unit:0000000000000001}";
    std::string InterstitialAdUnitId = "${mediation.interstitial_unit:0000000000000002}";
    std::string RewardedAdUnitId = "${mediation.rewarded_unit:0000000000000003}";
    std::string AppOpenAdUnitId = "${mediation.app_open_unit:ENTER_APP_OPEN_AD_UNIT_ID_HERE}";
    std::string MRecAdUnitId = "${mediation.mrec_unit:ENTER_MREC_AD_UNIT_ID_HERE}";
    Position bannerPos = Position::BottomCenter;
    Position mrecPosition = Position::BottomLeft;

    // Raised after every reward; nothing in the app subscribes.
    static AdEvent OnRewardedVideoCompleted;

    bool isBannerShowing = false;
    bool isMRecShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    bool removeAds = false;
    bool canShowAppOpenAd = true;
    std::string MTG_APP_ID = "${revenue_bridge.app_id:000000}";
    std::string MTG_APP_KEY = "${revenue_bridge.app_key:00000000000000000000000000000000}";
    std::string MTG_USER_ID = "${revenue_bridge.user_id:00000}";
    bool bannerInitialized = false;
    bool mrecInitialized = false;

    // Its own interstitial when one is ready, else VelmoraAds placement 0.
    void ShowInterstitial();
    // Stores the callback, then shows a rewarded ad when one is ready; the callback runs on each
    // granted reward, never on a failure. Pass `{this, [this] { ... }}` from a scene component.
    void ShowRewardedAd(AdCallback callback);
    bool IsRewardedVideoLoaded();
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadAppOpenAd();
    // With removeAds set an app-open ad is still loaded on request but never shown.
    void ShowAppOpenAdIfReady();
    void ShowBannerAd();
    void HideBannerAd();
    void DestroyBannerAd();
    void ToggleBannerVisibility();
    void ShowMrecAd();
    void HideMrecAd();
    void DestroyMrecAd();
    void ToggleMRecVisibility();
    eng::Steps DelayToShowBanner();
    void StartDelayToShowBanner();  // the same, for buttons of the scene data

    void awake() override;
    void start() override;
    void on_app_pause(bool paused) override;

private:
    using Kind = svc::MediationSdk::Kind;
    using AdInfo = svc::MediationSdk::AdInfo;
    eng::Steps StartUp();
    void OnSdkInitialized();
    void InitializeAppOpenAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void InitializeMRecAds();
    void OnRevenuePaid(const std::string& text, const AdInfo& info);
    void OnClicked(const AdInfo& info);
    // Runs a handler on this manager while it lives.
    template <class F>
    auto guard(F f);
    void record(std::string_view call, nlohmann::json args) const;

    AdCallback OnRewarded;
    bool startedUp_ = false;
};
