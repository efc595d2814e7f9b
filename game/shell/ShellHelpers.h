#pragma once
#include <string_view>
#include <utility>

#include "engine/components.h"
#include "engine/tween.h"
#include "engine/world.h"

// Lookups and small actions of the shell screens. Objects are found by name at the moment of use; a miss
// throws, so the engine ends just the running handler or step list.
namespace shell {

inline eng::GameObject& obj(std::string_view name) { return eng::world().find(name); }
inline eng::AudioSource& audio(std::string_view name) { return obj(name).require<eng::AudioSource>(); }
inline void play_sound(std::string_view name) { audio(name).play(); }
inline void play_particles(std::string_view name) { obj(name).require<eng::ParticleSystem>().play(); }
inline eng::TweenBuilder move_local_x(std::string_view name, float x, float dur) {
    return eng::world().tweens().move_local_x(obj(name), x, dur);
}
// A call into an ad service. Whatever goes wrong there (an unknown placement index) is logged and stays there:
// the screen's sequence goes on and its scene load still happens.
template <class F>
void ad_call(std::string_view what, F&& call) {
    eng::world().guarded(what, std::forward<F>(call));
}
// Shows or hides the object's face: its sprite renderer, else its UI image.
void set_shown(std::string_view name, bool shown);

// The loading bar of the splash and the loader: the title and the bar's frame slide to their places, then the
// mask "DepthMask" steps along x through kMaskBarSteps (0.7 s apart) to kMaskBarFull.
inline constexpr float kMaskBarSteps[] = {0.7f, 1.3f, 1.9f, 2.6f, 3.3f};
inline constexpr float kMaskBarFull = 4.4f;
inline void bar_slide_in() {
    move_local_x("Loading_title", 0.12f, 0.3f);
    move_local_x("bar-back", 0.01f, 0.3f);
}
inline void mask_bar_to(float x) { move_local_x("DepthMask", x, 0.3f).ease(eng::Ease::Linear); }

}  // namespace shell
