#pragma once
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/sprites.h"

namespace eng {

// How a sprite renderer meets sprite masks: drawn everywhere, only inside masks or only outside them.
enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Component {
public:
    std::string sprite;  // name in the sprite registry; empty = none
    MaskInteraction mask_interaction = MaskInteraction::None;
    Color color{1, 1, 1, 1};
    int sorting_order = 0;
    bool flip_x = false, flip_y = false;

    const SpriteDef* def() const;
    // World bounds of the sprite rect; independent of enabled and alpha. A renderer without sprite has zero extents.
    Bounds bounds() const;
    float alpha() const { return color.a; }
    void set_white_alpha(float a) { color = Color::white(a); }
};

class SpriteMask : public Component {
public:
    std::string sprite;
};

class BoxCollider : public Component {
public:
    Vec3 size{1, 1, 0};
    Vec3 center{0, 0, 0};
    bool is_trigger = false;  // the frame lists triggers when the tree changes: set it before adding or enabling

    Bounds bounds() const;  // world, axis aligned
    // Fits size and center to the object's sprite (1x1 when it has none).
    void fit_to_sprite();

private:
    BoxCollider* as_box_collider() noexcept override { return this; }
};

// Marks an object whose colliders take part in trigger contacts as the moving side.
class Rigidbody : public Component {
public:
    bool is_kinematic = true;
};

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1.f;
    bool loop = false;
    bool play_on_awake = false;
    bool ignore_listener_pause = false;
    float length = 1.f;  // seconds a play lasts headless

    void play();
    void stop();
    bool is_playing() const;
    void play_one_shot(const std::string& clip_name, float volume_scale = 1.f);
    void awake() override;

private:
    double playing_until_ = -1;
};

class ParticleSystem : public Component {
public:
    float duration = 1.f;
    bool loop = false;
    bool play_on_awake = false;
    Color start_color{1, 1, 1, 1};
    Ref<SpriteRenderer> shape_sprite;  // emission shape: the sprite of this renderer; empty = a point
    int sorting_order = 0;             // of the particles' renderer

    void play();  // playing a system that already plays leaves it playing
    void stop();
    bool is_playing() const;
    void awake() override;

private:
    double playing_until_ = -1;
};

class Camera : public Component {
public:
    float orthographic_size = 5.f;  // half height in world units
    bool main = true;
};

}  // namespace eng
