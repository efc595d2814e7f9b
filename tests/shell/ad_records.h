#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "engine/trace.h"

// The shell screens' view of the ad services: the calls a screen makes, picked out of everything the services
// record of their own work (network loads, the banner chooser on each scene load, SDK events).
namespace shell_test {

// "ad" records of that service and call, made in frames after `after` and before `before`.
inline std::vector<eng::TraceEvent> ad_calls(std::string_view service, std::string_view call, std::int64_t after = -1,
                                             std::int64_t before = std::numeric_limits<std::int64_t>::max()) {
    std::vector<eng::TraceEvent> out;
    for (auto& e : eng::trace().of_kind("ad"))
        if (e.frame > after && e.frame < before && e.data.value("service", "") == service &&
            e.data.value("call", "") == call)
            out.push_back(e);
    return out;
}

// The frame of the first "scene" record of that name, or the largest frame when there is none.
inline std::int64_t load_frame(std::string_view scene) {
    for (auto& e : eng::trace().of_kind("scene"))
        if (e.data.value("name", "") == scene) return e.frame;
    return std::numeric_limits<std::int64_t>::max();
}

// Error lines other than those of the ad services' own work: a failed call into a service (the screens label
// each with the call, "VelmoraAds.ShowMREC(0): ..."), the banner chooser's scene-load hook and the services' SDK
// callbacks.
inline std::vector<std::string> shell_errors() {
    std::vector<std::string> out;
    for (auto& l : eng::log_lines()) {
        if (l.level != eng::LogLevel::Error) continue;
        const std::string_view t = l.text;
        if (t.starts_with("VelmoraAds.") || t.starts_with("MaxMediationManager.") ||
            t.starts_with("DontDestroyFireBase.") || t.starts_with("main-thread task:"))
            continue;
        out.push_back(l.text);
    }
    return out;
}

}  // namespace shell_test
