#include "game/ads/VelmoraAds.h"

#include "engine/log.h"
#include "engine/registry.h"
#include "engine/trace.h"
#include "game/ads/ServerCommunicator.h"

namespace VelmoraStudio {

AdEvent VelmoraAds::OnInterstitialAdShown;
AdEvent VelmoraAds::OnRewardedAdShown;
AdEvent VelmoraAds::OnRewardedVideoComplete;

void VelmoraAds::record(std::string_view call, nlohmann::json args) const {
    eng::trace().record("ad", {{"service", "VelmoraAds"}, {"call", std::string(call)}, {"args", std::move(args)}});
}

Placement& VelmoraAds::PlacementAt(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= placements.size())
        throw eng::LookupError("placement index " + std::to_string(i) + " outside the " +
                               std::to_string(placements.size()) + " placements of VelmoraAds");
    return placements[static_cast<std::size_t>(i)];
}

int VelmoraAds::IndexOf(PlacementName name) const {
    for (std::size_t i = 0; i < placements.size(); ++i)
        if (placements[i].name == name) return static_cast<int>(i);
    return -1;
}

AdNetworkBase* VelmoraAds::AdmobAdapter() const { return nullptr; }

void VelmoraAds::ShowBanner(int i) { record("ShowBanner", {i}); }
void VelmoraAds::HideBanner(int i) { record("HideBanner", {i}); }
void VelmoraAds::DestroyBanner(int i) { record("DestroyBanner", {i}); }
void VelmoraAds::ShowMREC(int i) { record("ShowMREC", {i}); }
void VelmoraAds::HideMREC(int i) { record("HideMREC", {i}); }
void VelmoraAds::DestroyMREC(int i) { record("DestroyMREC", {i}); }
void VelmoraAds::LoadInterstitial() { record("LoadInterstitial", nlohmann::json::array()); }
void VelmoraAds::ShowInterstitial(int i) { record("ShowInterstitial", {i}); }
bool VelmoraAds::IsInterstitialLoaded(int i) {
    record("IsInterstitialLoaded", {i});
    return false;
}
void VelmoraAds::LoadRewardedVideo() { record("LoadRewardedVideo", nlohmann::json::array()); }
void VelmoraAds::ShowRewardedVideo(int i, AdCallback) { record("ShowRewardedVideo", {i}); }
bool VelmoraAds::IsRewardedVideoLoaded(int i) {
    record("IsRewardedVideoLoaded", {i});
    return false;
}
void VelmoraAds::ShowAppOpenAd() { record("ShowAppOpenAd", nlohmann::json::array()); }
void VelmoraAds::SkipNextAppOpenAdShowCall() { canShowAppOpenAd = false; }

void VelmoraAds::ShowBanner(PlacementName n) { if (int i = IndexOf(n); i >= 0) ShowBanner(i); }
void VelmoraAds::HideBanner(PlacementName n) { if (int i = IndexOf(n); i >= 0) HideBanner(i); }
void VelmoraAds::DestroyBanner(PlacementName n) { if (int i = IndexOf(n); i >= 0) DestroyBanner(i); }
void VelmoraAds::ShowMREC(PlacementName n) { if (int i = IndexOf(n); i >= 0) ShowMREC(i); }
void VelmoraAds::HideMREC(PlacementName n) { if (int i = IndexOf(n); i >= 0) HideMREC(i); }
void VelmoraAds::DestroyMREC(PlacementName n) { if (int i = IndexOf(n); i >= 0) DestroyMREC(i); }
void VelmoraAds::ShowInterstitial(PlacementName n) { if (int i = IndexOf(n); i >= 0) ShowInterstitial(i); }
bool VelmoraAds::IsInterstitialLoaded(PlacementName n) {
    if (int i = IndexOf(n); i >= 0) return IsInterstitialLoaded(i);
    eng::log_info("<color=red><b>ERROR:</b></color> Scene/Placeholder not found! <color=blue>");
    return false;
}
void VelmoraAds::ShowRewardedVideo(PlacementName n, AdCallback cb) {
    if (int i = IndexOf(n); i >= 0) ShowRewardedVideo(i, std::move(cb));
}
bool VelmoraAds::IsRewardedVideoLoaded(PlacementName n) {
    if (int i = IndexOf(n); i >= 0) return IsRewardedVideoLoaded(i);
    eng::log_info("<color=red><b>ERROR:</b></color> Scene/Placeholder not found! <color=blue>");
    return false;
}

bool VelmoraAds::LoadIdsFromServer() { return true; }
void VelmoraAds::SyncApp() {}
std::string VelmoraAds::GenerateAppDataJson() const { return app_data_json(*this); }
std::string VelmoraAds::ResolveAccountId(const std::string& value) { return value; }

void VelmoraAds::awake() { PersistentSingleton::awake(); }
void VelmoraAds::on_enable() {}
void VelmoraAds::start() {}
void VelmoraAds::on_app_focus(bool) {}
void VelmoraAds::on_destroy() {}
eng::Steps VelmoraAds::InitializeAdNetworks() { co_return; }
void VelmoraAds::CacheAllAdNetworks() {}
void VelmoraAds::AssignIdsToEachNetwork() {}
void VelmoraAds::ApplySettingsToEachNetwork() {}

namespace {
const auto reg = eng::register_type<VelmoraAds>("VelmoraAds")
                     .method("ShowBanner", static_cast<void (VelmoraAds::*)(int)>(&VelmoraAds::ShowBanner))
                     .method("HideBanner", static_cast<void (VelmoraAds::*)(int)>(&VelmoraAds::HideBanner))
                     .method("DestroyBanner", static_cast<void (VelmoraAds::*)(int)>(&VelmoraAds::DestroyBanner))
                     .method("ShowMREC", static_cast<void (VelmoraAds::*)(int)>(&VelmoraAds::ShowMREC))
                     .method("HideMREC", static_cast<void (VelmoraAds::*)(int)>(&VelmoraAds::HideMREC))
                     .method("DestroyMREC", static_cast<void (VelmoraAds::*)(int)>(&VelmoraAds::DestroyMREC))
                     .method("ShowInterstitial", static_cast<void (VelmoraAds::*)(int)>(&VelmoraAds::ShowInterstitial))
                     .method("LoadInterstitial", &VelmoraAds::LoadInterstitial)
                     .method("LoadRewardedVideo", &VelmoraAds::LoadRewardedVideo)
                     .method("ShowAppOpenAd", &VelmoraAds::ShowAppOpenAd)
                     .method("SkipNextAppOpenAdShowCall", &VelmoraAds::SkipNextAppOpenAdShowCall)
                     .method("SyncApp", &VelmoraAds::SyncApp)
                     .field("appName", &VelmoraAds::appName)
                     .field("bundleIdentifier", &VelmoraAds::bundleIdentifier)
                     .field("appleId", &VelmoraAds::appleId)
                     .field("stopShowingAds", &VelmoraAds::stopShowingAds)
                     .field("useTestAds", &VelmoraAds::useTestAds);
}

}  // namespace VelmoraStudio
