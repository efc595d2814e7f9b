/*
 * Runs app-open, interstitial, rewarded, banner and medium-rectangle ads through the MAX mediation
 * SDK and reports their clicks and revenue. awake resolves the ids, start waits and initializes
 * the SDK, and the SDK's initialized event then registers the handlers of the full-screen kinds
 * and asks for their first ads. From there the handlers keep the stock up, loading the next ad
 * when one is hidden. Banner and medium rectangle are set up only when first shown. The formats
 * share removeAds, copied from the advertising layer, and canShowAppOpenAd, which stops an
 * app-open ad from following another full-screen ad.
 */
#include "game/ads/MaxMediationManager.h"

#include <algorithm>
#include <cmath>

#include "engine/errors.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/trace.h"
#include "game/ads/AccountIds.h"
#include "game/ads/SolarEngineAnalytics.h"
#include "game/ads/VelmoraAds.h"
#include "services/revenue_bridge.h"

// Shared by all listeners and raised for each reward, in addition to the single callback given to
// ShowRewardedAd.
MaxMediationManager::AdEvent MaxMediationManager::OnRewardedVideoCompleted;

namespace {
svc::MediationSdk& sdk() { return svc::mediation(); }

// The reports go through the reporter of the services object; without one the handler ends here.
SolarEngineAnalytics& reporter() {
    SolarEngineAnalytics* r = SolarEngineAnalytics::Instance.get();
    if (!r || r->destroyed()) throw eng::LookupError("SolarEngineAnalytics.Instance");
    return *r;
}
}  // namespace

// Wraps a handler for the SDK, which may keep it longer than this object lives. The wrapper holds
// a reference, does nothing once the manager is gone or destroyed, and otherwise calls f with the
// manager first and the event's arguments after it.
template <class F>
auto MaxMediationManager::guard(F f) {
    return [self = ref<MaxMediationManager>(), f](auto&&... args) {
        if (MaxMediationManager* me = self.get(); me && !me->destroyed()) f(*me, args...);
    };
}

void MaxMediationManager::record(std::string_view call, nlohmann::json args) const {
    // Calls are recorded on entry to the public methods, before any check, so the trace also holds
    // requests that ended up showing nothing.
    if (!eng::trace().wants("ad")) return;
    eng::trace().record("ad",
                        {{"service", "MaxMediationManager"}, {"call", std::string(call)}, {"args", std::move(args)}});
}

void MaxMediationManager::awake() {
    PersistentSingleton::awake();
    // The base class has just settled which copy is the instance; any other copy leaves its ids
    // unresolved and, by the same test in start, never touches the SDK.
    if (!IsInstance()) return;
    // MaxSdkKey stays unresolved: the SDK reads its key from its own setting, so the key never
    // passes through the game.
    for (std::string* id : {&BannerAdUnitId, &InterstitialAdUnitId, &RewardedAdUnitId, &AppOpenAdUnitId, &MRecAdUnitId,
                            &MTG_APP_ID, &MTG_APP_KEY, &MTG_USER_ID})
        *id = VelmoraStudio::resolve_account_id(*id);
}

void MaxMediationManager::start() {
    if (!IsInstance() || startedUp_) return;
    // Set before the step list begins, so a repeated start cannot initialize the SDK a second time
    // during the three-second wait.
    startedUp_ = true;
    StartUp();
}

eng::Steps MaxMediationManager::StartUp() {
    // By now the advertising layer has fetched its configuration, when both start with the first scene.
    co_await eng::wait(3.0);
    // Has to be copied before the SDK is initialized, because OnSdkInitialized chooses the formats
    // by it. It is read just this once, so a later change of stopShowingAds does not arrive here.
    removeAds = VelmoraAds::Instance().stopShowingAds;
    // Registered before initialize, so the event cannot be missed even if it comes at once.
    sdk().set_on_initialized(guard([](MaxMediationManager& me) { me.OnSdkInitialized(); }));
    sdk().initialize();
    svc::revenue_bridge().init(MTG_APP_ID, MTG_APP_KEY);
}

void MaxMediationManager::OnSdkInitialized() {
    eng::log_info("MAX SDK Initialized");
    // With removeAds on, app-open and interstitial ads get neither handlers nor a first load.
    // Rewarded ads are set up either way.
    if (!removeAds) {
        InitializeAppOpenAds();
        InitializeInterstitialAds();
    }
    InitializeRewardedAds();
    // Started at a later scene there is no reporter yet: nothing to start then.
    if (SolarEngineAnalytics* r = SolarEngineAnalytics::Instance.get();
        r && !r->destroyed() && !r->autoInitializeOnStart)
        r->InitializeSolarEngine();
}

