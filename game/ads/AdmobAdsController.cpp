/*
 * Runs banners, interstitials, rewarded videos, app-open ads and a medium rectangle through the ad
 * SDK. Init starts the SDK, and its completion requests the first app-open ad and interstitial.
 * Each full-screen format holds one ad id, with 0 meaning none, and closing an ad loads its
 * successor; banner views are kept in a map by the caller's id. SDK callbacks hold only a weak
 * pointer and leave the controller's state alone once it is gone. Failed loads go through
 * RetryLater, with retry counts that a successful load sets back to 0.
 */
#include "game/ads/AdmobAdsController.h"

#include <algorithm>
#include <cmath>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/world.h"

namespace VelmoraStudio {

// The default for adapters that do not override it. TypeName() is virtual, so the log names the
// concrete adapter.
void AdNetworkBase::RecordImpression() { eng::log_info("Recording ad impression for " + TypeName()); }

using Sdk = svc::AdNetworkSdk;

namespace {
Sdk& sdk() { return svc::ad_network(); }
}  // namespace

// shared_from_this() yields a pointer to the base class, hence the cast. The controller must
// already be owned by a shared_ptr, so this cannot be used in a constructor, where it would throw.
std::weak_ptr<AdmobAdsController> AdmobAdsController::weak() {
    return std::static_pointer_cast<AdmobAdsController>(shared_from_this());
}

// Stops counting at maxRecheckCount: with a limit of 3, five failures leave the counter at 3.
// RetryLater does not read these counters; it works on the separate LoadRetries ones.
void AdmobAdsController::CountFailure(int& counter) const {
    if (recheckAfterLoadFailed && counter < maxRecheckCount) ++counter;
}

// Doubles the interval with each attempt: an interval of 1 s gives 1, 2 and 4 s for attempts 0, 1
// and 2, and 1024 s from attempt 10 on. A negative interval counts as 0.
double AdmobAdsController::RetryDelay(int attempt) const {
    // The doubling stops at 2^10 so a large retry count cannot push the next try out of any run.
    return std::max(0.0, static_cast<double>(recheckInterval)) * std::ldexp(1.0, std::clamp(attempt, 0, 10));
}

// Schedules one more load and returns true, or returns false when retrying is off or used up. With
// a limit of 3 and an interval of 1 s, the first three failures wait 1, 2 and 4 s and the fourth
// gives up. The attempts reference is used only during this call and is not captured by the
// delayed task.
bool AdmobAdsController::RetryLater(int& attempts, std::string_view what,
                                    std::function<void(AdmobAdsController&)> reload) {
    if (!recheckAfterLoadFailed || attempts >= maxRecheckCount) return false;
    // Computed before the increment, so that the first retry waits the plain interval and not
    // twice as long.
    const double delay = RetryDelay(attempts);
    ++attempts;
    std::string secs = std::to_string(delay);
    // std::to_string writes six decimals: "0.500000" becomes "0.5", and "10.000000" becomes "10."
    // and then "10". The decimal point stops the trimming, so zeros of the whole part stay.
    secs.erase(secs.find_last_not_of('0') + 1);
    if (!secs.empty() && secs.back() == '.') secs.pop_back();
    eng::log_info("Retrying " + std::string(what) + " load in " + secs + " s (retry " + std::to_string(attempts) +
                  " of " + std::to_string(maxRecheckCount) + ")");
    // The due time is on the world's clock. The task holds a weak pointer, so a pending retry
    // neither prolongs the controller's life nor runs after it.
    eng::post_to_main_at(eng::world().time() + delay, [self = weak(), reload = std::move(reload)] {
        if (auto me = self.lock()) reload(*me);
    });
    return true;
}

Sdk::Position AdmobAdsController::ToSdkPosition(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return Sdk::Position::Top;
        case AdPosition::TopLeft: return Sdk::Position::TopLeft;
        case AdPosition::TopRight: return Sdk::Position::TopRight;
        case AdPosition::Bottom: return Sdk::Position::Bottom;
        case AdPosition::BottomLeft: return Sdk::Position::BottomLeft;
        case AdPosition::BottomRight: return Sdk::Position::BottomRight;
    }
    // Reached only by a number cast into the enumeration that matches no member.
    return Sdk::Position::Top;
}

