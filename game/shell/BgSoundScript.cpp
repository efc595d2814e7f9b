/*
 * Keeps one music switcher alive across scenes and moves it between three tracks, each a child
 * object of BGSound. Choosing a track first records it in three flags and then touches the
 * children only if the music switch is on. The flags therefore outlive silence: StopMusic leaves
 * them alone, and PlayMusic uses them to bring back the track chosen last.
 */
#include "game/shell/BgSoundScript.h"

#include "engine/components.h"
#include "engine/registry.h"
#include "engine/world.h"
#include "game/shell/SoundSwitches.h"

eng::Ref<BgSoundScript> BgSoundScript::instance;

void BgSoundScript::awake() {
    // A switcher on its way out (destroyed this frame, freed at its end) no longer counts.
    BgSoundScript* first = instance.get();
    if (first && first != this && !first->destroyed() && !first->object().destroyed()) {
        eng::world().destroy(object());
        return;
    }
    instance = ref<BgSoundScript>();
    eng::world().dont_destroy_on_load(object());
}

void BgSoundScript::set_music(int child, bool on) {
    eng::GameObject& music = BGSound->child(std::size_t(child));
    music.set_active(on);
    // An active music object is heard; a deactivated one falls silent.
    if (auto* src = music.get<eng::AudioSource>()) {
        // Choosing the track that is already playing lets it run on, with no second play call.
        if (on && !src->is_playing()) src->play();
        if (!on) src->stop();
    }
}

void BgSoundScript::choose(int child) {
    isPlayingLoading = child == 0;
    isPlayingGameplay = child == 1;
    isPlayingVsScene = child == 2;
    // The flags are already set here, so a choice made with music off is kept for PlayMusic.
    if (!music_switch_on()) return;
    // The other two stop before the chosen one starts, so tracks do not overlap.
    for (int i = 0; i < 3; ++i)
        if (i != child) set_music(i, false);
    set_music(child, true);
}

void BgSoundScript::LoadingSound() { choose(0); }
void BgSoundScript::GamePlaySound() { choose(1); }
void BgSoundScript::VSSceneSound() { choose(2); }

// Does not ask the music switch itself. Before the first choice all flags are false and nothing
// starts.
void BgSoundScript::PlayMusic() {
    const bool flags[3] = {isPlayingLoading, isPlayingGameplay, isPlayingVsScene};
    for (int i = 0; i < 3; ++i)
        if (flags[i]) set_music(i, true);
}

void BgSoundScript::StopMusic() {
    for (int i = 0; i < 3; ++i) set_music(i, false);
}

namespace {
const auto reg = eng::register_type<BgSoundScript>("BgSoundScript")
                     .method("LoadingSound", &BgSoundScript::LoadingSound)
                     .method("GamePlaySound", &BgSoundScript::GamePlaySound)
                     .method("VSSceneSound", &BgSoundScript::VSSceneSound)
                     .method("PlayMusic", &BgSoundScript::PlayMusic)
                     .method("StopMusic", &BgSoundScript::StopMusic)
                     .field("BGSound", &BgSoundScript::BGSound);
}
