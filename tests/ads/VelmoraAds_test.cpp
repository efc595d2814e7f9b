/*
 * Checks the layer that picks an ad network for each placement, shows or loads its ads, logs the
 * outcome and prepares its adapters at start-up. Most tests put a fake Admob adapter behind the
 * layer, set whether it has ads or throws, make a call and compare the whole log, the calls the
 * fake recorded and the round-robin counters. The layer's events are static, so subscriptions
 * outlive an instance and have to be dropped between tests. The start-up tests instead let the
 * layer build its real adapter, from scene data or from the reply of a local HTTP server.
 */
#include "game/ads/VelmoraAds.h"

#include <gtest/gtest.h>

#include "engine/errors.h"
#include "tests/ads/ads_test_support.h"
#include "tests/services/loopback_server.h"

namespace {

using namespace adstest;
using I = InterstitialAdNetwork;
using R = RewardedVideoAdNetwork;

// Whole log lines are compared, so these prefixes must match the layer's output to the character,
// the trailing space included.
const std::string kOk = "<color=green><b>SUCCESS:</b></color> ";
const std::string kWarn = "<color=yellow><b>WARNING:</b></color> ";
const std::string kErr = "<color=red><b>ERROR:</b></color> ";

// Takes the name as written in the configuration, because there is no adapter that could supply
// one. "None" is a possible name too, for an unset network or a position outside the sequence.
std::string not_found(const std::string& kind, const std::string& n, int i) {
    return kErr + "Couldn't find " + kind + " ad network <color=blue>" + n + "</color> at scene index " +
           std::to_string(i);
}
// Always names kT: only a network with an adapter can be found and still have no ad, and the fake
// is the only adapter behind these walks.
std::string not_loaded(const std::string& kind, int i) {
    return kWarn + "Couldn't load " + kind + " ad network <color=blue>" + kT + "</color> at scene index " +
           std::to_string(i) + ". Trying for another network";
}
// The layer writes this line before it asks the adapter to show, so it also appears when the show
// then throws. For a failover, the caller puts "failover " in front of the kind.
std::string showing(const std::string& what, int i) {
    return kOk + "Showing " + what + " ad <color=blue>" + kT + "</color> at scene index " + std::to_string(i);
}

using LayerTest = AdsTest;

// A test's subscriptions to the static events end with it: a later test showing an ad must not call a lambda
// that writes into this test's dead stack frame.
TEST_F(LayerTest, StaticSubscriptionsEndWithTheTest) {
    // The lambdas capture this local by reference, which is why a subscription left behind would
    // be dangerous for later tests.
    int raised = 0;
    VelmoraAds::OnInterstitialAdShown.subscribe([&] { ++raised; });
    VelmoraAds::OnRewardedAdShown.subscribe([&] { ++raised; });
    VelmoraAds::OnRewardedVideoComplete.subscribe([&] { ++raised; });
    MaxMediationManager::OnRewardedVideoCompleted.subscribe([&] { ++raised; });
    // Called by hand so that its effect can be checked inside the test. SetUp() follows because
    // the framework calls TearDown() once more when the test ends, and that call needs a fixture
    // that has been set up.
    TearDown();
    EXPECT_FALSE(static_ad_events_held());
    SetUp();
}

// Covers the two ways of choosing a network. Priority goes through the sequence in order and stops
// at the first entry with a loaded ad. Round robin looks at the one entry under the counter, then
// moves the counter on. When the sequence gives no ad, both ask the failover.
TEST_F(LayerTest, InterstitialWalk) {
    struct Case {
        const char* name;
        AdShowMechanism mechanism;
        std::vector<I> sequence;
        I failover;
        // Both are handed to the fake: whether it has an interstitial, and whether its show call
        // throws.
        bool loaded, throws;
        int counter_before;
        std::vector<std::string> logs;
        // shows counts calls that reached the fake, including one that throws. raised counts
        // OnInterstitialAdShown, which comes only after a show that returned, so a throwing show
        // gives 1 and 0.
        int shows, raised, counter_after;
    };
    // "network down" is the message the fake throws with. The rest is the layer's own wording and
    // is compared letter for letter, spelling included.
    const std::string exception = kErr + "Exception Occured during showing interstitial ad network <color=blue>" + kT +
                                  "</color>. Exeption: network down";
    // The counter follows the sequence, not the ad shown. From 0 over two entries it becomes 1
    // even though Unity has no adapter and the failover showed the ad; from 1 it returns to 0. A
    // counter of 2 over one entry lies outside, is treated as network None and also ends at 0, as
    // does an empty sequence. A failover without an ad or an adapter adds no log line. After an
    // exception neither the next entry nor the failover is tried.
    const Case cases[] = {
        {"priority skips a network without an adapter",
         AdShowMechanism::Priority,
         {I::Unity, I::Admob},
         I::None,
         true,
         false,
         0,
         {not_found("interstitial", "Unity", 0), showing("interstitial", 0)},
         1,
         1,
         0},
        {"priority with nothing loaded and no failover",
         AdShowMechanism::Priority,
         {I::Admob, I::Facebook},
         I::None,
         false,
         false,
         0,
         {not_loaded("interstitial", 0), not_found("interstitial", "Facebook", 0)},
         0,
         0,
         0},
        {"priority falls over to a loaded failover",
         AdShowMechanism::Priority,
         {I::Chartboost},
         I::Admob,
         true,
         false,
         0,
         {not_found("interstitial", "Chartboost", 0), showing("failover interstitial", 0)},
         1,
         1,
         0},
        {"the failover is asked again after the sequence found it empty",
         AdShowMechanism::Priority,
         {I::Admob},
         I::Admob,
         false,
         false,
         0,
         {not_loaded("interstitial", 0)},
         0,
         0,
         0},
        {"an exception while showing ends the walk",
         AdShowMechanism::Priority,
         {I::Admob, I::Admob},
         I::Admob,
         true,
         true,
         0,
         {showing("interstitial", 0), exception},
         1,
         0,
         0},
        {"round robin reads the entry at the counter",
         AdShowMechanism::RoundRobin,
         {I::Unity, I::Admob},
         I::None,
         true,
         false,
         1,
         {showing("interstitial", 0)},
         1,
         1,
         0},
        {"round robin without an ad falls over",
         AdShowMechanism::RoundRobin,
         {I::Unity, I::Admob},
         I::Admob,
         true,
         false,
         0,
         {not_found("interstitial", "Unity", 0), showing("failover interstitial", 0)},
         1,
         1,
         1},
        {"round robin counter past the sequence finds no network",
         AdShowMechanism::RoundRobin,
         {I::Admob},
         I::Admob,
         true,
         false,
         2,
         {not_found("interstitial", "None", 0), showing("failover interstitial", 0)},
         1,
         1,
         0},
        {"round robin on an empty sequence",
         AdShowMechanism::RoundRobin,
         {},
         I::None,
         true,
         false,
         0,
         {not_found("interstitial", "None", 0)},
         0,
         0,
         0},
        {"round robin: a throwing show counts as shown",
         AdShowMechanism::RoundRobin,
         {I::Admob, I::Unity},
         I::Admob,
         true,
         true,
         0,
         {showing("interstitial", 0), exception},
         1,
         0,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework runs SetUp() once for the whole test, so each case repeats it. The
        // comparisons below take the whole log and all the fake's calls, so nothing may be left
        // over from the case before.
        SetUp();
        VelmoraAds& ads = layer_with_fake([&](VelmoraAds& a) {
            a.adShowMechanism = c.mechanism;
            a.placements = {placement(c.sequence, c.failover)};
            // The counter is seeded directly, which allows a start outside the sequence that
            // ordinary shows would not reach with a single placement.
            a.roundRobinInterstitialAdIndex = c.counter_before;
        });
        fake->interLoaded = c.loaded;
        fake->throwOnShow = c.throws;
        int raised = 0;
        // raised belongs to one round of the loop, so a subscription must not live on into the
        // next round.
        VelmoraAds::OnInterstitialAdShown.subscribe([&] { ++raised; });
        ads.ShowInterstitial(0);
        EXPECT_EQ(log_texts(), c.logs);
        EXPECT_EQ(fake->count("ShowInterstitial"), c.shows);
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(ads.roundRobinInterstitialAdIndex, c.counter_after);
    }
}

TEST_F(LayerTest, RoundRobinCounterWrapsAndIsSharedByPlacements) {
    VelmoraAds& ads = layer_with_fake([&](VelmoraAds& a) {
        a.adShowMechanism = AdShowMechanism::RoundRobin;
        a.placements = {placement({I::Admob, I::Unity, I::Facebook}, I::None),
                        placement({I::Chartboost, I::Admob}, I::None)};
    });
    fake->interLoaded = true;
    std::vector<int> read;
    for (int k = 0; k < 4; ++k) {
        // Read before the show, since the call itself moves the counter on.
        read.push_back(ads.roundRobinInterstitialAdIndex);
        ads.ShowInterstitial(0);
    }
    // With three entries the positions run 0, 1, 2 and back to 0. The fourth show then leaves the
    // counter at 1, where the next part begins.
    EXPECT_EQ(read, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(fake->count("ShowInterstitial"), 2);  // entries 0 and 0 again; Unity and Facebook have no adapter
    // Placement 1 reads the position that placement 0 left (1), then wraps against its own length.
    eng::clear_log();
    ads.ShowInterstitial(1);
    EXPECT_EQ(log_texts(), (std::vector<std::string>{showing("interstitial", 1)}));
    // Position 1 of placement 1 is Admob, so its ad is shown. The next position, 2, equals that
    // placement's length and becomes 0; measured against placement 0, with its three entries, it
    // would have stayed 2.
    EXPECT_EQ(ads.roundRobinInterstitialAdIndex, 0);
}

// Three rules decide what the adapter gets. A caller's callback goes ahead of the subscribers of
// OnRewardedVideoComplete. Without one, an entry of the sequence gets the subscribers. The
// failover gets a caller's callback or an empty one, never the subscribers.
TEST_F(LayerTest, RewardedWalkHandsTheRightCallback) {
    struct Case {
        const char* name;
        std::vector<R> sequence;
        R failover;
        bool caller_callback, subscriber;
        std::string shown_text;
        // False means that the adapter was given a callback with nothing behind it.
        bool handed_alive;
        int caller_runs, subscriber_runs;  // when the handed callback is run
    };
    const Case cases[] = {
        {"the caller's callback", {R::Admob}, R::None, true, true, showing("rewarded video", 0), true, 1, 0},
        {"no callback: the subscribers as they are",
         {R::Admob},
         R::None,
         false,
         true,
         showing("rewarded video", 0),
         true,
         0,
         1},
        {"no callback and no subscriber: an empty callback",
         {R::Admob},
         R::None,
         false,
         false,
         showing("rewarded video", 0),
         false,
         0,
         0},
        {"the failover gets the caller's callback",
         {R::Unity},
         R::Admob,
         true,
         true,
         showing("failover rewarded video", 0),
         true,
         1,
         0},
        {"the failover gets no subscribers",
         {R::Unity},
         R::Admob,
         false,
         true,
         showing("failover rewarded video", 0),
         false,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        VelmoraAds& ads =
            layer_with_fake([&](VelmoraAds& a) { a.placements = {placement({}, I::None, c.sequence, c.failover)}; });
        fake->rewardedLoaded = true;
        // Switched on first, so that the check at the end of the round can see the show switch it
        // off.
        ads.canShowAppOpenAd = true;
        int caller = 0, subscriber = 0;
        if (c.subscriber) VelmoraAds::OnRewardedVideoComplete.subscribe([&] { ++subscriber; });
        if (c.caller_callback) ads.ShowRewardedVideo(0, [&] { ++caller; });
        else ads.ShowRewardedVideo(0);
        // Only the last line is compared, because the failover cases first log that Unity was not
        // found.
        EXPECT_EQ(log_texts().back(), c.shown_text);
        EXPECT_EQ(fake->handed.alive(), c.handed_alive);
        // Runs what the adapter was given, as if the video had been watched to the end. This also
        // happens in the cases with an empty callback, which must do nothing when called.
        fake->handed();
        EXPECT_EQ(caller, c.caller_runs);
        EXPECT_EQ(subscriber, c.subscriber_runs);
        EXPECT_FALSE(ads.canShowAppOpenAd);  // a shown rewarded video skips the next app-open ad
    }
}

// The switch silences banner, MREC, interstitial and app-open shows without a log line. Hiding,
// destroying and loading still reach the adapter, and so does a rewarded video.
TEST_F(LayerTest, StopShowingAdsGatesOnlyTheShows) {
    VelmoraAds& ads = layer_with_fake([&](VelmoraAds& a) {
        a.appOpenAd = AppOpenAdNetwork::Admob;
        a.placements = {placement({I::Admob}, I::Admob, {R::Admob})};
        a.stopShowingAds = true;
    });
    // Each kind has a loaded ad, so the silence below can come only from stopShowingAds.
    fake->interLoaded = fake->rewardedLoaded = fake->appOpenLoaded = true;
    ads.ShowBanner(0);
    ads.ShowMREC(0);
    ads.ShowInterstitial(0);
    ads.ShowAppOpenAd();
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_TRUE(eng::log_lines().empty());

    // Cleared because the layer does not ask a network to load a kind it already has an ad for;
    // with these still true neither load would be recorded.
    fake->interLoaded = fake->rewardedLoaded = false;
    ads.HideBanner(0);
    ads.DestroyBanner(0);
    ads.HideMREC(0);
    ads.DestroyMREC(0);
    ads.LoadInterstitial();
    ads.LoadRewardedVideo();
    // Set again after the loads, as a rewarded video is shown only when one is loaded.
    fake->rewardedLoaded = true;
    ads.ShowRewardedVideo(0);
    // The fake notes the placement index for banner calls but not for MREC calls, so "HideMREC"
    // stands alone.
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"HideBanner 0", "DestroyBanner 0", "HideMREC", "DestroyMREC",
                                                     "LoadInterstitial", "LoadRewardedVideo", "ShowRewardedVideo"}));
}

TEST_F(LayerTest, BannerAndMrecCallsAndTheirErrors) {
    VelmoraAds& ads = layer_with_fake([&](VelmoraAds& a) {
        // Neither placement has a sequence, yet both start with a banner and an MREC from Admob.
        // Placement 0 relies on that, while placement 1 has its two replaced below.
        a.placements = {placement({}, I::None), placement({}, I::None)};
        a.placements[1].bannerAd = BannerAdNetwork::Facebook;
        a.placements[1].mrecAd = MRECAdNetwork::None;
    });
    ads.ShowBanner(0);
    ads.ShowBanner(1);
    ads.ShowMREC(1);
    EXPECT_EQ(log_texts(), (std::vector<std::string>{showing("banner", 0), not_found("banner", "Facebook", 1),
                                                     not_found("MREC", "None", 1)}));
    // Show exceptions are logged; hide and destroy exceptions reach the caller.
    fake->throwOnShow = true;
    // Drops the three lines checked above, so that the next check starts from the exception case.
    eng::clear_log();
    EXPECT_NO_THROW(ads.ShowMREC(0));
    EXPECT_EQ(log_texts().back(), kErr + "Exception Occured during showing MREC ad network <color=blue>" + kT +
                                      "</color>. Exeption: network down");
    // An index outside the placements is the caller's error, shown and logged by nothing.
    eng::clear_log();
    // Removes the earlier shows, so the final check can prove that a bad index reaches no adapter.
    fake->calls.clear();
    // With two placements, 2 is the first index past the end and -1 lies before the start. A
    // loaded check throws just as a show does.
    EXPECT_THROW(ads.ShowBanner(2), eng::LookupError);
    EXPECT_THROW(ads.IsInterstitialLoaded(-1), eng::LookupError);
    EXPECT_TRUE(eng::log_lines().empty());
    EXPECT_TRUE(fake->calls.empty());
}

// Gameplay is the name of placements 1 and 2. A call by name is carried out for index 1 only, so
// the second of two equal names can be reached by index alone.
TEST_F(LayerTest, NameTwinsUseTheFirstMatchingPlacement) {
    VelmoraAds& ads = layer_with_fake([&](VelmoraAds& a) {
        a.placements = {placement({}, I::None), placement({}, I::None), placement({}, I::None)};
        a.placements[0].name = PlacementName::Splash;
        a.placements[1].name = PlacementName::Gameplay;
        a.placements[2].name = PlacementName::Gameplay;
    });
    ads.ShowBanner(PlacementName::Gameplay);
    ads.DestroyBanner(PlacementName::Loading);  // no such placement: nothing
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"ShowBanner 1"}));
    // A name that no placement has gives false and an error in the log, where an index outside the
    // placements throws.
    EXPECT_FALSE(ads.IsRewardedVideoLoaded(PlacementName::Loading));
    EXPECT_EQ(log_texts().back(), kErr + "Scene/Placeholder not found! <color=blue>");
}