Sdk::Size AdmobAdsController::ToSdkSize(BannerAdSize size) {
    switch (size) {
        case BannerAdSize::StandardBanner: return Sdk::Size::Standard;
        case BannerAdSize::AdaptiveBanner: return Sdk::Size::AnchoredAdaptive;
        // The large banner is served in the medium-rectangle size.
        case BannerAdSize::LargeBanner: return Sdk::Size::MediumRectangle;
    }
    return Sdk::Size::Standard;
}

void AdmobAdsController::Init() {
    eng::log_info("AdmobAdsController Init() Called!");
    // Must run before any load, because the loads read these fields. The ids set earlier are
    // overwritten, and the medium rectangle shares the banner's test id.
    if (isTestMode) {
        bannerId = std::string(Sdk::kTestBannerId);
        interstitialId = std::string(Sdk::kTestInterstitialId);
        rewardedVideoId = std::string(Sdk::kTestRewardedId);
        appOpenAdId = std::string(Sdk::kTestAppOpenId);
        mrecId = std::string(Sdk::kTestBannerId);
    }
    sdk().set_pause_app_while_fullscreen(true);
    sdk().set_raise_events_on_main_thread(true);
    // The first loads wait for the SDK to report that it is ready. No rewarded video is requested
    // here: unless LoadRewardedVideo was called before, the first ShowRewardedVideo only starts a
    // load.
    sdk().initialize([self = weak()] {
        auto me = self.lock();
        if (!me) return;
        eng::log_info("ADMOB INITIALIZATION SUCCESS...");
        me->RequestAppOpenAd();
        me->LoadInterstitial();
    });
}

// ---- banners ----

void AdmobAdsController::ShowBanner(int id, BannerAdSize size, AdPosition position, bool isCollabsible) {
    // These three fields are shared by all banner ids. A later ShowBanner(id) that has to create a
    // view uses the values of the latest call here.
    bannerAdSize = ToSdkSize(size);
    bannerAdPosition = ToSdkPosition(position);
    allowBannerCollabsible = isCollabsible;
    LoadAndShowBanner(id);
}

// An existing view is shown again without a new load; otherwise one is created with the stored
// size and position.
void AdmobAdsController::ShowBanner(int id) {
    if (auto it = bannerViews.find(id); it != bannerViews.end()) sdk().show_view(it->second);
    else LoadAndShowBanner(id);
}

void AdmobAdsController::LoadAndShowBanner(int id) {
    // Removing the old view first keeps at most one view for each id.
    if (auto it = bannerViews.find(id); it != bannerViews.end()) {
        sdk().destroy_view(it->second);
        bannerViews.erase(it);
    }
    const Sdk::ViewId view = sdk().create_view(bannerId, bannerAdSize, bannerAdPosition);
    Sdk::Request request;
    if (allowBannerCollabsible) {
        // The collapsible value names the screen edge the banner sits on: all three top positions
        // give "top", the other three "bottom".
        const bool top = bannerAdPosition == Sdk::Position::Top || bannerAdPosition == Sdk::Position::TopLeft ||
                         bannerAdPosition == Sdk::Position::TopRight;
        request.extras.push_back({"collapsible", top ? "top" : "bottom"});
    }
    // The handlers are set before load_view, so the result of the load finds them in place. The
    // failure handler keeps a copy of the request, so a retry asks with the same extras.
    sdk().set_view_handlers(
        view, {[self = weak(), id] {
                   eng::log_info("Banner Loaded event received.");
                   // Retries are counted for each banner id; operator[] creates a missing entry as
                   // 0.
                   if (auto me = self.lock()) me->bannerLoadRetries[id] = 0;
               },
               [self = weak(), id, view, request](const Sdk::Error& e) {
                   eng::log_info("Banner Failed to load: " + e.text());
                   auto me = self.lock();
                   if (!me) return;
                   me->CountFailure(me->bannerRecheckCounter);
                   // Only the view that failed is asked again, while it is still the id's banner.
                   me->RetryLater(me->bannerLoadRetries[id], "banner", [id, view, request](AdmobAdsController& a) {
                       if (auto it = a.bannerViews.find(id); it != a.bannerViews.end() && it->second == view)
                           sdk().load_view(view, request);
                   });
               }});
    sdk().load_view(view, request);
    bannerViews[id] = view;
}

