// The dress-up contest's loader Loading, used by the scene "Loading".
#include "game/contest/dressup/Loading.h"

#include <string>
#include <utility>

#include "engine/components.h"
#include "engine/registry.h"
#include "engine/store.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "game/shell/GameManager.h"
#include "game/shell/SoundsOnOff_Script.h"

using eng::Ease;

namespace {
eng::Tweens& tw() { return eng::world().tweens(); }
void play_audio(std::string_view name) { eng::world().find(name).require<eng::AudioSource>().play(); }
}  // namespace

// Just "SelectionScene" differs from the scene it opens, "SelectionScreen"; the other keys equal
// their scene names. The views point at string literals, so they stay valid after the call.
std::string_view Loading::SceneFor(std::string_view key) {
    static constexpr std::pair<std::string_view, std::string_view> kTable[] = {
        {"SelectionScene", "SelectionScreen"},
        {"MainScene_DressUp", "MainScene_DressUp"},
        {"MainMenu", "MainMenu"},
        {"FinalScene", "FinalScene"},
    };
    for (auto& [k, scene] : kTable)
        if (k == key) return scene;
    return {};
}

// Plays a fixed timeline of 6.9 s (0.2 + 0.5 + 1.0 + 0.5 + 0.5 + 4.0 + 0.2) and asks for the next
// scene at its end. The bar therefore shows elapsed time, not loading progress.
eng::Steps Loading::run() {
    eng::World& w = eng::world();
    const std::string music = eng::store().get_string("MusicState");
    eng::AudioSource& bg = w.find("BG_Music").require<eng::AudioSource>();
    // A stored text that is neither "on" nor "off" leaves the music as it is.
    if (music == "off" && bg.is_playing()) bg.stop();
    else if (music == "on" && !bg.is_playing()) bg.play();
    w.platform().multi_touch = false;
    SoundsOnOff_Script* applier = w.find_object_of_type<SoundsOnOff_Script>();
    // Thrown before the first wait, so without the applier neither the title animation nor the
    // scene change happens.
    if (!applier) throw eng::LookupError("SoundsOnOff_Script in the scene");
    applier->Call_fun();
    co_await eng::wait(0.2);

    play_audio("Swish2");
    tw().move_y(*tittleObj, 1.14f, 0.55f).ease(Ease::InOutBack);
    // Slightly shorter than the 0.55 s title move, so the next cue overlaps its end.
    co_await eng::wait(0.5);

    play_audio("Swish2");
    tw().move_y(*charObj, -24.83f, 0.8f).ease(Ease::InOutBack);
    co_await eng::wait(1.0);

    tw().play("BreathingID");
    play_audio("HeartSound");
    tw().move_local_x(*Bar, 2.f, 0.55f).ease(Ease::InOutBack);
    co_await eng::wait(0.5);

    play_audio("LastObjSound");
    tw().scale(*loadingTxt, {2.226345f, 2.226345f, 2.226345f}, 0.55f).ease(Ease::OutBack);
    co_await eng::wait(0.5);

    tw().play("Loading_ID");
    tw().fill(Bar->child(0), 1.f, 4.f).ease(Ease::Linear);
    // Matches the 4 s fill above; change both together, or the scene changes before the bar is
    // full or well after.
    co_await eng::wait(4.0);
    co_await eng::wait(0.2);
    // A key outside the table loads nothing: the screen stays on its last frame.
    if (std::string_view scene = SceneFor(GameManager::Instance().Scene_Name); !scene.empty())
        eng::world().load_scene(scene);
}

namespace {
const auto reg = eng::register_type<Loading>("Loading")
                     .field("Bar", &Loading::Bar)
                     .field("tittleObj", &Loading::tittleObj)
                     .field("charObj", &Loading::charObj)
                     .field("loadingTxt", &Loading::loadingTxt);
}  // namespace
