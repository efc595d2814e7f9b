#include "game/ads/AdmobAdsController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>

#include "engine/clock.h"
#include "engine/registry.h"
#include "tests/ads/ads_test_support.h"

namespace {

using namespace adstest;
using Sdk = svc::AdNetworkSdk;

// Has no behaviour of its own: it gives a reward callback an owner in the scene that a test can
// destroy.
struct RewardOwner : eng::Component {};
const auto reg = eng::register_type<RewardOwner>("AdapterTest_RewardOwner");

// Matches a whole line, not a part of one.
bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The stand-in's calls as "call args..." lines, events included.
std::vector<std::string> sdk_calls() {
    std::vector<std::string> out;
    for (const auto& e : eng::trace().of_kind("ad")) {
        // Other ad services trace under the same kind "ad", so the service name picks out this
        // one's lines.
        if (e.data.value("service", "") != "AdNetworkSdk") continue;
        std::string line = e.data["call"].get<std::string>();
        for (const auto& a : e.data["args"]) line += " " + a.get<std::string>();
        out.push_back(line);
    }
    return out;
}

// Trace times of one format's load requests, in order. Failed loads count too, as the line is
// written for the request, not its result.
std::vector<double> load_times(const std::string& format) {
    std::vector<double> out;
    for (const auto& e : eng::trace().of_kind("ad"))
        if (e.data.value("call", "") == "load" && e.data["args"][0] == format) out.push_back(e.t);
    return out;
}

// Gives each test a controller with test mode off and a different id for each format, so a mix-up
// of formats shows in the ids.
class AdapterTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        eng::world().load_scene_built("adapter", [](eng::World&) {});
        // A new controller also drops the held ads, retry counts and stored callback of the row
        // before.
        admob = std::make_shared<AdmobAdsController>();
        admob->isTestMode = false;
        admob->interstitialId = "unit-inter";
        admob->rewardedVideoId = "unit-rewarded";
        admob->appOpenAdId = "unit-app-open";
        admob->bannerId = "unit-banner";
        admob->mrecId = "unit-mrec";
    }
    static void run(double seconds) { eng::world().run_for(seconds); }
    std::shared_ptr<AdmobAdsController> admob;
};

// The exact list pins the order inside Init: both flags are set before initialize, and the loads
// wait for the initialized event. App open is requested ahead of the interstitial, and no rewarded
// ad is requested.
TEST_F(AdapterTest, InitInTestModeUsesTestIdsAndPreparesAppOpenThenInterstitial) {
    admob->isTestMode = true;
    admob->Init();
    run(0.1);
    EXPECT_EQ(sdk_calls(),
              (std::vector<std::string>{"set_pause_app_while_fullscreen true", "set_raise_events_on_main_thread true",
                                        "initialize", "event initialized", "load app_open ***", "load interstitial ***",
                                        "event loaded app_open", "event loaded interstitial"}));
    EXPECT_EQ(svc::ad_network().unit_id_of(admob->interstitial), Sdk::kTestInterstitialId);
    EXPECT_EQ(svc::ad_network().unit_id_of(admob->appOpenAd), Sdk::kTestAppOpenId);
    // In test mode the medium rectangle takes the banner's test id.
    EXPECT_EQ(admob->mrecId, Sdk::kTestBannerId);
    EXPECT_TRUE(admob->IsInterstitialLoaded());
    EXPECT_TRUE(admob->IsAppOpenAdLoaded());
    EXPECT_FALSE(admob->IsRewardedVideoLoaded());  // only when the layer asks
    const auto logs = log_texts();
    EXPECT_TRUE(contains(logs, "AdmobAdsController Init() Called!"));
    EXPECT_TRUE(contains(logs, "ADMOB INITIALIZATION SUCCESS..."));
    EXPECT_TRUE(contains(logs, "App open ad loaded with response : {ResponseId: standin-1, Adapter: standin}"));
}

