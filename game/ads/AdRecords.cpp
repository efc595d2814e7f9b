/*
 * Turns the advertising configuration into JSON text and blanks identifiers in JSON meant for
 * logs. The to_json overload for AdConfig builds on those for Placement, Settings and AdIds, and
 * app_data_json prints its result with the identifiers in the clear. Masking is a separate step:
 * mask_ids walks a JSON value and replaces what lies under certain keys. Nothing here keeps state
 * between calls.
 */
#include "game/ads/AdRecords.h"

namespace VelmoraStudio {

using nlohmann::json;
using nlohmann::ordered_json;

// The length check comes first so that one index is valid in both texts. "admob" matches "Admob",
// and bytes outside A-Z must be identical.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // ASCII folding only: member names are ASCII, and locale rules must not change the match.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

namespace {

// Order and duplicates are kept, since the list is a sequence. {Admob, Unity} gives
// ["Admob","Unity"].
template <class E>
ordered_json names_of(const std::vector<E>& values) {
    // Starting from an explicit array makes an empty sequence come out as [] and not as null.
    ordered_json out = ordered_json::array();
    for (E v : values) out.push_back(enum_name(v));
    return out;
}

// Recurses to the leaves, so containers keep their shape. Numbers and booleans become the mask
// text too, while null and "" stay, which lets a log show that an id is missing: {"a":"x1","b":""}
// becomes {"a":"***","b":""}.
template <class J>
void mask_all(J& value) {
    if (value.is_object() || value.is_array()) {
        for (auto& item : value) mask_all(item);
    } else if (!value.is_null() && !(value.is_string() && value.template get_ref<const std::string&>().empty())) {
        value = std::string(kMaskedId);
    }
}

// Keys are matched exactly, letter case included. A match hands the whole subtree to mask_all; any
// other value is only searched further.
template <class J>
void mask_under_id_keys(J& value) {
    if (value.is_object()) {
        // Iterators are needed here because a range-for over a JSON object yields the values
        // without their keys.
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() == "ids" || it.key() == "adIds" || it.key() == "appleId") mask_all(it.value());
            else mask_under_id_keys(it.value());
        }
    } else if (value.is_array()) {
        for (auto& item : value) mask_under_id_keys(item);
    }
}

}  // namespace

ordered_json to_json(const Placement& p) {
    return ordered_json{
        {"name", enum_name(p.name)},
        {"bannerAd", enum_name(p.bannerAd)},
        {"bannerAdSize", enum_name(p.bannerAdSize)},
        {"bannerAdPosition", enum_name(p.bannerAdPosition)},
        {"allowBannerCollabsible", p.allowBannerCollabsible},
        {"interstitialAdSequence", names_of(p.interstitialAdSequence)},
        {"failOverInterstitialAd", enum_name(p.failOverInterstitialAd)},
        {"rewardedVideoAdSequence", names_of(p.rewardedVideoAdSequence)},
        {"failOverRewardedAd", enum_name(p.failOverRewardedAd)},
        {"mrecAd", enum_name(p.mrecAd)},
        {"mrecAdPosition", enum_name(p.mrecAdPosition)},
    };
}

// The float is widened to double in JSON, so an interval of 0.1f is printed as
// 0.10000000149011612.
ordered_json to_json(const Settings& s) {
    return ordered_json{
        {"showAppOpenAdAfterEveryInterstitial", s.showAppOpenAdAfterEveryInterstitial},
        {"retryAfterFailingToLoadAd", s.retryAfterFailingToLoadAd},
        {"maxRetryCount", s.maxRetryCount},
        {"retryInterval", s.retryInterval},
    };
}

// None of these keys is itself one that mask_under_id_keys looks for. The values are masked
// because the AdConfig overload stores this object under "adIds", so renaming that key means
// changing both places.
ordered_json to_json(const AdIds& ids) {
    return ordered_json{
        {"admobAppId", ids.admobAppId},
        {"admobAppOpenId", ids.admobAppOpenId},
        {"admobBannerId", ids.admobBannerId},
        {"admobInterstitialId", ids.admobInterstitialId},
        {"admobRewardedVideoId", ids.admobRewardedVideoId},
        {"admobMrecId", ids.admobMrecId},
        {"unityAdsGameId", ids.unityAdsGameId},
        {"unityAdsInterstitialPlacementId", ids.unityAdsInterstitialPlacementId},
        {"unityAdsRewardedPlacementId", ids.unityAdsRewardedPlacementId},
        {"applovinSdkKey", ids.applovinSdkKey},
        {"facebookAppId", ids.facebookAppId},
        {"facebookBannerId", ids.facebookBannerId},
        {"facebookInterstitialId", ids.facebookInterstitialId},
        {"facebookRewardedVideoId", ids.facebookRewardedVideoId},
        {"facebookMrecId", ids.facebookMrecId},
        {"chartboostAppId", ids.chartboostAppId},
        {"chartboostAppSignature", ids.chartboostAppSignature},
    };
}

ordered_json to_json(const AdConfig& c) {
    ordered_json placements = ordered_json::array();
    for (const auto& p : c.placements) placements.push_back(to_json(p));
    return ordered_json{
        {"appName", c.appName},
        {"bundleIdentifier", c.bundleIdentifier},
        {"appleId", c.appleId},
        {"platform", enum_name(c.platform)},
        {"adShowMechanism", enum_name(c.adShowMechanism)},
        {"stopShowingAds", c.stopShowingAds},
        {"useTestAds", c.useTestAds},
        {"appOpenAd", enum_name(c.appOpenAd)},
        {"placements", std::move(placements)},
        {"settings", to_json(c.settings)},
        {"adIds", to_json(c.adIds)},
    };
}

std::string app_data_json(const AdConfig& config) {
    // Texts from scene data need not be valid UTF-8; replacing bad bytes keeps dump() from throwing.
    return to_json(config).dump(4, ' ', false, ordered_json::error_handler_t::replace);
}

// The argument is taken by value, so the caller's JSON keeps its identifiers.
json mask_ids(json value) {
    mask_under_id_keys(value);
    return value;
}

ordered_json mask_ids(ordered_json value) {
    mask_under_id_keys(value);
    return value;
}

}  // namespace VelmoraStudio
