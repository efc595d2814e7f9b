/*
 * Records attribution calls in the trace and keeps impressions and clicks in memory for reading
 * back. The stored copies hold the real ids, while the trace gets a mask. Initialisation answers
 * later through the main-thread queue.
 */
#include "services/attribution.h"

#include <cstdio>

#include "engine/main_thread.h"
#include "engine/trace.h"
#include "services/ad_network.h"

namespace svc {

namespace {
constexpr const char* kMasked = "***";

// Keeps six significant digits, so 1234.5678 is recorded as "1234.57" and 0.5 as "0.5".
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}
}  // namespace

void AttributionSdk::record(std::string_view call, std::vector<std::string> args) const {
    eng::trace().record("ad", {{"service", "AttributionSdk"}, {"call", std::string(call)}, {"args", std::move(args)}});
}

void AttributionSdk::pre_init(const std::string& app_key) {
    record("pre_init", {kMasked});
    app_key_ = app_key;
}

void AttributionSdk::init(const std::string& app_key, Config config) {
    record("init", {kMasked, config.debug ? "debug" : "release", config.logging ? "logging" : "quiet"});
    app_key_ = app_key;
    ++init_calls_;
    // Read at the time of the call, so changing the setting before the callback runs does not
    // alter the reported code.
    const int code = setting_int("attribution.init_code", 0);
    const unsigned gen = generation_;
    if (config.on_complete)
        eng::post_to_main([this, gen, code, done = std::move(config.on_complete)] {
            // Drops the answer if reset() ran in between.
            if (gen == generation_) done(code);
        });
}

void AttributionSdk::track_ad_impression(const Impression& i) {
    record("track_ad_impression", {i.ad_network_platform, i.mediation_platform, kMasked, std::to_string(i.ad_type),
                                   number(i.ecpm), i.currency_type, i.is_rendered ? "rendered" : "not rendered"});
    // Stores the full report, including the app id that the trace entry leaves out.
    impressions_.push_back(i);
}

void AttributionSdk::track_ad_click(const Click& c) {
    record("track_ad_click", {c.ad_platform, std::to_string(c.ad_type), kMasked, c.mediation_platform});
    clicks_.push_back(c);
}

void AttributionSdk::reset() {
    // Counts up and is not zeroed like init_calls_, so callbacks posted earlier no longer match.
    ++generation_;
    impressions_.clear();
    clicks_.clear();
    app_key_.clear();
    init_calls_ = 0;
}

AttributionSdk& attribution() {
    static AttributionSdk sdk;
    return sdk;
}

}  // namespace svc
