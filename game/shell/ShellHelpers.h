#pragma once
#include <string_view>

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
// Shows or hides the object's face: its sprite renderer, else its UI image.
void set_shown(std::string_view name, bool shown);

// The mask bar of the splash and the loader: local x of "DepthMask" after each step, one step per 0.7 s.
inline constexpr float kMaskBarSteps[] = {0.7f, 1.3f, 1.9f, 2.6f, 3.3f, 4.4f};

}  // namespace shell
