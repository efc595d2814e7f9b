/*
 * Runs one crafting scene as a chain of drags and taps. Each drag row in L1_scene10_Drag names a
 * prop, a test and a public method; that method starts the visible move and a step list, which
 * waits, moves props and shows a hint hand. The handlers do not await their step lists, so the
 * timing lives in the waits. The disc works differently: circle_btn fades and counts, and update()
 * notices the tenth tap and brings in knife-2.
 */
#include "game/crafting/level1/L1_scene10.h"

#include "engine/registry.h"

const SceneInfo& L1_scene10::info() const {
    static const SceneInfo i{.start = {"l1scene10_start", "l1scene10_start"},
                             .end = {"l1scene10_end", "l1scene10_end"},
                             .level_key = "ZEF_L1_scene11"};
    return i;
}

eng::Steps L1_scene10::start_list() {
    move("knife", 0.39f, 2.35f, 0.3f);
    co_await eng::wait(0.7);
    show("line");
    show("line1");
    co_await eng::wait(0.5);
    show("hand");
    // Arming comes 1.2 after the start (0.7 + 0.5), so the knife gets its drag companion only when
    // both cutting lines and the hint are on screen.
    arm<L1_scene10_Drag>("knife");
    log_start();
}

// ---- the two cuts of the block ----

void L1_scene10::knife_darg() {
    move("knife", 0.12f, 0.15f, 0.3f);
    play("knife_sound");
    knife_wait();
}

eng::Steps L1_scene10::knife_wait() {
    // The 0.7 wait outlasts the knife's 0.3 move from knife_darg, so the line disappears and the
    // piece parts only after the blade has arrived.
    co_await eng::wait(0.7);
    hide("line");
    move("pece", -0.02f, 0.94f, 0.3f);
    play("complete_particles");
    win_sound_play(3);
    co_await eng::wait(0.2);
    move("knife", 0.39f, 2.35f, 0.3f);
    co_await eng::wait(0.2);
    show("hand1");
    k1_helper1 = true;
}

void L1_scene10::knife_darg1() {
    move("knife", 0.11f, -2.42f, 0.3f);
    play("knife_sound");
    knife_wait1();
}

// Clears the tools and the cut piece away before the disc comes in: the waits before the circle's
// move add up to 2.1 (0.7 + 0.2 + 0.2 + 0.5 + 0.5), and hand2 follows 0.5 later.
eng::Steps L1_scene10::knife_wait1() {
    co_await eng::wait(0.7);
    hide("line1");
    move("pece1", -0.01f, -3.06f, 0.3f);
    play("complete_particles");
    win_sound_play(3);
    co_await eng::wait(0.2);
    move("knife", 0.39f, 2.35f, 0.3f);
    co_await eng::wait(0.2);
    move("knife", 7.42f, 2.8f, 0.3f);
    move("kit-angal", 5.53f, -1.18f, 0.3f);
    co_await eng::wait(0.5);
    move("pece1", 6.02f, -3.06f, 0.3f);
    co_await eng::wait(0.5);
    move("circle", -0.16f, -0.87f, 0.3f);
    co_await eng::wait(0.5);
    show("hand2");
}

// ---- the disc ----

// The tenth tap only fades and counts; every later tap replays the completion, since nothing turns the
// disc's tap button off.
void L1_scene10::circle_btn() {
    hide("hand2");
    if (count >= 0 && count <= 9) {
        tap_fade({"circle-4"}, {"circle"}, 0.1f);
        // With count at 9 this makes it 10, the value update() waits for; count goes no higher,
        // because the other branch does not add.
        ++count;
    } else if (count == 10) {
        tap_fade({"circle-4"}, {"circle"}, 0.1f);
        play("complete_particles");
        win_sound_play(3);
    }
}

void L1_scene10::update() {
    // count stays at 10 after the tenth tap, so main_helper is what keeps later updates from
    // moving and arming knife-2 again.
    if (!main_helper && count == 10) {
        main_helper = true;
        move("knife-2", 1.45f, 0.28f, 0.3f);
        show("hand3");
        arm<L1_scene10_Drag>("knife-2");
    }
}

void L1_scene10::knife2_drag() {
    move("knife-2", 0.19f, -0.57f, 0.3f);
    knife2_wait1();
}

eng::Steps L1_scene10::knife2_wait1() {
    hide("circle-4");
    play("complete_particles");
    win_sound_play(3);
    co_await eng::wait(0.7);
    move("knife-2", 5, 0.28f, 0.3f);
    co_await eng::wait(0.7);
    move("brush", 1.75f, 0.99f, 0.3f);
    co_await eng::wait(0.5);
    move("bowl-back", -2.178f, 0.654f, 0.3f);
    co_await eng::wait(0.3);
    hide("hand3");
    show("hand4");
    arm<L1_scene10_Drag>("brush");
}

// ---- the brush ----

void L1_scene10::brush_drag() {
    move("brush", -1.22f, 1.41f, 0.3f);
    show("brush-particals");
    brush_wait();
}

eng::Steps L1_scene10::brush_wait() {
    // The brush stays at the bowl for 1.3 in all (1 + 0.3), then returns to 1.75, 0.99, where
    // knife2_wait1 first placed it.
    co_await eng::wait(1);
    co_await eng::wait(0.3);
    move("brush", 1.75f, 0.99f, 0.3f);
    co_await eng::wait(0.3);
    move("bowl-back", -5.5f, 0.654f, 0.3f);
    co_await eng::wait(0.3);
    show("hand5");
}

