/*
 * Writes analytics events to the trace and answers the dependency check with a status taken from
 * the settings. Callers reach the service through analytics(), which returns the built-in object
 * unless set_analytics() has put another in its place.
 */
#include "services/analytics.h"

#include <future>
#include <memory>

#include "engine/main_thread.h"
#include "engine/settings.h"
#include "engine/trace.h"

namespace svc {

namespace {
// Not owned: an object set here must outlive its use, until another pointer or null replaces it.
Analytics* g_override = nullptr;
}

void Analytics::log_event(const std::string& name) { eng::trace().record("event", {{"name", name}}); }

void Analytics::log_event(const std::string& name, const std::string& parameter, const std::string& value) {
    eng::trace().record("event", {{"name", name}, {"param", parameter}, {"value", value}});
}

const char* to_string(Analytics::DependencyStatus s) {
    using S = Analytics::DependencyStatus;
    switch (s) {
        case S::Available: return "Available";
        case S::UnavailableDisabled: return "UnavailableDisabled";
        case S::UnavailableInvalid: return "UnavailableInvalid";
        case S::UnavailableMissing: return "UnavailableMissing";
        case S::UnavailablePermission: return "UnavailablePermission";
        case S::UnavailableUpdating: return "UnavailableUpdating";
        case S::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case S::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value cast from outside the enumeration.
    return "UnavailableOther";
}

// Tries the names in enum order, so "UnavailableMissing" matches at 3. The match is exact, and
// unrecognised text gives UnavailableOther. The loop relies on UnavailableOther staying the last
// enumerator.
Analytics::DependencyStatus Analytics::configured_status() {
    std::string v = eng::settings().get("analytics.dependencies", "Available");
    for (int i = 0; i <= int(DependencyStatus::UnavailableOther); ++i)
        if (v == to_string(DependencyStatus(i))) return DependencyStatus(i);
    return DependencyStatus::UnavailableOther;
}

void Analytics::check_and_fix_dependencies(std::function<void(DependencyStatus)> done) {
    const DependencyStatus s = configured_status();
    // A future can only be moved, so the shared pointer keeps the posted lambda copyable.
    auto check = std::make_shared<std::future<DependencyStatus>>(std::async(std::launch::async, [s] { return s; }));
    // The next frame waits for the worker, so the answer lands on the same frame however fast the machine is.
    eng::post_to_main([check, done = std::move(done)] { done(check->get()); });
}

Analytics& analytics() {
    static Analytics standin;
    // The override is tested on each call; a reference obtained earlier keeps pointing at the old
    // object.
    return g_override ? *g_override : standin;
}

void set_analytics(Analytics* a) { g_override = a; }

}  // namespace svc
