/*
 * Moves object properties and caller-driven floats from a start to an end value over time. make()
 * and value() queue a tween; update() waits out its delay, has begin() read the start value, then
 * eases the progress and applies the blend each frame. While the list is walked, new tweens gather
 * in a second list, and settle() merges them and drops the ended ones afterwards. The world's
 * frame number keeps a tween from counting time in the frame that made it.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "engine/components.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace eng {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
float out_bounce(float t) {
    const float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    // The comma operator first shifts t to the arc's lowest point, then returns the value on its
    // right.
    if (t < 2 / d1) return t -= 1.5f / d1, n1 * t * t + 0.75f;
    if (t < 2.5f / d1) return t -= 2.25f / d1, n1 * t * t + 0.9375f;
    return t -= 2.625f / d1, n1 * t * t + 0.984375f;
}
}  // namespace

float ease_value(Ease e, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // c1 makes InBack and OutBack overshoot by about 10%. c4 and c5 are the angular speeds of the
    // elastic waves, in units of 10t and 20t.
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.f);
        case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.f) / 2;
        // The power never reaches 0: at t = 0 it would give 2^-10, about 0.001, so the exact ends
        // are returned by hand here and in the other Expo and Elastic curves.
        case Ease::InExpo: return t == 0 ? 0 : std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            return t == 0     ? 0
                   : t == 1   ? 1
                   : t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2
                              : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
        case Ease::InElastic:
            return t == 0 ? 0 : t == 1 ? 1 : -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            return t == 0 ? 0 : t == 1 ? 1 : std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            return t == 0     ? 0
                   : t == 1   ? 1
                   : t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                              : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InBounce: return 1 - out_bounce(1 - t);
        case Ease::OutBounce: return out_bounce(t);
        // Each half is a full bounce at double speed and half height: t = 0.25 uses
        // out_bounce(0.5) = 0.765625 and gives about 0.117.
        case Ease::InOutBounce: return t < 0.5f ? (1 - out_bounce(1 - 2 * t)) / 2 : (1 + out_bounce(2 * t - 1)) / 2;
    }
    return t;
}

bool parse_ease(std::string_view name, Ease& out) {
    // Must stay in the order of Ease, because the index found here is cast to it.
    static const char* names[] = {
        "linear",       "insine",     "outsine",   "inoutsine", "inquad",     "outquad",   "inoutquad",  "incubic",
        "outcubic",     "inoutcubic", "inquart",   "outquart",  "inoutquart", "inquint",   "outquint",   "inoutquint",
        "inexpo",       "outexpo",    "inoutexpo", "incirc",    "outcirc",    "inoutcirc", "inelastic",  "outelastic",
        "inoutelastic", "inback",     "outback",   "inoutback", "inbounce",   "outbounce", "inoutbounce"};
    std::string key;
    for (char c : name)
        if (c != '-' && c != '_' && c != ' ') key += char(std::tolower(static_cast<unsigned char>(c)));
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (key == names[i]) {
            out = Ease(i);
            return true;
        }
    return false;
}

Tween& Tweens::add() {
    // Made while the list is walked, a tween waits in its own list: the walk's references stay valid.
    auto& list = walking_ ? incoming_ : tweens_;
    Tween& t = list.emplace_back();
    // update() compares this with the current frame and gives the tween a step of 0 while they
    // match.
    t.born_frame = World::current().frame();
    return t;
}

void Tweens::settle() {
    // Appending or erasing during a walk would invalidate its references, so this waits for the
    // outermost walk to end.
    if (walking_) return;
    if (!incoming_.empty()) {
        // Appended at the end, which keeps creation order.
        for (auto& t : incoming_) tweens_.push_back(std::move(t));
        incoming_.clear();
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.done; });
}

TweenBuilder Tweens::make(GameObject& o, TweenProp p, unsigned mask, Vec3 to, float dur) {
    Tween& t = add();
    t.target = o.ref();
    t.object = &o;
    t.prop = p;
    t.mask = mask;
    t.to = to;
    t.duration = dur;
    return TweenBuilder(&t);
}

TweenBuilder Tweens::value(std::weak_ptr<void> alive, float from, float to, float dur, std::function<void(float)> set) {
    Tween& t = add();
    t.prop = TweenProp::Custom;
    t.from = {from, 0, 0};
    t.to = {to, 0, 0};
    t.duration = dur;
    t.custom_set = std::move(set);
    t.custom_alive = std::move(alive);
    return TweenBuilder(&t);
}

// Visits both lists, so a tween made during the current walk can already be played, paused or
// killed by id.
template <class F>
void Tweens::each(F&& f) {
    for (auto& t : tweens_) f(t);
    for (auto& t : incoming_) f(t);
}

int Tweens::play(std::string_view id) {
    int n = 0;
    each([&](Tween& t) {
        if (!t.done && t.id == id) {
            // A resumed tween counts no time in this frame; one that was already playing keeps its
            // stamp and so loses none.
            if (t.paused) t.born_frame = World::current().frame();
            t.paused = false;
            ++n;
        }
    });
    return n;
}

int Tweens::pause(std::string_view id) {
    int n = 0;
    each([&](Tween& t) {
        // elapsed and waited are left alone, so play() goes on from the same point.
        if (!t.done && t.id == id) t.paused = true, ++n;
    });
    return n;
}

int Tweens::kill(std::string_view id, bool complete) {
    int n = 0;
    // kill() can be called from a callback inside update(). Restoring the old value keeps that
    // outer walk marked, and settle() then leaves the lists to it.
    const bool was = walking_;
    walking_ = true;  // a completing setter may make tweens
    each([&](Tween& t) {
        if (!t.done && t.id == id) {
            if (complete && t.target) {
                // A tween still in its delay has no start value or chosen rotation path yet, so it
                // begins first. on_complete is not called on a kill, even a completing one.
                if (!t.begun) begin(t);
                applied(t, 1.f);
            }
            t.done = true;
            ++n;
        }
    });
    walking_ = was;
    settle();
    return n;
}

bool Tweens::is_tweening(std::string_view id) const {
    // A tween still waiting out its delay counts as tweening; a paused one does not.
    auto on = [&](const Tween& t) { return !t.done && !t.paused && t.id == id; };
    return std::any_of(tweens_.begin(), tweens_.end(), on) || std::any_of(incoming_.begin(), incoming_.end(), on);
}

namespace {
// Axes outside the mask keep the object's current value, so an x tween and a y tween on one object
// do not undo each other.
Vec3 masked(Vec3 cur, Vec3 v, unsigned mask) {
    return {mask & 1 ? v.x : cur.x, mask & 2 ? v.y : cur.y, mask & 4 ? v.z : cur.z};
}
// Turns at most half a circle: from 350 to 10 the difference is -340, which becomes 20, so the
// result is 370, the same angle as 10.
float shortest(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return from + d;
}
}  // namespace

// Reads the start value when motion starts, not when the tween is made, so changes during the
// delay are taken into account. Custom tweens keep the start given to value().
void Tweens::begin(Tween& t) {
    t.begun = true;
    GameObject* o = t.object;  // alive: the caller saw its handle unexpired
    if (t.prop == TweenProp::Custom || !o) return;
    switch (t.prop) {
        case TweenProp::LocalMove: t.from = o->local_position(); break;
        case TweenProp::Move: t.from = o->position(); break;
        case TweenProp::LocalRotate:
        case TweenProp::Rotate: {
            t.from = t.prop == TweenProp::Rotate ? o->euler() : o->local_euler();
            // The end is rewritten once to an equal angle near the start, so that a plain lerp
            // goes the short way.
            t.to = {shortest(t.from.x, t.to.x), shortest(t.from.y, t.to.y), shortest(t.from.z, t.to.z)};
            break;
        }
        case TweenProp::Scale: t.from = o->local_scale(); break;
        case TweenProp::SpriteAlpha: {
            auto* r = o->get<SpriteRenderer>();
            t.from = {r ? r->color.a : 0.f, 0, 0};
            break;
        }
        case TweenProp::ImageAlpha: {
            auto* i = o->get<Image>();
            t.from = {i ? i->color.a : 0.f, 0, 0};
            break;
        }
        case TweenProp::ImageFill: {
            auto* i = o->get<Image>();
            t.from = {i ? i->fill_amount : 0.f, 0, 0};
            break;
        }
        case TweenProp::Custom: break;
    }
}

void Tweens::apply(Tween& t, float k) {
    if (t.prop == TweenProp::Custom) {
        if (t.custom_set) t.custom_set(lerp(t.from.x, t.to.x, k));
        return;
    }
    GameObject* o = t.object;
    if (!o || !t.target) return;
    Vec3 v = lerp(t.from, t.to, k);
    switch (t.prop) {
        case TweenProp::LocalMove: o->set_local_position(masked(o->local_position(), v, t.mask)); break;
        case TweenProp::Move: o->set_position(masked(o->position(), v, t.mask)); break;
        // Rotations write all three axes and do not look at the mask.
        case TweenProp::LocalRotate: o->set_local_euler(v); break;
        case TweenProp::Rotate: o->set_euler(v); break;
        case TweenProp::Scale: o->set_local_scale(masked(o->local_scale(), v, t.mask)); break;
        case TweenProp::SpriteAlpha:
            if (auto* r = o->get<SpriteRenderer>()) r->color.a = v.x;
            break;
        case TweenProp::ImageAlpha:
            if (auto* i = o->get<Image>()) i->color.a = v.x;
            break;
        case TweenProp::ImageFill:
            if (auto* i = o->get<Image>()) i->fill_amount = v.x;
            break;
        case TweenProp::Custom: break;
    }
}

bool Tweens::applied(Tween& t, float k) {
    // A setter's failed lookup ends its tween, without the completion callback, like any other handler's.
    try {
        apply(t, k);
        return true;
    } catch (const std::exception& e) {
        World::current().report_failure("tween", e);
        t.done = true;
        return false;
    }
}

void Tweens::update(float dt) {
    // Slack for rounding in summed steps: 0.9999995 s of a 1 s tween counts as the end.
    constexpr double kEps = 1e-6;
    walking_ = true;
    const std::int64_t frame = World::current().frame();
    for (Tween& t : tweens_) {
        if (t.done || t.paused) continue;
        // A Custom tween has no target object, so its life hangs on custom_alive; an empty
        // weak_ptr counts as expired.
        bool gone = t.prop == TweenProp::Custom ? t.custom_alive.expired() : !t.target;
        if (gone) {
            t.done = true;  // the target went: end quietly, no callback
            continue;
        }
        // A tween runs on the time since it was made: made during this frame's passes, it has had none yet.
        double step = t.born_frame == frame ? 0.0 : double(dt);
        if (!t.begun) {
            t.waited += step;
            if (t.waited + kEps < t.delay) continue;
            begin(t);
            // Time past the delay goes into the motion: with a delay of 0.5 and waited at 0.53,
            // the first step is 0.03. The max covers a delay met only through kEps, where the
            // difference is just below zero.
            step = std::max(0.0, t.waited - double(t.delay));
        }
        // Without a duration there is nothing to divide by: the end value is written once and
        // loops are not counted.
        if (t.duration <= 0) {
            t.done = true;
            if (!applied(t, 1.f)) continue;
        } else {
            t.elapsed += step;
            bool end = t.elapsed + kEps >= t.duration;
            float k = end ? 1.f : float(t.elapsed / t.duration);
            // In a yoyo the odd passes run backward by mirroring the eased value: in the second
            // pass, e = 0.75 is applied as 0.25.
            bool forward = t.loop_type == LoopType::Restart || t.loops_done % 2 == 0;
            float e = ease_value(t.ease, k);
            if (!applied(t, forward ? e : 1.f - e)) continue;
            if (end) {
                ++t.loops_done;
                // A loop count of 0 plays once, and a negative one never ends. Otherwise the
                // overshoot carries into the next pass, so 1.02 s of a 1 s tween leaves 0.02. One
                // update ends at most one pass, however large dt is.
                if (t.loops >= 0 && t.loops_done >= std::max(1, t.loops)) t.done = true;
                else t.elapsed = std::max(0.0, t.elapsed - t.duration);
            }
        }
        // Runs after the last value is written, so the callback sees the final state. Tweens it
        // makes wait in incoming_ and count no time this frame.
        if (t.done && t.on_complete) {
            auto cb = t.on_complete;
            World::current().guarded("tween callback", cb);
        }
    }
    // Cleared before settle(), which returns at once while a walk is marked.
    walking_ = false;
    settle();
}

}  // namespace eng
