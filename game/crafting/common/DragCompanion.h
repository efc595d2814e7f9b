#pragma once
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/components.h"
#include "engine/registry.h"
#include "engine/world.h"
#include "game/crafting/common/CraftScene.h"

namespace drag {
struct DropRow;
}

// The drag skeleton every crafting prop shares: press (offset, press position, "up_sound"), a drag update each
// held frame (follow the pointer, then the row's drop test, clamp or fill), release (back to the press position,
// "down_sound"). A scene's companion is a table of rows keyed by the prop's name.
class DragCompanion : public eng::Component {
public:
    eng::Vec3 screenPoint{};
    eng::Vec3 offset{};
    eng::Vec3 pos{};
    float b = 0;  // scale-bar progress of a hold-to-fill row
    std::function<void()> ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    bool requires_collider() const override { return true; }
    bool armed() const override { return true; }
    void start() override;
    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;

    // Read-only, for tests: this prop's rows in table order, and how many of their drops succeeded.
    virtual std::vector<drag::DropRow> drop_rows() const;
    int successes() const { return successes_; }

protected:
    int successes_ = 0;
    eng::Vec3 pointer_world() const;
    virtual void press_row() = 0;
    virtual void drag_row() = 0;
    virtual void release_row() = 0;
    virtual bool plays_sounds() const { return true; }
};

namespace drag {

struct Box {
    float xmin, xmax, ymin, ymax;
    bool contains(eng::Vec2 p) const { return xmin < p.x && p.x < xmax && ymin < p.y && p.y < ymax; }
};
// Strictly inside a named object's renderer bounds, read anew for each test.
struct Inside {
    std::string target;
};
struct BoxAndInside {
    Box box;
    std::string target;
};
// Strictly inside two named objects' renderer bounds at once.
struct InsideBoth {
    std::string first, second;
};
// Stir tools: the position is held inside the box; each correction also sets z to 0. A correction may put the
// tool at a value other than the limit it crossed (`put`, same order of sides).
struct Clamp {
    Box box;
    std::optional<Box> put = std::nullopt;
};
// Hold-to-fill over a target: each drag update inside raises `up` (and lowers `down`) by 0.01 while the guard
// holds; the first update inside at which it fails is the success.
struct Fill {
    std::string target;
    std::vector<std::string> up;
    std::vector<std::string> down;
    std::string particles;
    std::string bar;  // scale bar driven through the companion's `b`
};
using Test = std::variant<std::monostate, Box, Inside, BoxAndInside, InsideBoth, Clamp, Fill>;

struct DropRow {
    const Test* test;
    bool open;  // no gate, or its gate holds now
};

bool inside(std::string_view target, eng::Vec2 p);
// Applies the clamp in the fixed order x min, x max, y max, y min.
void clamp(eng::GameObject& prop, const Clamp& c);
// One fill step; returns false when the guard fails (the row succeeds).
bool fill_step(DragCompanion& c, const Fill& f);
// Calls a step method by name; a missing method is a lookup failure.
void call_by_name(eng::Component& script, const std::string& method);

// Row actions receive the prop and a getter of the scene script (looked up only when an action asks for it).
template <class S>
using Script = std::function<S&()>;
template <class S>
using Action = std::function<void(eng::GameObject& prop, const Script<S>& script)>;

// A prop may have several rows (one per target): each drag update tries them in table order and the first that
// passes succeeds (a row that keeps its companion lets the update go on to the next rows); a row whose gate does
// not hold is skipped before its test, so a gated fill or clamp does nothing; press and release run the first
// row's actions.
template <class S>
struct Row {
    std::string prop;
    std::vector<Action<S>> press;
    Test test;
    void (S::*step)() = nullptr;
    std::vector<Action<S>> release;
    std::string step_name;  // called by name when `step` is not set
    bool keep_collider = false;
    std::function<bool(S&)> gate;    // drop counts only while it holds
    std::vector<Action<S>> success;  // run at the drop, before the step method
    bool keep_companion = false;     // the prop stays armed (and keeps its collider) after a success
    bool once_per_entry = false;     // succeeds only on the first update of each stay inside the target
};

// ---- action makers: the scene's own helpers, by name ----
template <class S>
Action<S> hide(std::string n) {
    return [n](eng::GameObject&, const Script<S>&) { CraftScene::hide(n); };
}
template <class S>
Action<S> show(std::string n) {
    return [n](eng::GameObject&, const Script<S>&) { CraftScene::show(n); };
}
template <class S>
Action<S> order(int o) {
    return [o](eng::GameObject& p, const Script<S>&) { p.require<eng::SpriteRenderer>().sorting_order = o; };
}
template <class S>
Action<S> order_of(std::string n, int o) {
    return [n, o](eng::GameObject&, const Script<S>&) { CraftScene::order(n, o); };
}
template <class S>
Action<S> child_order(std::size_t i, int o) {
    return
        [i, o](eng::GameObject& p, const Script<S>&) { p.child(i).require<eng::SpriteRenderer>().sorting_order = o; };
}
template <class S>
Action<S> play(std::string n) {
    return [n](eng::GameObject&, const Script<S>&) { CraftScene::play(n); };
}
template <class S>
Action<S> stop(std::string n) {
    return [n](eng::GameObject&, const Script<S>&) { CraftScene::stop(n); };
}
template <class S>
Action<S> play_id(std::string id) {
    return [id](eng::GameObject&, const Script<S>&) { CraftScene::play_id(id); };
}
template <class S>
Action<S> pause_id(std::string id) {
    return [id](eng::GameObject&, const Script<S>&) { CraftScene::pause_id(id); };
}
template <class S>
Action<S> set(bool S::*flag, bool v) {
    return [flag, v](eng::GameObject&, const Script<S>& s) { s().*flag = v; };
}
template <class S>
Action<S> call(void (S::*fn)()) {
    return [fn](eng::GameObject&, const Script<S>& s) { (s().*fn)(); };
}

}  // namespace drag

