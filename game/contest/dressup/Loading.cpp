// The contests' two loaders, one class each: Loading for the dress-up contest, Loading_Script1 for the cake contest.
#include "game/contest/dressup/Loading.h"

#include <utility>

#include "engine/registry.h"
#include "game/ads/VelmoraAds.h"
#include "game/contest/cake/CakeCommon.h"
#include "game/shell/GameManager.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/SoundsOnOff_Script.h"

using eng::Ease;
using namespace cake;

namespace {
using Row = std::pair<std::string_view, std::string_view>;
constexpr Row kLoadingTable[] = {
    {"SelectionScene", "SelectionScreen"},
    {"MainScene_DressUp", "MainScene_DressUp"},
    {"MainMenu", "MainMenu"},
    {"FinalScene", "FinalScene"},
};
constexpr Row kLoading1Table[] = {
    {"cooking", "CookingScene"},
    {"vs", "VS_Scene"},
    {"mainmenu", "MainMenu_Scene"},
};
template <std::size_t N>
std::string_view lookup(const Row (&table)[N], std::string_view key) {
    for (auto& [k, scene] : table)
        if (k == key) return scene;
    return {};
}
}  // namespace

std::string_view Loading::SceneFor(std::string_view key) { return lookup(kLoadingTable, key); }
std::string_view Loading_Script1::SceneFor(std::string_view key) { return lookup(kLoading1Table, key); }

eng::Steps Loading::run() {
    const std::string music = kv().get_string("MusicState");
    eng::AudioSource& bg = obj("BG_Music").require<eng::AudioSource>();
    if (music == "off" && bg.is_playing()) bg.stop();
    else if (music == "on" && !bg.is_playing()) bg.play();
    multi_touch_off();
    SoundsOnOff_Script* applier = w().find_object_of_type<SoundsOnOff_Script>();
    if (!applier) throw eng::LookupError("SoundsOnOff_Script in the scene");
    applier->Call_fun();
    co_await eng::wait(0.2);

    play_audio("Swish2");
    tw().move_y(*tittleObj, 1.14f, 0.55f).ease(Ease::InOutBack);
    co_await eng::wait(0.5);

    play_audio("Swish2");
    tw().move_y(*charObj, -24.83f, 0.8f).ease(Ease::InOutBack);
    co_await eng::wait(1.0);

    play_tweens("BreathingID");
    play_audio("HeartSound");
    tw().move_local_x(*Bar, 2.f, 0.55f).ease(Ease::InOutBack);
    co_await eng::wait(0.5);

    play_audio("LastObjSound");
    tw().scale(*loadingTxt, {2.226345f, 2.226345f, 2.226345f}, 0.55f).ease(Ease::OutBack);
    co_await eng::wait(0.5);

    play_tweens("Loading_ID");
    tw().fill(Bar->child(0), 1.f, 4.f).ease(Ease::Linear);
    co_await eng::wait(4.0);
    co_await eng::wait(0.2);
    // A key outside the table loads nothing: the screen stays on its last frame.
    if (std::string_view scene = SceneFor(GameManager::Instance().Scene_Name); !scene.empty()) w().load_scene(scene);
}

eng::Steps Loading_Script1::run() {
    multi_touch_off();
    kv().set_int("GameComplete", 0);
    shell::ad_call("VelmoraAds.ShowMREC(0)", [] { VelmoraAds::Instance().ShowMREC(0); });
    co_await eng::wait(5.0);
    shell::ad_call("VelmoraAds.HideMREC(0)", [] { VelmoraAds::Instance().HideMREC(0); });
    interstitial();
    co_await eng::wait(0.2);
    if (std::string_view scene = SceneFor(GameManager::Instance().scenename); !scene.empty()) w().load_scene(scene);
}

namespace {
const auto reg = eng::register_type<Loading>("Loading")
                     .field("Bar", &Loading::Bar)
                     .field("tittleObj", &Loading::tittleObj)
                     .field("charObj", &Loading::charObj)
                     .field("loadingTxt", &Loading::loadingTxt);
const auto reg1 = eng::register_type<Loading_Script1>("Loading_Script1");
}  // namespace
