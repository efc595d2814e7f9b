/*
 * Passes input between objects as the work moves on: the stamp is first dragged and then tapped,
 * the knife is dragged, and the cut piece is tapped. The public steps start timed lists, and these
 * turn on the next tap or arm the next drag once the movements are under way or done. count tells
 * the first stamp press from the second, and the last list, wait, leads into the ending.
 */
#include "game/crafting/level2/L2_scene6.h"

#include "engine/registry.h"

const SceneInfo& L2_scene6::info() const {
    static const SceneInfo i{.start = {"l2scene6_start", "l2scene6_start"},
                             .end = {"l2scene6_end", "l2scene6_end"},
                             .level_key = "ZEF_L2_scene7"};
    return i;
}

eng::Steps L2_scene6::start_list() {
    move("desing", -0.19f, 2.6f, 0.5f);
    co_await eng::wait(0.5);
    show("hand");
    arm<L2_Scene6_Drag>("desing");
    log_start();
}

void L2_scene6::Desing_Drag() {
    move("desing", -0.17f, -0.78f, 0.5f);
    Desing_wait2();
}

// Waits out the stamp's 0.5 s move onto the tray, so it lies in place before it can be pressed.
eng::Steps L2_scene6::Desing_wait2() {
    co_await eng::wait(0.5);
    tap_on("desing");
    show("hand1");
}

void L2_scene6::Desing_btn() {
    hide("hand1");
    play_id("d_ind");
    // A press while the second imprint's list runs starts that list again.
    if (press_step(count, 1) == 0) Desing_wait();
    else Desing_wait1();
}

// The first imprint takes both layers to half alpha, mixture-2 first and mixture-1 half a second
// later; Desing_wait1 then takes them to 1 and 0. In both lists the waits of 0.8, 0.5 and 0.4 s
// put the pause of d_ind 1.7 s after the press.
eng::Steps L2_scene6::Desing_wait() {
    co_await eng::wait(0.8);
    play("sparkles (1)");
    win_sound_play(3);
    fade("mixture-2", 0.5f, 0.3f);
    co_await eng::wait(0.5);
    fade("mixture-1", 0.5f, 0.3f);
    co_await eng::wait(0.4);
    pause_id("d_ind");
}

eng::Steps L2_scene6::Desing_wait1() {
    co_await eng::wait(0.8);
    play("sparkles (1)");
    win_sound_play(3);
    fade("mixture-2", 1, 0.3f);
    co_await eng::wait(0.5);
    fade("mixture-1", 0, 0.3f);
    // The stamp still takes presses until here, 1.3 s after the second one, which is why the knife
    // below is armed with arm_once.
    tap_off("desing");
    co_await eng::wait(0.4);
    pause_id("d_ind");
    co_await eng::wait(0.4);
    move("desing", 7, -0.9f, 0.5f);
    co_await eng::wait(0.6);
    move("Knife", -0.212f, 1.93f, 0.5f);
    co_await eng::wait(0.3);
    move("bar", -0.15f, 3.51f, 0.5f);
    co_await eng::wait(0.3);
    show("hand");
    // A repeated second imprint must not give the knife a second cut.
    arm_once<L2_Scene6_Drag>("Knife");
}

void L2_scene6::Knife_darg() {
    move("Knife", 6, 0.15f, 0.5f);
    move("bar", -0.17f, 8, 0.5f);
    knife_wait();
}

eng::Steps L2_scene6::knife_wait() {
    co_await eng::wait(0.5);
    play("sparkles (2)");
    win_sound_play(3);
    co_await eng::wait(0.3);
    // Turned on 0.8 s after the cut, when the knife and the bar have finished their 0.5 s moves
    // away.
    tap_on("mixture final");
    show("hand1");
}

void L2_scene6::Mixturefinal_btn() {
    hide("hand1");
    // This move takes 0.5 s and wait pauses 0.7 s before sending the same piece down, so the two
    // moves do not overlap.
    move("mixture final", -0.214f, 2.01f, 0.5f);
    move("mixture-after", -7.6f, -1.09f, 0.5f);
    wait();
}

eng::Steps L2_scene6::wait() {
    co_await eng::wait(0.7);
    move("mixture final", -0.34f, -1, 0.5f);
    co_await eng::wait(0.3);
    play("sparkles (2)");
    play("End_sound");
    co_await eng::wait(0.8);
    co_await confetti_ending(0.8);
}

const L2_Scene6_Drag::Rows& L2_Scene6_Drag::rows() const {
    using namespace drag;
    using S = L2_scene6;
    // The knife's press shows mixture-shade because its Fill test works on that object: the shade
    // gives its alpha to mixture final while bar-2 shows the progress.
    static const Rows r = {
        // The stamp keeps its collider for its tap button.
        {.prop = "desing",
         .press = {hide<S>("hand")},
         .test = Inside{"try_rect"},
         .step = &S::Desing_Drag,
         .keep_collider = true},
        {.prop = "Knife",
         .press = {hide<S>("hand"), show<S>("mixture-shade"), hide<S>("mixture-2")},
         .test = Fill{"mixture-shade", {"mixture final"}, {"mixture-shade"}, "", "bar-2"},
         .step = &S::Knife_darg,
         .keep_collider = true},
    };
    return r;
}

namespace {
const auto reg = eng::register_type<L2_scene6>("L2_scene6")
                     .base<CraftScene>()
                     .method("Desing_Drag", &L2_scene6::Desing_Drag)
                     .method("Desing_btn", &L2_scene6::Desing_btn)
                     .method("Knife_darg", &L2_scene6::Knife_darg)
                     .method("Mixturefinal_btn", &L2_scene6::Mixturefinal_btn)
                     .field("count", &L2_scene6::count);
const auto reg_drag = eng::register_type<L2_Scene6_Drag>("L2_Scene6_Drag").base<DragCompanion>();
}  // namespace
