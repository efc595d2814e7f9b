/*
 * Plays the title screen's entrance and answers its buttons. start() launches intro(), a step list
 * that brings the props in one after another, while the entry() sounds it sets off run beside it.
 * Play() leaves the chosen destination in the shared GameManager and goes to the loader scene, and
 * the link buttons pass an address to the platform.
 */
#include "game/shell/MainMenu.h"

#include "engine/registry.h"
#include "engine/world.h"
#include "game/shell/GameManager.h"
#include "game/shell/Links.h"
#include "game/shell/ShellHelpers.h"

using eng::Ease;

void MainMenu::start() { intro(); }

eng::Steps MainMenu::intro() {
    auto& tw = eng::world().tweens();
    tw.move_local_x(*Cake, 1.22f, 0.3f).ease(Ease::OutBounce);
    // entry() is not awaited, so its 0.15 s delay runs alongside the slide and the sound falls
    // halfway through the 0.3 s movement.
    entry();
    co_await eng::wait(0.3);
    tw.move_local_x(*Doll, 2.13f, 0.3f).ease(Ease::OutBounce);
    entry();
    // The decorations grow one after another.
    for (std::size_t i = 0; i < Cake->child_count(); ++i) {
        // Each growth takes 0.3 s but the next starts after 0.15 s, so neighbours overlap; four
        // children would hold the sequence for 0.6 s.
        tw.scale(Cake->child(i), {1, 1, 1}, 0.3f);
        co_await eng::wait(0.15);
    }
    tw.move_local_x(*Glass, -2.45f, 0.3f).ease(Ease::OutBounce);
    entry();
    co_await eng::wait(0.3);
    tw.move_local_y(*Bag, -3.07f, 0.3f).ease(Ease::OutBounce);
    co_await eng::wait(0.3);
    tw.scale(*Polish, {1, 1, 1}, 0.3f);
    tw.scale(*SmallKit, {1, 1, 1}, 0.3f);
    entry();
    co_await eng::wait(0.8);
    tw.move_local(*Title, {-0.32f, 3.34f, 0}, 0.3f).ease(Ease::OutBounce);
    co_await eng::wait(0.2);
    // The object is looked up only now, so a wrong name throws at this point, after the props have
    // already moved in.
    shell::play_particles("ConfettiExplosionRainbow (1)");
    co_await eng::wait(0.2);
    co_await eng::wait(0.5);
}

eng::Steps MainMenu::entry() {
    co_await eng::wait(0.15);
    shell::play_sound("Entry");
}

void MainMenu::Play() {
    // The key is written before the load so that it is in place when the next scene starts.
    GameManager::Instance().Level_name = "selection";
    eng::world().load_scene("ZEF_Loading");
}

void MainMenu::rate() {
    auto& p = eng::world().platform();
    p.open_url(links::kStoreListingPrefix + p.app_id);
}

void MainMenu::Privacy() { eng::world().platform().open_url(links::kPrivacyPolicy); }

void MainMenu::More_Game() { eng::world().platform().open_url(links::kDeveloperPage); }

void More_game_Script::More_Game() { eng::world().platform().open_url(links::kDeveloperPage); }

namespace {
// The strings are the registered names; renaming a C++ member does not change them.
const auto reg = eng::register_type<MainMenu>("MainMenu")
                     .method("Play", &MainMenu::Play)
                     .method("rate", &MainMenu::rate)
                     .method("Privacy", &MainMenu::Privacy)
                     .method("More_Game", &MainMenu::More_Game)
                     .field("Cake", &MainMenu::Cake)
                     .field("Doll", &MainMenu::Doll)
                     .field("Glass", &MainMenu::Glass)
                     .field("Bag", &MainMenu::Bag)
                     .field("Polish", &MainMenu::Polish)
                     .field("SmallKit", &MainMenu::SmallKit)
                     .field("Title", &MainMenu::Title);
const auto reg_more =
    eng::register_type<More_game_Script>("More_game_Script").method("More_Game", &More_game_Script::More_Game);
}  // namespace
