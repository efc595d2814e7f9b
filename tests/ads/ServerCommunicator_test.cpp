/*
 * Checks how an ad configuration is fetched from and pushed to a web service, and how a JSON reply
 * changes an AdConfig. The ConfigServiceTest cases talk over HTTP to a loopback server that
 * remembers each request; its fetch handler picks the answer from the bundle id, so a test selects
 * a failure by the id it asks for. They also search the engine's log and trace, which must show
 * what happened without showing ids. The ConfigApply cases need no server: they hand reply text
 * straight to apply_config_reply, mostly on top of scene_config, whose values make kept, replaced
 * and fallback results easy to tell apart.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <mutex>

#include "engine/log.h"
#include "engine/settings.h"
#include "engine/trace.h"
#include "game/ads/ServerCommunicator.h"
#include "tests/services/loopback_server.h"

namespace {

using namespace std::chrono_literals;
using namespace VelmoraStudio;
using nlohmann::json;
using testing_support::LoopbackServer;
using testing_support::RefusingPort;

constexpr const char* kSecret = "SECRET-SDK-KEY-42";
constexpr const char* kDownloadFailed = "ERROR: Couldn't download the json. ";
constexpr const char* kTimeOut = "========== TIME OUT FETCHING JSON ==========";

// Holds two ids that the log must mask, the banner id and the SDK key, next to plain values such
// as "roundrobin" that must stay readable there.
const std::string kReply =
    json{
        {"hide_ads", 0},
        {"serving_affected_version", "9.9"},
        {"ad_show_mechanism", "roundrobin"},
        {"scenes", json::array({json{{"name", "Splash"}, {"banner_ad", "Admob"}}})},
        {"ids", json{{"Admob", json{{"ad_unit_banner", "ca-banner-1"}}}, {"Applovin", json{{"sdk_key", kSecret}}}}},
    }
        .dump();

// Valid JSON nested far deeper than any real reply.
std::string deep_reply() {
    // The brackets take 400,000 bytes, well under the reply limit of 1 MiB, so it is the nesting
    // and not the size that is put to the test.
    constexpr std::size_t depth = 200000;
    return "{\"ids\":" + std::string(depth, '[') + std::string(depth, ']') + ",\"app_open_ad\":\"admob\"}";
}

bool any_line_starts_with(const std::string& prefix) {
    for (const auto& l : eng::log_lines())
        if (l.text.rfind(prefix, 0) == 0) return true;
    return false;
}

bool trace_mentions(const std::string& text) {
    for (const auto& e : eng::trace().events())
        if (eng::Trace::to_json_line(e).find(text) != std::string::npos) return true;
    return false;
}

// Runs the fetch and push calls against a local server. Both handlers are in place before the
// server starts, and the service address is set from the running server. The log and the trace are
// emptied first, so that counts and searches see only the current test.
class ConfigServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::clear_log();
        eng::trace().clear();
        auto& s = server_.server();
        s.Get("/api/fetch-app-data.php", [this](const httplib::Request& req, httplib::Response& res) {
            server_.remember(req);
            const std::string mode = req.get_param_value("b_id");
            if (mode == "fail") {
                // The body is valid JSON on purpose: the fetch has to fail because of the status,
                // not because the text is unusable.
                res.status = 500;
                res.set_content("{\"hide_ads\":1}", "application/json");
            } else if (mode == "empty") {
                res.set_content("", "application/json");
            } else if (mode == "deep") {
                res.set_content(deep_reply(), "application/json");
            } else if (mode == "at-limit" || mode == "past-limit") {
                // The usual reply padded with spaces to the largest size taken, or one byte past it.
                std::string body = kReply;
                // Trailing spaces are legal JSON white space, so the padded reply differs from the
                // usual one in size alone.
                body.resize(ServerCommunicator::kMaxReplyBytes + (mode == "past-limit" ? 1 : 0), ' ');
                res.set_content(body, "application/json");
            } else if (mode == "garbage") {
                res.set_content("<html>not json</html>", "text/html");
            } else if (mode == "slow") {
                // Starts a plausible reply, then stalls past the fetch's limit.
                res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
                    // These 12 bytes are the whole text {"hide_ads": with its colon. As the reply
                    // has already begun when the stall starts, a limit on connecting alone would
                    // not end the fetch.
                    sink.write("{\"hide_ads\":", 12);
                    server_.stall(5s);
                    sink.done();
                    return true;
                });
            } else {
                res.set_content(kReply, "application/json");
            }
        });
        s.Post("/api/push-app-data.php", [this](const httplib::Request& req, httplib::Response& res) {
            server_.remember(req);
            // A missing form field reads as an empty string, so both a missing and an empty "data"
            // get status 400.
            if (req.get_param_value("data").empty()) res.status = 400;
            // The handler runs on a server thread while the test thread may set the text through
            // push_reply, so both take the lock.
            std::lock_guard lock(push_reply_mu_);
            // "ECHO" quotes the pushed body inside a JSON string, as some services do.
            if (push_reply_ == "ECHO")
                res.set_content(json{{"received", req.get_param_value("data")}}.dump(), "application/json");
            else res.set_content(push_reply_, "text/plain");
        });
        server_.start();
        // The address ends in a slash here, while FailedFetchReturnsEmpty sets it without one.
        // Both forms must lead to the same path, with no doubled slash.
        eng::settings().set(std::string(ServerCommunicator::kLinkBaseSetting), server_.base_url() + "/");
    }
    void TearDown() override {
        server_.release();
        // Settings and secrets are reached through global functions and outlast the fixture, so
        // they are cleared for the tests that follow.
        eng::settings().set(std::string(ServerCommunicator::kLinkBaseSetting), "");
        eng::clear_secrets();
    }
    void push_reply(std::string text) {
        std::lock_guard lock(push_reply_mu_);
        push_reply_ = std::move(text);
    }

    LoopbackServer server_;
    std::mutex push_reply_mu_;
    // The default answer is plain text of 5 bytes, which PushPostsTheConfigurationAsFormFieldData
    // expects to see logged as a size.
    std::string push_reply_ = "saved";
};

TEST_F(ConfigServiceTest, FetchSendsPathAndQueryAndReturnsTheReply) {
    // The bundle id contains a space, "&" and "=". Left unencoded, "&x=1" would reach the server
    // as a parameter of its own and b_id would be cut short.
    const std::string text = ServerCommunicator::GetNetworkIdsJson("com.velmora kit&x=1", "Google");
    EXPECT_EQ(text, kReply);

    const auto seen = server_.seen();
    ASSERT_EQ(seen.size(), 1u);
    // The raw target pins the encoding: a space becomes %20, "&" becomes %26 and "=" becomes %3D.
    // The decoded parameters below show that the server gets the original text back.
    EXPECT_EQ(seen[0].target, "/api/fetch-app-data.php?b_id=com.velmora%20kit%26x%3D1&platform=Google");
    EXPECT_EQ(seen[0].params.find("b_id")->second, "com.velmora kit&x=1");
    EXPECT_EQ(seen[0].params.find("platform")->second, "Google");

    // The reply is logged, its ids masked.
    bool logged = false;
    for (const auto& l : eng::log_lines()) {
        EXPECT_EQ(l.text.find(kSecret), std::string::npos);
        EXPECT_EQ(l.text.find("ca-banner-1"), std::string::npos);
        // Both texts must be on the same line: the mask stands where the ids were, and values that
        // are not ids are still shown.
        if (l.text.find("roundrobin") != std::string::npos && l.text.find(kMaskedId) != std::string::npos)
            logged = true;
    }
    EXPECT_TRUE(logged);
    EXPECT_FALSE(trace_mentions(kSecret));

    const auto calls = eng::trace().of_kind("ad");
    ASSERT_EQ(calls.size(), 1u);
    // The trace keeps the arguments as the caller gave them, before any URL encoding.
    EXPECT_EQ(
        calls[0].data,
        (json{{"service", "config"}, {"call", "fetch"}, {"args", json::array({"com.velmora kit&x=1", "Google"})}}));
}

TEST_F(ConfigServiceTest, FailedFetchReturnsEmpty) {
    RefusingPort refusing;
    struct Case {
        const char* name;
        std::string base;
        std::string bundle;
        // An empty reason accepts whatever follows the common prefix, so the wording for a refused
        // connection is not fixed by this test.
        std::string reason;
    };
    const Case cases[] = {
        {"error status", server_.base_url(), "fail", "HTTP 500"},
        {"empty body", server_.base_url(), "empty", "empty reply"},
        {"refused connection", refusing.base_url(), "any", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::clear_log();
        eng::settings().set(std::string(ServerCommunicator::kLinkBaseSetting), c.base);
        EXPECT_EQ(ServerCommunicator::GetNetworkIdsJson(c.bundle, "Apple"), "");
        EXPECT_TRUE(any_line_starts_with(kDownloadFailed + c.reason));
        EXPECT_FALSE(any_line_starts_with(kTimeOut));
        // Although the line says "ERROR:", a failed download does not count as an engine error. A
        // reply that does not parse does, as LoadIdsFetchesWithTheLayerRecordAndApplies shows.
        EXPECT_EQ(eng::error_count(), 0u);
    }
}

// The reply's size limit at its edge: 1 MiB is a reply, one byte more a failed download.
TEST_F(ConfigServiceTest, ReplySizeLimitHoldsAtOneMebibyte) {
    struct Case {
        const char* bundle;
        bool taken;
    };
    const Case cases[] = {{"at-limit", true}, {"past-limit", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bundle);
        eng::clear_log();
        const std::string reply = ServerCommunicator::GetNetworkIdsJson(c.bundle, "Apple");
        // The accepted reply comes back with its padding, so its size equals the limit exactly;
        // the refused one comes back as an empty string and not as a shortened text.
        EXPECT_EQ(reply.size(), c.taken ? ServerCommunicator::kMaxReplyBytes : 0u);
        EXPECT_EQ(any_line_starts_with(std::string(kDownloadFailed) + "reply larger than"), !c.taken);
    }
}

TEST_F(ConfigServiceTest, DeeplyNestedReplyIsAppliedAndLoggedWithoutItsContent) {
    AdConfig config;
    config.bundleIdentifier = "deep";
    // The deep value sits under "ids", where anything but an object is skipped. The reply
    // therefore still counts as applied, and "app_open_ad" beside it is read.
    EXPECT_EQ(load_ids_from_server(config, "1.0").status, ConfigApplyStatus::Applied);
    EXPECT_EQ(config.appOpenAd, AppOpenAdNetwork::Admob);
    // Writing JSON out recurses once per level, which this depth would not survive, so the log
    // gives the byte count in place of the masked text.
    EXPECT_TRUE(any_line_starts_with("(" + std::to_string(deep_reply().size()) + " bytes of JSON nested too deep"));
}

TEST_F(ConfigServiceTest, ReplyNotFinishedWithinFourSecondsIsATimeOut) {
    // The 12 bytes that did arrive are dropped: a reply that is cut off by the time limit returns
    // empty like any other failure.
    EXPECT_EQ(ServerCommunicator::GetNetworkIdsJson("slow", "Google"), "");
    const auto lines = eng::log_lines();
    // A time-out logs two lines in a fixed order, first its own and then the general download
    // failure. The other failures log the second without the first.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, kTimeOut);
    EXPECT_EQ(lines[1].text.rfind(kDownloadFailed, 0), 0u) << lines[1].text;
}

TEST_F(ConfigServiceTest, NoServiceAddressSendsNothing) {
    eng::settings().set(std::string(ServerCommunicator::kLinkBaseSetting), "");
    EXPECT_EQ(ServerCommunicator::GetNetworkIdsJson("com.velmora.kit", "Google"), "");
    EXPECT_TRUE(server_.seen().empty());
    // Having no address is not treated as a failed download: the call returns empty before any
    // request and leaves no line in the log.
    EXPECT_TRUE(eng::log_lines().empty());
}

TEST_F(ConfigServiceTest, PushPostsTheConfigurationAsFormFieldData) {
    AdConfig config;
    // The space and "&" in the name would break a form body that was not encoded, so the
    // comparison of the decoded field with the JSON text below covers the encoding too.
    config.appName = "Sweet Kit & Co";
    config.bundleIdentifier = "com.velmora.kit";
    config.platform = Platform::Apple;
    config.placements.push_back(Placement{});
    config.placements[0].interstitialAdSequence = {InterstitialAdNetwork::Unity, InterstitialAdNetwork::Admob};
    config.adIds.applovinSdkKey = kSecret;
    const std::string body = app_data_json(config);

    EXPECT_TRUE(sync_app(config));
    const auto seen = server_.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/api/push-app-data.php");
    EXPECT_EQ(seen[0].content_type, "application/x-www-form-urlencoded");
    ASSERT_EQ(seen[0].params.count("data"), 1u);
    EXPECT_EQ(seen[0].params.find("data")->second, body);

    const json pushed = json::parse(body);
    // Enums travel as their names, not as numbers, and sequences keep their order.
    EXPECT_EQ(pushed["platform"], "Apple");
    EXPECT_EQ(pushed["placements"][0]["interstitialAdSequence"], json::array({"Unity", "Admob"}));
    // The service must receive the real key; masking applies to the log and the trace, not to the
    // body that is sent.
    EXPECT_EQ(pushed["adIds"]["applovinSdkKey"], kSecret);

    EXPECT_TRUE(any_line_starts_with("(5 bytes that are not JSON)"));
    EXPECT_FALSE(trace_mentions(kSecret));
    const auto calls = eng::trace().of_kind("ad");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].data["call"], "push");
}

// Whatever the service answers to a push, the ids of the pushed body (the Apple id among them) never show in
// the log or the trace: a reply that is not JSON is logged by its size, a JSON one with its ids masked, even
// where it quotes the body inside a string.
TEST_F(ConfigServiceTest, PushNeverShowsAnIdWhateverTheReply) {
    constexpr const char* kAppleId = "APPLE-ID-7723190";
    constexpr const char* kBanner = "ca-app-pub-BANNER-991";
    AdConfig config;
    config.bundleIdentifier = "com.velmora.kit";
    config.appleId = kAppleId;
    config.adIds.applovinSdkKey = kSecret;
    config.adIds.admobBannerId = kBanner;
    const std::string body = app_data_json(config);
    struct Case {
        const char* name;
        std::string reply;
        std::string logged;  // the start of the reply's log line
    };
    // In the first case the text is 6 + 16 + 1 + 17 = 40 bytes long, so the line starts with "(40
    // bytes that are not JSON)". In the second, the ids sit inside one long string, where masking
    // by key alone would miss them. In the third, the reply is an object with the ids under their
    // usual keys, and the log line starts with "adIds" because the JSON library sorts keys.
    const Case cases[] = {
        {"text naming the ids", std::string("saved ") + kAppleId + " " + kSecret,
         "(" + std::to_string(6 + std::strlen(kAppleId) + 1 + std::strlen(kSecret)) + " bytes that are not JSON)"},
        {"the body quoted in a string", "ECHO", "{\"received\":"},
        {"the body itself", body, "{\"adIds\":{"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::clear_log();
        // Emptying the trace and the log for each case keeps a line from an earlier reply from
        // satisfying the check on this one.
        eng::trace().clear();
        push_reply(c.reply);
        EXPECT_TRUE(sync_app(config));
        EXPECT_TRUE(any_line_starts_with(c.logged));
        for (const char* id : {kAppleId, kSecret, kBanner}) {
            EXPECT_FALSE(trace_mentions(id)) << id;
            for (const auto& l : eng::log_lines()) EXPECT_EQ(l.text.find(id), std::string::npos) << l.text;
        }
    }
}

TEST_F(ConfigServiceTest, PushFailureIsReported) {
    RefusingPort refusing;
    eng::settings().set(std::string(ServerCommunicator::kLinkBaseSetting), refusing.base_url());
    // A push reports failure through its return value as well as the log, and uses another prefix
    // than a failed fetch.
    EXPECT_FALSE(ServerCommunicator::SyncAppWithServer("{}"));
    EXPECT_TRUE(any_line_starts_with("ERROR: Couldn't push the app data. "));
}

TEST_F(ConfigServiceTest, LoadIdsFetchesWithTheLayerRecordAndApplies) {
    AdConfig config;
    config.bundleIdentifier = "com.velmora.kit";
    config.platform = Platform::Apple;
    const auto result = load_ids_from_server(config, "1.0");
    EXPECT_EQ(result.status, ConfigApplyStatus::Applied);
    EXPECT_TRUE(config.stopShowingAds);  // "hide_ads" 0 hides the ads in versions other than "9.9"
    EXPECT_EQ(config.adShowMechanism, AdShowMechanism::RoundRobin);
    ASSERT_EQ(config.placements.size(), 1u);
    EXPECT_EQ(config.adIds.applovinSdkKey, kSecret);
    // Bundle id and platform come from the record. The app version is not sent; it is used locally
    // to judge "serving_affected_version".
    EXPECT_EQ(server_.seen().at(0).target, "/api/fetch-app-data.php?b_id=com.velmora.kit&platform=Apple");

    // A reply that does not parse ends the start-up and is logged as an error; nothing changes.
    AdConfig garbage;
    // This bundle id makes the fetch handler answer with HTML. The download itself succeeds, so
    // the failure arises in parsing and is reported as such.
    garbage.bundleIdentifier = "garbage";
    eng::clear_log();
    const auto bad = load_ids_from_server(garbage, "1.0");
    EXPECT_EQ(bad.status, ConfigApplyStatus::ParseError);
    EXPECT_TRUE(bad.ends_startup());
    EXPECT_EQ(eng::error_count(), 1u);
    EXPECT_TRUE(any_line_starts_with("<color=red><b>ERROR:</b></color> "));
    // Comparing whole records shows that no field was changed, not just those that a reply usually
    // sets.
    AdConfig untouched;
    untouched.bundleIdentifier = "garbage";
    EXPECT_EQ(garbage, untouched);
}

using Status = ConfigApplyStatus;

// A configuration as the scene data could give it, distinct from every fallback.
AdConfig scene_config() {
    AdConfig c;
    c.bundleIdentifier = "com.velmora.kit";
    c.adShowMechanism = AdShowMechanism::RoundRobin;
    c.appOpenAd = AppOpenAdNetwork::None;
    c.settings.showAppOpenAdAfterEveryInterstitial = true;
    Placement p;
    p.name = PlacementName::Loading;
    p.bannerAd = BannerAdNetwork::Facebook;
    p.allowBannerCollabsible = true;
    p.interstitialAdSequence = {InterstitialAdNetwork::Unity};
    // Two placements, so that a replaced list can be told from a kept one by its size in the tests
    // that send one element, three or none.
    c.placements = {p, p};
    c.adIds.admobAppId = "scene-app";
    c.adIds.admobBannerId = "scene-banner";
    c.adIds.unityAdsGameId = "scene-unity";
    // No reply in these tests has a key for this id, so it has to survive even when the Facebook
    // ids are replaced.
    c.adIds.facebookMrecId = "scene-fb-mrec";
    return c;
}

// "serving_affected_version" names one version, or every version when it is an integer of 0 or
// less. A "hide_ads" other than 0 hides the ads in the versions meant and shows them elsewhere; 0
// does the reverse. For example, 0 with "1.4" in app version 1.5 finds no match, so the ads are
// hidden there.
TEST(ConfigApply, HideRule) {
    struct Case {
        const char* name;
        const char* reply;
        const char* app_version;
        // Where a reply has to change the flag, start is the opposite of stop. In the rows with
        // BadValue the two are equal, because a faulty value must leave the flag as it was.
        bool start;
        bool stop;
        Status status;
    };
    // Equal texts are not enough for a match: "1.4.2" and the empty version are refused as bad
    // values even though the app version is the same. The JSON number 1.4 is accepted but counts
    // as some other version than "1.4", so with "hide_ads" 1 the ads are shown.
    const Case cases[] = {
        {"1 with version 0 hides everywhere", R"({"hide_ads":1,"serving_affected_version":0})", "2.0", false, true,
         Status::Applied},
        {"1 with a negative version hides everywhere", R"({"hide_ads":1,"serving_affected_version":-3})", "2.0", false,
         true, Status::Applied},
        {"1 hides the named version", R"({"hide_ads":1,"serving_affected_version":"1.4"})", "1.4", false, true,
         Status::Applied},
        {"1 shows other versions", R"({"hide_ads":1,"serving_affected_version":"1.4"})", "1.5", true, false,
         Status::Applied},
        {"0 shows the named version", R"({"hide_ads":0,"serving_affected_version":"1.4"})", "1.4", true, false,
         Status::Applied},
        {"0 hides other versions", R"({"hide_ads":0,"serving_affected_version":"1.4"})", "1.5", false, true,
         Status::Applied},
        {"0 with version 0 shows everywhere", R"({"hide_ads":0,"serving_affected_version":0})", "1.4", true, false,
         Status::Applied},
        {"a JSON number never equals the version", R"({"hide_ads":1,"serving_affected_version":1.4})", "1.4", false,
         false, Status::Applied},
        {"numbers given as strings", R"({"hide_ads":"1","serving_affected_version":"0"})", "1.4", false, true,
         Status::Applied},
        {"an integral float is an integer", R"({"hide_ads":1.0,"serving_affected_version":0})", "1.4", false, true,
         Status::Applied},
        {"not 0 counts as 1", R"({"hide_ads":7,"serving_affected_version":"1.4"})", "1.4", false, true,
         Status::Applied},
        {"absent keeps the flag", R"({"serving_affected_version":0})", "1.4", true, true, Status::Applied},
        {"without a version", R"({"hide_ads":1})", "1.4", false, false, Status::BadValue},
        {"two-point version", R"({"hide_ads":1,"serving_affected_version":"1.4.2"})", "1.4.2", false, false,
         Status::BadValue},
        {"version null", R"({"hide_ads":1,"serving_affected_version":null})", "1.4", false, false, Status::BadValue},
        {"version empty text", R"({"hide_ads":1,"serving_affected_version":""})", "", false, false, Status::BadValue},
        {"hide not an integer", R"({"hide_ads":1.5,"serving_affected_version":0})", "1.4", false, false,
         Status::BadValue},
        {"hide as a word", R"({"hide_ads":"yes","serving_affected_version":0})", "1.4", false, false, Status::BadValue},
        {"hide as a bool", R"({"hide_ads":true,"serving_affected_version":0})", "1.4", false, false, Status::BadValue},
        {"hide past 32 bits", R"({"hide_ads":4294967296,"serving_affected_version":0})", "1.4", false, false,
         Status::BadValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdConfig config;
        config.stopShowingAds = c.start;
        const auto r = apply_config_reply(config, c.reply, c.app_version);
        EXPECT_EQ(r.status, c.status) << r.message;
        EXPECT_EQ(config.stopShowingAds, c.stop);
        EXPECT_EQ(r.ends_startup(), c.status == Status::BadValue);
    }
}

// A key that is absent keeps the scene's value, while a key that is present but not understood
// sets the fallback, Priority or Admob, and the reply still counts as applied. The scene's values
// differ from both fallbacks, so the two outcomes cannot be confused. "ROUNDrobin" gives the value
// the scene already had, yet it still proves the match, since a miss would give Priority.
TEST(ConfigApply, TopLevelEnumsIgnoreCaseAndFallBack) {
    struct Case {
        const char* name;
        const char* reply;
        AdShowMechanism mechanism;
        AppOpenAdNetwork app_open;
    };
    // The scene gives RoundRobin and None.
    const Case cases[] = {
        {"absent keys leave values", R"({})", AdShowMechanism::RoundRobin, AppOpenAdNetwork::None},
        {"other case", R"({"ad_show_mechanism":"ROUNDrobin","app_open_ad":"admob"})", AdShowMechanism::RoundRobin,
         AppOpenAdNetwork::Admob},
        {"exact names", R"({"ad_show_mechanism":"Priority","app_open_ad":"None"})", AdShowMechanism::Priority,
         AppOpenAdNetwork::None},
        {"unknown names", R"({"ad_show_mechanism":"Round Robin","app_open_ad":"Unity"})", AdShowMechanism::Priority,
         AppOpenAdNetwork::Admob},
        {"trailing space", R"({"ad_show_mechanism":"RoundRobin ","app_open_ad":"None "})", AdShowMechanism::Priority,
         AppOpenAdNetwork::Admob},
        {"null and numbers", R"({"ad_show_mechanism":null,"app_open_ad":0})", AdShowMechanism::Priority,
         AppOpenAdNetwork::Admob},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdConfig config = scene_config();
        EXPECT_EQ(apply_config_reply(config, c.reply, "1.0").status, Status::Applied);
        EXPECT_EQ(config.adShowMechanism, c.mechanism);
        EXPECT_EQ(config.appOpenAd, c.app_open);
    }
}

TEST(ConfigApply, AppOpenAfterInterstitialStatus) {
    struct Case {
        const char* reply;
        bool value;
        Status status;
    };
    // Integers and integers written as text are accepted, and any but 0 turns the flag on, as the
    // 2 shows. "on" and null are bad values, which leave the scene's true in place instead of
    // setting a fallback.
    const Case cases[] = {
        {R"({"app_open_after_inter_status":0})", false, Status::Applied},
        {R"({"app_open_after_inter_status":2})", true, Status::Applied},
        {R"({"app_open_after_inter_status":"0"})", false, Status::Applied},
        {R"({"app_open_after_inter_status":"on"})", true, Status::BadValue},
        {R"({"app_open_after_inter_status":null})", true, Status::BadValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        AdConfig config = scene_config();  // the scene sets the flag
        EXPECT_EQ(apply_config_reply(config, c.reply, "1.0").status, c.status);
        EXPECT_EQ(config.settings.showAppOpenAdAfterEveryInterstitial, c.value);
    }
}

TEST(ConfigApply, ScenesReplaceThePlacements) {
    AdConfig config = scene_config();
    const char* reply = R"({"scenes":[
        {"name":"gameplay","banner_ad":"FACEBOOK","banner_ad_size":"largeBanner","banner_ad_position":"bottomright",
         "interstitial_sequence":["unity","Admob ","nonsense",3,"chartboost"],"failover_interstitial":"none",
         "rewarded_sequence":["applovin"],"failover_rewarded":"Facebook","mrec_ad":"admob","mrec_ad_position":"TopLeft"},
        {}
    ]})";
    ASSERT_EQ(apply_config_reply(config, reply, "1.0").status, Status::Applied);
    ASSERT_EQ(config.placements.size(), 2u);

    Placement full;
    full.name = PlacementName::Gameplay;
    full.bannerAd = BannerAdNetwork::Facebook;
    full.bannerAdSize = BannerAdSize::LargeBanner;
    full.bannerAdPosition = AdPosition::BottomRight;
    // Entries that cannot be read are not dropped: "Admob " with its trailing space, "nonsense"
    // and the number 3 each become Admob in their own place. The sequence therefore keeps its five
    // entries, and Chartboost stays last.
    full.interstitialAdSequence = {InterstitialAdNetwork::Unity, InterstitialAdNetwork::Admob,
                                   InterstitialAdNetwork::Admob, InterstitialAdNetwork::Admob,
                                   InterstitialAdNetwork::Chartboost};
    // "none" is a proper name here and is kept, whereas an absent or unknown failover becomes
    // Admob.
    full.failOverInterstitialAd = InterstitialAdNetwork::None;
    full.rewardedVideoAdSequence = {RewardedVideoAdNetwork::Applovin};
    full.failOverRewardedAd = RewardedVideoAdNetwork::Facebook;
    full.mrecAd = MRECAdNetwork::Admob;
    full.mrecAdPosition = AdPosition::TopLeft;
    EXPECT_EQ(config.placements[0], full);

    // Every key absent: the fallbacks, empty sequences, and no collapsible banner left from the scene.
    Placement fallback;
    // An absent key inside a scene gives the fallback, unlike an absent key at the top level,
    // which keeps the old value. Nothing is carried over from the placement that stood at the same
    // index.
    fallback.name = PlacementName::MainMenu;
    fallback.bannerAd = BannerAdNetwork::Admob;
    fallback.bannerAdSize = BannerAdSize::StandardBanner;
    fallback.bannerAdPosition = AdPosition::Top;
    fallback.failOverInterstitialAd = InterstitialAdNetwork::Admob;
    fallback.failOverRewardedAd = RewardedVideoAdNetwork::Admob;
    fallback.mrecAd = MRECAdNetwork::None;
    fallback.mrecAdPosition = AdPosition::Bottom;
    EXPECT_EQ(config.placements[1], fallback);

    // One element leaves one placement.
    ASSERT_EQ(apply_config_reply(config, R"({"scenes":[{"name":"Splash"}]})", "1.0").status, Status::Applied);
    // The list follows the length of the array, so it shrinks from two placements to one instead
    // of being overwritten in part.
    ASSERT_EQ(config.placements.size(), 1u);
    EXPECT_EQ(config.placements[0].name, PlacementName::Splash);
}

TEST(ConfigApply, BadScenesEndTheStartUpWhereTheyFail) {
    struct Case {
        const char* name;
        const char* reply;
        bool replaced;       // the new array was in place before the fault
        std::size_t size;    // placements afterwards
        std::size_t filled;  // leading placements read from the reply
    };
    // An array takes the place of the old list at its full length before its elements are read. In
    // the third case the list has 3 placements; the first is read, the second fails, and the last
    // stays at its defaults although its own data is fine, giving size 3 and filled 1.
    const Case cases[] = {
        {"not an array", R"({"scenes":{"name":"Splash"}})", false, 2, 0},
        {"null", R"({"scenes":null})", false, 2, 0},
        {"second element not an object", R"({"scenes":[{"name":"Splash"},"Gameplay",{"name":"Loading"}]})", true, 3, 1},
        {"sequence not an array",
         R"({"scenes":[{"name":"Splash"},{"name":"Loading"},{"interstitial_sequence":"Admob"}]})", true, 3, 2},
        {"rewarded sequence null", R"({"scenes":[{"rewarded_sequence":null}]})", true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdConfig config = scene_config();
        const auto r = apply_config_reply(config, c.reply, "1.0");
        EXPECT_EQ(r.status, Status::BadValue);
        EXPECT_NE(r.message.find("scenes"), std::string::npos) << r.message;
        if (!c.replaced) {
            EXPECT_EQ(config.placements, scene_config().placements);
            continue;
        }
        ASSERT_EQ(config.placements.size(), c.size);
        for (std::size_t i = 0; i < c.size; ++i) {
            SCOPED_TRACE(i);
            // Placements from the failing element onwards must equal a default Placement, and
            // those before it must not. The failing element counts among the defaults, so values
            // read from it before the fault must not show up in the list.
            EXPECT_EQ(config.placements[i] == Placement{}, i >= c.filled);
        }
    }
}

TEST(ConfigApply, ErrorMidwayKeepsEarlierKeys) {
    // The reply holds a good value for each step with one bad value in the middle. What was
    // applied before the fault stays, and the steps after it do not run; there is no rollback to
    // the scene's values.
    AdConfig config = scene_config();
    const auto r = apply_config_reply(
        config,
        R"({"hide_ads":1,"serving_affected_version":0,"ad_show_mechanism":"priority","app_open_ad":"admob",
            "app_open_after_inter_status":"x","scenes":[],"ids":{"Admob":{"app_id":"new"}}})",
        "1.0");
    EXPECT_EQ(r.status, Status::BadValue);
    EXPECT_NE(r.message.find("app_open_after_inter_status"), std::string::npos) << r.message;
    EXPECT_TRUE(config.stopShowingAds);
    EXPECT_EQ(config.adShowMechanism, AdShowMechanism::Priority);
    EXPECT_EQ(config.appOpenAd, AppOpenAdNetwork::Admob);
    EXPECT_TRUE(config.settings.showAppOpenAdAfterEveryInterstitial);
    // The empty "scenes" array would have left no placements, so finding two shows that this step
    // was not reached.
    EXPECT_EQ(config.placements.size(), 2u);
    EXPECT_EQ(config.adIds.admobAppId, "scene-app");
}

TEST(ConfigApply, Ids) {
    struct Case {
        const char* name;
        const char* reply;
        std::function<void(AdIds&)> expect;  // applied to the scene's ids
    };
    // Within the reply size cap, nested far deeper than the stack could write out.
    const std::string deep = std::string(400000, '[') + std::string(400000, ']');
    // The table below keeps only a pointer to this text, so the string has to outlive it. The
    // normal value next to the deep one shows that an array is otherwise stored as its compact
    // JSON text, and that one id without a text does not stop the next.
    const std::string deep_reply = R"({"ids":{"Admob":{"app_id":)" + deep + R"(,"ad_unit_banner":["b",{"c":1}]}}})";
    // A network given as an object sets all its ids that have a reply key, and those whose key is
    // absent or null become empty. A network that is absent, or is not an object, keeps its ids
    // from the scene. A number is stored as its digits, so 12345 becomes "12345". None of these
    // cases counts as a bad value.
    const Case cases[] = {
        {"ids nested too deep have no text", deep_reply.c_str(),
         [](AdIds& ids) {
             ids.admobAppId.clear();
             ids.admobBannerId = R"(["b",{"c":1}])";
         }},
        {"one Admob key clears the other Admob ids", R"({"ids":{"Admob":{"app_id":"x"}}})",
         [](AdIds& ids) {
             ids.admobAppId = "x";
             ids.admobBannerId.clear();
         }},
        {"all keys of a network", R"({"ids":{"Unity":{"app_id":"g","ad_unit_interstitial":"i","ad_unit_rewarded":"r"},
                                               "Applovin":{"sdk_key":"k"},"Chartboost":{"app_id":"c","app_signature":"s"},
                                               "Facebook":{"app_id":"f","ad_unit_banner":"b","ad_unit_interstitial":"fi","ad_unit_rewarded":"fr"}}})",
         [](AdIds& ids) {
             ids.unityAdsGameId = "g";
             ids.unityAdsInterstitialPlacementId = "i";
             ids.unityAdsRewardedPlacementId = "r";
             ids.applovinSdkKey = "k";
             ids.chartboostAppId = "c";
             ids.chartboostAppSignature = "s";
             ids.facebookAppId = "f";
             ids.facebookBannerId = "b";
             ids.facebookInterstitialId = "fi";
             ids.facebookRewardedVideoId = "fr";
         }},
        {"every Admob key", R"({"ids":{"Admob":{"app_id":"a","ad_unit_banner":"b","ad_unit_interstitial":"i",
                                        "ad_unit_rewarded":"r","ad_unit_mrec":"m","ad_unit_app_open":"o"}}})",
         [](AdIds& ids) {
             ids.admobAppId = "a";
             ids.admobBannerId = "b";
             ids.admobInterstitialId = "i";
             ids.admobRewardedVideoId = "r";
             ids.admobMrecId = "m";
             ids.admobAppOpenId = "o";
         }},
        {"null and numbers", R"({"ids":{"Admob":{"app_id":null,"ad_unit_banner":12345}}})",
         [](AdIds& ids) {
             ids.admobAppId.clear();
             ids.admobBannerId = "12345";
         }},
        {"network keys match case", R"({"ids":{"admob":{"app_id":"x"}}})", [](AdIds&) {}},
        {"ids not an object", R"({"ids":["Admob"]})", [](AdIds&) {}},
        {"network not an object", R"({"ids":{"Admob":"x","Unity":null}})", [](AdIds&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdConfig config = scene_config();
        AdIds expected = config.adIds;
        // The expectation edits a copy of the scene's ids, so an id that a case does not mention
        // must come out unchanged.
        c.expect(expected);
        EXPECT_EQ(apply_config_reply(config, c.reply, "1.0").status, Status::Applied);
        EXPECT_EQ(config.adIds, expected);
        EXPECT_EQ(config.adIds.facebookMrecId, "scene-fb-mrec");
    }
}

TEST(ConfigApply, RepliesThatChangeNothing) {
    struct Case {
        const char* name;
        std::string reply;
        Status status;
    };
    // The reply is parsed as a whole before anything is applied, so the cut-off text changes
    // nothing although its "hide_ads" is complete. In the last case "SCENES" with 3 would be a bad
    // value if keys ignored case; as they do not, the reply is applied without effect.
    const Case cases[] = {
        {"empty", "", Status::NoReply},
        {"not JSON", "<html>502</html>", Status::ParseError},
        {"cut off", R"({"hide_ads":1,"serving_affe)", Status::ParseError},
        {"invalid UTF-8", "{\"ad_show_mechanism\":\"\xFF\"}", Status::ParseError},
        {"array", R"([{"hide_ads":1}])", Status::NotAnObject},
        {"string", R"("hide_ads")", Status::NotAnObject},
        {"empty object", "{}", Status::Applied},
        {"keys match case", R"({"Hide_Ads":1,"SCENES":3})", Status::Applied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdConfig config = scene_config();
        const auto r = apply_config_reply(config, c.reply, "1.0");
        EXPECT_EQ(r.status, c.status);
        // Only text that fails to parse ends the start-up here; an empty reply, or valid JSON that
        // is not an object, lets it go on with the scene's configuration.
        EXPECT_EQ(r.ends_startup(), c.status == Status::ParseError);
        EXPECT_EQ(config, scene_config());
    }
}

TEST(AdRecords, EnumNames) {
    EXPECT_EQ(enum_from_name<PlacementName>("extrascene3"), PlacementName::ExtraScene3);
    EXPECT_EQ(enum_from_name<BannerAdSize>("ADAPTIVEBANNER"), BannerAdSize::AdaptiveBanner);
    // The view is 4 characters long and includes the zero byte. It must not match "Top", so the
    // comparison has to use the length and not stop at the zero as a C string would.
    EXPECT_EQ(enum_from_name<AdPosition>(std::string_view("Top\0", 4)), std::nullopt);
    EXPECT_EQ(enum_from_name<Platform>(""), std::nullopt);
    EXPECT_EQ(enum_name(MRECAdNetwork::Admob), "Admob");
    // A value without a name is written as its number, so enum_name gives usable text even for a
    // value outside the enum.
    EXPECT_EQ(enum_name(static_cast<AdPosition>(17)), "17");
}

}  // namespace
