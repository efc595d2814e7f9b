/*
 * Reads clips from JSON and advances one clip at a time by game time, sending each event that
 * falls due to the animator's object as a message. Play rewinds and marks the clip fresh; update
 * then moves time_ forward and hands the stretch covered to fire_between. A handler may call Play
 * or Stop in the middle of this, so time_ is written before events fire, and the playing state,
 * clip name and fresh_ are checked again afterwards.
 */
#include "engine/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/scene_data.h"
#include "engine/world.h"

namespace eng {

namespace {

// Throws on a key outside the list, so a misspelled optional key such as "lenght" fails the load
// instead of leaving a default in place.
void only_keys(const nlohmann::json& j, std::initializer_list<const char*> keys, const char* what) {
    for (auto& [k, v] : j.items()) {
        bool known = false;
        for (const char* key : keys) known = known || k == key;
        if (!known) throw std::runtime_error(std::string(what) + ": unknown key \"" + k + "\"");
    }
}

// Frame times add up in floating point: an event on a frame's boundary belongs to the frame that reaches it.
constexpr double kEps = 1e-5;
// Enough passes of a looping clip for one clamped frame; a shorter clip just skips the rest.
constexpr int kMaxLoopPasses = 1000;

}  // namespace

void json_to(const nlohmann::json& j, AnimEvent& e, FieldContext& ctx) {
    if (!j.is_object() || !j.contains("t") || !j.contains("method"))
        throw std::runtime_error("an event needs {\"t\", \"method\"}");
    only_keys(j, {"t", "method", "arg"}, "event");
    json_to(j.at("t"), e.t, ctx);
    json_to(j.at("method"), e.method, ctx);
    e.arg = std::monostate{};
    if (j.contains("arg")) {
        const auto& a = j.at("arg");
        try {
            // Integers are tested first because is_number() is true for them as well: 3 becomes an
            // int, 3.0 a float.
            if (a.is_number_integer()) e.arg = read_int(a);
            else if (a.is_number()) e.arg = read_float(a);
            else if (a.is_string()) e.arg = a.get<std::string>();
            else throw SceneDataError("expected an int, number or string");
        } catch (const SceneDataError& err) {
            throw SceneDataError(std::string("event \"") + e.method + "\": arg: " + err.what());
        }
    }
}

void json_to(const nlohmann::json& j, AnimClip& c, FieldContext& ctx) {
    if (!j.is_object() || !j.contains("name")) throw std::runtime_error("a clip needs a \"name\"");
    only_keys(j, {"name", "length", "loop", "events"}, "clip");
    json_to(j.at("name"), c.name, ctx);
    if (j.contains("length")) json_to(j.at("length"), c.length, ctx);
    if (j.contains("loop")) json_to(j.at("loop"), c.loop, ctx);
    if (j.contains("events")) json_to(j.at("events"), c.events, ctx);
}

namespace {
const auto reg = register_type<Animator>("Animator")
                     .field("clips", &Animator::clips)
                     .field("play", &Animator::play_on_start)
                     .field("play_on_enable", &Animator::play_on_enable)
                     .field("speed", &Animator::speed)
                     .method("Play", &Animator::Play)
                     .method("Stop", &Animator::Stop);
}  // namespace

const AnimClip* Animator::find_clip(std::string_view name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void Animator::awake() {
    if (!play_on_start.empty()) Play(play_on_start);
}

void Animator::on_enable() {
    if (!play_on_enable.empty()) Play(play_on_enable);
}

void Animator::Play(const std::string& clip) {
    if (!find_clip(clip)) {
        log_error("Animator on \"" + object().name() + "\": no clip \"" + clip + "\"");
        return;
    }
    current_ = clip;
    time_ = 0;
    playing_ = true;
    // Lets the next update include events at t = 0, and tells a running fire_between that the clip
    // was restarted, even under the same name.
    fresh_ = true;
}

void Animator::Stop() { playing_ = false; }

void Animator::fire(const AnimEvent& e) {
    World::current().guarded("animation event \"" + e.method + "\"", [&] {
        if (send_message(object(), e.method, e.arg) == 0)
            log_error("AnimationEvent '" + e.method + "' on \"" + object().name() + "\" has no receiver");
    });
}

void Animator::fire_between(const AnimClip& c, double from, double to, bool include_from) {
    // Copies: a handler may play another clip, which must not change the list being walked.
    const std::vector<AnimEvent> events = c.events;
    const std::string clip = current_;
    for (const AnimEvent& e : events) {
        // A frame from 0.1 to 0.2 owns events just after 0.1 up to 0.2, both edges shifted by
        // kEps, so an event at 0.2 fires now and isn't repeated next frame.
        bool due = (include_from ? e.t >= from : e.t > from + kEps) && e.t <= to + kEps;
        if (!due) continue;
        fire(e);
        if (!playing_ || current_ != clip || fresh_) return;  // a handler switched clips
    }
}

void Animator::update() {
    if (!playing_) return;
    const AnimClip* c = find_clip(current_);
    if (!c) {
        playing_ = false;
        return;
    }
    const AnimClip clip = *c;
    // A negative speed counts as 0: time never runs backwards.
    const double dt = double(World::current().delta_time()) * std::max(speed, 0.f);
    const double length = clip.length;
    double from = time_, to = time_ + dt;
    bool include_from = fresh_;
    fresh_ = false;
    // A looping clip of zero length takes this path too, since the passes below would never use up
    // any time.
    if (!clip.loop || length <= 0) {
        to = std::min(to, std::max(length, 0.0));
        time_ = to;
        fire_between(clip, from, to, include_from);
        if (playing_ && current_ == clip.name && !fresh_ && time_ + kEps >= length) playing_ = false;
        return;
    }
    // With length 1, time 0.9 and a step of 0.2, to is 1.1: this pass fires what is left up to 1,
    // then the code after the loop fires 0 to 0.1, start included.
    for (int pass = 0; pass < kMaxLoopPasses && to + kEps >= length; ++pass) {
        time_ = 0;
        fire_between(clip, from, length, include_from);
        if (!playing_ || current_ != clip.name || fresh_) return;
        from = 0;
        to = std::max(to - length, 0.0);
        include_from = true;
    }
    // True only when the pass limit ran out; the whole passes still remaining are dropped.
    if (to >= length) to = std::fmod(to, length);
    time_ = to;
    fire_between(clip, from, to, include_from);
}

}  // namespace eng