TEST_F(AdapterTest, LoadOutcomesFollowTheSettings) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> settings;
        // Seconds of world time between the request and the check.
        double after;
        bool loaded;
        std::string log;  // an error line expected, or ""
    };
    // With a delay of 0.5 s, the checks at 0.4 and 0.6 s lie on either side of the arrival. The
    // row with another format's failure also shows that the setting takes several names separated
    // by commas.
    const Case cases[] = {
        {"loads by the next frame", {}, 0.02, true, ""},
        {"not before its delay", {{"adnet.load_delay", "0.5"}}, 0.4, false, ""},
        {"after its delay", {{"adnet.load_delay", "0.5"}}, 0.6, true, ""},
        {"fails with the error code",
         {{"adnet.load_fails", "interstitial"}, {"adnet.error_code", "2"}},
         0.1,
         false,
         "Interstitial ad failed to load an ad with error : Network error (code 2)"},
        {"fails for every format",
         {{"adnet.load_fails", "all"}},
         0.1,
         false,
         "Interstitial ad failed to load an ad with error : No fill (code 3)"},
        {"another format's failure", {{"adnet.load_fails", "rewarded, app_open"}}, 0.1, true, ""},
        {"neither ad nor error",
         {{"adnet.load_empty", "interstitial"}},
         0.1,
         false,
         "Unexpected error: Interstitial load event fired with null ad and null error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run this once for the test; the extra call gives each row a
        // fresh start.
        SetUp();
        for (auto& [k, v] : c.settings) eng::settings().set(k, v);
        admob->LoadInterstitial();
        run(c.after);
        EXPECT_EQ(admob->IsInterstitialLoaded(), c.loaded);
        std::vector<std::string> errors;
        for (const auto& l : eng::log_lines())
            if (l.level == eng::LogLevel::Error) errors.push_back(l.text);
        // Compares the full list of error lines, so a second error fails the row, and a row with
        // an empty log must produce none.
        EXPECT_EQ(errors, c.log.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.log});
    }
}

TEST_F(AdapterTest, ResultsArriveOnTheMainThreadAndIdsStayOutOfTheTrace) {
    const auto main = std::this_thread::get_id();
    std::thread::id seen;
    svc::ad_network().load(Sdk::Format::Rewarded, "secret-unit", {},
                           [&](Sdk::AdId, std::optional<Sdk::Error>) { seen = std::this_thread::get_id(); });
    // Lets the worker finish without advancing the world. A callback made straight from the worker
    // thread would already have changed seen.
    svc::ad_network().wait_idle();
    EXPECT_EQ(seen, std::thread::id());  // the worker has answered, the game has not been called yet
    run(0.02);
    EXPECT_EQ(seen, main);
    // Searches the whole serialized event, so the id would be found in a field other than the
    // arguments too.
    for (const auto& e : eng::trace().events())
        EXPECT_EQ(eng::Trace::to_json_line(e).find("secret-unit"), std::string::npos);
}

TEST_F(AdapterTest, InterstitialClosesReloadsAndCountsShowFailures) {
    admob->LoadInterstitial();
    run(0.1);
    admob->ShowInterstitial();
    // The show comes at 0.1 s, so the ad closes at about 1.1 s. This run ends at 0.6 s, before the
    // close; the next ends at 1.2 s and leaves about 0.1 s for the new load.
    run(0.5);
    EXPECT_FALSE(admob->IsInterstitialLoaded());  // on screen
    run(0.6);                                     // closes 1 s after the show, then a new one loads
    EXPECT_TRUE(contains(log_texts(), "Interstitial Closed event received."));
    EXPECT_TRUE(admob->IsInterstitialLoaded());
    // The first request and the one made on closing.
    EXPECT_EQ(load_times("interstitial").size(), 2u);

    eng::settings().set("adnet.show_fails", "interstitial");
    admob->recheckAfterLoadFailed = true;
    admob->maxRecheckCount = 2;
    // Three failing shows against a limit of 2: the counter has to stop at the limit instead of
    // reaching 3.
    for (int k = 0; k < 3; ++k) {
        // A load is requested only if the controller has not already brought in a new ad by
        // itself.
        if (!admob->IsInterstitialLoaded()) admob->LoadInterstitial();
        run(0.1);
        admob->ShowInterstitial();
        run(0.1);
    }
    EXPECT_TRUE(contains(log_texts(), "Interstitial Failed to load: Ad failed to show: No fill (code 3)"));
    EXPECT_EQ(admob->interRecheckCounter, 2);
    // Asked to show with nothing loaded: a request instead of a show.
    const auto loads = load_times("interstitial").size();
    admob->ShowInterstitial();
    // The request is in the trace as soon as ShowInterstitial returns; no time has to pass.
    EXPECT_EQ(load_times("interstitial").size(), loads + 1);
}

