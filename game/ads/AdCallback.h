#pragma once
// Callbacks that ad services keep across frames. A callback made with an owner component runs only
// while that component lives, so a reward that arrives after its scene is gone does nothing.

#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object.h"

namespace VelmoraStudio {

class AdCallback {
public:
    AdCallback() = default;
    AdCallback(std::nullptr_t) {}
    // A free-standing callback: it must not capture pointers into a scene.
    template <class F>
    requires std::invocable<F&> &&(!std::same_as<std::remove_cvref_t<F>, AdCallback>)AdCallback(F fn)
        : fn_(std::move(fn)) {}
    // Runs only while the owner lives: `{this, [this] { ... }}` from a scene component.
    template <class F>
    requires std::invocable<F&> AdCallback(eng::Component* owner, F fn) : fn_(std::move(fn)), owned_(owner != nullptr) {
        if (owner) owner_ = owner->weak_from_this();
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    // False once the owner is gone (or when there is nothing to run).
    bool alive() const {
        if (!fn_) return false;
        if (!owned_) return true;
        auto o = owner_.lock();
        return o && !o->destroyed();
    }
    void operator()() const {
        if (alive()) fn_();
    }

private:
    std::function<void()> fn_;
    std::weak_ptr<eng::Component> owner_;
    bool owned_ = false;
};

// A parameterless event with subscribe and unsubscribe, as the ad services raise them.
class AdEvent {
public:
    using Token = int;
    Token subscribe(AdCallback cb) {
        subs_.push_back({++next_, std::move(cb)});
        return next_;
    }
    void unsubscribe(Token t) {
        std::erase_if(subs_, [&](const Sub& s) { return s.token == t; });
    }
    bool has_subscribers() const {
        for (auto& s : subs_)
            if (s.cb.alive()) return true;
        return false;
    }
    // Calls the subscribers as they are now; a subscriber may unsubscribe during the call.
    void raise() const {
        auto copy = subs_;
        for (auto& s : copy) s.cb();
    }
    // One callback that raises the subscribers as they are at this moment; empty without any.
    AdCallback snapshot() const {
        if (!has_subscribers()) return {};
        auto copy = subs_;
        return AdCallback([copy] {
            for (auto& s : copy) s.cb();
        });
    }
    void clear() { subs_.clear(); }

private:
    struct Sub {
        Token token;
        AdCallback cb;
    };
    std::vector<Sub> subs_;
    Token next_ = 0;
};

}  // namespace VelmoraStudio
