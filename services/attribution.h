#pragma once
// Stand-in for the attribution and analytics service. Every call is recorded in the trace as kind
// "ad" with service "AttributionSdk" (the app key and ad ids masked); the reports are also kept in
// memory for tests. Setting "attribution.init_code" is the code the initialisation reports (0).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace svc {

class AttributionSdk {
public:
    struct Config {
        bool debug = false;
        bool logging = false;
        std::function<void(int code)> on_complete;  // called on the main thread
    };
    struct Impression {
        std::string ad_network_platform;
        std::string mediation_platform;
        std::string ad_network_app_id;
        std::string ad_network_ad_id;
        int ad_type = 0;
        double ecpm = 0;
        std::string currency_type;
        bool is_rendered = false;
    };
    struct Click {
        std::string ad_platform;
        int ad_type = 0;
        std::string ad_network_ad_id;
        std::string mediation_platform;
    };

    void pre_init(const std::string& app_key);
    void init(const std::string& app_key, Config config);
    void track_ad_impression(const Impression& impression);
    void track_ad_click(const Click& click);

    // ---- for tests ----
    const std::vector<Impression>& impressions() const { return impressions_; }
    const std::vector<Click>& clicks() const { return clicks_; }
    int init_calls() const { return init_calls_; }
    const std::string& last_app_key() const { return app_key_; }
    void reset();

private:
    void record(std::string_view call, std::vector<std::string> args) const;
    std::vector<Impression> impressions_;
    std::vector<Click> clicks_;
    std::string app_key_;
    int init_calls_ = 0;
    unsigned generation_ = 0;
};

AttributionSdk& attribution();

}  // namespace svc
