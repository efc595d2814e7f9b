/*
 * Assembles a piece from a stick, a ball and a circle, changes it by taps and by a hold-to-fill
 * drag, then closes it with a cap. Control passes from a drag row or a tap button to a public
 * handler and on to a step list, which enables the next prop or button, until cap_wait() runs the
 * ending. count is the only progress value kept here; the rest of the order comes from what is
 * armed or tappable at the moment.
 */
#include "game/crafting/level1/L1_scene12.h"

#include "engine/registry.h"
#include "game/shell/BlinkAnimation.h"

namespace {

// The scene's one sprite-frame animation of the tool at work, found by type.
BlinkAnimation& tool_animation() {
    // The first BlinkAnimation found in the world is taken, so the scene relies on having a single
    // one; with none, the drag action throws instead of working on a null pointer.
    if (auto* b = eng::world().find_object_of_type<BlinkAnimation>()) return *b;
    throw eng::LookupError("BlinkAnimation");
}

drag::Action<L1_scene12> animate(bool on) {
    // The lookup runs when the action fires, not when the table is built; the static rows
    // therefore keep only the flag and no reference to an object of one scene load.
    return [on](eng::GameObject&, const drag::Script<L1_scene12>&) { tool_animation().set_enabled(on); };
}

}  // namespace

const SceneInfo& L1_scene12::info() const {
    static const SceneInfo i{.start = {"l1scene12_start", "l1scene12_start"},
                             .end = {"l1scene12_end", "l1scene12_end"},
                             .level_key = "ZEF_L1_scene13"};
    return i;
}

eng::Steps L1_scene12::start_list() {
    move("stick", 0.05f, -0.93f, 0.5f);
    co_await eng::wait(0.4);
    move("blue-1", -0.03f, 1.69f, 0.5f);
    co_await eng::wait(0.4);
    show("hand");
    arm<L1_scene12_Drag>("blue-1");
    log_start();
}

void L1_scene12::Blueball_drag() {
    move("blue-1", 0.06f, 1.03f, 0.5f);
    // As a child of the stick, the ball ends its move at 0.06, 1.03 in the stick's own space.
    reparent("blue-1", "stick");
    blue_wait();
}

eng::Steps L1_scene12::blue_wait() {
    play("complete_particles");
    win_sound_play(3);
    co_await eng::wait(0.4);
    move("circle", -0.72f, -3.35f, 0.5f);
    co_await eng::wait(0.4);
    show("hand1");
    arm<L1_scene12_Drag>("circle");
}

void L1_scene12::circle_drag() {
    move("circle", -0.01f, -1.37f, 0.5f);
    reparent("circle", "stick");
    circle_wait();
}

eng::Steps L1_scene12::circle_wait() {
    play("complete_particles");
    win_sound_play(3);
    co_await eng::wait(0.4);
    show("hand2");
    tap_on("blue-1");
}

void L1_scene12::BlueBall_btn() {
    hide("hand2");
    if (alpha("blue-1") > 0.f) set_white_alpha("blue-1", alpha("blue-1") - 0.1f);
    // The two new sprites rise only together, while both are below 1; the ball fades on its own.
    fade_together({"stick-2", "blue"}, 0.1f);
    // Taps one to ten raise count from 0 to 10; the eleventh finds 10 and starts BlueBall_wait(),
    // whose tap_off keeps a further tap from starting it again.
    if (count < 10) ++count;
    else if (count == 10) BlueBall_wait();
}

eng::Steps L1_scene12::BlueBall_wait() {
    tap_off("blue-1");
    play("complete_particles");
    win_sound_play(3);
    co_await eng::wait(0.8);
    move("seasior", 1.1291f, 2.4096f, 0.5f);
    co_await eng::wait(0.8);
    show("hand3");
    // Armed 1.6 after the last tap (0.8 + 0.8), when the tool's 0.5 move is over.
    arm<L1_scene12_Drag>("seasior");
}

void L1_scene12::seasor_drag() {
    move("seasior", 5.82f, 2.4096f, 0.5f);
    seasor_wait();
}

eng::Steps L1_scene12::seasor_wait() {
    co_await eng::wait(0.5);
    show("hand4");
    co_await eng::wait(0.5);
    tap_on("mascra");
    play("complete_particles");
    win_sound_play(3);
}

void L1_scene12::mascara() {
    hide("hand4");
    hide("circle");
    mascara_wait();
}

eng::Steps L1_scene12::mascara_wait() {
    play("complete_particles");
    win_sound_play(3);
    tap_off("mascra");
    co_await eng::wait(0.8);
    move("cap", 1.86f, -0.82f, 0.5f);
    show("hand5");
    tap_on("cap");
}

void L1_scene12::cap_btn() {
    hide("hand5");
    move("cap", 0.01f, -1.41f, 0.5f);
    rotate_local("cap", -178.673f, 0.5f);
    tap_off("cap");
    // The cap becomes a child of mascra, so the later move of mascra in cap_wait() takes it along.
    reparent("cap", "mascra");
    cap_wait();
}

eng::Steps L1_scene12::cap_wait() {
    tap_off("cap");
    co_await eng::wait(0.8);
    move("mascra", 0.48f, 1.11f, 0.5f);
    co_await eng::wait(0.5);
    move("mascra-2", -0.54f, -0.74f, 0.5f);
    play("complete_particles");
    play("End_sound");
    co_await eng::wait(2);
    co_await confetti_ending();
}

const L1_scene12_Drag::Rows& L1_scene12_Drag::rows() const {
    using namespace drag;
    using S = L1_scene12;
    // Two rows share the tool: pressing shows the shadow and starts the animation, letting go
    // stops it, and success of the fill row stops it too and hides the stick. The circle gets
    // order 8 when pressed and settles at 2 once placed.
    static const Rows r = {
        // The ball keeps its collider: its tap button takes the taps that follow, and without it the scene stalls.
        {.prop = "blue-1",
         .press = {hide<S>("hand")},
         .test = Inside{"stick_rect"},
         .step = &S::Blueball_drag,
         .keep_collider = true},
        {.prop = "circle",
         .press = {hide<S>("hand1"), order<S>(8)},
         .test = Inside{"stick_rect"},
         .step = &S::circle_drag,
         .success = {order<S>(2)}},
        // Every drag update over the shadow keeps the animation on; the fill row below then does the work.
        {.prop = "seasior",
         .press = {animate(true), show<S>("brush-shadow"), hide<S>("hand3")},
         .test = Inside{"brush-shadow"},
         .release = {animate(false)},
         .success = {animate(true)},
         .keep_companion = true},
        {.prop = "seasior",
         .test = Fill{"brush-shadow", {"mascra"}, {"blue", "stick-2", "brush-shadow"}, "", ""},
         .step = &S::seasor_drag,
         .success = {animate(false), hide<S>("stick")}},
    };
    return r;
}

namespace {
const auto reg = eng::register_type<L1_scene12>("L1_scene12")
                     .base<CraftScene>()
                     .method("Blueball_drag", &L1_scene12::Blueball_drag)
                     .method("circle_drag", &L1_scene12::circle_drag)
                     .method("BlueBall_btn", &L1_scene12::BlueBall_btn)
                     .method("seasor_drag", &L1_scene12::seasor_drag)
                     .method("mascara", &L1_scene12::mascara)
                     .method("cap_btn", &L1_scene12::cap_btn)
                     .field("count", &L1_scene12::count);
const auto reg_drag = eng::register_type<L1_scene12_Drag>("L1_scene12_Drag").base<DragCompanion>();
}  // namespace
