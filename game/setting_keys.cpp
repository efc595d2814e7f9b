#include "game/setting_keys.h"

namespace {

// A new setting goes here, one line: its key, and `true` when it holds an account id or key.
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
    {"adnet.load_delay"},
    {"adnet.load_fails"},
    {"adnet.load_empty"},
    {"adnet.error_code"},
    {"adnet.show_fails"},
    {"adnet.close_after"},
    {"adnet.reward_granted"},
    // mediation stand-in and the mediation manager's ids
    {"mediation.init_delay"},
    {"mediation.load_delay"},
    {"mediation.load_fails"},
    {"mediation.load_fails_first"},
    {"mediation.error_code"},
    {"mediation.show_fails"},
    {"mediation.close_after"},
    {"mediation.reward_granted"},
    {"mediation.clicks"},
    {"mediation.network"},
    {"mediation.revenue"},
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
    {"attribution.init_code"},
    {"attribution.app_key", true},
    {"analytics.dependencies"},
};

}  // namespace

std::span<const eng::SettingKey> known_settings() { return kKnownSettings; }

void register_secret_settings() {
    for (const auto& k : kKnownSettings)
        if (k.secret) eng::add_secret(eng::settings().get(k.key));
}
