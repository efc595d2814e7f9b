/*
 * Routes the game's ad calls to the network adapters named by the placement records. A call takes
 * a placement index, or a name that is first turned into one, looks up the network for that kind
 * of ad and asks its adapter to show, hide or destroy it; interstitials and rewarded videos choose
 * from a sequence and then fall back to a failover network. start() prepares all this in a fixed
 * order: fetch the configuration, create the adapters, give them ids and settings, initialise
 * them. The stopShowingAds flag, the two round-robin counters and canShowAppOpenAd carry state
 * between calls. The last part reads the records from scene data and registers the component with
 * the engine.
 */
#include "game/ads/VelmoraAds.h"

#include <exception>

#include "engine/log.h"
#include "engine/registry.h"
#include "engine/settings.h"
#include "engine/trace.h"
#include "engine/world.h"
#include "game/ads/AccountIds.h"
#include "game/ads/AdmobAdsController.h"
#include "game/ads/ServerCommunicator.h"

namespace VelmoraStudio {

// The events are static, so they belong to no single component and outlive it; on_destroy()
// therefore has to take this component's handlers off again.
AdEvent VelmoraAds::OnInterstitialAdShown;
AdEvent VelmoraAds::OnRewardedAdShown;
AdEvent VelmoraAds::OnRewardedVideoComplete;

namespace {

// These prefixes close their own tags. Many messages then open a blue tag of their own around the
// network name, which kAtIndex closes, so the two are used as a pair.
const std::string kSuccess = "<color=green><b>SUCCESS:</b></color> ";
const std::string kWarning = "<color=yellow><b>WARNING:</b></color> ";
const std::string kError = "<color=red><b>ERROR:</b></color> ";
const std::string kAtIndex = "</color> at scene index ";

// Returns void so that a void method can write "return say(...)" to log and leave in one
// statement.
void say(const std::string& text) { eng::log_info(text); }

std::string exeption(const std::string& what, const AdNetworkBase& a, const std::exception& e) {
    return kError + "Exception Occured during " + what + " <color=blue>" + a.TypeName() +
           "</color>. Exeption: " + e.what();
}

// Result of one attempt in a sequence. NoNetwork and NotLoaded let the search go on; Shown and
// Threw both end it, because by then the network has been asked to show its ad.
enum class Outcome { NoNetwork, NotLoaded, Shown, Threw };

}  // namespace

void VelmoraAds::record(std::string_view call, nlohmann::json args) const {
    // Checked first so that no JSON event is built while nobody traces "ad". Callers passing {i}
    // produce a one-element array, such as [3] for index 3; calls without arguments pass an
    // explicit empty array, as empty braces would give null.
    if (!eng::trace().wants("ad")) return;
    eng::trace().record("ad", {{"service", "VelmoraAds"}, {"call", std::string(call)}, {"args", std::move(args)}});
}

Placement& VelmoraAds::PlacementAt(int i) {
    // The sign is tested before the cast because a negative int would turn into a huge unsigned
    // value. With 4 placements, 0 to 3 pass, and -1 and 4 throw. The public methods call this
    // outside their try blocks, so the error reaches their caller.
    if (i < 0 || static_cast<std::size_t>(i) >= placements.size())
        throw eng::LookupError("placement index " + std::to_string(i) + " outside the " +
                               std::to_string(placements.size()) + " placements of VelmoraAds");
    return placements[static_cast<std::size_t>(i)];
}

int VelmoraAds::IndexOf(PlacementName name) const {
    // If two placements share a name, the first one wins. The name overloads test for the -1 of an
    // unknown name before they use the index.
    for (std::size_t i = 0; i < placements.size(); ++i)
        if (placements[i].name == name) return static_cast<int>(i);
    return -1;
}

AdNetworkBase* VelmoraAds::AdmobAdapter() const {
    // Finds the adapter by its real type, not by its position. The pointer is borrowed: adNetworks
    // keeps the ownership, so it must not be deleted or kept after the adapter leaves the list.
    for (auto& n : adNetworks)
        if (dynamic_cast<AdmobAdsController*>(n.get())) return n.get();
    return nullptr;
}

// ---------------- banners and medium rectangles ----------------

void VelmoraAds::ShowBanner(int i) {
    record("ShowBanner", {i});
    // The call is traced even when ads are stopped. The index is checked only after this line, so
    // a wrong one goes unnoticed while stopShowingAds is set.
    if (stopShowingAds) return;
    Placement& p = PlacementAt(i);
    AdNetworkBase* a = NetworkFor(p.bannerAd);
    if (!a)
        return say(kError + "Couldn't find banner ad network <color=blue>" + enum_name(p.bannerAd) + kAtIndex +
                   std::to_string(i));
    say(kSuccess + "Showing banner ad <color=blue>" + a->TypeName() + kAtIndex + std::to_string(i));
    try {
        // The adapter also gets the placement index, and HideBanner and DestroyBanner pass the
        // same index on. An exception from the adapter is logged and does not reach the game.
        a->ShowBanner(i, p.bannerAdSize, p.bannerAdPosition, p.allowBannerCollabsible);
    } catch (const std::exception& e) {
        say(exeption("showing banner ad network", *a, e));
    }
}

void VelmoraAds::HideBanner(int i) {
    record("HideBanner", {i});
    // stopShowingAds is not consulted for hiding or destroying, so a banner already on screen can
    // still be removed after ads were stopped.
    Placement& p = PlacementAt(i);
    AdNetworkBase* a = NetworkFor(p.bannerAd);
    if (!a)
        return say(kError + "Couldn't find banner ad network <color=blue>" + enum_name(p.bannerAd) + kAtIndex +
                   std::to_string(i));
    say(kSuccess + "Hiding banner ad <color=blue>" + a->TypeName() + kAtIndex + std::to_string(i));
    a->HideBanner(i);
}

void VelmoraAds::DestroyBanner(int i) {
    record("DestroyBanner", {i});
    Placement& p = PlacementAt(i);
    AdNetworkBase* a = NetworkFor(p.bannerAd);
    if (!a)
        return say(kError + "Couldn't find banner ad network <color=blue>" + enum_name(p.bannerAd) + kAtIndex +
                   std::to_string(i));
    say(kSuccess + "Destroying banner ad <color=blue>" + a->TypeName() + kAtIndex + std::to_string(i));
    a->DestroyBanner(i);
}

void VelmoraAds::ShowMREC(int i) {
    record("ShowMREC", {i});
    if (stopShowingAds) return;
    Placement& p = PlacementAt(i);
    AdNetworkBase* a = NetworkFor(p.mrecAd);
    if (!a)
        return say(kError + "Couldn't find MREC ad network <color=blue>" + enum_name(p.mrecAd) + kAtIndex +
                   std::to_string(i));
    say(kSuccess + "Showing MREC ad <color=blue>" + a->TypeName() + kAtIndex + std::to_string(i));
    try {
        // Unlike a banner, the rectangle is shown without an index. In the MREC methods the index
        // only selects the network and, here, the position.
        a->ShowMREC(p.mrecAdPosition);
    } catch (const std::exception& e) {
        say(exeption("showing MREC ad network", *a, e));
    }
}

void VelmoraAds::HideMREC(int i) {
    record("HideMREC", {i});
    Placement& p = PlacementAt(i);
    AdNetworkBase* a = NetworkFor(p.mrecAd);
    if (!a)
        return say(kError + "Couldn't find MREC ad network <color=blue>" + enum_name(p.mrecAd) + kAtIndex +
                   std::to_string(i));
    say(kSuccess + "Hiding MREC ad <color=blue>" + a->TypeName() + kAtIndex + std::to_string(i));
    // The adapter is not told which placement is meant, so two placements that share an MREC
    // network act on the same adapter call.
    a->HideMREC();
}

void VelmoraAds::DestroyMREC(int i) {
    record("DestroyMREC", {i});
    Placement& p = PlacementAt(i);
    AdNetworkBase* a = NetworkFor(p.mrecAd);
    if (!a)
        return say(kError + "Couldn't find MREC ad network <color=blue>" + enum_name(p.mrecAd) + kAtIndex +
                   std::to_string(i));
    say(kSuccess + "Destroying MREC ad <color=blue>" + a->TypeName() + kAtIndex + std::to_string(i));
    a->DestroyMREC();
}

// ---------------- interstitials ----------------

void VelmoraAds::LoadInterstitial() {
    record("LoadInterstitial", nlohmann::json::array());
    // Walks over a copy of the list, whose shared pointers also keep the adapters alive, so a load
    // that leads to a change of adNetworks cannot invalidate the loop. Networks with an ad ready
    // are skipped, and a failure in one does not keep the next from loading.
    for (auto& a : std::vector(adNetworks)) {
        if (a->IsInterstitialLoaded()) continue;
        say("Loading Interstitial Network: " + a->TypeName());
        try {
            a->LoadInterstitial();
        } catch (const std::exception& e) {
            say(exeption("loading interstitial ad network", *a, e));
        }
    }
}

void VelmoraAds::ShowInterstitial(int i) {
    record("ShowInterstitial", {i});
    if (stopShowingAds) return;
    Placement& p = PlacementAt(i);
    const std::string at = std::to_string(i);
    // Tries one network and reports how far it got. It captures by reference, so it may only be
    // used within this call.
    auto attempt = [&](InterstitialAdNetwork e) {
        AdNetworkBase* a = NetworkFor(e);
        if (!a) {
            say(kError + "Couldn't find interstitial ad network <color=blue>" + enum_name(e) + kAtIndex + at);
            return Outcome::NoNetwork;
        }
        if (!a->IsInterstitialLoaded()) {
            say(kWarning + "Couldn't load interstitial ad network <color=blue>" + a->TypeName() + kAtIndex + at +
                ". Trying for another network");
            return Outcome::NotLoaded;
        }
        say(kSuccess + "Showing interstitial ad <color=blue>" + a->TypeName() + kAtIndex + at);
        try {
            a->ShowInterstitial();
            // Raised only after the network's show call has returned without throwing. While
            // subscribed, the handler from on_enable() reacts by skipping the next app-open ad.
            OnInterstitialAdShown.raise();
        } catch (const std::exception& ex) {
            say(exeption("showing interstitial ad network", *a, ex));
            return Outcome::Threw;
        }
        return Outcome::Shown;
    };
    if (adShowMechanism == AdShowMechanism::Priority) {
        // Priority tries the entries in order until one is shown or throws. With {A, B, C} where A
        // has no adapter and B is loaded, B is shown and C is never asked. The sequence is copied
        // because showing an ad runs event handlers, which could change the placement during the
        // loop.
        for (InterstitialAdNetwork e : std::vector(p.interstitialAdSequence)) {
            const Outcome o = attempt(e);
            if (o == Outcome::Shown || o == Outcome::Threw) return;
        }
    } else if (adShowMechanism == AdShowMechanism::RoundRobin) {
        const auto& seq = p.interstitialAdSequence;
        // Round robin tries a single entry per call. The counter is shared by all placements, so
        // its value may come from a sequence of another length.
        const int k = roundRobinInterstitialAdIndex;
        // A counter past this placement's own sequence (left by another placement) finds no network.
        const InterstitialAdNetwork e = k >= 0 && static_cast<std::size_t>(k) < seq.size()
                                            ? seq[static_cast<std::size_t>(k)]
                                            : InterstitialAdNetwork::None;
        const Outcome o = attempt(e);
        // The turn is used up whatever the outcome. With three entries and a counter of 2, entry 2
        // is tried and the counter goes to 3, which wraps to 0. An empty sequence also ends at 0,
        // since 1 >= 0.
        if (++roundRobinInterstitialAdIndex >= static_cast<int>(seq.size())) roundRobinInterstitialAdIndex = 0;
        if (o == Outcome::Shown || o == Outcome::Threw) return;
    }
    // Reached when the sequence is exhausted, when the round-robin entry had no ready ad, or at
    // once for a mechanism that is neither of the two. A missing or unloaded failover ends the
    // call without a log line.
    AdNetworkBase* f = NetworkFor(p.failOverInterstitialAd);
    if (!f || !f->IsInterstitialLoaded()) return;
    say(kSuccess + "Showing failover interstitial ad <color=blue>" + f->TypeName() + kAtIndex + at);
    try {
        f->ShowInterstitial();
        OnInterstitialAdShown.raise();
    } catch (const std::exception& ex) {
        say(exeption("showing interstitial ad network", *f, ex));
    }
}

bool VelmoraAds::IsInterstitialLoaded(int i) {
    record("IsInterstitialLoaded", {i});
    Placement& p = PlacementAt(i);
    // Asks the listed networks in order, whichever show mechanism is set, and then the failover.
    // It neither moves the round-robin counter nor looks at stopShowingAds.
    for (InterstitialAdNetwork e : p.interstitialAdSequence)
        if (AdNetworkBase* a = NetworkFor(e); a && a->IsInterstitialLoaded()) return true;
    AdNetworkBase* f = NetworkFor(p.failOverInterstitialAd);
    return f && f->IsInterstitialLoaded();
}

// ---------------- rewarded videos ----------------

void VelmoraAds::LoadRewardedVideo() {
    record("LoadRewardedVideo", nlohmann::json::array());
    // Works on a copy for the same reason as LoadInterstitial().
    for (auto& a : std::vector(adNetworks)) {
        if (a->IsRewardedVideoLoaded()) continue;
        say("Loading Rewarded Network: " + a->TypeName());
        try {
            a->LoadRewardedVideo();
        } catch (const std::exception& e) {
            say(exeption("loading rewarded ad network", *a, e));
        }
    }
}

void VelmoraAds::ShowRewardedVideo(int i, AdCallback onComplete) {
    record("ShowRewardedVideo", {i});
    // stopShowingAds is not consulted for rewarded videos, so they can still be shown when the
    // other ads are stopped.
    Placement& p = PlacementAt(i);
    const std::string at = std::to_string(i);
    auto attempt = [&](RewardedVideoAdNetwork e) {
        AdNetworkBase* a = NetworkFor(e);
        if (!a) {
            say(kError + "Couldn't find rewarded video ad network <color=blue>" + enum_name(e) + kAtIndex + at);
            return Outcome::NoNetwork;
        }
        if (!a->IsRewardedVideoLoaded()) {
            say(kWarning + "Couldn't load rewarded video ad network <color=blue>" + a->TypeName() + kAtIndex + at +
                ". Trying for another network");
            return Outcome::NotLoaded;
        }
        say(kSuccess + "Showing rewarded video ad <color=blue>" + a->TypeName() + kAtIndex + at);
        try {
            // The caller's callback takes the place of the OnRewardedVideoComplete subscribers.
            // Only an empty callback hands the network a snapshot of that event instead.
            a->ShowRewardedVideo(onComplete ? onComplete : OnRewardedVideoComplete.snapshot());
            OnRewardedAdShown.raise();
        } catch (const std::exception& ex) {
            say(exeption("showing rewarded ad network", *a, ex));
            return Outcome::Threw;
        }
        return Outcome::Shown;
    };
    if (adShowMechanism == AdShowMechanism::Priority) {
        for (RewardedVideoAdNetwork e : std::vector(p.rewardedVideoAdSequence)) {
            const Outcome o = attempt(e);
            if (o == Outcome::Shown || o == Outcome::Threw) return;
        }
    } else if (adShowMechanism == AdShowMechanism::RoundRobin) {
        const auto& seq = p.rewardedVideoAdSequence;
        // Rewarded videos have a counter of their own, so showing interstitials does not shift
        // their turn. As there, an index outside the sequence selects None, and the counter wraps
        // after each call: with two entries the turns run 0, 1, 0.
        const int k = roundRobinRewardedVideoAdIndex;
        const RewardedVideoAdNetwork e = k >= 0 && static_cast<std::size_t>(k) < seq.size()
                                             ? seq[static_cast<std::size_t>(k)]
                                             : RewardedVideoAdNetwork::None;
        const Outcome o = attempt(e);
        if (++roundRobinRewardedVideoAdIndex >= static_cast<int>(seq.size())) roundRobinRewardedVideoAdIndex = 0;
        if (o == Outcome::Shown || o == Outcome::Threw) return;
    }
    // Follows the same rule as the interstitial failover: used only after no attempt ended in
    // Shown or Threw.
    AdNetworkBase* f = NetworkFor(p.failOverRewardedAd);
    if (!f || !f->IsRewardedVideoLoaded()) return;
    say(kSuccess + "Showing failover rewarded video ad <color=blue>" + f->TypeName() + kAtIndex + at);
    try {
        f->ShowRewardedVideo(onComplete);
        OnRewardedAdShown.raise();
    } catch (const std::exception& ex) {
        say(exeption("showing rewarded ad network", *f, ex));
    }
}

bool VelmoraAds::IsRewardedVideoLoaded(int i) {
    record("IsRewardedVideoLoaded", {i});
    Placement& p = PlacementAt(i);
    for (RewardedVideoAdNetwork e : p.rewardedVideoAdSequence)
        if (AdNetworkBase* a = NetworkFor(e); a && a->IsRewardedVideoLoaded()) return true;
    AdNetworkBase* f = NetworkFor(p.failOverRewardedAd);
    return f && f->IsRewardedVideoLoaded();
}

// ---------------- app-open ad ----------------

void VelmoraAds::ShowAppOpenAd() {
    record("ShowAppOpenAd", nlohmann::json::array());
    if (stopShowingAds) return;
    // The app-open network is set once for the whole layer and not per placement. It has no
    // sequence and no failover, so a missing or unloaded network ends the call.
    AdNetworkBase* a = NetworkFor(appOpenAd);
    if (!a) return say(kError + "Couldn't find app-open ad network <color=blue>" + enum_name(appOpenAd) + "</color>");
    if (!a->IsAppOpenAdLoaded())
        return say(kWarning + "Couldn't load app-open ad network <color=blue>" + a->TypeName() +
                   "</color>. Trying for another network");
    say(kSuccess + "Showing app-open ad <color=blue>" + a->TypeName() + "</color>");
    try {
        a->ShowAppOpenAd();
    } catch (const std::exception& e) {
        say(exeption("showing app-open ad network", *a, e));
    }
}

// Holds for one return to the app: the next focus gain shows nothing and sets the flag again.
void VelmoraAds::SkipNextAppOpenAdShowCall() { canShowAppOpenAd = false; }

void VelmoraAds::on_app_focus(bool hasFocus) {
    if (!IsInstance()) return;
    say(std::string("App focus state changed to : ") + (hasFocus ? "True" : "False"));
    if (hasFocus) {
        // The flag is read before it is re-armed. After an interstitial with its skip handler in
        // place, the flag is false, so the first focus gain shows no app-open ad and the second
        // one may. Swapping these two lines would cancel every skip.
        if (canShowAppOpenAd) ShowAppOpenAd();
        canShowAppOpenAd = true;
    } else if (eng::world().platform().keyboard_visible) {
        canShowAppOpenAd = false;
    }
}

// ---------------- name twins ----------------

void VelmoraAds::ShowBanner(PlacementName n) {
    // A name without a placement does nothing here, and as only the index version records the
    // call, it leaves no trace event either. The other void overloads by name work the same way.
    if (int i = IndexOf(n); i >= 0) ShowBanner(i);
}
void VelmoraAds::HideBanner(PlacementName n) {
    if (int i = IndexOf(n); i >= 0) HideBanner(i);
}
void VelmoraAds::DestroyBanner(PlacementName n) {
    if (int i = IndexOf(n); i >= 0) DestroyBanner(i);
}
void VelmoraAds::ShowMREC(PlacementName n) {
    if (int i = IndexOf(n); i >= 0) ShowMREC(i);
}
void VelmoraAds::HideMREC(PlacementName n) {
    if (int i = IndexOf(n); i >= 0) HideMREC(i);
}
void VelmoraAds::DestroyMREC(PlacementName n) {
    if (int i = IndexOf(n); i >= 0) DestroyMREC(i);
}
void VelmoraAds::ShowInterstitial(PlacementName n) {
    if (int i = IndexOf(n); i >= 0) ShowInterstitial(i);
}
void VelmoraAds::ShowRewardedVideo(PlacementName n, AdCallback cb) {
    if (int i = IndexOf(n); i >= 0) ShowRewardedVideo(i, std::move(cb));
}
bool VelmoraAds::IsInterstitialLoaded(PlacementName n) {
    if (int i = IndexOf(n); i >= 0) return IsInterstitialLoaded(i);
    // These two overloads have to return an answer, so an unknown name is logged and reported as
    // not loaded.
    say(kError + "Scene/Placeholder not found! <color=blue>");
    return false;
}
bool VelmoraAds::IsRewardedVideoLoaded(PlacementName n) {
    if (int i = IndexOf(n); i >= 0) return IsRewardedVideoLoaded(i);
    say(kError + "Scene/Placeholder not found! <color=blue>");
    return false;
}

// ---------------- configuration ----------------

bool VelmoraAds::LoadIdsFromServer() {
    // Passes this component itself as the configuration record, so a reply is written straight
    // into its fields. Only a reply that is not JSON or holds an unreadable value gives false; an
    // empty reply or a JSON value that is no object lets start-up go on with the present values.
    return !load_ids_from_server(*this, eng::world().platform().app_version).ends_startup();
}

// Blocks while the push runs, and its success flag is dropped here.
void VelmoraAds::SyncApp() { sync_app(*this); }

// Gives the same text that SyncApp() pushes.
std::string VelmoraAds::GenerateAppDataJson() const { return app_data_json(*this); }

// ---------------- lifecycle ----------------

void VelmoraAds::awake() {
    PersistentSingleton::awake();
    // A duplicate that is not the singleton instance stops here, so its ids stay unresolved;
    // on_enable(), start() and on_app_focus() turn it away as well.
    if (!IsInstance()) return;
    // Replaces each id in place with its resolved text. This has to come before
    // AssignIdsToEachNetwork(), which copies the ids into the adapter. The list holds pointers, so
    // an id field added to AdIds is resolved only if it is also listed here.
    for (std::string* id :
         {&adIds.admobAppId, &adIds.admobAppOpenId, &adIds.admobBannerId, &adIds.admobInterstitialId,
          &adIds.admobRewardedVideoId, &adIds.admobMrecId, &adIds.unityAdsGameId,
          &adIds.unityAdsInterstitialPlacementId, &adIds.unityAdsRewardedPlacementId, &adIds.applovinSdkKey,
          &adIds.facebookAppId, &adIds.facebookBannerId, &adIds.facebookInterstitialId, &adIds.facebookRewardedVideoId,
          &adIds.facebookMrecId, &adIds.chartboostAppId, &adIds.chartboostAppSignature})
        *id = resolve_account_id(*id);
    appleId = resolve_account_id(appleId);
}

void VelmoraAds::on_enable() {
    if (!IsInstance()) return;
    // A rewarded video takes the focus away and gives it back, so without this skip its end would
    // bring an app-open ad at once.
    rewardedSubscription_ = OnRewardedAdShown.subscribe({this, [this] { SkipNextAppOpenAdShowCall(); }});
    // An interstitial also skips the next app-open ad, unless the configuration asks for one after every interstitial.
    interstitialSubscription_ = OnInterstitialAdShown.subscribe({this, [this] { SkipNextAppOpenAdShowCall(); }});
}

void VelmoraAds::on_destroy() {
    // The handlers capture this, so they must not stay in the static events once the component is
    // gone.
    OnRewardedAdShown.unsubscribe(rewardedSubscription_);
    OnInterstitialAdShown.unsubscribe(interstitialSubscription_);
}

void VelmoraAds::start() {
    if (!IsInstance() || startedUp_) return;
    // Set before the early returns, so a start that ended offline or on a bad reply is not
    // repeated by a later call.
    startedUp_ = true;
    if (!eng::world().platform().reachable()) {
        // Without a connection the flag stays set, which also silences later banner, MREC,
        // interstitial and app-open calls. No adapter is created in this case.
        stopShowingAds = true;
        return;
    }
    if (stopShowingAds) return;
    // The reply comes first because it may change the placements, the app-open network and the
    // ids, and the next steps read all of these. The adapters must exist before they are given ids
    // and settings, and need both before Init().
    if (!LoadIdsFromServer()) return;
    CacheAllAdNetworks();
    AssignIdsToEachNetwork();
    ApplySettingsToEachNetwork();
    InitializeAdNetworks();
    // The handler was subscribed in on_enable(), before the reply was known, so it is taken off
    // only now. From then on an interstitial leaves canShowAppOpenAd alone and the next focus gain
    // may show an app-open ad.
    if (settings.showAppOpenAdAfterEveryInterstitial) OnInterstitialAdShown.unsubscribe(interstitialSubscription_);
}

void VelmoraAds::CacheAllAdNetworks() {
    say("Trying to caching ad networks");
    // Generic because each kind of ad has its own enumeration of networks; the member's name is
    // what they have in common. Only "Admob" creates an adapter.
    auto cache = [&](auto network) {
        if (enum_name(network) != "Admob") return;
        // One adapter serves all kinds of ads, so ten placements that name Admob still give a
        // single list entry.
        if (!AdmobAdapter()) adNetworks.push_back(std::make_shared<AdmobAdsController>());
    };
    cache(appOpenAd);
    for (const Placement& p : placements) {
        cache(p.bannerAd);
        for (auto e : p.interstitialAdSequence) cache(e);
        cache(p.failOverInterstitialAd);
        for (auto e : p.rewardedVideoAdSequence) cache(e);
        cache(p.failOverRewardedAd);
        cache(p.mrecAd);
    }
}

void VelmoraAds::AssignIdsToEachNetwork() {
    for (auto& n : adNetworks)
        if (auto* admob = dynamic_cast<AdmobAdsController*>(n.get())) {
            // The adapter receives copies: changing adIds or useTestAds later has no effect on it
            // until this method runs again.
            admob->bannerId = adIds.admobBannerId;
            admob->interstitialId = adIds.admobInterstitialId;
            admob->rewardedVideoId = adIds.admobRewardedVideoId;
            admob->appOpenAdId = adIds.admobAppOpenId;
            admob->mrecId = adIds.admobMrecId;
            admob->isTestMode = useTestAds;
        }
}

void VelmoraAds::ApplySettingsToEachNetwork() {
    // Goes to every adapter through the common base, unlike the ids, which need the concrete type.
    for (auto& n : adNetworks) {
        n->recheckAfterLoadFailed = settings.retryAfterFailingToLoadAd;
        n->maxRecheckCount = settings.maxRetryCount;
        n->recheckInterval = settings.retryInterval;
    }
}

eng::Steps VelmoraAds::InitializeAdNetworks() {
    say("Initialization Start... ");
    // The coroutine is suspended between networks, and adNetworks may change meanwhile. The local
    // copy keeps both the loop and the adapters valid until it ends.
    const auto networks = adNetworks;
    for (const auto& n : networks) {
        say("Initializing Network: " + n->TypeName());
        try {
            n->Init();
        } catch (const std::exception& e) {
            say(exeption("initializing ad", *n, e));
        }
        // Leaves half a second after each network, also after one that failed, before the next
        // Init(). Three networks therefore start at roughly 0, 0.5 and 1 second.
        co_await eng::wait(0.5);
    }
}

// ---------------- scene data ----------------

// Enumeration members by name (letter case ignored) or by number.
template <class E>
requires requires { EnumNames<E>::names; }
// The constraint limits this overload to enumerations with a name table, so it does not compete
// for other types. A number must be a whole one inside that table: with three names, 2 is
// accepted, while 3, -1 and 1.5 throw. The target is assigned only after the check, so a bad value
// leaves it as it was.
void json_to(const nlohmann::json& j, E& v, eng::FieldContext&) {
    if (j.is_string()) {
        auto m = enum_from_name<E>(j.get<std::string>());
        if (!m) throw std::runtime_error("\"" + j.get<std::string>() + "\" names no member");
        v = *m;
    } else if (j.is_number_integer() && j.get<long long>() >= 0 &&
               static_cast<std::size_t>(j.get<long long>()) < EnumNames<E>::names.size()) {
        v = static_cast<E>(j.get<int>());
    } else {
        throw std::runtime_error("expected a member name");
    }
}

namespace {

// Links a scene-data key to a setter for one field of record R. The setter hides the field's type,
// so fields of different types fit in one list.
template <class R>
struct Member {
    const char* name;
    std::function<void(R&, const nlohmann::json&, eng::FieldContext&)> set;
};

template <class R, class F>
Member<R> member(const char* name, F R::*field) {
    // The using-declaration brings in the engine's conversions for plain types, while
    // argument-dependent lookup adds those declared next to the record types. Both are needed
    // because one template serves strings, flags, enumerations and sequences.
    return {name, [field](R& r, const nlohmann::json& j, eng::FieldContext& ctx) {
                using eng::json_to;
                json_to(j, r.*field, ctx);
            }};
}

template <class R>
void read_record(const nlohmann::json& j, R& r, eng::FieldContext& ctx, const std::vector<Member<R>>& members) {
    if (!j.is_object()) throw std::runtime_error("expected an object");
    // Driven by the keys present, so a field without a key keeps its value. An unknown key throws,
    // which brings a misspelt name to light. Fields set before a bad key stay set.
    for (auto& [key, value] : j.items()) {
        auto it = std::find_if(members.begin(), members.end(), [&](const Member<R>& m) { return key == m.name; });
        if (it == members.end()) throw std::runtime_error("unknown key \"" + key + "\"");
        try {
            it->set(r, value, ctx);
        } catch (const std::exception& e) {
            // Puts the key in front of the error, so nested records build up a path. A bad
            // bannerAd, for example, reads "bannerAd: expected a member name".
            throw std::runtime_error(key + ": " + e.what());
        }
    }
}

}  // namespace

void json_to(const nlohmann::json& j, Placement& p, eng::FieldContext& ctx) {
    // Built once, on the first call. A new Placement field can be read from scene data only after
    // it is added here, as its key would otherwise be refused as unknown.
    static const std::vector<Member<Placement>> members = {
        member("name", &Placement::name),
        member("bannerAd", &Placement::bannerAd),
        member("bannerAdSize", &Placement::bannerAdSize),
        member("bannerAdPosition", &Placement::bannerAdPosition),
        member("allowBannerCollabsible", &Placement::allowBannerCollabsible),
        member("interstitialAdSequence", &Placement::interstitialAdSequence),
        member("failOverInterstitialAd", &Placement::failOverInterstitialAd),
        member("rewardedVideoAdSequence", &Placement::rewardedVideoAdSequence),
        member("failOverRewardedAd", &Placement::failOverRewardedAd),
        member("mrecAd", &Placement::mrecAd),
        member("mrecAdPosition", &Placement::mrecAdPosition),
    };
    read_record(j, p, ctx, members);
}

void json_to(const nlohmann::json& j, Settings& s, eng::FieldContext& ctx) {
    static const std::vector<Member<Settings>> members = {
        member("showAppOpenAdAfterEveryInterstitial", &Settings::showAppOpenAdAfterEveryInterstitial),
        member("retryAfterFailingToLoadAd", &Settings::retryAfterFailingToLoadAd),
        member("maxRetryCount", &Settings::maxRetryCount),
        member("retryInterval", &Settings::retryInterval),
    };
    read_record(j, s, ctx, members);
}

void json_to(const nlohmann::json& j, AdIds& ids, eng::FieldContext& ctx) {
    static const std::vector<Member<AdIds>> members = {
        member("admobAppId", &AdIds::admobAppId),
        member("admobAppOpenId", &AdIds::admobAppOpenId),
        member("admobBannerId", &AdIds::admobBannerId),
        member("admobInterstitialId", &AdIds::admobInterstitialId),
        member("admobRewardedVideoId", &AdIds::admobRewardedVideoId),
        member("admobMrecId", &AdIds::admobMrecId),
        member("unityAdsGameId", &AdIds::unityAdsGameId),
        member("unityAdsInterstitialPlacementId", &AdIds::unityAdsInterstitialPlacementId),
        member("unityAdsRewardedPlacementId", &AdIds::unityAdsRewardedPlacementId),
        member("applovinSdkKey", &AdIds::applovinSdkKey),
        member("facebookAppId", &AdIds::facebookAppId),
        member("facebookBannerId", &AdIds::facebookBannerId),
        member("facebookInterstitialId", &AdIds::facebookInterstitialId),
        member("facebookRewardedVideoId", &AdIds::facebookRewardedVideoId),
        member("facebookMrecId", &AdIds::facebookMrecId),
        member("chartboostAppId", &AdIds::chartboostAppId),
        member("chartboostAppSignature", &AdIds::chartboostAppSignature),
    };
    read_record(j, ids, ctx, members);
}

namespace {
using V = VelmoraAds;
// Runs during static initialisation, before main. The casts pick the index version of methods that
// also have an overload by name; methods without overloads need none. The quoted names are the
// keys the engine looks up, so renaming a member in C++ must leave them unchanged for existing
// scene data to load.
const auto reg = eng::register_type<VelmoraAds>("VelmoraAds")
                     .method("ShowBanner", static_cast<void (V::*)(int)>(&V::ShowBanner))
                     .method("HideBanner", static_cast<void (V::*)(int)>(&V::HideBanner))
                     .method("DestroyBanner", static_cast<void (V::*)(int)>(&V::DestroyBanner))
                     .method("ShowMREC", static_cast<void (V::*)(int)>(&V::ShowMREC))
                     .method("HideMREC", static_cast<void (V::*)(int)>(&V::HideMREC))
                     .method("DestroyMREC", static_cast<void (V::*)(int)>(&V::DestroyMREC))
                     .method("ShowInterstitial", static_cast<void (V::*)(int)>(&V::ShowInterstitial))
                     .method("LoadInterstitial", &V::LoadInterstitial)
                     .method("LoadRewardedVideo", &V::LoadRewardedVideo)
                     .method("ShowAppOpenAd", &V::ShowAppOpenAd)
                     .method("SkipNextAppOpenAdShowCall", &V::SkipNextAppOpenAdShowCall)
                     .method("SyncApp", &V::SyncApp)
                     .field("appName", &V::appName)
                     .field("bundleIdentifier", &V::bundleIdentifier)
                     .field("appleId", &V::appleId)
                     .field("platform", &V::platform)
                     .field("adShowMechanism", &V::adShowMechanism)
                     .field("stopShowingAds", &V::stopShowingAds)
                     .field("useTestAds", &V::useTestAds)
                     .field("appOpenAd", &V::appOpenAd)
                     .field("placements", &V::placements)
                     .field("settings", &V::settings)
                     .field("adIds", &V::adIds);
}  // namespace

}  // namespace VelmoraStudio
