/*
 * Brings the scene's audio into line with the two stored settings each time Call_fun() runs.
 * Effects are switched by pausing the global listener, and music by starting or stopping its own
 * source, which is exempted from that pause. The settings are only read here.
 */
#include "game/shell/SoundsOnOff_Script.h"

#include "engine/components.h"
#include "engine/registry.h"
#include "engine/store.h"
#include "engine/world.h"

namespace {
// The first name wins if both exist. Neither gives null, but a found object without an audio
// source throws.
eng::AudioSource* music_source() {
    eng::GameObject* o = eng::world().find_or_null("BG_Sound1");
    if (!o) o = eng::world().find_or_null("BG_Sound2");
    return o ? &o->require<eng::AudioSource>() : nullptr;
}
}  // namespace

void SoundsOnOff_Script::Call_fun() {
    apply_sound_state();
    apply_music_state();
}

void SoundsOnOff_Script::apply_sound_state() {
    const std::string state = eng::store().get_string("SoundState");
    // With no usable setting, the listener and the music's exemption stay as they are.
    if (state != "on" && state != "off") return;
    eng::world().set_listener_paused(state == "off");
    // The music goes on whatever the effects switch says.
    if (eng::AudioSource* music = music_source()) music->ignore_listener_pause = true;
}

void SoundsOnOff_Script::apply_music_state() {
    const std::string state = eng::store().get_string("MusicState");
    if (state != "on" && state != "off") return;
    eng::AudioSource* music = music_source();
    if (!music) return;
    // Checking is_playing() first keeps a track that is already running from being started again.
    if (state == "off" && music->is_playing()) music->stop();
    if (state == "on" && !music->is_playing()) music->play();
}

namespace {
const auto reg =
    eng::register_type<SoundsOnOff_Script>("SoundsOnOff_Script").method("Call_fun", &SoundsOnOff_Script::Call_fun);
}
