#pragma once
// The advertising layer: placements say which network serves each ad kind, in which order networks
// are tried and which one is the failover. Reached only through VelmoraAds::Instance().

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/steps.h"
#include "game/ads/AdCallback.h"
#include "game/ads/AdRecords.h"
#include "game/ads/PersistentSingleton.h"

namespace VelmoraStudio {

class AdNetworkBase;

class VelmoraAds : public PersistentSingleton<VelmoraAds>, public AdConfig {
public:
    static constexpr std::string_view CURRENT_VERSION = "1.4.2";

    static AdEvent OnInterstitialAdShown;
    static AdEvent OnRewardedAdShown;
    // Used as the completion callback when a caller of ShowRewardedVideo passes none.
    static AdEvent OnRewardedVideoComplete;

    std::vector<std::shared_ptr<AdNetworkBase>> adNetworks;
    bool canShowAppOpenAd = false;
    int roundRobinInterstitialAdIndex = 0;
    int roundRobinRewardedVideoAdIndex = 0;

    // Placement index forms; an index outside `placements` throws eng::LookupError to the caller.
    // ShowBanner, ShowMREC, ShowInterstitial and ShowAppOpenAd do nothing while stopShowingAds is set.
    void ShowBanner(int i);
    void HideBanner(int i);
    void DestroyBanner(int i);
    void ShowMREC(int i);
    void HideMREC(int i);
    void DestroyMREC(int i);
    void LoadInterstitial();
    void ShowInterstitial(int i);
    bool IsInterstitialLoaded(int i);
    void LoadRewardedVideo();
    void ShowRewardedVideo(int i, AdCallback onComplete = {});
    bool IsRewardedVideoLoaded(int i);
    void ShowAppOpenAd();
    void SkipNextAppOpenAdShowCall();

    // Twins by placement name: act on the first placement of that name, or do nothing.
    void ShowBanner(PlacementName name);
    void HideBanner(PlacementName name);
    void DestroyBanner(PlacementName name);
    void ShowMREC(PlacementName name);
    void HideMREC(PlacementName name);
    void DestroyMREC(PlacementName name);
    void ShowInterstitial(PlacementName name);
    bool IsInterstitialLoaded(PlacementName name);
    void ShowRewardedVideo(PlacementName name, AdCallback onComplete = {});
    bool IsRewardedVideoLoaded(PlacementName name);

    // Configuration service: fetch and apply (the start-up does this), push, and the pushed JSON.
    bool LoadIdsFromServer();  // false when the reply ends the start-up
    void SyncApp();
    std::string GenerateAppDataJson() const;

    // The adapter serving a network value, or nullptr (only Admob has one).
    template <class E>
    AdNetworkBase* NetworkFor(E network) const {
        return enum_name(network) == "Admob" ? AdmobAdapter() : nullptr;
    }
    AdNetworkBase* AdmobAdapter() const;

    void awake() override;  // account ids and appleId given as "${setting:placeholder}" are read here
    void on_enable() override;
    void start() override;
    void on_app_focus(bool hasFocus) override;
    void on_destroy() override;

private:
    eng::Steps InitializeAdNetworks();
    void CacheAllAdNetworks();
    void AssignIdsToEachNetwork();
    void ApplySettingsToEachNetwork();
    Placement& PlacementAt(int i);
    int IndexOf(PlacementName name) const;
    void record(std::string_view call, nlohmann::json args) const;

    AdEvent::Token rewardedSubscription_ = 0;
    AdEvent::Token interstitialSubscription_ = 0;
    bool startedUp_ = false;
};

}  // namespace VelmoraStudio

using VelmoraStudio::VelmoraAds;
