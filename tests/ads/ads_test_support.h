#pragma once
// Shared pieces of the advertising layer's tests: a fresh world with the ad network stand-in reset, a
// layer made in a scene of its own, and an adapter whose answers the test sets.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/settings.h"
#include "engine/trace.h"
#include "engine/world.h"
#include "game/ads/AdmobAdsController.h"
#include "game/ads/VelmoraAds.h"
#include "services/ad_network.h"
#include "tests/ads/static_events.h"

namespace adstest {

using namespace VelmoraStudio;

// Counts as the layer's Admob adapter; loaded states and failures are the test's.
struct FakeAdmob : AdmobAdsController {
    bool interLoaded = false, rewardedLoaded = false, appOpenLoaded = false;
    bool throwOnShow = false;
    bool throwOnLoad = false;
    std::vector<std::string> calls;
    AdCallback handed;  // the callback of the last rewarded show

    void Init() override { calls.push_back("Init"); }
    void ShowBanner(int id, BannerAdSize, AdPosition, bool) override { act("ShowBanner " + std::to_string(id)); }
    void HideBanner(int id) override { calls.push_back("HideBanner " + std::to_string(id)); }
    void DestroyBanner(int id) override { calls.push_back("DestroyBanner " + std::to_string(id)); }
    void LoadInterstitial() override { load("LoadInterstitial"); }
    void ShowInterstitial() override { act("ShowInterstitial"); }
    bool IsInterstitialLoaded() override { return interLoaded; }
    void LoadRewardedVideo() override { load("LoadRewardedVideo"); }
    void ShowRewardedVideo(AdCallback cb) override {
        handed = std::move(cb);
        act("ShowRewardedVideo");
    }
    bool IsRewardedVideoLoaded() override { return rewardedLoaded; }
    bool IsAppOpenAdLoaded() override { return appOpenLoaded; }
    void ShowAppOpenAd() override { act("ShowAppOpenAd"); }
    void ShowMREC(AdPosition) override { act("ShowMREC"); }
    void HideMREC() override { calls.push_back("HideMREC"); }
    void DestroyMREC() override { calls.push_back("DestroyMREC"); }

    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

private:
    void act(const std::string& call) {
        calls.push_back(call);
        if (throwOnShow) throw std::runtime_error("network down");
    }
    void load(const std::string& call) {
        calls.push_back(call);
        if (throwOnLoad) throw std::runtime_error("no fill");
    }
};

inline std::vector<std::string> log_texts() {
    std::vector<std::string> out;
    for (const auto& l : eng::log_lines()) out.push_back(l.text);
    return out;
}

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::world().reset();
        eng::clear_main_thread_tasks();
        svc::ad_network().reset();
        eng::clear_log();
        eng::trace().clear();
        eng::settings().clear();
        clear_static_ad_events();
    }
    void TearDown() override {
        eng::world().reset();
        eng::clear_main_thread_tasks();
        svc::ad_network().reset();
        eng::settings().clear();
        clear_static_ad_events();
    }

    // A layer in a scene of its own, started without placements (so with no adapter), then given the
    // fake adapter and the fields `configure` sets.
    VelmoraAds& layer_with_fake(const std::function<void(VelmoraAds&)>& configure = {}) {
        VelmoraAds& a = started_layer({});
        fake = std::make_shared<FakeAdmob>();
        a.adNetworks = {fake};
        if (configure) configure(a);
        eng::clear_log();
        return a;
    }

    // A layer whose scene data is `configure`; its start-up runs as the scene loads.
    static VelmoraAds& started_layer(const std::function<void(VelmoraAds&)>& configure) {
        VelmoraAds* made = nullptr;
        eng::world().load_scene_built("ads", [&](eng::World& w) {
            made = &w.create("AdServices").add<VelmoraAds>();
            if (configure) configure(*made);
        });
        return *made;
    }

    static Placement placement(std::vector<InterstitialAdNetwork> inter, InterstitialAdNetwork failover,
                               std::vector<RewardedVideoAdNetwork> rewarded = {},
                               RewardedVideoAdNetwork rewardedFailover = RewardedVideoAdNetwork::None) {
        Placement p;
        p.bannerAd = BannerAdNetwork::Admob;
        p.mrecAd = MRECAdNetwork::Admob;
        p.interstitialAdSequence = std::move(inter);
        p.failOverInterstitialAd = failover;
        p.rewardedVideoAdSequence = std::move(rewarded);
        p.failOverRewardedAd = rewardedFailover;
        return p;
    }

    std::shared_ptr<FakeAdmob> fake;
};

inline constexpr const char* kT = "VelmoraStudio.AdmobAdsController";

}  // namespace adstest
