/*
 * Keeps ad-revenue reports in memory and traces the init and track calls, whose arguments are
 * masked before record gets them. track does not depend on init: reports are kept either way.
 * reset empties the kept data but leaves the trace alone.
 */
#include "services/revenue_bridge.h"

#include "engine/trace.h"

namespace svc {

namespace {
constexpr const char* kMasked = "***";
}

void RevenueBridge::record(std::string_view call, std::vector<std::string> args) const {
    eng::trace().record("ad", {{"service", "RevenueBridge"}, {"call", std::string(call)}, {"args", std::move(args)}});
}

void RevenueBridge::init(const std::string& app_id, const std::string& app_key) {
    record("init", {kMasked, kMasked});
    app_id_ = app_id;
    app_key_ = app_key;
    initialized_ = true;
}

void RevenueBridge::track(const Report& report) {
    record("track", {report.attribution_platform, kMasked, report.ad_info.text()});
    reports_.push_back(report);
}

void RevenueBridge::reset() {
    reports_.clear();
    app_id_.clear();
    app_key_.clear();
    initialized_ = false;
}

RevenueBridge& revenue_bridge() {
    static RevenueBridge bridge;
    return bridge;
}

}  // namespace svc
