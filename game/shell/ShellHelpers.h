#pragma once
#include <string_view>
#include <utility>

#include "engine/components.h"
#include "engine/steps.h"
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

// Base of the splash and the loader, whose sequences await the loading bar's fill.
class LoadingBarScreen : public eng::Component {
protected:
    // The title and the bar's frame slide to their places, then the mask "DepthMask" steps along x through
    // kMaskBarSteps (0.7 s apart) and lands on kMaskBarFull.
    eng::Steps fill_loading_bar();
};
inline constexpr float kMaskBarSteps[] = {0.7f, 1.3f, 1.9f, 2.6f, 3.3f};
inline constexpr float kMaskBarFull = 4.4f;

}  // namespace shell