// The layer shows an app-open ad when the app comes back into focus, if canShowAppOpenAd is set. A
// return that is skipped sets it again, so one event holds back one ad and not the later ones.
TEST_F(LayerTest, AppOpenOnFocus) {
    VelmoraAds& ads = layer_with_fake([&](VelmoraAds& a) {
        a.appOpenAd = AppOpenAdNetwork::Admob;
        a.placements = {placement({}, I::None, {R::Admob})};
    });
    fake->appOpenLoaded = fake->rewardedLoaded = true;
    eng::World& w = eng::world();
    // Returns the number of app-open shows since the test began, so an unchanged number means that
    // this return showed nothing. The keyboard is closed before the focus comes back: the layer
    // has to remember that it was open when the focus was lost.
    auto away_and_back = [&](bool keyboard) {
        w.platform().keyboard_visible = keyboard;
        w.set_app_focus(false);
        w.platform().keyboard_visible = false;
        w.set_app_focus(true);
        return fake->count("ShowAppOpenAd");
    };
    w.set_app_focus(true);  // the launch focus arms the flag and shows nothing
    EXPECT_EQ(fake->count("ShowAppOpenAd"), 0);
    EXPECT_EQ(log_texts().front(), "App focus state changed to : True");
    // The launch focus has armed the flag, so the first real return shows an ad.
    EXPECT_EQ(away_and_back(false), 1);
    // This clears canShowAppOpenAd. The next return therefore leaves the count at 1, and the one
    // after it brings it to 2.
    ads.ShowRewardedVideo(0);
    EXPECT_EQ(away_and_back(false), 1);  // none after a rewarded video
    EXPECT_EQ(away_and_back(false), 2);
    EXPECT_EQ(away_and_back(true), 2);  // the keyboard was open when the focus went
    EXPECT_EQ(away_and_back(false), 3);

    // Not loaded: a warning and no other network.
    fake->appOpenLoaded = false;
    eng::clear_log();
    // The returned count is not needed here, only the warning that this return leaves at the end
    // of the log.
    away_and_back(false);
    EXPECT_EQ(log_texts().back(),
              kWarn + "Couldn't load app-open ad network <color=blue>" + kT + "</color>. Trying for another network");
}

