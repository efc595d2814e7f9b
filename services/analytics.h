#pragma once
#include <functional>
#include <string>

namespace svc {

// The analytics event service. The stand-in records every event in the trace as kind "event".
class Analytics {
public:
    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdating,
        UnavailableUpdaterequired,
        UnavailableOther
    };
    virtual ~Analytics() = default;
    virtual void log_event(const std::string& name);
    virtual void log_event(const std::string& name, const std::string& parameter, const std::string& value);
    // Runs the device check on a worker thread; `done` gets the status on the main thread at the next frame.
    virtual void check_and_fix_dependencies(std::function<void(DependencyStatus)> done);
    // What the stand-in's check reports (setting "analytics.dependencies": "available" or a status name).
    static DependencyStatus configured_status();
};

const char* to_string(Analytics::DependencyStatus s);
Analytics& analytics();
void set_analytics(Analytics* a);  // nullptr restores the stand-in

}  // namespace svc
