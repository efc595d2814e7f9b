#pragma once
#include <atomic>
#include <string>

#include "engine/object.h"

// The app's analytics wrapper: every scene logs through these two calls.
class FirebaseAnalytics : public eng::Component {
public:
    static std::atomic<bool> isReady;
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    void start() override;
};
