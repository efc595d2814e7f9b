#include "game/setting_keys.h"

#include <cstdlib>
#include <string>

namespace {

using Form = eng::SettingForm;

constexpr std::string_view kFormats[] = {"banner", "interstitial", "rewarded", "app_open", "mrec"};
constexpr std::string_view kFullScreen[] = {"interstitial", "rewarded", "app_open"};
constexpr std::string_view kRewarded[] = {"rewarded"};
// The mediation SDK's error-code names and the analytics check's statuses, as their readers spell them.
constexpr std::string_view kMediationErrors[] = {"Unspecified",   "NoFill",         "AdLoadFailed",
                                                 "NetworkError",  "NetworkTimeout", "NoNetwork",
                                                 "InvalidAdUnitId", "FullscreenAdAlreadyShowing",
                                                 "FullscreenAdNotReady", "DisplayFailed"};
constexpr std::string_view kDependencyStatuses[] = {
    "Available",           "UnavailableDisabled", "UnavailableInvalid",        "UnavailableMissing",
    "UnavailablePermission", "UnavailableUpdating", "UnavailableUpdaterequired", "UnavailableOther"};

// Game seconds a delay may name, as the runner's own times.
constexpr Form kSeconds{.kind = Form::Number, .lo = 0, .hi = 1e6, .what = "a number of seconds"};
constexpr Form kAmount{.kind = Form::Number, .lo = 0, .hi = 1e6, .what = "a number"};
constexpr Form kCode{.kind = Form::Whole, .lo = -2147483648.0, .hi = 2147483647.0};
constexpr Form kCount{.kind = Form::Whole, .lo = 0, .hi = 2147483647.0};
constexpr Form kEveryFormat{.kind = Form::Names, .names = kFormats};
constexpr Form kFullScreenFormat{.kind = Form::Names, .names = kFullScreen};
constexpr Form kRewardSwitch{.kind = Form::Names, .names = kRewarded};

// A new setting goes here, one line: its key, `true` when it holds an account id or key, and the form of its value
// (any text unless given).
constexpr eng::SettingKey kKnownSettings[] = {
    // the app and the engine
    {"app.id"},
    {"app.version"},
    {"store.path"},
    // advertising configuration service and the advertising layer's account ids
    {"ads.config_url"},
    {"ads.admob_app_id", true},
    {"ads.admob_app_open_id", true},
    {"ads.admob_banner_id", true},
    {"ads.admob_interstitial_id", true},
    {"ads.admob_rewarded_id", true},
    {"ads.admob_mrec_id", true},
    {"ads.apple_id", true},
    // ad network stand-in
    {"adnet.load_delay", false, kSeconds},
    {"adnet.load_fails", false, kEveryFormat},
    {"adnet.load_empty", false, kEveryFormat},
    {"adnet.error_code", false, kCode},
    {"adnet.show_fails", false, kFullScreenFormat},
    {"adnet.close_after", false, kSeconds},
    {"adnet.reward_granted", false, kRewardSwitch},
    // mediation stand-in and the mediation manager's ids
    {"mediation.init_delay", false, kSeconds},
    {"mediation.load_delay", false, kSeconds},
    {"mediation.load_fails", false, kEveryFormat},
    {"mediation.load_fails_first", false, kCount},
    {"mediation.error_code", false, {.kind = Form::OneOf, .names = kMediationErrors}},
    {"mediation.show_fails", false, kFullScreenFormat},
    {"mediation.close_after", false, kSeconds},
    {"mediation.reward_granted", false, kRewardSwitch},
    {"mediation.clicks", false, kFullScreenFormat},
    {"mediation.network"},
    {"mediation.revenue", false, kAmount},
    {"mediation.sdk_key", true},
    {"mediation.banner_unit", true},
    {"mediation.interstitial_unit", true},
    {"mediation.rewarded_unit", true},
    {"mediation.app_open_unit", true},
    {"mediation.mrec_unit", true},
    // revenue bridge, attribution and analytics
    {"revenue_bridge.app_id", true},
    {"revenue_bridge.app_key", true},
    {"revenue_bridge.user_id", true},
    {"attribution.init_code", false, kCode},
    {"attribution.app_key", true},
    {"analytics.dependencies", false, {.kind = Form::OneOf, .names = kDependencyStatuses}},
};

}  // namespace

std::span<const eng::SettingKey> known_settings() { return kKnownSettings; }

void register_secret_settings() {
    for (const auto& k : kKnownSettings)
        if (k.secret) eng::add_secret(eng::settings().get(k.key));
}

std::string bad_environment_setting() {
    for (const auto& k : kKnownSettings) {
        const std::string name = eng::Settings::env_name(k.key);
        if (const char* v = std::getenv(name.c_str()))
            if (std::string why = eng::bad_setting_value(k, v); !why.empty()) return name + ": " + why;
    }
    return {};
}