// ---------------- reports ----------------

void MaxMediationManager::OnRevenuePaid(const std::string& text, const AdInfo& info) {
    eng::log_info(text);
    // The reporter gets the revenue times 1000, so 0.002 is passed on as 2, while the bridge below
    // receives info with the amount unscaled. reporter() throws when there is no reporter, and the
    // bridge is then not reached.
    reporter().TrackAdImpression("max", info.network_name, info.ad_format, info.ad_unit_id, info.placement,
                                 info.revenue * 1000, "USD", true);
    svc::revenue_bridge().track({"SolarEngine", MTG_USER_ID, info});
}

void MaxMediationManager::OnClicked(const AdInfo& info) {
    reporter().TrackAdClick("max", info.network_name, info.ad_format, info.ad_unit_id);
}

// ---------------- app-open ----------------

void MaxMediationManager::InitializeAppOpenAds() {
    auto& ev = sdk().events(Kind::AppOpen);
    ev.revenue_paid = guard([](MaxMediationManager& me, const std::string&, const AdInfo& info) {
        me.OnRevenuePaid(("AppOpen Ad revenue paid" + info.text()), info);
    });
    ev.clicked = guard([](MaxMediationManager& me, const std::string&, const AdInfo& info) { me.OnClicked(info); });
    // A shown ad is used up, so its closing triggers the next load. There is no handler for failed
    // loads here: the next attempt comes when ShowAppOpenAdIfReady finds nothing ready.
    ev.hidden = guard([](MaxMediationManager& me, const std::string&, const AdInfo&) { me.LoadAppOpenAd(); });
    LoadAppOpenAd();
}

void MaxMediationManager::LoadAppOpenAd() { sdk().load(Kind::AppOpen, AppOpenAdUnitId); }

void MaxMediationManager::ShowAppOpenAdIfReady() {
    record("ShowAppOpenAdIfReady", nlohmann::json::array());
    // The configuration's hide rule holds for app-open ads too: with removeAds one is still asked
    // for, but never shown.
    if (sdk().is_ready(Kind::AppOpen, AppOpenAdUnitId)) {
        if (!removeAds) sdk().show(Kind::AppOpen, AppOpenAdUnitId);
    } else {
        LoadAppOpenAd();
    }
}

void MaxMediationManager::on_app_pause(bool paused) {
    if (!IsInstance()) return;
    eng::log_info(std::string("Application Pause Status = ") + (paused ? "True" : "False"));
    if (paused) return;
    // Closing a full-screen ad can itself bring the app back from a pause. Showing an interstitial
    // clears the flag, so the next resume shows no app-open ad but sets the flag again, and the
    // resume after that may show one.
    if (canShowAppOpenAd) ShowAppOpenAdIfReady();
    canShowAppOpenAd = true;
}

// ---------------- interstitials ----------------

void MaxMediationManager::InitializeInterstitialAds() {
    // The handlers are in place before the first load at the end, so its result is not lost.
    auto& ev = sdk().events(Kind::Interstitial);
    ev.loaded = guard([](MaxMediationManager& me, const std::string&, const AdInfo&) {
        eng::log_info("Interstitial Ad loaded");
        // A success ends the row of failures, so the next failure waits 2 seconds again.
        me.interstitialRetryAttempt = 0;
    });
    ev.load_failed = guard([](MaxMediationManager& me, const std::string&, const svc::MediationSdk::ErrorInfo& e) {
        ++me.interstitialRetryAttempt;
        // The counter is raised first, so failures in a row wait 2, 4, 8, 16, 32 and then 64
        // seconds; min caps the exponent at 6, which keeps the delay at 64 from the sixth failure
        // on.
        const double delay = std::pow(2.0, std::min(6, me.interstitialRetryAttempt));
        eng::log_info("Interstitial failed to load with error code: " + e.code_name);
        // invoke finds the method by its registered name, so this string has to match the
        // registration at the bottom.
        me.invoke("LoadInterstitial", static_cast<float>(delay));
    });
    ev.display_failed =
        guard([](MaxMediationManager& me, const std::string&, const svc::MediationSdk::ErrorInfo& e, const AdInfo&) {
            eng::log_info("Interstitial failed to display with error code: " + e.code_name);
            // A failed display is not counted as a failed load: the replacement is requested at
            // once, without the growing delay.
            me.LoadInterstitial();
        });
    ev.hidden = guard([](MaxMediationManager& me, const std::string&, const AdInfo&) {
        eng::log_info("Interstitial dismissed");
        me.LoadInterstitial();
    });
    ev.revenue_paid = guard([](MaxMediationManager& me, const std::string&, const AdInfo& info) {
        me.OnRevenuePaid(("Interstitial revenue paid" + info.text()), info);
    });
    ev.clicked = guard([](MaxMediationManager& me, const std::string&, const AdInfo& info) { me.OnClicked(info); });
    LoadInterstitial();
}

