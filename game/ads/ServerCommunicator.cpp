/*
 * Fetches the ad configuration from the configured service, writes it into an AdConfig, and pushes
 * the app's data back. A load goes from the HTTP request to raw reply text, then through a parser
 * that fills the config section by section and reports the outcome as a status with a message.
 * Failed requests are logged and returned as an empty string or false, while a malformed value is
 * thrown inside the parser and turned into a status before it reaches the caller. Bodies pass
 * through a masking step before they are logged or traced, but the parser and the server get them
 * unmasked.
 */
#include "game/ads/ServerCommunicator.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/settings.h"
#include "engine/trace.h"
#include "services/http.h"

namespace VelmoraStudio {

using nlohmann::json;

namespace {

constexpr std::string_view kTimeOutText = "========== TIME OUT FETCHING JSON ==========";
constexpr std::string_view kDownloadFailedText = "ERROR: Couldn't download the json. ";
constexpr std::string_view kPushFailedText = "ERROR: Couldn't push the app data. ";
constexpr std::string_view kApplyFailedText = "<color=red><b>ERROR:</b></color> Couldn't apply the ad configuration: ";
constexpr std::string_view kNotAnObjectText =
    "<color=yellow><b>WARNING:</b></color> The ad configuration is not a JSON object; nothing was changed";

// Rounds to the nearest millisecond instead of cutting off, so 1.25 seconds becomes 1250 ms and a
// product that lands just under a whole number is not shortened by one.
std::chrono::milliseconds to_ms(double seconds) {
    return std::chrono::milliseconds(static_cast<std::int64_t>(std::llround(seconds * 1000.0)));
}

// The trace receives the arguments exactly as given, so a caller holding a body with ids must mask
// it first, as the push does.
void record_call(std::string_view call, json args) {
    eng::trace().record("ad", json{{"service", "config"}, {"call", std::string(call)}, {"args", std::move(args)}});
}

// Masking and writing JSON recurse, so a hostile reply nested deeper than any real one is not shown.
constexpr int kMaxShownDepth = 64;

// Scans the raw text before any JSON value is built. Brackets count only outside strings, and an
// escaped quote does not end a string. With limit 1, the text [[1]] returns true at its second
// bracket, while ["[["] stays at depth 1 and returns false.
bool nested_deeper_than(std::string_view text, int limit) {
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // The test comes after the increment, so exactly limit levels are accepted and the
            // next opening bracket is refused.
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// These keys mark a whole subtree: whatever text sits below one of them, at any depth, is treated
// as an id.
bool is_id_key(std::string_view key) { return key == "ids" || key == "adIds" || key == "appleId"; }

// Every text under an id key becomes a registered secret, so the same id is masked wherever else it shows up
// (a reply quoting the request body as a string, a log line).
void register_ids(const json& value) {
    // Uses an explicit stack of value and flag in place of recursion. The flag is inherited
    // downwards: in {"ids":{"Unity":{"app_id":"x"}}} it turns on at "ids", so "x" is registered
    // although "app_id" is no id key itself.
    std::vector<std::pair<const json*, bool>> open{{&value, false}};
    while (!open.empty()) {
        // The entry is copied out before the pop, because the pushes below may reallocate the
        // vector and would leave a reference dangling.
        const auto [v, under_id] = open.back();
        open.pop_back();
        if (v->is_string()) {
            if (under_id) eng::add_secret(v->get<std::string>());
        } else if (v->is_object()) {
            for (auto it = v->begin(); it != v->end(); ++it) open.push_back({&*it, under_id || is_id_key(it.key())});
        } else if (v->is_array()) {
            for (const auto& item : *v) open.push_back({&item, under_id});
        }
    }
}

// Replies and push bodies carry account ids and keys, so logs and traces only see them masked. A text that is
// not JSON is shown by its size only: ids in it could not be found to mask.
std::string masked_text(std::string_view text) {
    const std::string size = std::to_string(text.size()) + " bytes";
    // The depth check has to come first, since both mask_ids and dump run on the parsed tree only
    // after it has passed.
    if (nested_deeper_than(text, kMaxShownDepth)) return "(" + size + " of JSON nested too deep to show)";
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return "(" + size + " that are not JSON)";
    // Ids are registered while the tree still holds them; the next line moves the tree into
    // mask_ids. The replace handler makes dump write a substitute character for invalid UTF-8
    // instead of throwing, so logging cannot fail on bad text.
    register_ids(parsed);
    return eng::mask_secrets(mask_ids(std::move(parsed)).dump(-1, ' ', false, json::error_handler_t::replace));
}

// Signals a value of the wrong kind or range in a reply. Its text ends up as the message of a
// ConfigApplyResult, so it should name the offending key.
class BadValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// Accepts a JSON integer, a whole-valued float or a text that is entirely a decimal integer,
// within the 32-bit range; anything else gives no value. So 7, 7.0 and "7" all read as 7, but
// "7.0", " 7", "+7" and the empty text do not, and neither does true.
std::optional<std::int32_t> read_int(const json& v) {
    constexpr auto lo = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    constexpr auto hi = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    if (v.is_number_integer()) {
        // The library stores non-negative integers it parses as unsigned. They are compared as
        // unsigned, because a value above the signed 64-bit range would turn negative if it were
        // read as int64 first.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
            return static_cast<std::int32_t>(u);
        }
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(i);
    }
    if (v.is_number_float()) {
        // 1.0 is still the integer 1; 1.5 is not an integer.
        const double d = v.get<double>();
        // The range is tested before the cast, since converting an out-of-range double to an
        // integer is undefined behaviour.
        if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) return std::nullopt;
        return static_cast<std::int32_t>(d);
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        std::int32_t out = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
        return out;
    }
    return std::nullopt;
}

// A decimal number, read the same way whatever the process locale.
std::optional<double> read_number(const json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        double out = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
        // The whole text must be consumed, so "1.2" gives 1.2 while "1.2.3" stops at the second
        // dot and gives no value. The finite check also refuses "inf" and "nan", which from_chars
        // would accept.
        if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(out)) return std::nullopt;
        return out;
    }
    return std::nullopt;
}