// A scene's companion: `S` is its scene script, found by type when a row needs it.
template <class S>
class Companion : public DragCompanion {
public:
    using Row = drag::Row<S>;
    using Rows = std::vector<Row>;
    virtual const Rows& rows() const = 0;
    std::vector<drag::DropRow> drop_rows() const override {
        std::vector<drag::DropRow> out;
        for (auto& r : rows())
            if (r.prop == object().name()) out.push_back({&r.test, !r.gate || r.gate(script())});
        return out;
    }

protected:
    virtual S& script() const {
        if (S* s = kept_script()) return *s;
        if (S* s = eng::world().find_object_of_type<S>()) return keep_script(*s);
        const auto* t = eng::Registry::instance().by_type(typeid(S));
        throw eng::LookupError(t ? t->name : std::string("scene script"));
    }
    // The script once found, while it lives and is active: drag updates ask for it every frame.
    S* kept_script() const {
        S* s = script_.get();
        return s && !s->destroyed() && s->object().active_in_hierarchy() ? s : nullptr;
    }
    S& keep_script(S& s) const {
        script_ = s.template ref<S>();
        return s;
    }
    const Row* row() const {
        for (auto& r : rows())
            if (r.prop == object().name()) return &r;
        return nullptr;
    }
    void run(const std::vector<drag::Action<S>>& acts) {
        const drag::Script<S> s = [this]() -> S& { return script(); };
        for (auto& a : acts) a(object(), s);
    }
    void press_row() override {
        if (const Row* r = row()) run(r->press);
    }
    void release_row() override {
        if (const Row* r = row()) run(r->release);
    }
    void drag_row() override {
        const Rows& rs = rows();
        was_inside_.resize(rs.size());
        for (std::size_t i = 0; i < rs.size(); ++i) {
            const Row& r = rs[i];
            if (r.prop != object().name()) continue;
            if (r.gate && !r.gate(script())) continue;
            bool pass = passes(r);
            if (r.once_per_entry) {
                bool was = was_inside_[i];
                was_inside_[i] = pass;
                if (was) continue;
            }
            if (!pass) continue;
            succeed(r);
            if (!r.keep_companion) return;
        }
    }
    bool passes(const Row& row) {
        eng::Vec2 p = object().position().xy();
        return std::visit(
            [&](auto& t) -> bool {
                using T = std::decay_t<decltype(t)>;
                if constexpr (std::is_same_v<T, std::monostate>) return false;
                else if constexpr (std::is_same_v<T, drag::Box>) return t.contains(p);
                else if constexpr (std::is_same_v<T, drag::Inside>) return drag::inside(t.target, p);
                else if constexpr (std::is_same_v<T, drag::BoxAndInside>)
                    return t.box.contains(p) && drag::inside(t.target, p);
                else if constexpr (std::is_same_v<T, drag::InsideBoth>)
                    return drag::inside(t.first, p) && drag::inside(t.second, p);
                else if constexpr (std::is_same_v<T, drag::Clamp>) {
                    drag::clamp(object(), t);
                    return false;
                } else {
                    if (!drag::inside(t.target, p)) return false;
                    return !drag::fill_step(*this, t);
                }
            },
            row.test);
    }
    void succeed(const Row& r) {
        ++successes_;
        if (!r.keep_companion) {
            eng::world().destroy(*this);
            if (!r.keep_collider)
                if (auto* box = object().template get<eng::BoxCollider>()) eng::world().destroy(*box);
        }
        run(r.success);
        if (r.step) (script().*r.step)();
        else if (!r.step_name.empty()) drag::call_by_name(script(), r.step_name);
    }

private:
    std::vector<bool> was_inside_;  // per row, for once-per-entry rows
    mutable eng::Ref<S> script_;
};