void MaxMediationManager::LoadInterstitial() { sdk().load(Kind::Interstitial, InterstitialAdUnitId); }

void MaxMediationManager::ShowInterstitial() {
    record("ShowInterstitial", nlohmann::json::array());
    if (removeAds) return;
    if (!sdk().is_ready(Kind::Interstitial, InterstitialAdUnitId)) {
        eng::log_info("Interstitial Ad not ready!");
        // With no MAX ad ready, the request passes to the advertising layer's placement 0.
        // canShowAppOpenAd stays as it was on this path.
        VelmoraAds::Instance().ShowInterstitial(0);
        return;
    }
    eng::log_info("Showing Interstital Ad...");
    sdk().show(Kind::Interstitial, InterstitialAdUnitId);
    // Read by on_app_pause, which skips one app-open ad when the app resumes after this one.
    canShowAppOpenAd = false;
}

// ---------------- rewarded ----------------

void MaxMediationManager::InitializeRewardedAds() {
    auto& ev = sdk().events(Kind::Rewarded);
    ev.loaded = guard([](MaxMediationManager& me, const std::string&, const AdInfo&) {
        eng::log_info("Rewarded ad loaded");
        me.rewardedRetryAttempt = 0;
    });
    ev.load_failed = guard([](MaxMediationManager& me, const std::string&, const svc::MediationSdk::ErrorInfo& e) {
        ++me.rewardedRetryAttempt;
        // The same doubling as for interstitials, from 2 up to 64 seconds, but with its own
        // counter, so failures of one kind do not slow the other.
        const double delay = std::pow(2.0, std::min(6, me.rewardedRetryAttempt));
        eng::log_info("Rewarded ad failed to load with error code: " + e.code_name);
        me.invoke("LoadRewardedAd", static_cast<float>(delay));
    });
    ev.display_failed =
        guard([](MaxMediationManager& me, const std::string&, const svc::MediationSdk::ErrorInfo& e, const AdInfo&) {
            eng::log_info("Rewarded ad failed to display with error code: " + e.code_name);
            me.LoadRewardedAd();
        });
    ev.displayed =
        guard([](MaxMediationManager&, const std::string&, const AdInfo&) { eng::log_info("Rewarded ad displayed"); });
    ev.hidden = guard([](MaxMediationManager& me, const std::string&, const AdInfo&) {
        eng::log_info("Rewarded ad dismissed");
        // Closing the ad only requests the next one; the reward comes solely from the
        // reward_received handler, so an ad closed without that event grants nothing.
        me.LoadRewardedAd();
    });
    ev.reward_received =
        guard([](MaxMediationManager& me, const std::string&, const svc::MediationSdk::Reward&, const AdInfo&) {
            // The caller's own callback runs before the shared event. It stays stored afterwards,
            // until the next ShowRewardedAd replaces it.
            if (me.OnRewarded) me.OnRewarded();
            if (OnRewardedVideoCompleted.has_subscribers()) OnRewardedVideoCompleted.raise();
            eng::log_info("Rewarded ad received reward");
        });
    ev.revenue_paid = guard([](MaxMediationManager& me, const std::string&, const AdInfo& info) {
        me.OnRevenuePaid("Rewarded ad revenue paid", info);
    });
    ev.clicked = guard([](MaxMediationManager& me, const std::string&, const AdInfo& info) {
        eng::log_info("Rewarded ad clicked");
        me.OnClicked(info);
    });
    LoadRewardedAd();
}

void MaxMediationManager::LoadRewardedAd() { sdk().load(Kind::Rewarded, RewardedAdUnitId); }

