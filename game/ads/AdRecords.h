#pragma once
// Records shared by the advertising layer, its configuration service and its network adapters.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace VelmoraStudio {

enum class Platform : std::int32_t { Google = 0, Apple = 1 };
enum class AdShowMechanism : std::int32_t { Priority = 0, RoundRobin = 1 };
enum class PlacementName : std::int32_t {
    Splash = 0,
    MainMenu = 1,
    LevelSelection = 2,
    PlayerSelection = 3,
    Gameplay = 4,
    Loading = 5,
    ExtraScene1 = 6,
    ExtraScene2 = 7,
    ExtraScene3 = 8,
};
enum class BannerAdNetwork : std::int32_t { None = 0, Admob = 1, Applovin = 2, Facebook = 3 };
enum class BannerAdSize : std::int32_t { StandardBanner = 0, AdaptiveBanner = 1, LargeBanner = 2 };
enum class AdPosition : std::int32_t {
    Top = 0,
    TopLeft = 1,
    TopRight = 2,
    Bottom = 3,
    BottomLeft = 4,
    BottomRight = 5
};
enum class InterstitialAdNetwork : std::int32_t {
    None = 0,
    Admob = 1,
    Unity = 2,
    Chartboost = 3,
    Applovin = 4,
    Facebook = 5
};
enum class RewardedVideoAdNetwork : std::int32_t {
    None = 0,
    Admob = 1,
    Unity = 2,
    Chartboost = 3,
    Applovin = 4,
    Facebook = 5
};
enum class AppOpenAdNetwork : std::int32_t { None = 0, Admob = 1 };
enum class MRECAdNetwork : std::int32_t { None = 0, Admob = 1 };

// Member names by value, in declaration order (values are 0, 1, 2 ... for every enumeration).
template <class E>
struct EnumNames;
template <>
struct EnumNames<Platform> {
    static constexpr std::array<std::string_view, 2> names{"Google", "Apple"};
};
template <>
struct EnumNames<AdShowMechanism> {
    static constexpr std::array<std::string_view, 2> names{"Priority", "RoundRobin"};
};
template <>
struct EnumNames<PlacementName> {
    static constexpr std::array<std::string_view, 9> names{"Splash",          "MainMenu",    "LevelSelection",
                                                           "PlayerSelection", "Gameplay",    "Loading",
                                                           "ExtraScene1",     "ExtraScene2", "ExtraScene3"};
};
template <>
struct EnumNames<BannerAdNetwork> {
    static constexpr std::array<std::string_view, 4> names{"None", "Admob", "Applovin", "Facebook"};
};
template <>
struct EnumNames<BannerAdSize> {
    static constexpr std::array<std::string_view, 3> names{"StandardBanner", "AdaptiveBanner", "LargeBanner"};
};
template <>
struct EnumNames<AdPosition> {
    static constexpr std::array<std::string_view, 6> names{"Top",    "TopLeft",    "TopRight",
                                                           "Bottom", "BottomLeft", "BottomRight"};
};
template <>
struct EnumNames<InterstitialAdNetwork> {
    static constexpr std::array<std::string_view, 6> names{"None",       "Admob",    "Unity",
                                                           "Chartboost", "Applovin", "Facebook"};
};
template <>
struct EnumNames<RewardedVideoAdNetwork> {
    static constexpr std::array<std::string_view, 6> names{"None",       "Admob",    "Unity",
                                                           "Chartboost", "Applovin", "Facebook"};
};
template <>
struct EnumNames<AppOpenAdNetwork> {
    static constexpr std::array<std::string_view, 2> names{"None", "Admob"};
};
template <>
struct EnumNames<MRECAdNetwork> {
    static constexpr std::array<std::string_view, 2> names{"None", "Admob"};
};

bool equals_ignoring_case(std::string_view a, std::string_view b);

