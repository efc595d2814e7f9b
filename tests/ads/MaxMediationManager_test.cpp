/*
 * Runs the mediation manager against a simulated ad SDK and checks recorded calls, SDK events and
 * log lines at chosen times of the engine's clock. The usual order is settings first, then the
 * services loaded in a scene, then the clock run past the SDK's delayed start, then a show call
 * and enough time for the ad to close and reload. Tests with a table repeat this for each case
 * from a fresh state. The settings have to come before the step that reads them, and some tests
 * change one midway to make a later load fail.
 */
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "tests/ads/ads_fixture.h"

namespace {

// Seconds on the world's clock at which the manager initialises the SDK.
constexpr double kStartUp = 3.0;
// One frame at 60 per second. Time comparisons allow this much, because work is done in frames,
// plus 1e-9 for rounding.
constexpr double kFrame = 1.0 / 60;

// A scene component that asks for rewards, as a shop button would.
struct Shop : eng::Component {};
// Kept for its side effect: the type is registered during static initialisation, before a test
// adds a Shop to a scene.
const auto reg = eng::register_type<Shop>("MediationTest_Shop");

class MediationTest : public AdsTest {
protected:
    // Up to the frame after the SDK's first loads answered.
    static void through_start_up() { run_until(kStartUp + 4 * kFrame); }
    // Lists the ad kinds in the order they were requested, so comparing the whole vector also
    // catches extra loads and a changed order.
    static std::vector<std::string> loaded_kinds() {
        std::vector<std::string> out;
        for (auto& e : sdk("load")) out.push_back(e.data["args"][0]);
        return out;
    }
};

// As in the layer's tests: whatever a test subscribed to the static events is gone once it ends.
TEST_F(MediationTest, StaticSubscriptionsEndWithTheTest) {
    int raised = 0;
    VelmoraStudio::VelmoraAds::OnRewardedAdShown.subscribe([&] { ++raised; });
    VelmoraStudio::VelmoraAds::OnInterstitialAdShown.subscribe([&] { ++raised; });
    MaxMediationManager::OnRewardedVideoCompleted.subscribe([&] { ++raised; });
    // Called by hand so that its effect can be checked inside the test. SetUp then builds the
    // fixture again, because the framework runs TearDown once more after the body.
    TearDown();
    EXPECT_FALSE(adstest::static_ad_events_held());
    SetUp();
}

TEST_F(MediationTest, StartsTheSdkThreeSecondsInAndSetsUpTheKindsTheConfigurationAllows) {
    struct Case {
        const char* name;
        bool stopShowingAds;
        std::vector<std::string> loads;
    };
    const Case cases[] = {
        {"ads shown", false, {"app_open", "interstitial", "rewarded"}},
        {"ads hidden: rewarded only", true, {"rewarded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        set("revenue_bridge.app_id", "123456");
        set("revenue_bridge.app_key", "0123456789abcdef0123456789abcdef");
        load_services({.stopShowingAds = c.stopShowingAds});
        // One frame before the start nothing may have happened yet. This bounds the delay from
        // below, and the time of the initialize call checked later bounds it from above.
        run_until(kStartUp - kFrame);
        EXPECT_TRUE(sdk("initialize").empty());
        EXPECT_FALSE(svc::revenue_bridge().initialized());

        through_start_up();
        auto init = sdk("initialize");
        ASSERT_EQ(init.size(), 1u);
        EXPECT_NEAR(init[0].t, kStartUp, kFrame + 1e-9);
        EXPECT_TRUE(svc::revenue_bridge().initialized());
        EXPECT_EQ(svc::revenue_bridge().app_id(), "123456");
        EXPECT_EQ(svc::revenue_bridge().app_key(), "0123456789abcdef0123456789abcdef");
        EXPECT_EQ(logged("MAX SDK Initialized"), 1);
        // With ads hidden the list must hold rewarded alone, since rewarded ads stay available to
        // a player who has other ads switched off.
        EXPECT_EQ(loaded_kinds(), c.loads);
        EXPECT_TRUE(errors().empty());
    }
}

TEST_F(MediationTest, InterstitialFallsBackToTheLayersPlacementZero) {
    struct Case {
        const char* name;
        double at;  // when ShowInterstitial is called
        const char* mediation_fails;
        const char* layer_fails;
        bool stopShowingAds;
        bool mediation_shows;
        bool layer_asked;
        bool layer_shows;
    };
    // A call at 1 s comes before the SDK's start at 3 s, so mediation has nothing to show and the
    // layer is asked. By 5 s the first loads have been answered. With ads hidden there is no
    // fallback either: the layer is not even asked.
    const Case cases[] = {
        {"mediation ready", 5, "", "", false, true, false, false},
        {"mediation failed to load", 5, "interstitial", "", false, false, true, true},
        {"mediation not started yet", 1, "", "", false, false, true, true},
        {"neither has one", 5, "interstitial", "interstitial", false, false, true, false},
        {"ads hidden", 5, "", "", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        set("mediation.load_fails", c.mediation_fails);
        set("adnet.load_fails", c.layer_fails);
        Services s = load_services({.stopShowingAds = c.stopShowingAds});
        run_until(c.at);
        // The layer's own network gets time to finish, and two frames follow for its answers, so
        // the result of the show call does not depend on how fast the load was.
        svc::ad_network().wait_idle();
        frames(2);
        // Start-up messages are dropped so that the counts below belong to this one call.
        eng::clear_log();

        s.max->ShowInterstitial();
        frames(1);
        EXPECT_EQ(calls("MaxMediationManager", "ShowInterstitial").size(), 1u);
        EXPECT_EQ(sdk("show", "interstitial").size(), c.mediation_shows ? 1u : 0u);
        EXPECT_EQ(logged("Showing Interstital Ad..."), c.mediation_shows ? 1 : 0);
        auto layer = calls("VelmoraAds", "ShowInterstitial");
        ASSERT_EQ(layer.size(), c.layer_asked ? 1u : 0u);
        if (c.layer_asked) {
            EXPECT_EQ(layer[0].data["args"], nlohmann::json::array({0}));
            EXPECT_EQ(logged("Interstitial Ad not ready!"), 1);
        }
        // Comparing with the negation covers both directions: a show on the layer's network where
        // one is expected, and none where it is not.
        EXPECT_EQ(calls("AdNetworkSdk", "show").empty(), !c.layer_shows);
        if (c.layer_asked && !c.layer_shows) {
            EXPECT_TRUE(logged_containing("Couldn't load interstitial ad network"));
        }
        EXPECT_TRUE(errors().empty());
    }
}

TEST_F(MediationTest, RewardCallbackRunsOnlyOnAGrantedReward) {
    struct Case {
        const char* name;
        const char* key;
        const char* value;
        bool stopShowingAds;
        bool leave_scene;  // the scene of the caller goes before the reward arrives
        int runs;
    };
    const Case cases[] = {
        {"granted", "", "", false, false, 1},
        {"granted while ads are hidden", "", "", true, false, 1},
        {"closed without a reward", "mediation.reward_granted", "0", false, false, 0},
        {"display failed", "mediation.show_fails", "rewarded", false, false, 0},
        {"none ready", "mediation.load_fails", "rewarded", false, false, 0},
        {"caller's scene gone", "", "", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        // An empty key keeps the default settings, under which the reward is granted.
        if (*c.key) set(c.key, c.value);
        set("mediation.close_after", "1");
        Shop* shop = nullptr;
        Services s = load_services({.stopShowingAds = c.stopShowingAds},
                                   [&](eng::World& w) { shop = &w.create("Shop").add<Shop>(); });
        through_start_up();
        int runs = 0, completed = 0;
        MaxMediationManager::OnRewardedVideoCompleted.subscribe([&] { ++completed; });
        const bool ready = s.max->IsRewardedVideoLoaded();
        // Only a failed load leaves nothing ready. An ad that will fail to display still counts as
        // ready, so that case must not log the not-ready message even though its callback does not
        // run.
        EXPECT_EQ(ready, std::string(c.key) != "mediation.load_fails");

        // The callback travels with its owner, the shop. When the next scene load removes the
        // shop, the reward still arrives and raises the static event, but the callback is skipped:
        // runs stays 0 while completed becomes 1.
        s.max->ShowRewardedAd({shop, [&runs] { ++runs; }});
        if (c.leave_scene) eng::world().load_scene_built("next", [](eng::World&) {});
        // The ad closes after 1 s, so 2 s covers the reward and the close.
        run_until(eng::world().time() + 2);
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(completed, c.leave_scene ? 1 : c.runs) << "the event is not the caller's";
        EXPECT_EQ(logged("Rewarded ad received reward"), c.leave_scene ? 1 : c.runs);
        EXPECT_EQ(logged("Rewarded Ad not ready"), ready ? 0 : 1);
        EXPECT_TRUE(errors().empty());
    }
}

TEST_F(MediationTest, CallbackStaysStoredAndANewCallReplacesIt) {
    set("mediation.close_after", "0.5");
    Services s = load_services({});
    through_start_up();
    int first = 0, second = 0;
    // Passed without an owner, so this callback does not depend on a component staying alive.
    s.max->ShowRewardedAd([&] { ++first; });
    set("mediation.load_fails", "rewarded");  // the reload after the close fails
    // The close at 0.5 s and the failed reload both fit into this second, which leaves no ad ready
    // for the next call.
    run_until(eng::world().time() + 1);
    ASSERT_EQ(first, 1);
    // Nothing is shown, yet the new callback takes the place of the first one. The reward raised
    // by hand below therefore adds to second and leaves first at 1.
    s.max->ShowRewardedAd([&] { ++second; });
    EXPECT_EQ(logged("Rewarded Ad not ready"), 1);
    EXPECT_EQ(second, 0);
    // A reward without a new show goes to the callback stored last.
    svc::mediation().events(Kind::Rewarded).reward_received("unit", {}, {});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(MediationTest, FailedLoadsRetryWithGrowingDelays) {
    struct Case {
        const char* kind;
        const char* log;
        // Lets the loop show either kind through one field. It is null for rewarded because
        // ShowRewardedAd takes a callback and so has a different signature.
        void (MaxMediationManager::*show)();
    };
    const Case cases[] = {
        {"interstitial", "Interstitial failed to load with error code: NetworkError",
         &MaxMediationManager::ShowInterstitial},
        {"rewarded", "Rewarded ad failed to load with error code: NetworkError", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        fresh();
        set("mediation.load_fails", c.kind);
        set("mediation.error_code", "NetworkError");
        set("mediation.close_after", "0.5");
        Services s = load_services({});
        // The seven delays add up to 190 s after the start, and 1 s is left over for the answers.
        // That is enough for eight loads, while a ninth would need another 64 s.
        run_until(kStartUp + 2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);

        // Each load after the first follows the failure before it by 2^min(6, n) s.
        auto loads = sdk("load", c.kind);
        auto fails = sdk_event("load_failed", c.kind);
        ASSERT_EQ(loads.size(), 8u);
        ASSERT_EQ(fails.size(), 8u);
        // The exponent stops at 6, so the sixth retry waits 2^6 = 64 s and the seventh waits 64 s
        // again instead of 128 s.
        const double expected[] = {2, 4, 8, 16, 32, 64, 64};
        for (int n = 0; n < 7; ++n) {
            SCOPED_TRACE(n + 1);
            // Measured from the failure and not from the previous load, so the time the SDK takes
            // to answer does not count towards the delay.
            EXPECT_NEAR(loads[n + 1].t - fails[n].t, expected[n], kFrame + 1e-9);
        }
        EXPECT_EQ(logged(c.log), 8);

        // A success starts the count again: the next failure retries after 2 s.
        set("mediation.load_fails", "");
        // About 1 s has already passed since the eighth failure, so 64 s more reaches the pending
        // retry, which now succeeds.
        run_until(eng::world().time() + 64);
        ASSERT_EQ(sdk_event("loaded", c.kind).size(), 1u);
        // The counter must be back at 0 here, otherwise the next failure would carry on with the
        // long delays.
        EXPECT_EQ(c.kind == std::string("interstitial") ? s.max->interstitialRetryAttempt : s.max->rewardedRetryAttempt,
                  0);
        set("mediation.load_fails", c.kind);
        // Showing the loaded ad is how the ninth failure is provoked: the ad closes after 0.5 s,
        // the manager reloads, and that load fails.
        if (c.show) (s.max->*c.show)();
        else s.max->ShowRewardedAd({});
        run_until(eng::world().time() + 1);  // closed, reloaded, failed
        fails = sdk_event("load_failed", c.kind);
        ASSERT_EQ(fails.size(), 9u);
        run_until(eng::world().time() + 2);
        loads = sdk("load", c.kind);
        // With the count restarted the delay is 2^1 = 2 s again.
        EXPECT_NEAR(loads.back().t - fails.back().t, 2, kFrame + 1e-9);
    }
}

TEST_F(MediationTest, DisplayFailuresAndClosesReloadAtOnce) {
    struct Case {
        const char* kind;
        const char* setting;
        const char* log;
    };
    // An empty setting stands for an ad that displays normally and is then closed, so both ways in
    // which an ad gets used up are covered for each kind.
    const Case cases[] = {
        {"interstitial", "mediation.show_fails", "Interstitial failed to display with error code: NoFill"},
        {"interstitial", "", "Interstitial dismissed"},
        {"rewarded", "mediation.show_fails", "Rewarded ad failed to display with error code: NoFill"},
        {"rewarded", "", "Rewarded ad dismissed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        fresh();
        if (*c.setting) set(c.setting, c.kind);
        set("mediation.close_after", "0.5");
        Services s = load_services({});
        through_start_up();
        if (c.kind == std::string("interstitial")) s.max->ShowInterstitial();
        else s.max->ShowRewardedAd({});
        run_until(eng::world().time() + 1);
        EXPECT_EQ(logged(c.log), 1);
        // One load comes from the start-up and one from the failure or close. Only 1 s has passed,
        // less than the shortest retry delay of 2 s, so the second load cannot be a delayed retry.
        EXPECT_EQ(sdk("load", c.kind).size(), 2u);
        EXPECT_EQ(sdk_event("loaded", c.kind).size(), 2u);
    }
}

TEST_F(MediationTest, PaidImpressionsAndClicksAreReportedToAttributionAndTheRevenueBridge) {
    struct Case {
        Kind kind;
        const char* revenue_log;  // followed by the ad information, except for rewarded
        bool with_info;
        const char* click_log;  // nullptr: the click is not logged
        // The format goes to the revenue bridge and the code to attribution as ad_type. Both meet
        // in the log, as in "INTER Ad Impression event submitted 3".
        const char* format;
        int code;
    };
    const Case cases[] = {
        {Kind::Interstitial, "Interstitial revenue paid", true, nullptr, "INTER", 3},
        {Kind::Rewarded, "Rewarded ad revenue paid", false, "Rewarded ad clicked", "REWARDED", 1},
        {Kind::AppOpen, "AppOpen Ad revenue paid", true, nullptr, "APPOPEN", 2},
        {Kind::Banner, "Banner ad revenue paid", true, "Banner ad clicked", "BANNER", 5},
        {Kind::Mrec, "MRec ad revenue paid", true, "MRec ad clicked", "MREC", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        fresh();
        set("mediation.app_open_unit", "00000000000000a0");
        set("mediation.mrec_unit", "00000000000000b0");
        set("mediation.network", "TestNetwork");
        set("mediation.revenue", "0.0025");
        set("revenue_bridge.user_id", "54321");
        set("mediation.close_after", "0.5");
        Services s = load_services({});
        through_start_up();
        std::string unit;
        // Each kind needs its own steps to get one ad on screen. The unit is read from the
        // manager, so the reports are compared with the id it really uses.
        switch (c.kind) {
            case Kind::Interstitial:
                unit = s.max->InterstitialAdUnitId;
                s.max->ShowInterstitial();
                break;
            case Kind::Rewarded:
                unit = s.max->RewardedAdUnitId;
                s.max->ShowRewardedAd({});
                break;
            case Kind::AppOpen:
                unit = s.max->AppOpenAdUnitId;
                // The app-open ad is brought up by a pause and a return, which is what makes the
                // manager show it.
                eng::world().set_app_pause(true);
                eng::world().set_app_pause(false);
                break;
            case Kind::Banner:
                unit = s.max->BannerAdUnitId;
                s.max->ShowBannerAd();  // made, not shown
                frames(2);
                // Hiding resets the showing state, so the second show call makes the existing
                // banner visible. The two frames before it give the banner time to load.
                s.max->HideBannerAd();
                s.max->ShowBannerAd();
                break;
            case Kind::Mrec:
                unit = s.max->MRecAdUnitId;
                s.max->ShowMrecAd();
                frames(2);
                // Same sequence as for the banner: the first call sets the rectangle up and the
                // show after the hide displays it.
                s.max->HideMrecAd();
                s.max->ShowMrecAd();
                break;
        }
        frames(2);
        // The click is raised at the SDK while the ad is still open, since close_after is 0.5 s
        // and only two frames have passed.
        svc::mediation().click(c.kind, unit);
        run_until(eng::world().time() + 1);

        auto& imps = svc::attribution().impressions();
        ASSERT_EQ(imps.size(), 1u);
        EXPECT_EQ(imps[0].mediation_platform, "max");
        EXPECT_EQ(imps[0].ad_network_platform, "TestNetwork");
        EXPECT_EQ(imps[0].ad_network_ad_id, unit);
        EXPECT_EQ(imps[0].ad_network_app_id, "");
        EXPECT_EQ(imps[0].ad_type, c.code);
        // Revenue is for a single impression and eCPM for a thousand, so 0.0025 becomes 2.5.
        EXPECT_DOUBLE_EQ(imps[0].ecpm, 0.0025 * 1000);
        EXPECT_EQ(imps[0].currency_type, "USD");
        EXPECT_TRUE(imps[0].is_rendered);

        auto& reports = svc::revenue_bridge().reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].attribution_platform, "SolarEngine");
        EXPECT_EQ(reports[0].user_id, "54321");
        EXPECT_EQ(reports[0].ad_info.ad_unit_id, unit);
        EXPECT_EQ(reports[0].ad_info.ad_format, c.format);
        EXPECT_DOUBLE_EQ(reports[0].ad_info.revenue, 0.0025);

        // The ad information follows the message without a separator, so the expected line is
        // built from the reported ad. Rewarded logs the bare message.
        const std::string revenue_line = c.with_info ? c.revenue_log + reports[0].ad_info.text() : c.revenue_log;
        EXPECT_EQ(logged(revenue_line), 1);
        EXPECT_EQ(logged(std::string(c.format) + " Ad Impression event submitted " + std::to_string(c.code)), 1);

        auto& clicks = svc::attribution().clicks();
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0].ad_platform, "TestNetwork");
        EXPECT_EQ(clicks[0].ad_type, c.code);
        EXPECT_EQ(clicks[0].ad_network_ad_id, unit);
        EXPECT_EQ(clicks[0].mediation_platform, "max");
        if (c.click_log) {
            EXPECT_EQ(logged(c.click_log), 1);
        }
        EXPECT_EQ(logged(std::string(c.format) + " Ad Click event submitted " + std::to_string(c.code)), 1);
        EXPECT_TRUE(errors().empty());
    }
}

TEST_F(MediationTest, SdkEventsArriveOnTheMainThreadInALaterFrame) {
    struct Case {
        const char* name;
        const char* fails;
        double delay;
    };
    const Case cases[] = {
        {"loaded", "", 0},
        {"loaded after a delay", "", 0.5},
        {"load failed after a delay", "interstitial", 0.25},
    };
    const std::thread::id main_thread = std::this_thread::get_id();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        set("mediation.load_fails", c.fails);
        set("mediation.load_delay", std::to_string(c.delay));
        // This scene holds no manager, and the test attaches its own handlers to the SDK's events.
        eng::world().load_scene_built("empty", [](eng::World&) {});
        struct Seen {
            std::thread::id thread;
            bool in_frame = false;
            double t = -1;
        };
        std::vector<Seen> seen;
        // Thread and frame state have to be noted inside the handler, because they would look
        // different once run_until has returned. Both events share this note: the test is about
        // when and where an answer arrives, not which answer it is.
        auto note = [&] { seen.push_back({std::this_thread::get_id(), eng::world().in_frame(), eng::world().time()}); };
        auto& ev = svc::mediation().events(Kind::Interstitial);
        ev.loaded = [&](const std::string&, const svc::MediationSdk::AdInfo&) { note(); };
        ev.load_failed = [&](const std::string&, const svc::MediationSdk::ErrorInfo&) { note(); };

        svc::mediation().load(Kind::Interstitial, "0000000000000002");
        EXPECT_TRUE(seen.empty()) << "never inside the call";
        run_until(c.delay + 2 * kFrame);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].thread, main_thread);
        EXPECT_TRUE(seen[0].in_frame);
        // The answer may not come before the delay is over, and may come at most one frame after
        // it.
        EXPECT_GE(seen[0].t, c.delay - 1e-9);
        EXPECT_LE(seen[0].t, c.delay + kFrame + 1e-9);
    }
}

TEST_F(MediationTest, ManagerHandlersRunInTheFramesAfterTheSdkAnswers) {
    load_services({});
    while (sdk("initialize").empty()) frames(1);
    EXPECT_EQ(logged("MAX SDK Initialized"), 0) << "the initialised event comes in a later frame";
    // Stepping single frames pins the chain down: the initialize call, then the initialised event,
    // whose handler requests the loads, then the answers to those loads. Running several frames at
    // once would hide a handler that runs too early.
    frames(1);
    EXPECT_EQ(logged("MAX SDK Initialized"), 1);
    EXPECT_EQ(sdk("load", "interstitial").size(), 1u);
    EXPECT_EQ(logged("Interstitial Ad loaded"), 0);
    frames(1);
    EXPECT_EQ(logged("Interstitial Ad loaded"), 1);
    EXPECT_EQ(logged("Rewarded ad loaded"), 1);
}

TEST_F(MediationTest, AppOpenOnReturnFromPause) {
    struct Case {
        const char* name;
        const char* app_open_unit;  // empty: the placeholder
        bool stopShowingAds;
        bool interstitial_first;
        // Running totals, not shows per return: {0, 1, 2} means that the first return showed
        // nothing and the next two showed one each.
        std::vector<int> shown_after_each_return;
    };
    const Case cases[] = {
        {"every return shows one", "00000000000000a0", false, false, {1, 2, 3}},
        {"none right after a mediation interstitial", "00000000000000a0", false, true, {0, 1, 2}},
        {"the placeholder unit only loads", "", false, false, {0, 0, 0}},
        {"ads hidden: loaded, never shown", "00000000000000a0", true, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        if (*c.app_open_unit) set("mediation.app_open_unit", c.app_open_unit);
        set("mediation.close_after", "0.5");
        Services s = load_services({.stopShowingAds = c.stopShowingAds});
        through_start_up();
        if (c.interstitial_first) s.max->ShowInterstitial();
        // Long enough for the interstitial to close at 0.5 s, so the skipped first return is not
        // caused by an ad still on screen.
        run_until(eng::world().time() + 1);
        std::vector<int> shown;
        for (int i = 0; i < 3; ++i) {
            eng::world().set_app_pause(true);
            eng::world().set_app_pause(false);
            // Gives the shown ad time to close and the next one time to load before the following
            // return.
            run_until(eng::world().time() + 1);
            shown.push_back(int(sdk("show", "app_open").size()));
        }
        EXPECT_EQ(shown, c.shown_after_each_return);
        EXPECT_EQ(logged("Application Pause Status = True"), 3);
        EXPECT_EQ(logged("Application Pause Status = False"), 3);
        if (!*c.app_open_unit) {
            // One load at the start-up and three returns make 4: with no ad available, a return
            // asks for a new one instead of showing.
            EXPECT_EQ(sdk("load", "app_open").size(), 4u) << "the start-up's and one per return";
        }
        if (c.stopShowingAds) {
            EXPECT_GE(sdk("load", "app_open").size(), 1u);
        }
    }
}

TEST_F(MediationTest, BannerAndMediumRectangleControl) {
    Services s = load_services({});
    through_start_up();
    const std::string banner = s.max->BannerAdUnitId;
    auto& sdk_ = svc::mediation();

    s.max->ShowBannerAd();
    EXPECT_TRUE(sdk_.view_exists(Kind::Banner, banner));
    EXPECT_FALSE(sdk_.view_visible(Kind::Banner, banner)) << "set up, not shown yet";
    EXPECT_TRUE(s.max->isBannerShowing);
    EXPECT_EQ(sdk("set_banner_background_color").at(0).data["args"][1], "black");
    frames(2);
    EXPECT_EQ(logged("Banner ad loaded"), 1);
    // The first show call set isBannerShowing although the view is not visible yet. This toggle
    // therefore hides, and only the next one makes the banner visible.
    s.max->ToggleBannerVisibility();
    EXPECT_FALSE(s.max->isBannerShowing);
    s.max->ToggleBannerVisibility();
    EXPECT_TRUE(sdk_.view_visible(Kind::Banner, banner));
    s.max->DestroyBannerAd();
    EXPECT_FALSE(sdk_.view_exists(Kind::Banner, banner));
    EXPECT_FALSE(s.max->bannerInitialized);
    EXPECT_FALSE(sdk_.events(Kind::Banner).clicked) << "its handlers are gone";
    s.max->DestroyBannerAd();  // not showing: nothing
    // The count stays at 1 because the second destroy did not reach the SDK.
    EXPECT_EQ(sdk("destroy_banner").size(), 1u);

    // The medium rectangle's hide and destroy check no flag; its placeholder unit never loads.
    s.max->ShowMrecAd();
    frames(2);
    EXPECT_EQ(logged("MRec ad failed to load with error code: InvalidAdUnitId"), 1);
    s.max->HideMrecAd();
    s.max->HideMrecAd();
    EXPECT_EQ(sdk("hide_mrec").size(), 2u);
    s.max->DestroyMrecAd();
    s.max->DestroyMrecAd();
    EXPECT_EQ(sdk("destroy_mrec").size(), 2u);
    EXPECT_FALSE(s.max->mrecInitialized);
}

TEST_F(MediationTest, AdsHiddenLeaveBannersAndInterstitialsAlone) {
    Services s = load_services({.stopShowingAds = true});
    // The SDK has started by now, so the missing calls below come from stopShowingAds and not from
    // calling too early.
    through_start_up();
    s.max->ShowBannerAd();
    s.max->ShowMrecAd();
    s.max->ShowInterstitial();
    frames(2);
    EXPECT_TRUE(sdk("create_banner").empty());
    EXPECT_TRUE(sdk("create_mrec").empty());
    EXPECT_TRUE(sdk("show").empty());
    EXPECT_FALSE(s.max->isBannerShowing);
}

TEST_F(MediationTest, DelayToShowBannerWaitsThreeSeconds) {
    Services s = load_services({});
    through_start_up();
    const double t0 = eng::world().time();
    s.max->DelayToShowBanner();
    // The checks one frame before and one frame after the 3 s mark enclose the moment at which the
    // banner is created.
    run_until(t0 + 3 - kFrame);
    EXPECT_TRUE(sdk("create_banner").empty());
    run_until(t0 + 3 + kFrame);
    EXPECT_EQ(sdk("create_banner").size(), 1u);
}

TEST_F(MediationTest, KeysAndIdsNeverAppearInTheLogOrTrace) {
    // The values are distinct, so finding one in the output points to the setting it came from,
    // which is printed with the failure.
    const std::vector<std::pair<std::string, std::string>> secrets = {
        {"mediation.sdk_key", "SECRETSDKKEY_abcdefghijklmnopqrstuvwxyz0123456789"},
        {"mediation.banner_unit", "5ec7e7000000b001"},
        {"mediation.interstitial_unit", "5ec7e7000000b002"},
        {"mediation.rewarded_unit", "5ec7e7000000b003"},
        {"mediation.app_open_unit", "5ec7e7000000b004"},
        {"mediation.mrec_unit", "5ec7e7000000b005"},
        {"revenue_bridge.app_id", "914253"},
        {"revenue_bridge.app_key", "5ea87e7ca9af13d22b297c514eeb1462"},
        {"revenue_bridge.user_id", "86420"},
        {"attribution.app_key", "SECRETSOLARKEY_0123456789"},
    };
    for (auto& [k, v] : secrets) set(k, v);
    set("mediation.close_after", "0.5");
    set("mediation.clicks", "all");
    Services s = load_services({});
    through_start_up();
    // From here on each of the five ad kinds is shown, so the ids pass through loading, showing,
    // revenue and click reporting before the output is searched.
    s.max->ShowInterstitial();
    run_until(eng::world().time() + 1);
    s.max->ShowRewardedAd({});
    run_until(eng::world().time() + 1);
    for (int i = 0; i < 2; ++i) {  // the first return after the rewarded ad shows none
        eng::world().set_app_pause(true);
        eng::world().set_app_pause(false);
    }
    s.max->ShowBannerAd();
    s.max->ShowMrecAd();
    frames(2);
    // Off and on again: the first show call only set the banner up, so the second toggle is what
    // displays it.
    s.max->ToggleBannerVisibility();
    s.max->ToggleBannerVisibility();
    s.max->ToggleMRecVisibility();
    s.max->ToggleMRecVisibility();
    svc::mediation().click(Kind::Banner, s.max->BannerAdUnitId);
    run_until(eng::world().time() + 1);

    // They did reach the services.
    EXPECT_EQ(svc::revenue_bridge().app_key(), "5ea87e7ca9af13d22b297c514eeb1462");
    // Without these checks the search below would also pass if the settings had never been used.
    EXPECT_EQ(svc::attribution().last_app_key(), "SECRETSOLARKEY_0123456789");
    EXPECT_EQ(s.max->InterstitialAdUnitId, "5ec7e7000000b002");
    // One impression per ad kind confirms that all five were really displayed.
    ASSERT_EQ(svc::attribution().impressions().size(), 5u);
    ASSERT_GE(svc::attribution().clicks().size(), 3u);

    std::string everything;
    // Log lines and trace events are joined into one text, so a value is caught wherever it was
    // written.
    for (auto& t : log_texts()) everything += t + "\n";
    for (auto& e : eng::trace().events()) everything += e.data.dump() + "\n";
    for (auto& [k, v] : secrets) EXPECT_EQ(everything.find(v), std::string::npos) << k;
    // The mask must be present, which shows that values were replaced on their way out and that
    // the searched text was not simply empty.
    EXPECT_NE(everything.find("***"), std::string::npos);
}

}  // namespace