bool MaxMediationManager::IsRewardedVideoLoaded() {
    record("IsRewardedVideoLoaded", nlohmann::json::array());
    return sdk().is_ready(Kind::Rewarded, RewardedAdUnitId);
}

void MaxMediationManager::ShowRewardedAd(AdCallback callback) {
    record("ShowRewardedAd", nlohmann::json::array());
    // Stored before the readiness check, so it replaces the earlier callback even when no ad is
    // shown. An empty callback is allowed, since the reward handler tests it. Unlike
    // interstitials, rewarded ads ignore removeAds and have no fallback to the advertising layer.
    OnRewarded = std::move(callback);
    if (!sdk().is_ready(Kind::Rewarded, RewardedAdUnitId)) {
        eng::log_info("Rewarded Ad not ready");
        return;
    }
    sdk().show(Kind::Rewarded, RewardedAdUnitId);
    canShowAppOpenAd = false;
}

// ---------------- banner and medium rectangle ----------------

void MaxMediationManager::InitializeBannerAds() {
    // Handlers go in before the view is created, because creating a banner also starts loading it
    // and the first result would otherwise go unheard.
    auto& ev = sdk().events(Kind::Banner);
    ev.loaded =
        guard([](MaxMediationManager&, const std::string&, const AdInfo&) { eng::log_info("Banner ad loaded"); });
    // Failures are only logged; no reload is scheduled here, unlike for interstitials and rewarded
    // ads.
    ev.load_failed = guard([](MaxMediationManager&, const std::string&, const svc::MediationSdk::ErrorInfo& e) {
        eng::log_info("Banner ad failed to load with error code: " + e.code_name);
    });
    ev.revenue_paid = guard([](MaxMediationManager& me, const std::string&, const AdInfo& info) {
        me.OnRevenuePaid(("Banner ad revenue paid" + info.text()), info);
    });
    ev.clicked = guard([](MaxMediationManager& me, const std::string&, const AdInfo& info) {
        eng::log_info("Banner ad clicked");
        me.OnClicked(info);
    });
    sdk().create_banner(BannerAdUnitId, bannerPos);
    sdk().set_banner_background_color(BannerAdUnitId, "black");
    // From now on ShowBannerAd shows the existing view instead of creating another;
    // DestroyBannerAd clears the flag again.
    bannerInitialized = true;
}

void MaxMediationManager::InitializeMRecAds() {
    auto& ev = sdk().events(Kind::Mrec);
    ev.loaded = guard([](MaxMediationManager&, const std::string&, const AdInfo&) { eng::log_info("MRec ad loaded"); });
    ev.load_failed = guard([](MaxMediationManager&, const std::string&, const svc::MediationSdk::ErrorInfo& e) {
        eng::log_info("MRec ad failed to load with error code: " + e.code_name);
    });
    ev.clicked = guard([](MaxMediationManager& me, const std::string&, const AdInfo& info) {
        eng::log_info("MRec ad clicked");
        me.OnClicked(info);
    });
    ev.revenue_paid = guard([](MaxMediationManager& me, const std::string&, const AdInfo& info) {
        me.OnRevenuePaid(("MRec ad revenue paid" + info.text()), info);
    });
    sdk().create_mrec(MRecAdUnitId, mrecPosition);
    mrecInitialized = true;
}

void MaxMediationManager::ShowBannerAd() {
    record("ShowBannerAd", nlohmann::json::array());
    // Leaves before isBannerShowing is set, so a later HideBannerAd or DestroyBannerAd also has
    // nothing to do.
    if (removeAds) return;
    if (bannerInitialized) sdk().show_view(Kind::Banner, BannerAdUnitId);
    else InitializeBannerAds();
    isBannerShowing = true;
}

void MaxMediationManager::HideBannerAd() {
    record("HideBannerAd", nlohmann::json::array());
    if (!isBannerShowing) return;
    sdk().hide_view(Kind::Banner, BannerAdUnitId);
    isBannerShowing = false;
}

void MaxMediationManager::DestroyBannerAd() {
    record("DestroyBannerAd", nlohmann::json::array());
    if (!isBannerShowing) return;
    bannerInitialized = false;
    // Cleared before the view goes, so events caused by its removal no longer reach this manager.
    // The next ShowBannerAd finds bannerInitialized false and registers the handlers anew along
    // with a new view.
    sdk().events(Kind::Banner) = {};
    sdk().destroy_view(Kind::Banner, BannerAdUnitId);
    isBannerShowing = false;
}