TEST_F(AdapterTest, RewardCallbackRunsOnlyOnAGrantedReward) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> settings;
        // When false, the show is asked for with no ad held.
        bool loaded_first;
        bool owner_gone;
        int runs;
    };
    // Only the first row may run the callback. In the last one the reward is still granted, but
    // the object that owns the callback is gone.
    const Case cases[] = {
        {"granted", {}, true, false, 1},
        {"not granted", {{"adnet.reward_granted", "false"}}, true, false, 0},
        {"the show fails", {{"adnet.show_fails", "rewarded"}}, true, false, 0},
        {"nothing loaded", {}, false, false, 0},
        {"the caller's scene is gone", {}, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (auto& [k, v] : c.settings) eng::settings().set(k, v);
        if (c.loaded_first) {
            admob->LoadRewardedVideo();
            run(0.1);
        }
        RewardOwner& owner = eng::world().create("Shop").add<RewardOwner>();
        int runs = 0;
        admob->ShowRewardedVideo(AdCallback(&owner, [&runs] { ++runs; }));
        // Destroyed right after the show, before world time moves on and the reward arrives.
        if (c.owner_gone) eng::world().destroy(owner.object());
        // The ad closes 1 s after the show. The first check at 0.5 s is before that, the second at
        // 1.5 s well after it.
        run(0.5);
        EXPECT_EQ(runs, 0);  // nothing before the ad closes
        run(1.0);
        EXPECT_EQ(runs, c.runs);
        if (!c.loaded_first) {
            // With nothing held, the show turns into exactly one load request, and the callback is
            // not kept for the ad that request brings.
            EXPECT_EQ(load_times("rewarded").size(), 1u);
        }
    }
}

TEST_F(AdapterTest, ARewardWithoutACallbackRunsTheStoredOne) {
    admob->LoadRewardedVideo();
    run(0.1);
    int runs = 0;
    // The callback given here is also the one the later show without arguments has to run, which
    // takes the same counter from 1 to 2.
    admob->ShowRewardedVideo([&runs] { ++runs; });
    run(1.1);  // rewarded, closed and loaded again
    // ASSERT stops the test here, since the second show means nothing without a first reward and a
    // reloaded ad.
    ASSERT_EQ(runs, 1);
    ASSERT_TRUE(admob->IsRewardedVideoLoaded());
    admob->ShowRewardedVideo();
    run(1.1);
    EXPECT_EQ(runs, 2);
}

