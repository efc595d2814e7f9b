/*
 * Runs the launch sequence and the policy panel's buttons. start() and Accept() each launch
 * routine() without awaiting it; routine() itself awaits the loading bar, makes the ad calls and
 * then loads the menu.
 */
#include "game/shell/SplashManager.h"

#include "engine/registry.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/ads/VelmoraAds.h"
#include "game/shell/ShellHelpers.h"

void SplashManager::start() { routine(); }

eng::Steps SplashManager::routine() {
    co_await eng::wait(3.0);
    co_await fill_loading_bar();
    // Each call has its own guard, so a failure in the first does not keep the second from being
    // tried.
    shell::ad_call("VelmoraAds.LoadRewardedVideo()", [] { VelmoraAds::Instance().LoadRewardedVideo(); });
    shell::ad_call("VelmoraAds.ShowBanner(0)", [] { VelmoraAds::Instance().ShowBanner(0); });
    co_await eng::wait(0.5);
    eng::world().load_scene("ZEF_MainMenu");
}

void SplashManager::Accept() {
    eng::store().set_int("accept", 1);
    // The answer is read back, so the panel closes only if the store really returns it.
    if (eng::store().get_int("accept") == 1) {
        policyPanel->set_active(false);
        routine();
    }
}

void SplashManager::Policy() { eng::world().platform().open_url(url); }

namespace {
const auto reg = eng::register_type<SplashManager>("SplashManager")
                     .method("Accept", &SplashManager::Accept)
                     .method("Policy", &SplashManager::Policy)
                     .field("policyPanel", &SplashManager::policyPanel)
                     .field("url", &SplashManager::url);
}
