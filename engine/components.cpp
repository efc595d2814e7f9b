/*
 * Computes world-space boxes for sprites and colliders, and tracks how long sounds and particle
 * effects count as playing, with no audio or drawing done here. Both bounds() methods build a
 * local rectangle and pass it to world_rect. Playback is a single end time compared with the
 * world's clock: play() sets it, stop() makes it -1, and trace records tell what was started.
 */
#include "engine/components.h"

#include <algorithm>
#include <cmath>

#include "engine/trace.h"
#include "engine/world.h"

namespace eng {

namespace {
// World AABB of a local rect (min..max in local units) under the object's transform.
// The object's transform chain, each level's rotation made once for the four corners and the position (the same
// operations in the same order as transform_point, so the same floats); a deeper chain than this is walked per point.
struct Chain {
    static constexpr std::size_t kMax = 16;
    struct Level {
        Vec3 pos, scale;
        Quat rot;
    };
    Level levels[kMax];
    std::size_t n = 0;
    const GameObject* o;
    explicit Chain(const GameObject& obj) : o(&obj) {
        for (const GameObject* g = &obj; g; g = g->parent()) {
            if (n == kMax) {
                // A 17th level resets n to 0, which makes both queries below use the object's own
                // methods.
                n = 0;
                return;
            }
            levels[n++] = {g->local_position(), g->local_scale(), Quat::euler(g->local_euler())};
        }
    }
    Vec3 apply(Vec3 p, std::size_t from) const {
        for (std::size_t i = from; i < n; ++i) p = levels[i].pos + levels[i].rot.rotate(levels[i].scale * p);
        return p;
    }
    Vec3 transform_point(Vec3 p) const { return n ? apply(p, 0) : o->transform_point(p); }
    // The object's local position is already in its parent's space, so its own level is skipped.
    Vec3 position() const { return n ? apply(levels[0].pos, 1) : o->position(); }
};

Bounds world_rect(const GameObject& o, Vec2 lo, Vec2 hi, float z) {
    Vec3 c[4] = {{lo.x, lo.y, z}, {hi.x, lo.y, z}, {lo.x, hi.y, z}, {hi.x, hi.y, z}};
    Vec3 mn{1e30f, 1e30f, 0}, mx{-1e30f, -1e30f, 0};
    const Chain chain(o);
    // All four corners are needed because rotation can make any of them the extreme: a 2 x 1 rect
    // turned 90 degrees about z returns half extents 0.5 and 1.
    for (auto& p : c) {
        Vec3 w = chain.transform_point(p);
        mn.x = std::min(mn.x, w.x), mn.y = std::min(mn.y, w.y);
        mx.x = std::max(mx.x, w.x), mx.y = std::max(mx.y, w.y);
    }
    float wz = chain.position().z;
    return {{(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f, wz}, {(mx.x - mn.x) * 0.5f, (mx.y - mn.y) * 0.5f, 0}};
}
}  // namespace

const SpriteDef* SpriteRenderer::def() const { return sprite.empty() ? nullptr : &sprites().get_or_default(sprite); }

Bounds SpriteRenderer::bounds() const {
    const SpriteDef* d = def();
    if (!d) return {object().position(), {0, 0, 0}};
    // The pivot is a fraction of the size: 2 x 4 with pivot (0.5, 0) spans x -1..1 and y 0..4.
    Vec2 lo{-d->pivot.x * d->size.x, -d->pivot.y * d->size.y};
    Vec2 hi{lo.x + d->size.x, lo.y + d->size.y};
    return world_rect(object(), lo, hi, 0);
}

Bounds BoxCollider::bounds() const {
    Vec2 lo{center.x - size.x * 0.5f, center.y - size.y * 0.5f};
    Vec2 hi{center.x + size.x * 0.5f, center.y + size.y * 0.5f};
    return world_rect(object(), lo, hi, center.z);
}

void BoxCollider::fit_to_sprite() {
    auto* r = object().get<SpriteRenderer>();
    const SpriteDef* d = r ? r->def() : nullptr;
    if (!d) {
        size = {1, 1, 0};
        center = {};
        return;
    }
    size = {d->size.x, d->size.y, 0};
    center = {(0.5f - d->pivot.x) * d->size.x, (0.5f - d->pivot.y) * d->size.y, 0};
}

void AudioSource::awake() {
    if (play_on_awake) play();
}

void AudioSource::play() {
    World& w = World::current();
    // Set before the trace check, so is_playing() doesn't depend on whether sounds are traced;
    // 1e300 stands for a loop with no end.
    playing_until_ = loop ? 1e300 : w.time() + length;
    if (!trace().wants("sound")) return;
    nlohmann::json j{{"object", object().name()}, {"clip", clip}};
    if (w.listener_paused() && !ignore_listener_pause) j["muted"] = true;
    trace().record("sound", std::move(j));
}

void AudioSource::stop() {
    if (is_playing()) trace().record("sound_stop", {{"object", object().name()}});
    playing_until_ = -1;
}

bool AudioSource::is_playing() const { return World::current().time() < playing_until_; }

// Leaves playing_until_ alone, so one-shots don't affect is_playing().
void AudioSource::play_one_shot(const std::string& clip_name, float volume_scale) {
    World& w = World::current();
    if (!trace().wants("sound")) return;
    nlohmann::json j{{"object", object().name()}, {"clip", clip_name}, {"volume", volume_scale}};
    if (w.listener_paused() && !ignore_listener_pause) j["muted"] = true;
    trace().record("sound", std::move(j));
}

void ParticleSystem::awake() {
    if (play_on_awake) play();
}

void ParticleSystem::play() {
    World& w = World::current();
    // A running loop is left as it is, without a second record; a running one-time effect starts
    // over with a new end time.
    if (is_playing() && loop) return;
    playing_until_ = loop ? 1e300 : w.time() + duration;
    trace().record("particles", {{"object", object().name()}});
}

void ParticleSystem::stop() { playing_until_ = -1; }

bool ParticleSystem::is_playing() const { return World::current().time() < playing_until_; }

}  // namespace eng