void L1_scene10::brush2_drag() {
    hide("circle-final");
    move("brush", 5.23f, 1.67f, 0.3f);
    move("final-2", -0.41f, -3.46f, 0.3f);
    play("complete_particles");
    win_sound_play(3);
    brush2_wait1();
}

eng::Steps L1_scene10::brush2_wait1() {
    co_await eng::wait(0.5);
    move("final-2", -0.41f, -3.46f, 0.3f);
    co_await eng::wait(0.5);
    move("stick-1", -0.04f, -0.71f, 0.3f);
    co_await eng::wait(0.5);
    show("hand6");
    // The tap button goes on only now, 0.5 after the stick's 0.3 move began, so final-2 has a
    // stick in place to be mounted on.
    tap_on("final-2");
}

// ---- mounting on the stick ----

void L1_scene10::brush_btn() {
    hide("hand6");
    brush_btnwait();
}

eng::Steps L1_scene10::brush_btnwait() {
    // Off before the first wait, so a second tap during the mounting does not start this list
    // again.
    tap_off("final-2");
    co_await eng::wait(0.5);
    rotate("final-2", -88.18001f, 0.3f);
    move("final-2", -0.05f, -1.32f, 0.3f);
    // The move, begun after the new parent is set, ends at that local position within the stick.
    reparent("final-2", "stick-1");
    co_await eng::wait(0.5);
    show("hand7");
    // pece becomes tappable only after final-2 has been mounted, which fixes the order of the two
    // taps.
    tap_on("pece");
}

void L1_scene10::pece_btn() {
    hide("hand7");
    rotate("pece", -91.205f, 0.3f);
    move("pece", 0.02f, 0.69f, 0.3f);
    reparent("pece", "stick-1");
    wait2();
}

eng::Steps L1_scene10::wait2() {
    tap_off("pece");
    co_await eng::wait(0.8);
    // Both pieces are children of stick-1 by now, so turning and moving the stick carries the
    // whole brush; the 0.8 wait lets pece finish its 0.3 move first.
    rotate("stick-1", -89.64201f, 0.3f);
    move("stick-1", 0.2535231f, -1.160694f, 0.3f);
    play("complete_particles");
    play("End_sound");
    co_await eng::wait(1);
    co_await confetti_ending();
}

// No row shows a hint hand again on release or raises a sorting order.
const L1_scene10_Drag::Rows& L1_scene10_Drag::rows() const {
    using namespace drag;
    using S = L1_scene10;
    // Built once and shared: the rows hold object names and member pointers, and the gates receive
    // the scene as S&, so no row is tied to one scene instance. For the brush, helper lets the dip
    // succeed once and helper1 does the same for the painting; keep_companion on the dip leaves
    // the brush draggable for the painting row.
    static const Rows r = {
        // The first cut keeps the knife armed for the second, which waits for the first cut's step list.
        {.prop = "knife",
         .press = {hide<S>("hand"), hide<S>("hand1")},
         .test = Inside{"line"},
         .step = &S::knife_darg,
         .gate = [](S& s) { return !s.k1_helper; },
         .success = {set(&S::k1_helper, true)},
         .keep_companion = true},
        {.prop = "knife",
         .test = Inside{"line1"},
         .step = &S::knife_darg1,
         .gate = [](S& s) { return s.k1_helper1; },
         .success = {set(&S::k1_helper1, false)}},
        {.prop = "knife-2",
         .press = {hide<S>("hand3")},
         .test = Fill{"circle-4_rect", {"circle-final"}, {}, "", ""},
         .step = &S::knife2_drag},
        // Painting does not wait for the dip: both rows are tried on every drag update.
        {.prop = "brush",
         .press = {hide<S>("hand4"), hide<S>("hand5")},
         .test = Inside{"bowl-back_rect"},
         .step = &S::brush_drag,
         .gate = [](S& s) { return !s.helper; },
         .success = {set(&S::helper, true)},
         .keep_companion = true},
        {.prop = "brush",
         .test = Fill{"circle-final_rect", {"final-2"}, {}, "", ""},
         .step = &S::brush2_drag,
         .gate = [](S& s) { return !s.helper1; },
         .success = {set(&S::helper1, true)}},
    };
    return r;
}

namespace {
const auto reg = eng::register_type<L1_scene10>("L1_scene10")
                     .base<CraftScene>()
                     .method("knife_darg", &L1_scene10::knife_darg)
                     .method("knife_darg1", &L1_scene10::knife_darg1)
                     .method("circle_btn", &L1_scene10::circle_btn)
                     .method("knife2_drag", &L1_scene10::knife2_drag)
                     .method("brush_drag", &L1_scene10::brush_drag)
                     .method("brush2_drag", &L1_scene10::brush2_drag)
                     .method("brush_btn", &L1_scene10::brush_btn)
                     .method("pece_btn", &L1_scene10::pece_btn)
                     .field("count", &L1_scene10::count)
                     .field("main_helper", &L1_scene10::main_helper)
                     .field("k1_helper", &L1_scene10::k1_helper)
                     .field("k1_helper1", &L1_scene10::k1_helper1)
                     .field("helper", &L1_scene10::helper)
                     .field("helper1", &L1_scene10::helper1);
const auto reg_drag = eng::register_type<L1_scene10_Drag>("L1_scene10_Drag").base<DragCompanion>();
}  // namespace
