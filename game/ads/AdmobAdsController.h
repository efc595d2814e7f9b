#pragma once
// The adapter of the one ad network the build supports (the enumerations' `Admob`).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/ads/AdNetworkBase.h"
#include "services/ad_network.h"

namespace VelmoraStudio {

class AdmobAdsController : public AdNetworkBase {
public:
    using Sdk = svc::AdNetworkSdk;

    std::string bannerId;
    std::string interstitialId;
    std::string rewardedVideoId;
    std::string appOpenAdId;
    std::string mrecId;
    bool isTestMode = true;

    std::map<int, Sdk::ViewId> bannerViews;
    Sdk::AdId interstitial = 0;
    Sdk::AdId rewardBasedVideo = 0;
    Sdk::Size bannerAdSize = Sdk::Size::Standard;
    Sdk::Position bannerAdPosition = Sdk::Position::Top;
    bool allowBannerCollabsible = false;
    Sdk::AdId appOpenAd = 0;
    std::optional<double> appOpenExpireTime;  // on the app's wall clock
    static constexpr double APP_OPEN_TIMEOUT = 4 * 3600.0;
    bool isShowingAppOpenAd = false;
    Sdk::ViewId mrecAdView = 0;
    Sdk::Position mrecAdPosition = Sdk::Position::Top;
    int bannerRecheckCounter = 0;
    int interRecheckCounter = 0;
    int rewardedRecheckCounter = 0;
    int appOpenRecheckCounter = 0;
    int mrecRecheckCounter = 0;

    // Retries of failed loads in a row, per kind (banners per id); a successful load clears its count.
    int interLoadRetries = 0;
    int rewardedLoadRetries = 0;
    int appOpenLoadRetries = 0;
    int mrecLoadRetries = 0;
    std::map<int, int> bannerLoadRetries;

    std::string TypeName() const override { return "VelmoraStudio.AdmobAdsController"; }

    void Init() override;
    void ShowBanner(int id) override;
    void ShowBanner(int id, BannerAdSize size, AdPosition position, bool isCollabsible) override;
    void HideBanner(int id) override;
    void DestroyBanner(int id) override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    bool IsInterstitialLoaded() override;
    void LoadRewardedVideo() override;
    void ShowRewardedVideo() override;
    void ShowRewardedVideo(AdCallback onVideoComplete) override;
    bool IsRewardedVideoLoaded() override;
    bool IsAppOpenAdLoaded() override;
    void ShowAppOpenAd() override;
    void ShowMREC(AdPosition position) override;
    void HideMREC() override;
    void DestroyMREC() override;

    static Sdk::Position ToSdkPosition(AdPosition position);
    static Sdk::Size ToSdkSize(BannerAdSize size);

private:
    void LoadAndShowBanner(int id);
    void LoadAndShowMREC();
    void RequestAppOpenAd();
    void ShowRewarded();
    void CountFailure(int& counter) const;
    // With retries on: asks `reload` again after recheckInterval, doubled for every earlier retry in a
    // row, at most maxRecheckCount times in a row. False when no retry is due.
    bool RetryLater(int& attempts, std::string_view what, std::function<void(AdmobAdsController&)> reload);
    // The delay before retry number `attempt` (0 for the first).
    double RetryDelay(int attempt) const;
    std::weak_ptr<AdmobAdsController> weak();
};

}  // namespace VelmoraStudio
