#pragma once
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/components.h"
#include "engine/steps.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "engine/world.h"

// An analytics event of a crafting scene: its name and the name of its one parameter.
struct SceneEvent {
    const char* name;
    const char* param;
};

// Analytics strings and next-scene road of one crafting scene.
struct SceneInfo {
    SceneEvent start;
    SceneEvent end;
    const char* next_scene = nullptr;  // loaded directly when level_key is null
    const char* level_key = nullptr;   // else stored in GameManager.Level_name and "ZEF_Loading" is loaded
};

// Base of every crafting scene script: helpers that find objects by name at the moment of use (a miss ends the
// running step list), the win sound, the confetti ending and the Next road.
class CraftScene : public eng::Component {
public:
    virtual const SceneInfo& info() const = 0;
    virtual void Next_btn();
    bool mix_helper = false;  // flip stop flag of stirring scenes

    // ---- objects ----
    static eng::GameObject& obj(std::string_view name) { return eng::world().find(name); }
    static eng::SpriteRenderer& sprite(std::string_view name) { return obj(name).require<eng::SpriteRenderer>(); }
    static void show(std::string_view name) { sprite(name).set_enabled(true); }
    static void hide(std::string_view name) { sprite(name).set_enabled(false); }
    static float alpha(std::string_view name) { return sprite(name).color.a; }
    static void set_white_alpha(std::string_view name, float a) { sprite(name).set_white_alpha(a); }
    static void order(std::string_view name, int o) { sprite(name).sorting_order = o; }
    static void child_order(std::string_view name, std::size_t child, int o) {
        obj(name).child(child).require<eng::SpriteRenderer>().sorting_order = o;
    }
    // Object groups held in fields: switched on and off with their children, members reached by index.
    static void hide_child(const eng::Ref<eng::GameObject>& group, std::size_t i) {
        group->child(i).require<eng::SpriteRenderer>().set_enabled(false);
    }
    static void reparent(std::string_view child, std::string_view parent) { obj(child).set_parent(&obj(parent), true); }
    static void set_sprite(std::string_view name, const std::string& sprite_name) { sprite(name).sprite = sprite_name; }

    // ---- tweens (local moves and scales write z = 0; rotations are world, the shortest way) ----
    static eng::TweenBuilder move(std::string_view name, float x, float y, float dur) {
        return eng::world().tweens().move_local(obj(name), {x, y, 0}, dur);
    }
    static eng::TweenBuilder move_x(std::string_view name, float x, float dur) {
        return eng::world().tweens().move_local_x(obj(name), x, dur);
    }
    static eng::TweenBuilder move_y(std::string_view name, float y, float dur) {
        return eng::world().tweens().move_local_y(obj(name), y, dur);
    }
    static eng::TweenBuilder rotate(std::string_view name, float z, float dur) {
        return eng::world().tweens().rotate(obj(name), {0, 0, z}, dur);
    }
    static eng::TweenBuilder rotate_local(std::string_view name, float z, float dur) {
        return eng::world().tweens().rotate_local(obj(name), {0, 0, z}, dur);
    }
    static eng::TweenBuilder scale(std::string_view name, float x, float y, float dur) {
        return eng::world().tweens().scale(obj(name), {x, y, 0}, dur);
    }
    static eng::TweenBuilder scale_x(std::string_view name, float x, float dur) {
        return eng::world().tweens().scale_x(obj(name), x, dur);
    }
    static eng::TweenBuilder scale_y(std::string_view name, float y, float dur) {
        return eng::world().tweens().scale_y(obj(name), y, dur);
    }
    // World rotation about any of the three axes (Euler degrees).
    static eng::TweenBuilder rotate_xyz(std::string_view name, float x, float y, float z, float dur) {
        return eng::world().tweens().rotate(obj(name), {x, y, z}, dur);
    }
    // World-space move to (x, y, 0).
    static eng::TweenBuilder move_world(std::string_view name, float x, float y, float dur) {
        return eng::world().tweens().move(obj(name), {x, y, 0}, dur);
    }
    static eng::TweenBuilder fade(std::string_view name, float a, float dur) {
        return eng::world().tweens().fade(obj(name), a, dur);
    }
    // Starts a local move of `child` to (x, y) and makes it a child of `parent` in the same frame, world position
    // kept: the move reads its start on its first update, so it ends at (x, y) inside the parent even while the
    // parent's own move runs, and the child rides with the parent from then on.
    static eng::TweenBuilder move_into(std::string_view child, std::string_view parent, float x, float y, float dur);
    static void play_id(std::string_view id) { eng::world().tweens().play(id); }
    static void pause_id(std::string_view id) { eng::world().tweens().pause(id); }

    // ---- sounds and particles: whichever the object carries ----
    static void play(std::string_view name);
    static void stop(std::string_view name);
    // Plays "complete_sound" followed by a digit drawn from 1 to k - 1.
    static void win_sound_play(int k);

    // ---- arming ----
    template <class D>
    static D& arm(std::string_view name) {
        return obj(name).add<D>();
    }
    // Adds the companion only when the prop carries none of that type yet (two roads may arm one prop).
    template <class D>
    static D& arm_once(std::string_view name) {
        eng::GameObject& o = obj(name);
        for (auto& c : o.components())
            if (!c->destroyed())
                if (auto* d = dynamic_cast<D*>(c.get())) return *d;
        return o.add<D>();
    }
    // Removes the prop's drag companion (and its box collider unless kept).
    static void disarm(std::string_view name, bool keep_collider = false);
    static eng::TapButton& tap(std::string_view name) { return obj(name).require<eng::TapButton>(); }
    static void tap_on(std::string_view name) { tap(name).set_enabled(true); }
    static void tap_off(std::string_view name) { tap(name).set_enabled(false); }
    static void repoint(std::string_view name, std::string message) { tap(name).press_message = std::move(message); }