// The key must be present: at() throws the library's own exception otherwise, so callers test with
// contains() first.
std::int32_t require_int(const json& obj, std::string_view key) {
    auto value = read_int(obj.at(std::string(key)));
    if (!value) throw BadValue(quoted(key) + " is not an integer");
    return *value;
}

// Returns a pointer into obj, valid only while obj lives unchanged, or null when the key is
// absent. A key holding JSON null is present and gives a non-null pointer.
const json* find(const json& obj, std::string_view key) {
    auto it = obj.find(std::string(key));
    return it == obj.end() ? nullptr : &*it;
}

// A missing value, a non-text or a name outside the enumeration all give the fallback.
template <class E>
E read_enum(const json* v, E fallback) {
    if (!v || !v->is_string()) return fallback;
    return enum_from_name_or<E>(v->get_ref<const std::string&>(), fallback);
}

// A missing key gives an empty sequence, but a present value that is not an array, null included,
// throws. An unknown entry becomes Admob rather than being dropped, so the sequence keeps its
// length and order.
template <class E>
std::vector<E> read_sequence(const json& scene, std::string_view key, std::size_t index) {
    std::vector<E> out;
    const json* seq = find(scene, key);
    if (!seq) return out;
    if (!seq->is_array())
        throw BadValue(quoted("scenes") + "[" + std::to_string(index) + "]." + quoted(key) + " is not an array");
    for (const auto& entry : *seq) out.push_back(read_enum<E>(&entry, E::Admob));
    return out;
}