TEST_F(AdapterTest, FailedLoadsRetryWithBackOff) {
    struct Case {
        const char* name;
        bool retry;
        int max;
        float interval;
        std::vector<double> gaps;  // between successive requests
        std::string first_log;
    };
    // With 3 retries and an interval of 1 s the requests fall at about 0, 1, 3 and 7 s: four
    // requests with gaps of 1, 2 and 4. In the second row they fall at 0, 0.5 and 1.5 s. The last
    // two rows reach the same result, a single request, by different means: the switch and the
    // count.
    const Case cases[] = {
        {"doubling gaps up to the count", true, 3, 1.0f, {1, 2, 4}, "Retrying interstitial load in 1 s (retry 1 of 3)"},
        {"a shorter interval", true, 2, 0.5f, {0.5, 1}, "Retrying interstitial load in 0.5 s (retry 1 of 2)"},
        {"retries off", false, 3, 1.0f, {}, ""},
        {"no retries allowed", true, 0, 1.0f, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        eng::settings().set("adnet.load_fails", "interstitial");
        admob->recheckAfterLoadFailed = c.retry;
        admob->maxRecheckCount = c.max;
        admob->recheckInterval = c.interval;
        admob->LoadInterstitial();
        // Far beyond the last expected retry at 7 s, so one retry too many would be caught.
        run(20);
        const auto times = load_times("interstitial");
        // Has to be an ASSERT: the loop reads times[k + 1], which exists only if the sizes agree.
        ASSERT_EQ(times.size(), c.gaps.size() + 1);
        // Requests go out on frames, not at exact times, hence the tolerance.
        for (std::size_t k = 0; k < c.gaps.size(); ++k) EXPECT_NEAR(times[k + 1] - times[k], c.gaps[k], 0.05);
        if (!c.first_log.empty()) {
            EXPECT_TRUE(contains(log_texts(), c.first_log));
        }
    }
}

TEST_F(AdapterTest, ASuccessfulLoadStartsTheRetryCountAgain) {
    admob->recheckAfterLoadFailed = true;
    admob->maxRecheckCount = 2;
    admob->recheckInterval = 1;
    eng::settings().set("adnet.load_fails", "rewarded");
    admob->LoadRewardedVideo();
    run(1.5);  // the first retry has failed too; the second is due
    // The first request is at 0 s, its retry at 1 s, and the next is due at about 3 s. The counter
    // counts retries scheduled, not made, so it is already 2 while the trace holds only two
    // requests.
    EXPECT_EQ(admob->rewardedLoadRetries, 2);
    EXPECT_EQ(load_times("rewarded").size(), 2u);
    // "none" names no format, so the retry still waiting will succeed. It falls within the next
    // run, which ends at 3.5 s.
    eng::settings().set("adnet.load_fails", "none");
    run(2.0);  // the second retry loads
    EXPECT_TRUE(admob->IsRewardedVideoLoaded());
    // Back to 0, so a later failure would have the full number of retries again.
    EXPECT_EQ(admob->rewardedLoadRetries, 0);
    EXPECT_EQ(load_times("rewarded").size(), 3u);
}

TEST_F(AdapterTest, BannersPerIdAndTheirRequests) {
    auto& sdk = svc::ad_network();
    admob->ShowBanner(0, BannerAdSize::AdaptiveBanner, AdPosition::BottomLeft, true);
    admob->ShowBanner(1, BannerAdSize::LargeBanner, AdPosition::TopRight, false);
    run(0.1);
    // Copies of the ids, so that the old views can still be asked about after the controller has
    // destroyed or replaced them.
    const Sdk::ViewId v0 = admob->bannerViews.at(0), v1 = admob->bannerViews.at(1);
    ASSERT_NE(v0, v1);
    EXPECT_EQ(sdk.view(v0)->size, Sdk::Size::AnchoredAdaptive);
    EXPECT_EQ(sdk.view(v0)->position, Sdk::Position::BottomLeft);
    // The last argument asks for a collapsible banner, and the extra names the edge it sits at:
    // BottomLeft gives "bottom", and Top further down gives "top". Without the flag there are no
    // extras at all.
    EXPECT_EQ(sdk.view(v0)->request.extras,
              (std::vector<std::pair<std::string, std::string>>{{"collapsible", "bottom"}}));
    // The controller's LargeBanner is the SDK's medium rectangle size.
    EXPECT_EQ(sdk.view(v1)->size, Sdk::Size::MediumRectangle);
    EXPECT_TRUE(sdk.view(v1)->request.extras.empty());
    EXPECT_TRUE(sdk.view(v0)->loaded);
    EXPECT_TRUE(contains(log_texts(), "Banner Loaded event received."));

    // Only id 0 goes; the banner of id 1 must stay visible.
    admob->DestroyBanner(0);
    EXPECT_FALSE(sdk.view(v0));
    EXPECT_TRUE(sdk.view(v1)->visible);
    // The four-argument show always replaces the id's banner by a fresh request.
    admob->ShowBanner(1, BannerAdSize::StandardBanner, AdPosition::Top, true);
    EXPECT_FALSE(sdk.view(v1));
    EXPECT_EQ(sdk.view(admob->bannerViews.at(1))->request.extras,
              (std::vector<std::pair<std::string, std::string>>{{"collapsible", "top"}}));
    // The one-argument show brings back a hidden banner without a new request.
    const Sdk::ViewId v2 = admob->bannerViews.at(1);
    admob->HideBanner(1);
    EXPECT_FALSE(sdk.view(v2)->visible);
    admob->ShowBanner(1);
    EXPECT_EQ(admob->bannerViews.at(1), v2);
    EXPECT_TRUE(sdk.view(v2)->visible);

    eng::settings().set("adnet.load_fails", "banner");
    // Id 0 was destroyed above, so this makes a new view, whose load then fails.
    admob->ShowBanner(0, BannerAdSize::StandardBanner, AdPosition::Top, false);
    run(0.1);
    EXPECT_TRUE(contains(log_texts(), "Banner Failed to load: No fill (code 3)"));
}

TEST_F(AdapterTest, OneMediumRectangleView) {
    auto& sdk = svc::ad_network();
    // With no view yet, hiding and destroying must do nothing, not even log.
    admob->HideMREC();
    admob->DestroyMREC();
    EXPECT_TRUE(eng::log_lines().empty());
    admob->ShowMREC(AdPosition::Top);
    const Sdk::ViewId view = admob->mrecAdView;
    admob->ShowMREC(AdPosition::Bottom);  // the existing view stays where it was made
    EXPECT_EQ(admob->mrecAdView, view);
    EXPECT_EQ(sdk.view(view)->position, Sdk::Position::Top);
    EXPECT_EQ(sdk.view(view)->unit_id, "unit-mrec");
    run(0.1);
    admob->HideMREC();
    admob->DestroyMREC();
    EXPECT_FALSE(sdk.view(view));
    // The full log is compared: the second ShowMREC adds no line, so "Showing MREC ad..." appears
    // once although it was called twice.
    EXPECT_EQ(log_texts(), (std::vector<std::string>{"Showing MREC ad...", "MREC Ad Loaded event received.",
                                                     "Hiding Large Banner ad...", "Destroying Large Banner ad..."}));
}

TEST_F(AdapterTest, AppOpenAdIsShownOnlyWhileFresh) {
    // A fixed start, so the ad's age comes from how far the test moves the clock and not from the
    // day it runs.
    eng::wall_clock().set(*eng::parse_civil("2026-03-10 10:00:00"));
    const std::string missing = "App Open Ad is not available or expired! Attempting to load new ad.";

    admob->ShowAppOpenAd();  // none yet: a request
    EXPECT_EQ(log_texts(), (std::vector<std::string>{missing}));
    run(0.1);
    ASSERT_TRUE(admob->IsAppOpenAdLoaded());

    eng::wall_clock().move(4 * 3600.0 + 1);  // the app's one clock, as the runner's `clock` step moves it
    // Cleared so that the comparison below sees only what the stale show logs.
    eng::clear_log();
    admob->ShowAppOpenAd();  // stale
    EXPECT_EQ(log_texts(), (std::vector<std::string>{missing}));
    // Gives the replacement for the stale ad time to load.
    run(0.1);

    admob->ShowAppOpenAd();  // the new one is fresh
    run(0.1);
    EXPECT_TRUE(admob->isShowingAppOpenAd);
    EXPECT_TRUE(contains(log_texts(), "Displayed app open ad"));
    eng::clear_log();
    // A show during a show only logs: it neither stacks a second ad nor requests one.
    admob->ShowAppOpenAd();
    EXPECT_EQ(log_texts(), (std::vector<std::string>{"App Open Ad already showing..."}));
    run(1.0);
    EXPECT_FALSE(admob->isShowingAppOpenAd);
    EXPECT_TRUE(contains(log_texts(), "App-Open ad closed."));
    // One request from the show with nothing held and one from the stale show, which leaves the
    // third to the closing of the ad.
    EXPECT_EQ(load_times("app_open").size(), 3u);
}

// ---- past the shipped values: the retry doubling to where it stops growing, the app-open ad's four hours ----

// Each retry waits twice the one before until 2^10 intervals; later ones wait that long again, up to the count.
TEST_F(AdapterTest, RetryDoublingStopsAtTwoToTheTenth) {
    struct Case {
        const char* format;  // the stand-in's name, for its failure setting and its load lines
        // A pointer to the load method lets one loop cover both formats.
        void (AdmobAdsController::*load)();
    };
    const Case cases[] = {
        {"interstitial", &AdmobAdsController::LoadInterstitial},
        {"rewarded", &AdmobAdsController::LoadRewardedVideo},
    };
    constexpr int kCount = 13;  // past the shipped 3, two retries beyond the last doubling
    // Kept tiny because the waits grow to 1024 intervals: 10.24 s each at this value, where a 1 s
    // interval would take over 17 minutes.
    constexpr float kInterval = 0.01f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        SetUp();
        eng::settings().set("adnet.load_fails", c.format);
        admob->recheckAfterLoadFailed = true;
        admob->maxRecheckCount = kCount;
        admob->recheckInterval = kInterval;
        ((*admob).*c.load)();
        // The first ten gaps add up to 1 + 2 + ... + 512 = 1023 intervals and the last three to 3
        // * 1024, together 4095 intervals or about 41 s. The run lasts 5120 intervals plus 5 s,
        // about 56 s, so the last retry fits in.
        run(3 * 1024 * kInterval + 2048 * kInterval + 5);
        const auto times = load_times(c.format);
        ASSERT_EQ(times.size(), std::size_t(kCount) + 1);
        for (int k = 0; k < kCount; ++k) {
            SCOPED_TRACE(k);
            // ldexp(1, n) is 2^n. The gap is 0.01 s for k = 0 and 5.12 s for k = 9; for k = 10, 11
            // and 12 it is 10.24 s each time, where unchecked doubling would reach 40.96 s.
            const double gap = double(kInterval) * std::ldexp(1.0, std::min(k, 10));
            EXPECT_NEAR(times[std::size_t(k) + 1] - times[std::size_t(k)], gap, 0.05);
        }
        // The count is spent: no further request, however long the app runs.
        run(60);
        EXPECT_EQ(load_times(c.format).size(), times.size());
    }
}

