/*
 * Forwards events straight to the analytics service and has it check its dependencies at start.
 * Logging neither waits for that check nor reads isReady.
 */
#include "game/shell/FirebaseAnalytics.h"

#include "engine/log.h"
#include "engine/registry.h"
#include "services/analytics.h"

std::atomic<bool> FirebaseAnalytics::isReady{false};

void FirebaseAnalytics::LogEvent(const std::string& name) { svc::analytics().log_event(name); }

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& parameterValue) {
    svc::analytics().log_event(name, parameterName, parameterValue);
}

void FirebaseAnalytics::start() {
    // The callback captures nothing and writes only a static atomic, so it does not depend on this
    // component still existing when the answer comes.
    svc::analytics().check_and_fix_dependencies([](svc::Analytics::DependencyStatus s) {
        if (s == svc::Analytics::DependencyStatus::Available) isReady = true;
        else eng::log_error(std::string("Could not resolve all Firebase dependencies: ") + svc::to_string(s));
    });
}

namespace {
const auto reg = eng::register_type<FirebaseAnalytics>("FirebaseAnalytics");
}
