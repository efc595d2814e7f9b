#pragma once
// A network adapter of the advertising layer: a plain object (not a component), one per network.

#include <memory>
#include <string>

#include "game/ads/AdCallback.h"
#include "game/ads/AdRecords.h"

namespace VelmoraStudio {

class AdNetworkBase : public std::enable_shared_from_this<AdNetworkBase> {
public:
    virtual ~AdNetworkBase() = default;

    bool recheckAfterLoadFailed = false;
    int maxRecheckCount = 3;
    float recheckInterval = 1.0f;

    // The adapter's type name with its namespace, as the layer's logs write it.
    virtual std::string TypeName() const = 0;

    virtual void Init() = 0;
    virtual void ShowBanner(int id) = 0;
    virtual void ShowBanner(int id, BannerAdSize size, AdPosition position, bool isCollabsible) = 0;
    virtual void HideBanner(int id) = 0;
    virtual void DestroyBanner(int id) = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsInterstitialLoaded() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void ShowRewardedVideo(AdCallback onVideoComplete) = 0;
    virtual bool IsRewardedVideoLoaded() = 0;
    virtual bool IsAppOpenAdLoaded() = 0;
    virtual void ShowAppOpenAd() = 0;
    virtual void ShowMREC(AdPosition position) = 0;
    virtual void HideMREC() = 0;
    virtual void DestroyMREC() = 0;
    virtual void RecordImpression();

protected:
    // The completion callback of the rewarded video being shown.
    AdCallback OnRewarded;
};

}  // namespace VelmoraStudio
