#pragma once
#include <string>
#include <string_view>

#include "engine/animator.h"
#include "engine/components.h"
#include "engine/store.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/shell/SoundManager.h"

// What the cake contest's scripts share: the effects player by clip field, the store, tweens on objects and the
// two interstitial roads. Lookups throw on a miss, so the engine ends just the running handler or step list.
namespace cake {

using Clip = std::string SoundManager::*;

inline eng::World& w() { return eng::world(); }
inline eng::Store& kv() { return eng::store(); }
inline eng::Tweens& tw() { return eng::world().tweens(); }
inline eng::GameObject& obj(std::string_view name) { return eng::world().find(name); }
inline eng::Vec3 uniform(float s) { return {s, s, s}; }

// Plays a clip field of the current effects player once (or on its second source).
inline void sfx(Clip clip) {
    SoundManager& sm = *SoundManager::Instance;
    sm.Play(sm.*clip);
}
inline void sfx_loop(Clip clip) {
    SoundManager& sm = *SoundManager::Instance;
    sm.PlayLoop(sm.*clip);
}
inline void sfx_stop_loop() { SoundManager::Instance->StopLoop(); }

inline eng::GameObject& child(eng::GameObject& o, std::size_t i) { return o.child(i); }
inline eng::GameObject& child(eng::GameObject& o, std::size_t i, std::size_t j) { return o.child(i).child(j); }
inline eng::GameObject& child(eng::GameObject& o, std::size_t i, std::size_t j, std::size_t k) {
    return o.child(i).child(j).child(k);
}

inline eng::SpriteRenderer& renderer(eng::GameObject& o) { return o.require<eng::SpriteRenderer>(); }
inline eng::Image& image(eng::GameObject& o) { return o.require<eng::Image>(); }
inline eng::Text& text(eng::GameObject& o) { return o.require<eng::Text>(); }
inline void play_particles(eng::GameObject& o) { o.require<eng::ParticleSystem>().play(); }
inline void stop_particles(eng::GameObject& o) { o.require<eng::ParticleSystem>().stop(); }
inline void play_audio(std::string_view name) { obj(name).require<eng::AudioSource>().play(); }
inline void set_animator(eng::GameObject& o, bool on) { o.require<eng::Animator>().set_enabled(on); }

// A sprite from the built-in resources by path; a path that names no sprite leaves the renderer without one.
std::string resource(std::string_view path);

inline void play_tweens(std::string_view id) { tw().play(id); }
inline void pause_tweens(std::string_view id) { tw().pause(id); }

// Interstitials: through the mediation manager (which falls back to the layer's placement 0), or the layer's
// placement 0 directly. A failing ad call is logged and the sequence goes on.
void interstitial();
void layer_interstitial();

void multi_touch_off();

}  // namespace cake