// The member name; a value outside the enumeration (cast in from an integer) gives its number.
template <class E>
std::string enum_name(E value) {
    const auto i = static_cast<std::int32_t>(value);
    const auto& names = EnumNames<E>::names;
    if (i >= 0 && static_cast<std::size_t>(i) < names.size()) return std::string(names[static_cast<std::size_t>(i)]);
    return std::to_string(i);
}

// The member whose name equals the text, letter case ignored.
template <class E>
std::optional<E> enum_from_name(std::string_view text) {
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (equals_ignoring_case(names[i], text)) return static_cast<E>(i);
    return std::nullopt;
}

template <class E>
E enum_from_name_or(std::string_view text, E fallback) {
    return enum_from_name<E>(text).value_or(fallback);
}

struct Placement {
    PlacementName name = PlacementName::Splash;
    BannerAdNetwork bannerAd = BannerAdNetwork::None;
    BannerAdSize bannerAdSize = BannerAdSize::StandardBanner;
    AdPosition bannerAdPosition = AdPosition::Top;
    bool allowBannerCollabsible = false;
    std::vector<InterstitialAdNetwork> interstitialAdSequence;
    InterstitialAdNetwork failOverInterstitialAd = InterstitialAdNetwork::None;
    std::vector<RewardedVideoAdNetwork> rewardedVideoAdSequence;
    RewardedVideoAdNetwork failOverRewardedAd = RewardedVideoAdNetwork::None;
    MRECAdNetwork mrecAd = MRECAdNetwork::None;
    AdPosition mrecAdPosition = AdPosition::Top;

    bool operator==(const Placement&) const = default;
};

// The layer's own settings record (not the engine's settings).
struct Settings {
    bool showAppOpenAdAfterEveryInterstitial = false;
    bool retryAfterFailingToLoadAd = false;
    int maxRetryCount = 0;
    float retryInterval = 0.0f;

    bool operator==(const Settings&) const = default;
};

// Account identifiers of the ad networks; never logged or traced in the clear.
struct AdIds {
    std::string admobAppId;
    std::string admobAppOpenId;
    std::string admobBannerId;
    std::string admobInterstitialId;
    std::string admobRewardedVideoId;
    std::string admobMrecId;
    std::string unityAdsGameId;
    std::string unityAdsInterstitialPlacementId;
    std::string unityAdsRewardedPlacementId;
    std::string applovinSdkKey;
    std::string facebookAppId;
    std::string facebookBannerId;
    std::string facebookInterstitialId;
    std::string facebookRewardedVideoId;
    std::string facebookMrecId;
    std::string chartboostAppId;
    std::string chartboostAppSignature;

    bool operator==(const AdIds&) const = default;
};

// The layer's configurable fields, in their order, with their start values. The scene data sets
// them; the configuration reply overwrites some of them when the layer starts.
struct AdConfig {
    std::string appName;
    std::string bundleIdentifier;
    std::string appleId;
    Platform platform = Platform::Google;
    AdShowMechanism adShowMechanism = AdShowMechanism::Priority;
    bool stopShowingAds = false;
    bool useTestAds = true;
    AppOpenAdNetwork appOpenAd = AppOpenAdNetwork::None;
    std::vector<Placement> placements;
    Settings settings;
    AdIds adIds;

    bool operator==(const AdConfig&) const = default;
};

// Enumeration values are written as member names, records as objects with their field names in
// declaration order.
nlohmann::ordered_json to_json(const Placement& placement);
nlohmann::ordered_json to_json(const Settings& settings);
nlohmann::ordered_json to_json(const AdIds& ids);
nlohmann::ordered_json to_json(const AdConfig& config);

// The configuration as indented JSON, as pushed to the configuration service.
std::string app_data_json(const AdConfig& config);

// A copy of a reply or push body with every value under "ids" or "adIds" replaced, for logs and traces.
nlohmann::json mask_ids(nlohmann::json value);
nlohmann::ordered_json mask_ids(nlohmann::ordered_json value);
inline constexpr std::string_view kMaskedId = "***";

}  // namespace VelmoraStudio
