/*
 * Keeps its object alive across scenes and swaps the banners of placements 0 and 1 whenever a
 * scene has loaded. on_enable must have run once before on_scene_loaded reacts; after that the
 * flag stays set.
 */
#include "game/ads/DontDestroyFireBase.h"

#include <string>

#include "engine/log.h"
#include "engine/registry.h"
#include "engine/world.h"
#include "game/ads/VelmoraAds.h"

bool DontDestroyFireBase::IsCakeContestScene(std::string_view scene) {
    return scene == "MainMenu_Scene" || scene == "CookingScene" || scene == "Loading1" || scene == "VS_Scene";
}

void DontDestroyFireBase::awake() { eng::world().dont_destroy_on_load(object()); }

void DontDestroyFireBase::on_enable() {
    eng::log_info("DontDestroyFireBase enabled: choosing banners on every scene load");
    // Stays subscribed for the rest of the run, also while disabled.
    subscribed_ = true;
}

void DontDestroyFireBase::on_scene_loaded(std::string_view name) {
    if (!subscribed_) return;
    eng::log_info("scene load" + std::string(name));
    VelmoraAds& ads = VelmoraAds::Instance();
    // The choice goes by the world's current scene; the name passed in only reaches the log.
    if (IsCakeContestScene(eng::world().scene_name())) {
        // Destroying the other placement's banner keeps the two from being on screen together.
        ads.DestroyBanner(0);
        ads.ShowBanner(1);
    } else {
        ads.ShowBanner(0);
        ads.DestroyBanner(1);
    }
}

namespace {
const auto reg = eng::register_type<DontDestroyFireBase>("DontDestroyFireBase");
}