// Builds the placement from fallbacks wherever a field is absent, so an empty object is valid and
// gives a MainMenu placement with empty sequences and no MREC network. The index serves only to
// point at the failing scene in error messages.
Placement read_placement(const json& scene, std::size_t index) {
    if (!scene.is_object()) throw BadValue(quoted("scenes") + "[" + std::to_string(index) + "] is not an object");
    Placement p;
    p.name = read_enum(find(scene, "name"), PlacementName::MainMenu);
    p.bannerAd = read_enum(find(scene, "banner_ad"), BannerAdNetwork::Admob);
    p.bannerAdSize = read_enum(find(scene, "banner_ad_size"), BannerAdSize::StandardBanner);
    p.bannerAdPosition = read_enum(find(scene, "banner_ad_position"), AdPosition::Top);
    p.interstitialAdSequence = read_sequence<InterstitialAdNetwork>(scene, "interstitial_sequence", index);
    p.failOverInterstitialAd = read_enum(find(scene, "failover_interstitial"), InterstitialAdNetwork::Admob);
    p.rewardedVideoAdSequence = read_sequence<RewardedVideoAdNetwork>(scene, "rewarded_sequence", index);
    p.failOverRewardedAd = read_enum(find(scene, "failover_rewarded"), RewardedVideoAdNetwork::Admob);
    p.mrecAd = read_enum(find(scene, "mrec_ad"), MRECAdNetwork::None);
    p.mrecAdPosition = read_enum(find(scene, "mrec_ad_position"), AdPosition::Bottom);
    return p;
}

// One row of the id table: the network object to look in, the key inside it, and a pointer to the
// AdIds member that receives the text.
struct IdKey {
    std::string_view network;
    std::string_view key;
    std::string AdIds::*field;
};

// Supporting another id takes only a row here. Networks and keys in the reply without a row are
// ignored.
constexpr IdKey kIdKeys[] = {
    {"Admob", "app_id", &AdIds::admobAppId},
    {"Admob", "ad_unit_banner", &AdIds::admobBannerId},
    {"Admob", "ad_unit_interstitial", &AdIds::admobInterstitialId},
    {"Admob", "ad_unit_rewarded", &AdIds::admobRewardedVideoId},
    {"Admob", "ad_unit_mrec", &AdIds::admobMrecId},
    {"Admob", "ad_unit_app_open", &AdIds::admobAppOpenId},
    {"Unity", "app_id", &AdIds::unityAdsGameId},
    {"Unity", "ad_unit_interstitial", &AdIds::unityAdsInterstitialPlacementId},
    {"Unity", "ad_unit_rewarded", &AdIds::unityAdsRewardedPlacementId},
    {"Applovin", "sdk_key", &AdIds::applovinSdkKey},
    {"Facebook", "app_id", &AdIds::facebookAppId},
    {"Facebook", "ad_unit_banner", &AdIds::facebookBannerId},
    {"Facebook", "ad_unit_interstitial", &AdIds::facebookInterstitialId},
    {"Facebook", "ad_unit_rewarded", &AdIds::facebookRewardedVideoId},
    {"Chartboost", "app_id", &AdIds::chartboostAppId},
    {"Chartboost", "app_signature", &AdIds::chartboostAppSignature},
};

// Walks the value without recursing, so a hostile value cannot exhaust the stack.
bool value_deeper_than(const json& value, int limit) {
    // The root counts as depth 1 and scalars add nothing, the same count as in nested_deeper_than:
    // {"a":[1]} has depth 2, so limit 1 gives true and limit 2 gives false.
    std::vector<std::pair<const json*, int>> open{{&value, 1}};
    while (!open.empty()) {
        const auto [v, depth] = open.back();
        open.pop_back();
        if (!v->is_structured()) continue;
        if (depth > limit) return true;
        for (const auto& item : *v) open.push_back({&item, depth + 1});
    }
    return false;
}

// Absent and null both give an empty text. A non-string is written as JSON, so the number 123
// becomes "123".
std::string id_text(const json* v) {
    if (!v || v->is_null()) return {};
    if (v->is_string()) return v->get<std::string>();
    // Writing JSON recurses: an id nested deeper than any real one has no text.
    if (value_deeper_than(*v, kMaxShownDepth)) return {};
    return v->dump(-1, ' ', false, json::error_handler_t::replace);
}