// The view stays in the map, so ShowBanner(id) can bring it back. An unknown id is ignored.
void AdmobAdsController::HideBanner(int id) {
    if (auto it = bannerViews.find(id); it != bannerViews.end()) sdk().hide_view(it->second);
}

// Erasing the entry makes the next ShowBanner(id) create and load a new view instead of using a
// destroyed one.
void AdmobAdsController::DestroyBanner(int id) {
    if (auto it = bannerViews.find(id); it != bannerViews.end()) {
        sdk().destroy_view(it->second);
        bannerViews.erase(it);
    }
}

// ---- interstitials ----

void AdmobAdsController::LoadInterstitial() {
    // Cleared before the load starts, so IsInterstitialLoaded() is false until the new ad arrives.
    if (interstitial) {
        sdk().destroy(interstitial);
        interstitial = 0;
    }
    sdk().load(
        Sdk::Format::Interstitial, interstitialId, {}, [self = weak()](Sdk::AdId ad, std::optional<Sdk::Error> error) {
            auto me = self.lock();
            if (!me) return;
            if (error || !ad) {
                eng::log_error(error ? "Interstitial ad failed to load an ad with error : " + error->text()
                                     : "Unexpected error: Interstitial load event fired with null ad and null error.");
                me->RetryLater(me->interLoadRetries, "interstitial", [](AdmobAdsController& a) {
                    // Checked again when the retry fires: another call may have loaded an ad
                    // meanwhile, and LoadInterstitial would destroy it.
                    if (!a.IsInterstitialLoaded()) a.LoadInterstitial();
                });
                return;
            }
            // A success gives the next run of failures its full number of retries.
            me->interLoadRetries = 0;
            me->interstitial = ad;
            // The handlers are, in order, for shown, closed and failed to show; the first is left
            // empty. They capture the weak pointer and not me, which would keep the controller
            // alive for as long as the SDK holds them.
            sdk().set_handlers(ad, {{},
                                    [self] {
                                        eng::log_info("Interstitial Closed event received.");
                                        if (auto me = self.lock()) me->LoadInterstitial();
                                    },
                                    [self](const Sdk::Error& e) {
                                        eng::log_info("Interstitial Failed to load: " + e.text());
                                        if (auto me = self.lock()) me->CountFailure(me->interRecheckCounter);
                                    }});
        });
}

// The id is tested first, so the SDK is not asked about id 0.
bool AdmobAdsController::IsInterstitialLoaded() { return interstitial && sdk().can_show(interstitial); }

// When no ad is ready this call shows nothing and starts a load; the caller has to ask again
// later.
void AdmobAdsController::ShowInterstitial() {
    if (IsInterstitialLoaded()) sdk().show(interstitial);
    else LoadInterstitial();
}

// ---- rewarded videos ----