// An app-open ad is shown while its age is under four hours; at four hours and after, a new one is asked for.
TEST_F(AdapterTest, AppOpenAdAgesOutAtFourHours) {
    struct Case {
        const char* name;
        double age;  // wall-clock seconds since it loaded
        bool shown;
    };
    // Four hours are 14400 s: 14399 is still shown, while 14400 and 14401 are not. The last row
    // makes sure that an age of more than a day does not wrap round to a fresh one.
    const Case cases[] = {
        {"a second before", 4 * 3600.0 - 1, true},
        {"at four hours", 4 * 3600.0, false},
        {"a second after", 4 * 3600.0 + 1, false},
        {"days after", 5 * 86400.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        eng::wall_clock().set(*eng::parse_civil("2026-03-10 10:00:00"));
        admob->ShowAppOpenAd();  // none yet: a request
        run(0.1);
        ASSERT_TRUE(admob->IsAppOpenAdLoaded());
        // Counted after the first load, so the check at the end sees only what the second show
        // requests.
        const auto requests = load_times("app_open").size();
        eng::wall_clock().move(c.age);
        admob->ShowAppOpenAd();
        run(0.1);
        EXPECT_EQ(admob->isShowingAppOpenAd, c.shown);
        // A shown ad is still on screen after 0.1 s, so its closing has not requested another yet.
        // A stale one costs exactly one request.
        EXPECT_EQ(load_times("app_open").size(), requests + (c.shown ? 0 : 1));
    }
}

}  // namespace

