/*
 * Serves the buttons of the level menu. A level button starts a bubble burst, leaves the name of
 * its target in the shared Level_name and loads ZEF_Loading after a short wait; Home does the same
 * without burst or wait. The target is not passed to the load itself, so Level_name must be set
 * first.
 */
#include "game/shell/Level_Selection.h"

#include "engine/registry.h"
#include "engine/world.h"
#include "game/shell/GameManager.h"
#include "game/shell/Links.h"
#include "game/shell/ShellHelpers.h"

void Level_Selection::Level_1() {
    shell::play_particles("Bubbles1");
    wait1();
}

void Level_Selection::Level_2() {
    shell::play_particles("Bubbles1");
    wait2();
}

void Level_Selection::Level_3() {
    shell::play_particles("Bubbles");
    wait();
}

void Level_Selection::Level_4() {
    shell::play_particles("Bubbles1");
    wait4();
}

eng::Steps Level_Selection::wait1() { return open_after_burst("Pomarine_cake1"); }
eng::Steps Level_Selection::wait2() { return open_after_burst("Pomarine_cake2"); }
// The unnumbered wait belongs to Level_3.
eng::Steps Level_Selection::wait() { return open_after_burst("Pomarine_cake3"); }
// The fourth button leads to a menu scene, not to a cake.
eng::Steps Level_Selection::wait4() { return open_after_burst("MainMenu_Scene"); }

eng::Steps Level_Selection::open_after_burst(std::string key) {
    // Stored before the wait, so the last press wins: Level_2 pressed 0.3 seconds after Level_1
    // has replaced the name when the first load comes at 0.8.
    GameManager::Instance().Level_name = std::move(key);
    co_await eng::wait(0.8);
    eng::world().load_scene("ZEF_Loading");
}

void Level_Selection::Home() {
    GameManager::Instance().Level_name = "ZEF_MainMenu";
    eng::world().load_scene("ZEF_Loading");
}

void Level_Selection::sound_btn() {
    eng::AudioSource& music = shell::audio("Bg_sound");
    // The audio source itself is the state, so the icons follow what is really playing.
    if (!music.is_playing()) {
        shell::set_shown("sound", true);
        shell::set_shown("sound-off", false);
        music.play();
    } else {
        music.stop();
        shell::set_shown("sound-off", true);
        shell::set_shown("sound", false);
    }
}

void Level_Selection::icons_ad() { eng::world().platform().open_url(links::kStoreIconListing); }

namespace {
const auto reg = eng::register_type<Level_Selection>("Level_Selection")
                     .method("Level_1", &Level_Selection::Level_1)
                     .method("Level_2", &Level_Selection::Level_2)
                     .method("Level_3", &Level_Selection::Level_3)
                     .method("Level_4", &Level_Selection::Level_4)
                     .method("Home", &Level_Selection::Home)
                     .method("sound_btn", &Level_Selection::sound_btn)
                     .method("icons_ad", &Level_Selection::icons_ad);
}
