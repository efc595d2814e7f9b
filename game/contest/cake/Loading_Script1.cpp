// The cake contest's loader Loading_Script1, used by the scene "Loading1".
#include "game/contest/cake/Loading_Script1.h"

#include <utility>

#include "engine/registry.h"
#include "game/ads/VelmoraAds.h"
#include "game/contest/cake/CakeCommon.h"
#include "game/shell/GameManager.h"
#include "game/shell/ShellHelpers.h"

using namespace cake;

std::string_view Loading_Script1::SceneFor(std::string_view key) {
    static constexpr std::pair<std::string_view, std::string_view> kTable[] = {
        {"cooking", "CookingScene"},
        {"vs", "VS_Scene"},
        {"mainmenu", "MainMenu_Scene"},
    };
    for (auto& [k, scene] : kTable)
        if (k == key) return scene;
    return {};
}

eng::Steps Loading_Script1::run() {
    multi_touch_off();
    kv().set_int("GameComplete", 0);
    shell::ad_call("VelmoraAds.ShowMREC(0)", [] { VelmoraAds::Instance().ShowMREC(0); });
    co_await eng::wait(5.0);
    shell::ad_call("VelmoraAds.HideMREC(0)", [] { VelmoraAds::Instance().HideMREC(0); });
    interstitial();
    co_await eng::wait(0.2);
    // A key outside the table loads nothing: the screen stays on its last frame.
    if (std::string_view scene = SceneFor(GameManager::Instance().scenename); !scene.empty()) w().load_scene(scene);
}

namespace {
const auto reg = eng::register_type<Loading_Script1>("Loading_Script1");
}  // namespace