void AdmobAdsController::LoadRewardedVideo() {
    if (rewardBasedVideo) {
        // Released: a replaced ad is never shown again.
        sdk().destroy(rewardBasedVideo);
        rewardBasedVideo = 0;
    }
    sdk().load(
        Sdk::Format::Rewarded, rewardedVideoId, {}, [self = weak()](Sdk::AdId ad, std::optional<Sdk::Error> error) {
            auto me = self.lock();
            if (!me) return;
            if (error || !ad) {
                eng::log_error(error ? "Rewarded ad failed to load an ad with error : " + error->text()
                                     : "Unexpected error: Rewarded load event fired with null ad and null error.");
                me->RetryLater(me->rewardedLoadRetries, "rewarded", [](AdmobAdsController& a) {
                    // The same check as for interstitials: a video that arrived during the wait
                    // must not be replaced.
                    if (!a.IsRewardedVideoLoaded()) a.LoadRewardedVideo();
                });
                return;
            }
            me->rewardedLoadRetries = 0;
            me->rewardBasedVideo = ad;
            sdk().set_handlers(ad, {{},
                                    [self] {
                                        // The closed ad's id is still stored here, and
                                        // LoadRewardedVideo destroys that ad before it asks for
                                        // the next.
                                        if (auto me = self.lock()) me->LoadRewardedVideo();
                                    },
                                    [self](const Sdk::Error& e) {
                                        eng::log_info("Rewarded Ad Failed to load: " + e.text());
                                        if (auto me = self.lock()) me->CountFailure(me->rewardedRecheckCounter);
                                    }});
        });
}

bool AdmobAdsController::IsRewardedVideoLoaded() { return rewardBasedVideo && sdk().can_show(rewardBasedVideo); }

// Callers check IsRewardedVideoLoaded() first; this method does not test the id itself.
void AdmobAdsController::ShowRewarded() {
    // The reward runs whatever callback is stored when it arrives, not the one of this show.
    sdk().show(rewardBasedVideo, [self = weak()] {
        if (auto me = self.lock(); me && me->OnRewarded) me->OnRewarded();
    });
}

// The callback is stored only when a video is ready. Otherwise it is dropped, and the caller must
// pass it again with the next try. An empty callback replaces the stored one as well.
void AdmobAdsController::ShowRewardedVideo(AdCallback onVideoComplete) {
    if (!IsRewardedVideoLoaded()) {
        LoadRewardedVideo();
        return;
    }
    OnRewarded = std::move(onVideoComplete);
    ShowRewarded();
}

// Leaves the stored callback as it is, so the one from the latest show with a callback runs again.
void AdmobAdsController::ShowRewardedVideo() {
    if (!IsRewardedVideoLoaded()) {
        LoadRewardedVideo();
        return;
    }
    ShowRewarded();
}

// ---- app-open ad ----

void AdmobAdsController::RequestAppOpenAd() {
    if (appOpenAd) {
        sdk().destroy(appOpenAd);
        appOpenAd = 0;
    }
    sdk().load(Sdk::Format::AppOpen, appOpenAdId, {}, [self = weak()](Sdk::AdId ad, std::optional<Sdk::Error> error) {
        auto me = self.lock();
        if (!me) return;
        if (error || !ad) {
            eng::log_error(error ? "App open ad failed to load an ad with error : " + error->text()
                                 : "Unexpected error: App open ad load event fired with null ad and null error.");
            me->RetryLater(me->appOpenLoadRetries, "app-open", [](AdmobAdsController& a) {
                if (!a.IsAppOpenAdLoaded()) a.RequestAppOpenAd();
            });
            return;
        }
        me->appOpenLoadRetries = 0;
        eng::log_info("App open ad loaded with response : " + sdk().response_info(ad));
        me->appOpenAd = ad;
        // The lifetime counts from the moment of loading, not of showing, and on the wall clock.
        me->appOpenExpireTime = eng::wall_clock().now() + APP_OPEN_TIMEOUT;
        sdk().set_handlers(ad, {[self] {
                                    eng::log_info("Displayed app open ad");
                                    if (auto me = self.lock()) me->isShowingAppOpenAd = true;
                                },
                                [self] {
                                    eng::log_info("App-Open ad closed.");
                                    auto me = self.lock();
                                    if (!me) return;
                                    // Cleared before the new request, so RequestAppOpenAd does not
                                    // destroy the closed ad. The interstitial and rewarded
                                    // handlers differ: they leave the id for the load method to
                                    // destroy.
                                    me->appOpenAd = 0;
                                    me->isShowingAppOpenAd = false;
                                    me->RequestAppOpenAd();
                                },
                                [self](const Sdk::Error& e) {
                                    eng::log_info("Failed to present the ad (reason: " + e.message + ")");
                                    auto me = self.lock();
                                    if (!me) return;
                                    // Forgetting the id makes IsAppOpenAdLoaded() false, so the
                                    // next ShowAppOpenAd requests a new ad.
                                    me->appOpenAd = 0;
                                    me->CountFailure(me->appOpenRecheckCounter);
                                }});
    });
}

