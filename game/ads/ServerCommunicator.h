#pragma once
// Client side of the advertising configuration service: the fetch and push requests, and applying a
// fetched reply to the layer's configuration records.

#include <string>
#include <string_view>

#include "game/ads/AdRecords.h"

namespace VelmoraStudio {

class ServerCommunicator {
public:
    // The service's base address is this engine setting; empty means no service (nothing is sent).
    static constexpr std::string_view kLinkBaseSetting = "ads.config_url";
    static constexpr std::string_view kFetchPath = "/api/fetch-app-data.php";
    static constexpr std::string_view kPushPath = "/api/push-app-data.php";
    static constexpr double SERVER_REQUEST_TIME_OUT = 4.0;  // seconds, the whole fetch
    static constexpr double kPushTimeOut = 30.0;            // seconds
    static constexpr std::size_t kMaxReplyBytes = 1024 * 1024;

    // The service's base address (the setting above) without a trailing '/'.
    static std::string LINK_BASE();

    // Blocking fetch; the reply text, or "" when there is no service, the request failed, ended
    // with an error status, brought no text or did not finish within SERVER_REQUEST_TIME_OUT.
    static std::string GetNetworkIdsJson(const std::string& bundleIdentifier, const std::string& platformName);

    // Blocking push of the form field "data" = json; true when the service answered with 2xx.
    static bool SyncAppWithServer(const std::string& json);
};

enum class ConfigApplyStatus {
    NoReply,      // empty reply: every field keeps its value
    Applied,      // every key present was applied
    NotAnObject,  // valid JSON but not an object: nothing changed
    ParseError,   // not JSON: nothing changed
    BadValue,     // a key's value could not be read; the keys before it stay applied
};

struct ConfigApplyResult {
    ConfigApplyStatus status = ConfigApplyStatus::NoReply;
    std::string message;  // what was wrong, for ParseError and BadValue

    // The layer's start-up must end before any network is prepared.
    bool ends_startup() const {
        return status == ConfigApplyStatus::ParseError || status == ConfigApplyStatus::BadValue;
    }
};

// Applies a configuration reply to the records, key by key in the service's order ("hide_ads" with
// "serving_affected_version", "ad_show_mechanism", "app_open_ad", "app_open_after_inter_status",
// "scenes", "ids"). app_version is the app's own version text, matched by the hide rule. Logs nothing.
ConfigApplyResult apply_config_reply(AdConfig& config, std::string_view reply, std::string_view app_version);

// Fetches with the record's bundleIdentifier and platform name, applies the reply and logs a reply
// that could not be applied.
ConfigApplyResult load_ids_from_server(AdConfig& config, std::string_view app_version);

// Pushes app_data_json(config) to the service.
bool sync_app(const AdConfig& config);

}  // namespace VelmoraStudio