    // ---- counted actions ----
    // One tap of a cross-fade: raise each rising sprite while below 1, lower each falling one while above 0,
    // each written white with the new alpha.
    static void tap_fade(std::initializer_list<std::string_view> rising,
                         std::initializer_list<std::string_view> falling, float step);
    // One tap's step on sprites that fade as one: applied to all of them only while every one can still move
    // (all below 1 when `delta` raises, all above 0 when it lowers), each written white; returns whether it applied.
    static bool fade_together(std::span<const std::string_view> names, float delta);
    // Whether fade_together would apply that step.
    static bool can_fade(std::span<const std::string_view> names, float delta);
    static bool fade_together(std::initializer_list<std::string_view> names, float delta) {
        return fade_together(std::span(names.begin(), names.size()), delta);
    }
    // One tap of a guarded cross-fade: only while every rising sprite is below 1 and every falling one above 0,
    // the rising ones gain `step` and the falling ones lose it, each written white; returns whether it applied.
    static bool cross_fade(std::initializer_list<std::string_view> rising,
                           std::initializer_list<std::string_view> falling, float step);

    // A press counter: returns the count that picks this press's action and advances it, except from `last`, where
    // it stays (so later presses repeat the last action while the button stays enabled).
    static int press_step(int& count, int last) {
        const int now = count;
        if (count < last) ++count;
        return now;
    }
    // The once-guarded finish check of a per-frame method: true on the first call at which `ready` holds.
    static bool once(bool& guard, bool ready) {
        if (guard || !ready) return false;
        guard = true;
        return true;
    }
    // An intro pop-up that holds play: grows the panel to `scale` in `grow` s; awaiting the result waits `hold` s
    // (counted from the start of the growth) before the step list goes on to shrink it and arm the first action.
    static eng::WaitSeconds intro_popup(std::string_view name, float scale, float grow, double hold) {
        CraftScene::scale(name, scale, scale, grow);
        return eng::wait(hold);
    }

    // ---- ending and road ----
    static void confetti();  // "p2", "p1", "p3" together
    static void show_next(std::string_view name = "Next_button") { obj(name).require<eng::Image>().set_enabled(true); }
    // The scene's ending: confetti, then the Next button `settle` seconds later.
    eng::Steps confetti_ending(double settle = 0.8);
    void log_start() const;
    void log_end() const;
    void take_road() const;

    // The flip loop of a stirring scene: at most one runs at a time for each set of sprites (named by its first).
    // It mirrors the sprites for 0.2 s every 0.4 s and ends after the cycle in which the stop flag (`mix_helper`
    // unless another is given) is set.
    void start_flip_loop(std::string sprite_name) { start_flip_loop(std::vector<std::string>{std::move(sprite_name)}); }
    void start_flip_loop(std::vector<std::string> sprite_names, const bool* stop = nullptr);
    int flip_loops_running() const { return int(flipping_.size()); }

private:
    eng::Steps mix_anim(std::vector<std::string> sprite_names, const bool* stop);
    std::vector<std::string> flipping_;  // the first sprite of each running flip loop
};

// One checkpoint of a stir counter: sprites faded (0.3 s each) and the mask bar's "DepthMask" moved along.
struct StirCheckpoint {
    int a;
    std::vector<std::pair<const char*, float>> fades;
    float mask_x;
};
// The checkpoint the count rests on (its actions repeat on every frame the count stays there), else null.
const StirCheckpoint* checkpoint_at(std::span<const StirCheckpoint> checkpoints, int a);
// Issues a checkpoint's fades and moves "DepthMask" to (mask_x, mask_y) in `mask_time`.
void run_checkpoint(const StirCheckpoint& c, float mask_y, float mask_time);

// Counts stir strokes: more than `threshold` in x (strict) since the last counted position, at most one per call.
struct StirCounter {
    eng::Vec3 LastPos{};
    float threshold = 0.4f;
    int a = 0;
    bool tick(const eng::GameObject& tool) {
        eng::Vec3 p = tool.position();
        float dx = p.x - LastPos.x;
        if (dx > threshold || dx < -threshold) {
            LastPos = p;
            ++a;
            return true;
        }
        return false;
    }
};

// A set of props or taps taken in any order: each member counts once, however often it is pressed.
template <std::size_t N>
struct AnyOrder {
    std::array<bool, N> taken{};
    int count = 0;
    bool take(std::size_t i) {
        if (taken.at(i)) return false;
        taken[i] = true;
        ++count;
        return true;
    }
    bool complete() const { return count == int(N); }
};

// The swipe step: remembers the press position and, on release, the normalised direction.
struct SwipeReader {
    eng::Vec2 firstPressPos{}, secondPressPos{}, currentSwipe{};
    // Call once per frame; returns true on the frame the pointer went up.
    bool poll();
    bool right() const { return currentSwipe.x > 0 && currentSwipe.y > -0.5f && currentSwipe.y < 0.5f; }
    bool left() const { return currentSwipe.x < 0 && currentSwipe.y > -0.5f && currentSwipe.y < 0.5f; }
};
