/*
 * Forwards ad impressions, ad clicks and SDK start-up to the attribution service. awake() settles
 * which component is the shared Instance, and start() initialises the SDK unless
 * autoInitializeOnStart is off, in which case InitializeSolarEngine() has to be called through the
 * registry or by code. Both tracking calls turn the ad format into the service's numeric type
 * through AdTypeCode(), hand over one event and log it.
 */
#include "game/ads/SolarEngineAnalytics.h"

#include "engine/log.h"
#include "engine/registry.h"
#include "game/ads/AccountIds.h"
#include "services/attribution.h"

eng::Ref<SolarEngineAnalytics> SolarEngineAnalytics::Instance;

int SolarEngineAnalytics::AdTypeCode(const std::string& f) {
    if (f == "BANNER") return 5;
    if (f == "INTER") return 3;
    if (f == "REWARDED") return 1;
    if (f == "APPOPEN") return 2;
    if (f == "MREC") return 10;
    return 0;
}

std::string SolarEngineAnalytics::InitResultText(int code) {
    switch (code) {
        case 0: return "Initialization success";
        case 101: return "Initialization failed, as pre-initialization is not called";
        case 102: return "Initialization failed, due to illegal appkey";
        case 103: return "Initialization failed, due to null context";
        case 104: return "\tInitialization failed, due to missing distinct_id";
        default: return {};
    }
}

void SolarEngineAnalytics::awake() {
    // A destroyed component may still be referenced here, so it counts as none and the waking one
    // takes its place. A living Instance is kept.
    SolarEngineAnalytics* current = Instance.get();
    if (!current || current->destroyed()) Instance = ref<SolarEngineAnalytics>();
}

void SolarEngineAnalytics::start() {
    if (autoInitializeOnStart) InitializeSolarEngine();
}

void SolarEngineAnalytics::InitializeSolarEngine() {
    const std::string key = VelmoraStudio::resolve_account_id(solarAppKey);
    // pre_init has to come before init and uses the same key; without it init reports code 101.
    svc::attribution().pre_init(key);
    svc::AttributionSdk::Config config;
    config.debug = isDebugMode;
    config.logging = true;
    // The callback captures nothing, so it does not depend on this component still living when the
    // result arrives. Codes without a text log nothing.
    config.on_complete = [](int code) {
        if (std::string text = InitResultText(code); !text.empty()) eng::log_info(text);
    };
    svc::attribution().init(key, std::move(config));
}

void SolarEngineAnalytics::TrackAdImpression(const std::string& mediation_platform, const std::string& ad_network,
                                             const std::string& adFormat, const std::string& adUnitId,
                                             const std::string&, double ecpm, const std::string& curr_type,
                                             bool isAdShown) {
    // An unknown format is still submitted, with type 0. The unnamed parameter, the placement id,
    // is not passed on.
    const int code = AdTypeCode(adFormat);
    svc::AttributionSdk::Impression i;
    i.ad_network_platform = ad_network;
    i.mediation_platform = mediation_platform;
    i.ad_network_ad_id = adUnitId;
    i.ad_type = code;
    i.ecpm = ecpm;
    i.currency_type = curr_type;
    i.is_rendered = isAdShown;
    svc::attribution().track_ad_impression(i);
    eng::log_info(adFormat + " Ad Impression event submitted " + std::to_string(code));
}

void SolarEngineAnalytics::TrackAdClick(const std::string& mediation_platform, const std::string& ad_network,
                                        const std::string& adFormat, const std::string& adUnitId) {
    const int code = AdTypeCode(adFormat);
    // The values are matched by position, and the order differs from this method's parameters:
    // network, type code, unit id, mediation platform. Three are strings, so swapping them would
    // still compile.
    svc::attribution().track_ad_click({ad_network, code, adUnitId, mediation_platform});
    eng::log_info(adFormat + " Ad Click event submitted " + std::to_string(code));
}

namespace {
const auto reg = eng::register_type<SolarEngineAnalytics>("SolarEngineAnalytics")
                     .method("InitializeSolarEngine", &SolarEngineAnalytics::InitializeSolarEngine)
                     .field("solarAppKey", &SolarEngineAnalytics::solarAppKey)
                     .field("solarUserId", &SolarEngineAnalytics::solarUserId)
                     .field("isDebugMode", &SolarEngineAnalytics::isDebugMode)
                     .field("autoInitializeOnStart", &SolarEngineAnalytics::autoInitializeOnStart);
}