void MaxMediationManager::ToggleBannerVisibility() {
    record("ToggleBannerVisibility", nlohmann::json::array());
    if (isBannerShowing) sdk().hide_view(Kind::Banner, BannerAdUnitId);
    else sdk().show_view(Kind::Banner, BannerAdUnitId);
    isBannerShowing = !isBannerShowing;
}

void MaxMediationManager::ShowMrecAd() {
    record("ShowMrecAd", nlohmann::json::array());
    if (removeAds) return;
    // Works as for the banner: the first call registers the handlers and creates the view, later
    // calls reuse it until DestroyMrecAd.
    if (mrecInitialized) sdk().show_view(Kind::Mrec, MRecAdUnitId);
    else InitializeMRecAds();
    isMRecShowing = true;
}

void MaxMediationManager::HideMrecAd() {
    record("HideMrecAd", nlohmann::json::array());
    sdk().hide_view(Kind::Mrec, MRecAdUnitId);
    isMRecShowing = false;
}

void MaxMediationManager::DestroyMrecAd() {
    record("DestroyMrecAd", nlohmann::json::array());
    // Does not ask whether the rectangle is showing, so a hidden one is removed too. The order
    // matches the banner's: handlers first, then the view.
    mrecInitialized = false;
    sdk().events(Kind::Mrec) = {};
    sdk().destroy_view(Kind::Mrec, MRecAdUnitId);
    isMRecShowing = false;
}

void MaxMediationManager::ToggleMRecVisibility() {
    record("ToggleMRecVisibility", nlohmann::json::array());
    if (isMRecShowing) sdk().hide_view(Kind::Mrec, MRecAdUnitId);
    else sdk().show_view(Kind::Mrec, MRecAdUnitId);
    isMRecShowing = !isMRecShowing;
}

// Gives the step list a plain void entry point, which is registered under the list's own name,
// DelayToShowBanner.
void MaxMediationManager::StartDelayToShowBanner() { DelayToShowBanner(); }

eng::Steps MaxMediationManager::DelayToShowBanner() {
    co_await eng::wait(3.0);
    // removeAds is tested inside this call, so its value after the wait counts, not the one at the
    // time of the request.
    ShowBannerAd();
}

namespace {
using M = MaxMediationManager;
// LoadInterstitial and LoadRewardedAd must stay registered, because the retry timers call them by
// name. ShowRewardedAd is left out: it needs a callback, so it is called from code.
const auto reg = eng::register_type<MaxMediationManager>("MaxMediationManager")
                     .method("ShowInterstitial", &M::ShowInterstitial)
                     .method("LoadInterstitial", &M::LoadInterstitial)
                     .method("LoadRewardedAd", &M::LoadRewardedAd)
                     .method("LoadAppOpenAd", &M::LoadAppOpenAd)
                     .method("ShowAppOpenAdIfReady", &M::ShowAppOpenAdIfReady)
                     .method("ShowBannerAd", &M::ShowBannerAd)
                     .method("HideBannerAd", &M::HideBannerAd)
                     .method("DestroyBannerAd", &M::DestroyBannerAd)
                     .method("ToggleBannerVisibility", &M::ToggleBannerVisibility)
                     .method("ShowMrecAd", &M::ShowMrecAd)
                     .method("HideMrecAd", &M::HideMrecAd)
                     .method("DestroyMrecAd", &M::DestroyMrecAd)
                     .method("ToggleMRecVisibility", &M::ToggleMRecVisibility)
                     .method("DelayToShowBanner", &M::StartDelayToShowBanner)
                     .field("MaxSdkKey", &M::MaxSdkKey)
                     .field("BannerAdUnitId", &M::BannerAdUnitId)
                     .field("InterstitialAdUnitId", &M::InterstitialAdUnitId)
                     .field("RewardedAdUnitId", &M::RewardedAdUnitId)
                     .field("AppOpenAdUnitId", &M::AppOpenAdUnitId)
                     .field("MRecAdUnitId", &M::MRecAdUnitId)
                     .field("MTG_APP_ID", &M::MTG_APP_ID)
                     .field("MTG_APP_KEY", &M::MTG_APP_KEY)
                     .field("MTG_USER_ID", &M::MTG_USER_ID);
}  // namespace
