// The cake contest's first-run loading screen Loading_Script and its bar Filling_Script, used by the scene
// "Contest_FirstLoading".
#include "game/contest/cake/FirstRun.h"

#include "engine/registry.h"
#include "game/contest/cake/CakeCommon.h"
#include "game/contest/common/Settings.h"
#include "game/shell/BgSoundScript.h"

using eng::Ease;
using namespace cake;
using contest::write_first_run_defaults;

// Plays a timed intro, then runs a digit count and a filling bar side by side until the menu scene
// is loaded. Tweens are started without being awaited, so the waits between them set the pace, and
// each must cover the tween it follows. run() ends by enabling the bar's component and calling
// counter(), which also isn't awaited; the two share no progress value, and only counter() loads
// the scene.
eng::Steps Loading_Script::run() {
    multi_touch_off();
    // MainMenu_Script::start adds its CompleteOpening layout only when this key reads 1, so
    // clearing it here gives the menu its plain opening.
    kv().set_int("GameComplete", 0);
    write_first_run_defaults();
    BgSoundScript::instance->LoadingSound();
    co_await eng::wait(3.0);

    sfx(&SoundManager::bottomSelection);
    tw().move_local_y(*tittleOBJ, 2.95f, 0.5f).ease(Ease::InOutBack);
    co_await eng::wait(0.6);

    tittleOBJ->child(1).set_active(true);
    sfx(&SoundManager::vsSceneStart);
    tw().scale(tittleOBJ->child(1), uniform(1), 0.7f).ease(Ease::OutBack);
    co_await eng::wait(0.9);

    sfx(&SoundManager::audioVs);
    tw().scale(tittleOBJ->child(3), uniform(1), 0.7f).ease(Ease::OutBack);
    co_await eng::wait(0.6);

    sfx(&SoundManager::vsSceneStart);
    for (auto& tool : toolsOBJ->children()) tw().scale(*tool, uniform(1), 0.5f).ease(Ease::OutBack);
    co_await eng::wait(0.6);

    for (const char* id : {"GlovesID", "BrushID", "LipstickID"}) play_tweens(id);
    sfx(&SoundManager::themeSelected);
    tw().fade(tittleOBJ->child(2), 1.f, 1.f);
    tw().fade(tittleOBJ->child(2).child(0), 1.f, 1.f);
    co_await eng::wait(0.5);

    play_tweens("TittleID");
    sfx(&SoundManager::ExitSound);
    tw().move_local(*loadingBar, {0.04f, -1.48f, 0}, 0.5f).ease(Ease::InOutBack);
    co_await eng::wait(0.5);

    sfx(&SoundManager::startBtn);
    tw().scale(*loadingText, uniform(0.7769786f), 0.7f).ease(Ease::OutBack);
    loadingText->require<Filling_Script>().set_enabled(true);
    counter();
}

void Loading_Script::digit(std::size_t child, std::size_t entry) {
    // at() throws on an entry past the end of the list, so FirstDigit needs at least entries 0 and
    // 1 for the closing 100.
    renderer(movingIconOBJ->child(child)).sprite = FirstDigit.at(entry);
}

// Reads 0..9 on one digit, then 11..19, 21..29 .. 91..99 (the units run from 1), and ends on 100.
eng::Steps Loading_Script::counter() {
    const std::size_t L = FirstDigit.size();
    for (std::size_t i = 0; i < L; ++i) {
        digit(0, i);
        co_await eng::wait(0.05);
    }
    tw().move_local(*movingIconOBJ, {-0.003f, 0, 0}, 0.f).ease(Ease::InOutBack);
    movingIconOBJ->child(2).set_active(true);
    // t is the tens digit on child 0 and k the units on child 1. With ten entries this makes 9 x 9
    // = 81 waits of 0.05 s, about 4 s after the half second of single digits.
    for (std::size_t t = 1; t < L; ++t) {
        digit(0, t);
        for (k = 1; k < int(L); ++k) {
            digit(1, std::size_t(k));
            co_await eng::wait(0.05);
        }
        k = 0;
    }
    tw().move_local(*movingIconOBJ, {-0.019f, 0, 0}, 0.5f).ease(Ease::InOutBack);
    movingIconOBJ->child(3).set_active(true);
    // The loops stop at 99, so 100 is written by hand, one entry per place.
    digit(0, 1);
    digit(1, 0);
    digit(2, 0);
    w().load_scene("MainMenu_Scene");
}

eng::Steps Filling_Script::FillingTheBar() {
    eng::Image& bar = fillingBar->require<eng::Image>();
    for (int i = 0; i < 10; ++i) {
        co_await eng::wait(0.5);
        // The first raise comes after the first wait. From a fill of 0, the third raise gives
        // about 0.3 at 1.5 s.
        bar.fill_amount += 0.1f;
    }
}

namespace {
const auto reg = eng::register_type<Loading_Script>("Loading_Script")
                     .field("tittleOBJ", &Loading_Script::tittleOBJ)
                     .field("toolsOBJ", &Loading_Script::toolsOBJ)
                     .field("movingIconOBJ", &Loading_Script::movingIconOBJ)
                     .field("loadingBar", &Loading_Script::loadingBar)
                     .field("loadingText", &Loading_Script::loadingText)
                     .field("FirstDigit", &Loading_Script::FirstDigit)
                     .field("k", &Loading_Script::k);
const auto reg_fill =
    eng::register_type<Filling_Script>("Filling_Script").field("fillingBar", &Filling_Script::fillingBar);
}  // namespace