void apply_ids(AdIds& ids, const json& obj) {
    // A network entry that is not an object is read like an absent one: its ids stay.
    for (const auto& k : kIdKeys) {
        const json* network = find(obj, k.network);
        // Once a network's object is present, all its rows are written, and a key missing from it
        // clears that id. For example {"Unity":{"app_id":"5"}} sets the game id to "5" and empties
        // both Unity placement ids, leaving other networks alone.
        if (network && network->is_object()) ids.*k.field = id_text(find(*network, k.key));
    }
}

void apply_hide_rule(AdConfig& config, const json& reply, std::string_view app_version) {
    // Without hide_ads the current stopShowingAds stays. With it, both values are checked before
    // the single assignment at the end, so a throw from here changes nothing.
    if (!reply.contains("hide_ads")) return;
    const std::int32_t hide = require_int(reply, "hide_ads");
    const json* version_value = find(reply, "serving_affected_version");
    if (!version_value) throw BadValue(quoted("hide_ads") + " is given without " + quoted("serving_affected_version"));
    const auto version = read_number(*version_value);
    if (!version) throw BadValue(quoted("serving_affected_version") + " is not a number");
    // Only a JSON string can equal the version text; a JSON number never does.
    const bool affected =
        *version <= 0.0 || (version_value->is_string() && version_value->get_ref<const std::string&>() == app_version);
    // A version of zero or less affects every app version; an unaffected one gets the opposite of
    // hide_ads. With hide_ads 1 and version "1.2", app 1.2 stops its ads and app 1.3 shows them;
    // with hide_ads 0 it is the other way round.
    config.stopShowingAds = affected ? hide != 0 : hide == 0;
}

// Sections are applied in order straight into config, with no rollback. A throw keeps what earlier
// sections wrote and skips later ones, so a bad scene leaves the ids untouched.
void apply_object(AdConfig& config, const json& reply, std::string_view app_version) {
    apply_hide_rule(config, reply, app_version);
    if (const json* v = find(reply, "ad_show_mechanism"))
        config.adShowMechanism = read_enum(v, AdShowMechanism::Priority);
    // As with ad_show_mechanism, an absent key keeps the current choice, while a present but
    // unknown name resets it to the fallback.
    if (const json* v = find(reply, "app_open_ad")) config.appOpenAd = read_enum(v, AppOpenAdNetwork::Admob);
    if (reply.contains("app_open_after_inter_status"))
        config.settings.showAppOpenAdAfterEveryInterstitial = require_int(reply, "app_open_after_inter_status") != 0;
    if (const json* scenes = find(reply, "scenes")) {
        if (!scenes->is_array()) throw BadValue(quoted("scenes") + " is not an array");
        // The new array is in place before its first element is read, so a bad element leaves the
        // ones before it filled and the rest at their defaults.
        config.placements.assign(scenes->size(), Placement{});
        for (std::size_t i = 0; i < scenes->size(); ++i) config.placements[i] = read_placement((*scenes)[i], i);
    }
    if (const json* ids = find(reply, "ids"); ids && ids->is_object()) apply_ids(config.adIds, *ids);
}

}  // namespace

