#include "game/ads/MaxMediationManager.h"

#include "engine/registry.h"
#include "engine/trace.h"

MaxMediationManager::AdEvent MaxMediationManager::OnRewardedVideoCompleted;

void MaxMediationManager::record(std::string_view call, nlohmann::json args) const {
    eng::trace().record("ad", {{"service", "MaxMediationManager"}, {"call", std::string(call)}, {"args", std::move(args)}});
}

void MaxMediationManager::ShowInterstitial() { record("ShowInterstitial", nlohmann::json::array()); }

void MaxMediationManager::ShowRewardedAd(AdCallback callback) {
    record("ShowRewardedAd", nlohmann::json::array());
    OnRewarded = std::move(callback);
}

bool MaxMediationManager::IsRewardedVideoLoaded() {
    record("IsRewardedVideoLoaded", nlohmann::json::array());
    return false;
}

namespace {
const auto reg = eng::register_type<MaxMediationManager>("MaxMediationManager")
                     .method("ShowInterstitial", &MaxMediationManager::ShowInterstitial);
}