TEST_F(LayerTest, InterstitialSkipsTheNextAppOpenUnlessConfigured) {
    for (bool after_every : {false, true}) {
        SCOPED_TRACE(after_every ? "app-open after every interstitial" : "default");
        SetUp();
        // The start-up reads the flag; a placement naming Admob makes the real adapter, swapped for the fake.
        VelmoraAds& ads = started_layer([&](VelmoraAds& a) {
            a.appOpenAd = AppOpenAdNetwork::Admob;
            a.placements = {placement({I::Admob}, I::None)};
            // Has to be set in the configuration step, as a change after start-up would come too
            // late to be read.
            a.settings.showAppOpenAdAfterEveryInterstitial = after_every;
        });
        fake = std::make_shared<FakeAdmob>();
        // Replaces the whole list, so the real adapter is out of reach and the show below goes to
        // the fake.
        ads.adNetworks = {fake};
        fake->interLoaded = true;
        // Starts armed in both rounds. By default the interstitial clears the flag; with the
        // setting on it stays true, and the next return may show an app-open ad.
        ads.canShowAppOpenAd = true;
        ads.ShowInterstitial(0);
        EXPECT_EQ(ads.canShowAppOpenAd, after_every);
    }
}

// Applies the rules of the interstitial walk to rewarded videos, which keep a sequence, a failover
// and a round-robin counter of their own.
TEST_F(LayerTest, RewardedWalk) {
    struct Case {
        const char* name;
        AdShowMechanism mechanism;
        std::vector<R> sequence;
        R failover;
        bool loaded, throws;
        int counter_before;
        std::vector<std::string> logs;
        int shows, raised, counter_after;
    };
    // This text says "rewarded" where the other lines for this kind say "rewarded video", so it
    // can't be built from the helpers above.
    const std::string exception = kErr + "Exception Occured during showing rewarded ad network <color=blue>" + kT +
                                  "</color>. Exeption: network down";
    // In the second case Facebook has no adapter, the first Admob entry shows and the second is
    // not reached, hence one show. A counter of 3 over one entry finds no network, lets the
    // failover show and returns to 0. In the last case the show throws, but the counter still goes
    // from 0 to 1 of three and the failover is not asked.
    const Case cases[] = {
        {"priority logs every entry without an ad",
         AdShowMechanism::Priority,
         {R::Unity, R::Admob},
         R::None,
         false,
         false,
         0,
         {not_found("rewarded video", "Unity", 0), not_loaded("rewarded video", 0)},
         0,
         0,
         0},
        {"priority shows the first loaded entry",
         AdShowMechanism::Priority,
         {R::Facebook, R::Admob, R::Admob},
         R::Admob,
         true,
         false,
         0,
         {not_found("rewarded video", "Facebook", 0), showing("rewarded video", 0)},
         1,
         1,
         0},
        {"an exception while showing ends the walk",
         AdShowMechanism::Priority,
         {R::Admob},
         R::Admob,
         true,
         true,
         0,
         {showing("rewarded video", 0), exception},
         1,
         0,
         0},
        {"round robin reads the entry at the counter",
         AdShowMechanism::RoundRobin,
         {R::Unity, R::Admob},
         R::None,
         true,
         false,
         1,
         {showing("rewarded video", 0)},
         1,
         1,
         0},
        {"round robin without an ad falls over",
         AdShowMechanism::RoundRobin,
         {R::Applovin, R::Admob},
         R::Admob,
         true,
         false,
         0,
         {not_found("rewarded video", "Applovin", 0), showing("failover rewarded video", 0)},
         1,
         1,
         1},
        {"round robin counter past the sequence finds no network",
         AdShowMechanism::RoundRobin,
         {R::Admob},
         R::Admob,
         true,
         false,
         3,
         {not_found("rewarded video", "None", 0), showing("failover rewarded video", 0)},
         1,
         1,
         0},
        {"round robin: a throwing show counts as shown",
         AdShowMechanism::RoundRobin,
         {R::Admob, R::Unity, R::Unity},
         R::Admob,
         true,
         true,
         0,
         {showing("rewarded video", 0), exception},
         1,
         0,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        VelmoraAds& ads = layer_with_fake([&](VelmoraAds& a) {
            a.adShowMechanism = c.mechanism;
            a.placements = {placement({}, I::None, c.sequence, c.failover)};
            a.roundRobinRewardedVideoAdIndex = c.counter_before;
        });
        fake->rewardedLoaded = c.loaded;
        fake->throwOnShow = c.throws;
        int raised = 0;
        // This event reports that a video was shown and is separate from OnRewardedVideoComplete,
        // so the empty callback passed below has no effect on the count.
        VelmoraAds::OnRewardedAdShown.subscribe([&] { ++raised; });
        ads.ShowRewardedVideo(0, [] {});
        EXPECT_EQ(log_texts(), c.logs);
        EXPECT_EQ(fake->count("ShowRewardedVideo"), c.shows);
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(ads.roundRobinRewardedVideoAdIndex, c.counter_after);
        EXPECT_EQ(ads.roundRobinInterstitialAdIndex, 0);  // each kind has its own counter
    }
}

// A loaded check is a pure question. It looks through the whole sequence and then at the failover,
// and it must leave the log, the counters and the adapter's recorded calls as they were.
TEST_F(LayerTest, LoadedChecksAskTheSequenceThenTheFailover) {
    struct Case {
        const char* name;
        std::vector<I> inter;
        I interFailover;
        std::vector<R> rewarded;
        R rewardedFailover;
        bool loaded;
        bool expected;
    };
    // In the first case the counter points at Unity, which has no adapter, and the answer is still
    // true because of Admob in second place. In the last case the fake has ads, but nothing in the
    // placement names Admob, so the answer is false.
    const Case cases[] = {
        {"an entry with a loaded ad", {I::Unity, I::Admob}, I::None, {R::Unity, R::Admob}, R::None, true, true},
        {"only the failover has an adapter", {I::Unity}, I::Admob, {R::Chartboost}, R::Admob, true, true},
        {"nothing loaded", {I::Admob}, I::Admob, {R::Admob}, R::Admob, false, false},
        {"no adapter at all", {I::Facebook}, I::None, {}, R::Unity, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        VelmoraAds& ads = layer_with_fake([&](VelmoraAds& a) {
            // Round robin is chosen because only there could a check move a counter by mistake.
            a.adShowMechanism = AdShowMechanism::RoundRobin;
            a.placements = {placement(c.inter, c.interFailover, c.rewarded, c.rewardedFailover)};
        });
        fake->interLoaded = fake->rewardedLoaded = c.loaded;
        EXPECT_EQ(ads.IsInterstitialLoaded(0), c.expected);
        EXPECT_EQ(ads.IsRewardedVideoLoaded(0), c.expected);
        // The placement keeps the name it gets from placement(), so asking for Splash leads to
        // index 0 and the same answer.
        EXPECT_EQ(ads.IsInterstitialLoaded(PlacementName::Splash), c.expected);
        EXPECT_TRUE(eng::log_lines().empty());
        EXPECT_EQ(ads.roundRobinInterstitialAdIndex, 0);
        EXPECT_EQ(ads.roundRobinRewardedVideoAdIndex, 0);
        EXPECT_TRUE(fake->calls.empty());
    }
}

// Each load writes its line before it calls the adapter. A network that already has an ad of that
// kind is passed over without a line or a call.
TEST_F(LayerTest, LoadsAskOnlyNetworksWithoutAnAdAndLogTheirFailures) {
    struct Case {
        const char* name;
        bool loaded, throws;
        std::vector<std::string> logs;
        std::vector<std::string> calls;
    };
    // In the throwing case the fake still records both calls. The interstitial failure is logged
    // between the two loading lines, and the rewarded load goes ahead as usual.
    const Case cases[] = {
        {"nothing loaded",
         false,
         false,
         {std::string("Loading Interstitial Network: ") + kT, std::string("Loading Rewarded Network: ") + kT},
         {"LoadInterstitial", "LoadRewardedVideo"}},
        {"already loaded: skipped", true, false, {}, {}},
        {"a throwing load is logged and the walk goes on",
         false,
         true,
         {std::string("Loading Interstitial Network: ") + kT,
          kErr + "Exception Occured during loading interstitial ad network <color=blue>" + kT +
              "</color>. Exeption: no fill",
          std::string("Loading Rewarded Network: ") + kT,
          kErr + "Exception Occured during loading rewarded ad network <color=blue>" + kT +
              "</color>. Exeption: no fill"},
         {"LoadInterstitial", "LoadRewardedVideo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        VelmoraAds& ads = layer_with_fake();
        fake->interLoaded = fake->rewardedLoaded = c.loaded;
        fake->throwOnLoad = c.throws;
        // The exception has to end in the log: a caller that loads ads doesn't expect one.
        EXPECT_NO_THROW(ads.LoadInterstitial());
        EXPECT_NO_THROW(ads.LoadRewardedVideo());
        EXPECT_EQ(log_texts(), c.logs);
        EXPECT_EQ(fake->calls, c.calls);
    }
}

// App-open ads belong to the layer and not to a placement, so their texts have no scene index, and
// there is no sequence or failover to turn to.
TEST_F(LayerTest, AppOpenShowTexts) {
    struct Case {
        const char* name;
        AppOpenAdNetwork network;
        bool loaded, throws;
        std::vector<std::string> logs;
        int shows;
    };
    const std::string success = kOk + "Showing app-open ad <color=blue>" + kT + "</color>";
    // In the first case the fake has an ad, but the configured network is None, so an error is
    // logged and the adapter is not asked. In the throwing case the success line comes first and
    // the error follows, with one call recorded.
    const Case cases[] = {
        {"no network",
         AppOpenAdNetwork::None,
         true,
         false,
         {kErr + "Couldn't find app-open ad network <color=blue>None</color>"},
         0},
        {"not loaded: no other network is tried",
         AppOpenAdNetwork::Admob,
         false,
         false,
         {kWarn + "Couldn't load app-open ad network <color=blue>" + kT + "</color>. Trying for another network"},
         0},
        {"loaded", AppOpenAdNetwork::Admob, true, false, {success}, 1},
        {"a throwing show is logged",
         AppOpenAdNetwork::Admob,
         true,
         true,
         {success, kErr + "Exception Occured during showing app-open ad network <color=blue>" + kT +
                       "</color>. Exeption: network down"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        VelmoraAds& ads = layer_with_fake([&](VelmoraAds& a) { a.appOpenAd = c.network; });
        fake->appOpenLoaded = c.loaded;
        fake->throwOnShow = c.throws;
        EXPECT_NO_THROW(ads.ShowAppOpenAd());
        EXPECT_EQ(log_texts(), c.logs);
        EXPECT_EQ(fake->count("ShowAppOpenAd"), c.shows);
    }
}

// Hiding and destroying log a success line with the placement's index, so the two indexes are
// mixed here to show that the caller's index is the one used.
TEST_F(LayerTest, HideAndDestroyTexts) {
    VelmoraAds& ads = layer_with_fake([&](VelmoraAds& a) {
        a.placements = {placement({}, I::None), placement({}, I::None)};
    });
    ads.HideBanner(1);
    ads.DestroyBanner(0);
    ads.HideMREC(1);
    ads.DestroyMREC(0);
    auto text = [](const std::string& what, int i) {
        return kOk + what + " ad <color=blue>" + kT + "</color> at scene index " + std::to_string(i);
    };
    EXPECT_EQ(log_texts(), (std::vector<std::string>{text("Hiding banner", 1), text("Destroying banner", 0),
                                                     text("Hiding MREC", 1), text("Destroying MREC", 0)}));
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"HideBanner 1", "DestroyBanner 0", "HideMREC", "DestroyMREC"}));
}

// ---------------- start-up ----------------

class LayerStartUp : public AdsTest {
protected:
    // The handler reads body_ when a request arrives, so a test can change the reply of a running
    // server by assigning body_. Call this before the layer starts, because the start-up takes the
    // server's address from the setting written last.
    void serve(std::string body) {
        body_ = std::move(body);
        server_.server().Get("/api/fetch-app-data.php", [this](const httplib::Request& req, httplib::Response& res) {
            // Keeps the request, so that a test can look at its target through seen().
            server_.remember(req);
            res.set_content(body_, "application/json");
        });
        server_.start();
        eng::settings().set("ads.config_url", server_.base_url());
    }
    // Starts a layer from what a scene would hold. A server reply may then replace these values,
    // so a test can tell from the result which source won.
    static VelmoraAds& start_with_scene_data() {
        return started_layer([](VelmoraAds& a) {
            a.bundleIdentifier = "com.sweetkit.cosmetickit";
            a.appOpenAd = AppOpenAdNetwork::Admob;
            Placement p = placement({I::Admob}, I::Admob, {R::Admob});
            a.placements = {p, p};  // two placements naming Admob make one adapter
            // The last three values reach the adapter as recheckAfterLoadFailed true,
            // maxRecheckCount 5 and recheckInterval 2.5.
            a.settings = {false, true, 5, 2.5f};
            // The part before the colon names a setting and the part after it is used when that
            // setting is absent. These strings are resolved during start-up.
            a.adIds.admobBannerId = "${ads.admob_banner_id:placeholder-banner}";
            a.appleId = "${ads.apple_id:0000000000}";
            a.useTestAds = false;
        });
    }
    // Declared before server_ and so destroyed after it: the server's handler reads this string.
    std::string body_;
    testing_support::LoopbackServer server_;
};

TEST_F(LayerStartUp, PreparesOneAdapterWithIdsAndSettings) {
    eng::settings().set("ads.admob_banner_id", "banner-from-settings");
    VelmoraAds& ads = start_with_scene_data();
    // Two placements and the app-open ad all name Admob, and still there is one adapter.
    ASSERT_EQ(ads.adNetworks.size(), 1u);
    auto* admob = dynamic_cast<AdmobAdsController*>(ads.adNetworks[0].get());
    ASSERT_NE(admob, nullptr);
    EXPECT_EQ(admob->bannerId, "banner-from-settings");
    EXPECT_EQ(ads.appleId, "0000000000");  // the placeholder, as no setting gives one
    EXPECT_FALSE(admob->isTestMode);
    EXPECT_TRUE(admob->recheckAfterLoadFailed);
    EXPECT_EQ(admob->maxRecheckCount, 5);
    EXPECT_FLOAT_EQ(admob->recheckInterval, 2.5f);
    const auto logs = log_texts();
    const std::vector<std::string> expected{"Trying to caching ad networks", "Initialization Start... ",
                                            std::string("Initializing Network: ") + kT,
                                            "AdmobAdsController Init() Called!"};
    // Only the opening lines are compared, so what is logged after the adapter's Init() doesn't
    // matter here.
    EXPECT_EQ(std::vector<std::string>(logs.begin(), logs.begin() + 4), expected);
    // The id travels to the SDK but never into the trace.
    for (const auto& e : eng::trace().events())
        EXPECT_EQ(eng::Trace::to_json_line(e).find("banner-from-settings"), std::string::npos);
}

TEST_F(LayerStartUp, WithoutNetworkNothingIsFetchedOrPrepared) {
    // Set before the layer starts, since the start-up itself looks at the connection. Offline it
    // turns ads off and leaves the adapter list empty.
    eng::world().platform().reachability = eng::Reachability::NotReachable;
    VelmoraAds& ads = start_with_scene_data();
    EXPECT_TRUE(ads.stopShowingAds);
    EXPECT_TRUE(ads.adNetworks.empty());
    EXPECT_TRUE(eng::trace().of_kind("ad").empty());
}

// The keys of a reply are applied one after another. An error stops the start-up but does not undo
// the keys before it, and the step that prepares adapters is not reached.
TEST_F(LayerStartUp, RepliesThatEndTheStartUpBeforeAnyNetwork) {
    struct Case {
        const char* name;
        const char* reply;
        bool stop_after;
        AdShowMechanism mechanism_after;
    };
    // The first reply is cut off and changes nothing, so the scene's values stand. The second
    // applies hide_ads and the mechanism before "x" fails as a status, so ads are off and round
    // robin is on. The third fails at the 7 in the scene list, after the mechanism was set.
    // "ROUNDROBIN" and "roundRobin" mean the same.
    const Case cases[] = {
        {"not JSON", "{\"hide_ads\": 1, ", false, AdShowMechanism::Priority},
        {"an error midway keeps the earlier keys",
         R"({"hide_ads":1,"serving_affected_version":0,"ad_show_mechanism":"ROUNDROBIN","app_open_after_inter_status":"x"})",
         true, AdShowMechanism::RoundRobin},
        {"a bad scene entry", R"({"ad_show_mechanism":"roundRobin","scenes":[{"name":"Splash"},7]})", false,
         AdShowMechanism::RoundRobin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        body_ = c.reply;
        // The server is started in the first round only. Later rounds need nothing but the new
        // body_, which the running handler picks up.
        if (!server_.server().is_running()) serve(c.reply);
        // Removes the layer of the case before, so that the checks below see one start-up and its
        // single error.
        eng::world().reset();
        eng::clear_log();
        VelmoraAds& ads = start_with_scene_data();
        EXPECT_EQ(ads.stopShowingAds, c.stop_after);
        EXPECT_EQ(ads.adShowMechanism, c.mechanism_after);
        EXPECT_TRUE(ads.adNetworks.empty());
        const auto logs = log_texts();
        // This line is the first sign that adapters are being prepared, so its absence shows that
        // the start-up ended earlier.
        EXPECT_EQ(std::find(logs.begin(), logs.end(), "Trying to caching ad networks"), logs.end());
        EXPECT_EQ(eng::error_count(), 1u);
        // Without an adapter the calls return normally and show nothing.
        EXPECT_NO_THROW(ads.ShowInterstitial(0));
        EXPECT_FALSE(ads.IsInterstitialLoaded(0));
    }
}

TEST_F(LayerStartUp, AReplyReplacesTheSceneConfiguration) {
    // The names vary in case, and "Admob " has a trailing space: the layer has to accept them all.
    // The scene list replaces both placements of the scene data with this one.
    serve(R"({"hide_ads":0,"serving_affected_version":0,"app_open_ad":"none",
              "scenes":[{"name":"loading","interstitial_sequence":["unity","Admob "],"mrec_ad":"ADMOB"}],
              "ids":{"Admob":{"ad_unit_mrec":"mrec-from-reply"}}})");
    VelmoraAds& ads = start_with_scene_data();
    // The request carries the bundle identifier from the scene data, so the server can choose the
    // reply for this app.
    EXPECT_EQ(server_.seen().at(0).target, "/api/fetch-app-data.php?b_id=com.sweetkit.cosmetickit&platform=Google");
    EXPECT_FALSE(ads.stopShowingAds);
    EXPECT_EQ(ads.appOpenAd, AppOpenAdNetwork::None);
    ASSERT_EQ(ads.placements.size(), 1u);
    EXPECT_EQ(ads.placements[0].name, PlacementName::Loading);
    EXPECT_EQ(ads.placements[0].interstitialAdSequence, (std::vector<I>{I::Unity, I::Admob}));
    EXPECT_EQ(ads.placements[0].mrecAd, MRECAdNetwork::Admob);
    // The new sequence also names Unity, but only Admob gets an adapter.
    ASSERT_EQ(ads.adNetworks.size(), 1u);
    EXPECT_EQ(dynamic_cast<AdmobAdsController&>(*ads.adNetworks[0]).mrecId, "mrec-from-reply");
    EXPECT_EQ(dynamic_cast<AdmobAdsController&>(*ads.adNetworks[0]).bannerId, "");  // the Admob object sets all its ids
    // The reply is logged with its ids masked.
    for (const auto& t : log_texts()) EXPECT_EQ(t.find("mrec-from-reply"), std::string::npos) << t;
}

}  // namespace
