#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace eng {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};
constexpr Ease kDefaultEase = Ease::OutQuad;
float ease_value(Ease e, float t);  // t in [0, 1]
// "linear", "out-quad", "OutQuad", "out_quad" ...; false for unknown names.
bool parse_ease(std::string_view name, Ease& out);

enum class LoopType { Restart, Yoyo };

enum class TweenProp {
    LocalMove,
    Move,  // position (mask picks axes)
    LocalRotate,
    Rotate,  // euler, shortest way
    Scale,   // local scale (mask picks axes)
    SpriteAlpha,
    ImageAlpha,
    ImageFill,
    Custom,  // a float driven through a setter
};

struct Tween {
    Ref<GameObject> target;
    GameObject* object = nullptr;  // the target, read only while its handle has not expired
    TweenProp prop = TweenProp::LocalMove;
    unsigned mask = 7;  // axes: 1 x, 2 y, 4 z
    Vec3 to{}, from{};
    float duration = 0, delay = 0;
    // Time counted since it began and toward its delay, in double so that counted frames do not drift.
    double elapsed = 0, waited = 0;
    std::int64_t born_frame = -1;  // the frame that made (or played) it counts no time
    Ease ease = kDefaultEase;
    int loops = 1;  // -1 endless
    LoopType loop_type = LoopType::Restart;
    std::string id;
    bool paused = false, begun = false, done = false;
    int loops_done = 0;
    std::function<void()> on_complete;
    std::function<void(float)> custom_set;  // Custom: receives the eased value between from.x and to.x
    std::weak_ptr<void> custom_alive;
};

// Chaining on a tween just made; valid only for the statement that made it.
class TweenBuilder {
public:
    explicit TweenBuilder(Tween* t) : t_(t) {}
    TweenBuilder& ease(Ease e) {
        t_->ease = e;
        return *this;
    }
    TweenBuilder& delay(float s) {
        t_->delay = s;
        return *this;
    }
    TweenBuilder& loops(int n, LoopType type = LoopType::Restart) {
        t_->loops = n;
        t_->loop_type = type;
        return *this;
    }
    TweenBuilder& id(std::string s) {
        t_->id = std::move(s);
        return *this;
    }
    TweenBuilder& on_complete(std::function<void()> f) {
        t_->on_complete = std::move(f);
        return *this;
    }
    TweenBuilder& paused(bool p = true) {
        t_->paused = p;
        return *this;
    }
    Tween& get() { return *t_; }

private:
    Tween* t_;
};

class Tweens {
public:
    TweenBuilder move_local(GameObject& o, Vec3 to, float dur) { return make(o, TweenProp::LocalMove, 7, to, dur); }
    TweenBuilder move_local_x(GameObject& o, float x, float dur) {
        return make(o, TweenProp::LocalMove, 1, {x, 0, 0}, dur);
    }
    TweenBuilder move_local_y(GameObject& o, float y, float dur) {
        return make(o, TweenProp::LocalMove, 2, {0, y, 0}, dur);
    }
    TweenBuilder move(GameObject& o, Vec3 to, float dur) { return make(o, TweenProp::Move, 7, to, dur); }
    TweenBuilder move_x(GameObject& o, float x, float dur) { return make(o, TweenProp::Move, 1, {x, 0, 0}, dur); }
    TweenBuilder move_y(GameObject& o, float y, float dur) { return make(o, TweenProp::Move, 2, {0, y, 0}, dur); }
    TweenBuilder rotate(GameObject& o, Vec3 euler, float dur) { return make(o, TweenProp::Rotate, 7, euler, dur); }
    TweenBuilder rotate_local(GameObject& o, Vec3 euler, float dur) {
        return make(o, TweenProp::LocalRotate, 7, euler, dur);
    }
    TweenBuilder scale(GameObject& o, Vec3 to, float dur) { return make(o, TweenProp::Scale, 7, to, dur); }
    TweenBuilder scale_x(GameObject& o, float x, float dur) { return make(o, TweenProp::Scale, 1, {x, 0, 0}, dur); }
    TweenBuilder scale_y(GameObject& o, float y, float dur) { return make(o, TweenProp::Scale, 2, {0, y, 0}, dur); }
    TweenBuilder fade(GameObject& o, float alpha, float dur) {
        return make(o, TweenProp::SpriteAlpha, 1, {alpha, 0, 0}, dur);
    }
    TweenBuilder fade_image(GameObject& o, float alpha, float dur) {
        return make(o, TweenProp::ImageAlpha, 1, {alpha, 0, 0}, dur);
    }
    TweenBuilder fill(GameObject& o, float amount, float dur) {
        return make(o, TweenProp::ImageFill, 1, {amount, 0, 0}, dur);
    }
    // A float from `from` to `to` handed to `set`; ends quietly when `alive` expires.
    TweenBuilder value(std::weak_ptr<void> alive, float from, float to, float dur, std::function<void(float)> set);
    TweenBuilder make(GameObject& o, TweenProp p, unsigned mask, Vec3 to, float dur);

    int play(std::string_view id);  // returns how many tweens matched
    int pause(std::string_view id);
    int kill(std::string_view id, bool complete = false);
    bool is_tweening(std::string_view id) const;
    void clear() {
        tweens_.clear();
        incoming_.clear();
    }
    std::size_t count() const { return tweens_.size() + incoming_.size(); }

    // Advances every tween in creation order, so the one made last writes last.
    void update(float dt);

private:
    Tween& add();
    void settle();  // takes in the tweens made during a walk and drops the ended ones, once no walk runs
    template <class F>
    void each(F&& f);
    void apply(Tween& t, float k);
    bool applied(Tween& t, float k);  // apply(), false when it threw (reported, and the tween ended)
    void begin(Tween& t);
    // In creation order, by value: one frame's walk reads them in a row.
    std::vector<Tween> tweens_, incoming_;
    bool walking_ = false;
};

}  // namespace eng