bool AdmobAdsController::IsAppOpenAdLoaded() { return appOpenAd && sdk().can_show(appOpenAd); }

void AdmobAdsController::ShowAppOpenAd() {
    // Must come first: going on while an ad is on screen could reach RequestAppOpenAd, which
    // destroys the current ad.
    if (isShowingAppOpenAd) {
        eng::log_info("App Open Ad already showing...");
        return;
    }
    // The expiry time is tested for a value before it is read. An ad counts as expired from the
    // exact moment of expiry; it then falls through to the request below, which destroys and
    // replaces it.
    if (IsAppOpenAdLoaded() && appOpenExpireTime && eng::wall_clock().now() < *appOpenExpireTime) {
        sdk().show(appOpenAd);
        return;
    }
    eng::log_info("App Open Ad is not available or expired! Attempting to load new ad.");
    RequestAppOpenAd();
}

// ---- medium rectangle ----

void AdmobAdsController::ShowMREC(AdPosition position) {
    mrecAdPosition = ToSdkPosition(position);
    if (mrecAdView) sdk().show_view(mrecAdView);
    else LoadAndShowMREC();
}

void AdmobAdsController::LoadAndShowMREC() {
    if (mrecAdView) {
        sdk().destroy_view(mrecAdView);
        mrecAdView = 0;
    }
    mrecAdView = sdk().create_view(mrecId, Sdk::Size::MediumRectangle, mrecAdPosition);
    // A copy for the failure handler, so that a retry can tell this view from a later one.
    const Sdk::ViewId view = mrecAdView;
    sdk().set_view_handlers(view, {[self = weak()] {
                                       eng::log_info("MREC Ad Loaded event received.");
                                       if (auto me = self.lock()) me->mrecLoadRetries = 0;
                                   },
                                   [self = weak(), view](const Sdk::Error& e) {
                                       eng::log_info("MREC Ad Failed to load: " + e.text());
                                       auto me = self.lock();
                                       if (!me) return;
                                       me->CountFailure(me->mrecRecheckCounter);
                                       me->RetryLater(me->mrecLoadRetries, "MREC", [view](AdmobAdsController& a) {
                                           // After DestroyMREC the field is 0, and after a rebuild
                                           // it holds another view; in both cases the old retry
                                           // does nothing.
                                           if (a.mrecAdView == view) sdk().load_view(view, {});
                                       });
                                   }});
    sdk().load_view(mrecAdView, {});
    eng::log_info("Showing MREC ad...");
}

// Only hides: the view is kept, and ShowMREC shows it again without a new load.
void AdmobAdsController::HideMREC() {
    if (!mrecAdView) return;
    sdk().hide_view(mrecAdView);
    eng::log_info("Hiding Large Banner ad...");
}

void AdmobAdsController::DestroyMREC() {
    if (!mrecAdView) return;
    sdk().destroy_view(mrecAdView);
    // With 0 stored, further hide or destroy calls return early and the next ShowMREC builds a new
    // view.
    mrecAdView = 0;
    eng::log_info("Destroying Large Banner ad...");
}

}  // namespace VelmoraStudio
