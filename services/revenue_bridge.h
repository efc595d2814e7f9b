#pragma once
// Stand-in for one ad network's ad-revenue reporting bridge. Every call is recorded in the trace as
// kind "ad" with service "RevenueBridge" (app id, key and user id masked); reports are kept in
// memory for tests.

#include <string>
#include <string_view>
#include <vector>

#include "services/mediation.h"

namespace svc {

class RevenueBridge {
public:
    struct Report {
        std::string attribution_platform;
        std::string user_id;
        MediationSdk::AdInfo ad_info;
    };

    void init(const std::string& app_id, const std::string& app_key);
    void track(const Report& report);

    // ---- for tests ----
    const std::vector<Report>& reports() const { return reports_; }
    bool initialized() const { return initialized_; }
    const std::string& app_id() const { return app_id_; }
    const std::string& app_key() const { return app_key_; }
    void reset();

private:
    void record(std::string_view call, std::vector<std::string> args) const;
    std::vector<Report> reports_;
    std::string app_id_, app_key_;
    bool initialized_ = false;
};

RevenueBridge& revenue_bridge();

}  // namespace svc