namespace {

// One table for the messages the other tests do not reach, each checked by its text and its level.
TEST_F(AdapterTest, FailureTextsOfEachKind) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> settings;
        std::function<void(AdmobAdsController&)> act;
        eng::LogLevel level;
        std::string log;
    };
    // A show can fail only with an ad in hand, so this loads one first and gives it time to
    // arrive. The settings of that row make only the show fail, not the load.
    auto load_then_show_rewarded = [](AdmobAdsController& a) {
        a.LoadRewardedVideo();
        eng::world().run_for(0.1);
        a.ShowRewardedVideo([] {});
    };
    auto load_then_show_app_open = [](AdmobAdsController& a) {
        a.ShowAppOpenAd();  // nothing held yet: a request
        eng::world().run_for(0.1);
        a.ShowAppOpenAd();
    };
    // Failed or empty loads of rewarded and app-open ads are logged as errors, but a failed medium
    // rectangle load and failed shows only as information. The rewarded show failure also says
    // "Failed to load"; the words after the colon tell it from a real load failure.
    const Case cases[] = {
        {"rewarded load fails",
         {{"adnet.load_fails", "rewarded"}, {"adnet.error_code", "2"}},
         [](AdmobAdsController& a) { a.LoadRewardedVideo(); },
         eng::LogLevel::Error,
         "Rewarded ad failed to load an ad with error : Network error (code 2)"},
        {"rewarded load brings nothing",
         {{"adnet.load_empty", "rewarded"}},
         [](AdmobAdsController& a) { a.LoadRewardedVideo(); },
         eng::LogLevel::Error,
         "Unexpected error: Rewarded load event fired with null ad and null error."},
        {"app-open load fails",
         {{"adnet.load_fails", "app_open"}, {"adnet.error_code", "2"}},
         [](AdmobAdsController& a) { a.ShowAppOpenAd(); },
         eng::LogLevel::Error,
         "App open ad failed to load an ad with error : Network error (code 2)"},
        {"app-open load brings nothing",
         {{"adnet.load_empty", "app_open"}},
         [](AdmobAdsController& a) { a.ShowAppOpenAd(); },
         eng::LogLevel::Error,
         "Unexpected error: App open ad load event fired with null ad and null error."},
        {"medium rectangle load fails",
         {{"adnet.load_fails", "mrec"}},
         [](AdmobAdsController& a) { a.ShowMREC(AdPosition::Top); },
         eng::LogLevel::Info,
         "MREC Ad Failed to load: No fill (code 3)"},
        {"rewarded show fails",
         {{"adnet.show_fails", "rewarded"}},
         load_then_show_rewarded,
         eng::LogLevel::Info,
         "Rewarded Ad Failed to load: Ad failed to show: No fill (code 3)"},
        {"app-open show fails",
         {{"adnet.show_fails", "app_open"}},
         load_then_show_app_open,
         eng::LogLevel::Info,
         "Failed to present the ad (reason: Ad failed to show: No fill)"},
        {"impression",
         {},
         [](AdmobAdsController& a) { a.RecordImpression(); },
         eng::LogLevel::Info,
         "Recording ad impression for VelmoraStudio.AdmobAdsController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (auto& [k, v] : c.settings) eng::settings().set(k, v);
        c.act(*admob);
        run(0.2);
        int found = 0;
        // Adds 1 for each line where text and level both match. Exactly one is wanted, so a
        // message logged twice fails as well as a missing one.
        for (const auto& l : eng::log_lines()) found += l.text == c.log && l.level == c.level;
        EXPECT_EQ(found, 1) << ::testing::PrintToString(log_texts());
    }
}

}  // namespace
