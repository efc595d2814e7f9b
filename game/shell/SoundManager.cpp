/*
 * Plays the contests' sound effects through one shared component that outlives scene changes.
 * awake() makes the newest copy the Instance and reads the stored switch into CanPlaySound, which
 * the play methods check. Effects that may overlap go to source, while sounds that may need
 * cutting short go to sourceForLoop.
 */
#include "game/shell/SoundManager.h"

#include "engine/registry.h"
#include "engine/world.h"
#include "game/shell/SoundSwitches.h"

eng::Ref<SoundManager> SoundManager::Instance;

void SoundManager::awake() {
    eng::world().dont_destroy_on_load(object());
    // The older copy loses only its component; its object and audio sources stay.
    if (SoundManager* old = Instance.get(); old && old != this) eng::world().destroy(*old);
    Instance = ref<SoundManager>();
    // The switch is read only on waking, so a later change in the store does not reach this flag
    // by itself.
    CanPlaySound = sound_switch_on();
}

void SoundManager::Play(const std::string& clip) { Play(clip, 1.f); }

void SoundManager::Play(const std::string& clip, float vol) {
    if (CanPlaySound) source->play_one_shot(clip, vol);
}

void SoundManager::PlayLoop(const std::string& clip) {
    if (!CanPlaySound) return;
    // Played once on the second channel so that StopLoop can cut it short.
    sourceForLoop->clip = clip;
    // The channel holds one clip at a time, so a new call replaces the previous one.
    sourceForLoop->loop = false;
    sourceForLoop->volume = 1.f;
    sourceForLoop->play();
}

// Does not check CanPlaySound, so a running sound can still be stopped after the flag goes off.
void SoundManager::StopLoop() { sourceForLoop->stop(); }

namespace {
const auto reg = [] {
    auto t = eng::register_type<SoundManager>("SoundManager");
    // Play has two overloads; the cast picks the one without a volume.
    t.method("Play", static_cast<void (SoundManager::*)(const std::string&)>(&SoundManager::Play))
        .method("PlayLoop", &SoundManager::PlayLoop)
        .method("StopLoop", &SoundManager::StopLoop)
        .field("source", &SoundManager::source)
        .field("sourceForLoop", &SoundManager::sourceForLoop);
#define SOUND_MANAGER_FIELD(name) t.field(#name, &SoundManager::name);
    // Registers a field for each clip in the list, so a name added there is both declared and
    // registered.
    SOUND_MANAGER_CLIPS(SOUND_MANAGER_FIELD)
#undef SOUND_MANAGER_FIELD
    return true;
}();
}  // namespace