// The setting is read on each call, so a change takes effect with the next request. Trailing
// slashes are stripped because the request paths are appended directly. An empty result means no
// service is configured.
std::string ServerCommunicator::LINK_BASE() {
    std::string base = eng::settings().get(kLinkBaseSetting);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

// Waits for the request and returns the unmasked body. An empty string stands for every failure as
// well as for an unset address, which is skipped without a warning; apply_config_reply turns it
// into NoReply.
std::string ServerCommunicator::GetNetworkIdsJson(const std::string& bundleIdentifier,
                                                  const std::string& platformName) {
    record_call("fetch", json::array({bundleIdentifier, platformName}));
    const std::string base = LINK_BASE();
    if (base.empty()) return {};

    svc::HttpLimits limits;
    limits.timeout = to_ms(SERVER_REQUEST_TIME_OUT);
    limits.max_body = kMaxReplyBytes;
    const svc::HttpResponse reply = svc::http_client().get(
        base + std::string(kFetchPath), {{"b_id", bundleIdentifier}, {"platform", platformName}}, limits);

    // A reply cut off by the time-out is a failure, never a partial success.
    if (reply.timed_out) eng::log_warning(std::string(kTimeOutText));
    // An empty body counts as a failure even when the request succeeded, and needs its own reason
    // because the response then has no failure to describe.
    if (!reply.ok() || reply.body.empty()) {
        const std::string why = reply.ok() ? std::string("empty reply") : reply.failure_text();
        eng::log_warning(std::string(kDownloadFailedText) + why);
        return {};
    }
    eng::log_info(masked_text(reply.body));
    return reply.body;
}

// Returns true only when the request succeeded; the reply body is logged but not interpreted.
// Unlike the fetch, a missing service address is reported here.
bool ServerCommunicator::SyncAppWithServer(const std::string& json_text) {
    // Masking for the trace also registers the ids found in the body as secrets, so this happens
    // before the reply is logged below.
    record_call("push", json::array({masked_text(json_text)}));
    const std::string base = LINK_BASE();
    if (base.empty()) {
        eng::log_warning(std::string(kPushFailedText) + "no service address in " + std::string(kLinkBaseSetting));
        return false;
    }
    svc::HttpLimits limits;
    limits.timeout = to_ms(kPushTimeOut);
    limits.max_body = kMaxReplyBytes;
    const svc::HttpResponse reply =
        svc::http_client().post_form(base + std::string(kPushPath), {{"data", json_text}}, limits);
    if (!reply.ok()) {
        eng::log_warning(std::string(kPushFailedText) + reply.failure_text());
        return false;
    }
    eng::log_info(masked_text(reply.body));
    return true;
}

// Reports problems with the reply as a status instead of throwing them. NoReply, ParseError and
// NotAnObject leave config untouched, but BadValue may come with part of the reply already
// applied.
ConfigApplyResult apply_config_reply(AdConfig& config, std::string_view reply, std::string_view app_version) {
    if (reply.empty()) return {ConfigApplyStatus::NoReply, {}};
    // With exceptions switched off, a syntax error gives a discarded value, which the next line
    // checks for.
    const json parsed = json::parse(reply, nullptr, false);
    if (parsed.is_discarded()) return {ConfigApplyStatus::ParseError, "the reply is not valid JSON"};
    if (!parsed.is_object()) return {ConfigApplyStatus::NotAnObject, {}};
    try {
        apply_object(config, parsed, app_version);
    } catch (const std::exception& e) {  // BadValue, or running out of memory on a huge reply
        return {ConfigApplyStatus::BadValue, e.what()};
    }
    return {ConfigApplyStatus::Applied, {}};
}

// Fetches and applies in one step, and logs according to the result. The bundle identifier and
// platform must already be set in config, since they select what is requested.
ConfigApplyResult load_ids_from_server(AdConfig& config, std::string_view app_version) {
    const std::string reply =
        ServerCommunicator::GetNetworkIdsJson(config.bundleIdentifier, enum_name(config.platform));
    ConfigApplyResult result = apply_config_reply(config, reply, app_version);
    // An empty reply is not logged again here when it does not end startup, as the fetch has
    // already warned about a failed download.
    if (result.ends_startup()) eng::log_error(std::string(kApplyFailedText) + result.message);
    else if (result.status == ConfigApplyStatus::NotAnObject) eng::log_warning(std::string(kNotAnObjectText));
    return result;
}

// Sends the config serialised by app_data_json and passes on whether the push succeeded; config
// itself is not changed.
bool sync_app(const AdConfig& config) { return ServerCommunicator::SyncAppWithServer(app_data_json(config)); }

}  // namespace VelmoraStudio
