/*
 * Drives the loading scene as a single coroutine that start() launches. It asks for the rectangle
 * ad, fills the bar, pauses, and only then reads GameManager's Level_name and turns it into a
 * scene through a fixed table. The caller therefore has to store the key before the waits end. The
 * ad requests go through shell::ad_call and are made whether or not the key is found.
 */
#include "game/shell/ZEF_Loading.h"

#include <utility>

#include "engine/registry.h"
#include "engine/world.h"
#include "game/ads/MaxMediationManager.h"
#include "game/ads/VelmoraAds.h"
#include "game/shell/GameManager.h"
#include "game/shell/ShellHelpers.h"

namespace {
// Level key -> scene, in lookup order; the first match wins.
constexpr std::pair<std::string_view, std::string_view> kLevelTable[] = {
    {"ZEF_MainMenu", "ZEF_MainMenu"},     {"selection", "ZEF_Level_selection"}, {"MainMenu_Scene", "MainMenu_Scene"},
    {"ZEF_L3_scene7", "ZEF_L3_scene7"},   {"Pomarine_cake1", "ZEF_L1_scene1"},  {"ZEF_L1_scene3", "ZEF_L1_scene3"},
    {"ZEF_L1_scene5", "ZEF_L1_scene5"},   {"ZEF_L1_scene7", "ZEF_L1_scene7"},   {"ZEF_L1_scene9", "ZEF_L1_scene9"},
    {"ZEF_L1_scene11", "ZEF_L1_scene11"}, {"ZEF_L1_scene13", "ZEF_L1_scene13"}, {"Pomarine_cake2", "ZEF_L2_scene1"},
    {"ZEF_L2_scene3", "ZEF_L2_scene3"},   {"ZEF_L2_scene5", "ZEF_L2_scene5"},   {"ZEF_L2_scene7", "ZEF_L2_scene7"},
    {"ZEF_L2_scene9", "ZEF_L2_scene9"},   {"ZEF_L2_scene11", "ZEF_L2_scene11"}, {"ZEF_L2_scene14", "ZEF_L2_scene14"},
    {"ZEF_L2_scene16", "ZEF_L2_scene16"}, {"ZEF_L2_scene17", "ZEF_L2_scene17"}, {"ZEF_L2_scene19", "ZEF_L2_scene19"},
    {"ZEF_L2_scene21", "ZEF_L2_scene21"}, {"Pomarine_cake3", "ZEF_L3_scene1"},  {"ZEF_L3_scene3", "ZEF_L3_scene3"},
    {"ZEF_L3_scene5", "ZEF_L3_scene5"},
};
}  // namespace

// Returns a view of a string literal in the table, so the result stays valid for the whole run.
// "Pomarine_cake2" gives "ZEF_L2_scene1", but "ZEF_L2_scene1" is not itself a key and gives an
// empty view.
std::string_view ZEF_Loading::SceneFor(std::string_view key) {
    for (auto& [k, scene] : kLevelTable)
        if (k == key) return scene;
    return {};
}

void ZEF_Loading::start() { run(); }

eng::Steps ZEF_Loading::run() {
    auto& gm = GameManager::Instance();
    gm.adsCounter += 1;
    shell::ad_call("VelmoraAds.ShowMREC(0)", [] { VelmoraAds::Instance().ShowMREC(0); });
    co_await fill_loading_bar();
    co_await eng::wait(1.5);
    // An unknown key loads nothing: the bar stays full with the ad requests made.
    if (std::string_view scene = SceneFor(gm.Level_name); !scene.empty()) {
        // With the pause above, the scene is requested 1.8 s after the bar has filled.
        co_await eng::wait(0.3);
        eng::world().load_scene(scene);
    }
    // Asked right after the load request, so the interstitial shows over the arriving scene.
    shell::ad_call("MaxMediationManager.ShowInterstitial()",
                   [] { MaxMediationManager::Instance().ShowInterstitial(); });
    // Stands outside the branch, so the rectangle requested at the start is hidden for an unknown
    // key too.
    shell::ad_call("VelmoraAds.HideMREC(0)", [] { VelmoraAds::Instance().HideMREC(0); });
}

namespace {
const auto reg = eng::register_type<ZEF_Loading>("ZEF_Loading");
}
