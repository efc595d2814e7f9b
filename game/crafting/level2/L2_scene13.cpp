/*
 * Runs three fill passes, one with "arround" and two with the knife, each followed by a coroutine
 * that sets up what comes next. Both knife passes use the same prop with a row each in rows(), and
 * count picks the row: it has to be 0 for the first pass, Knife_wait() sets it to 1, and the
 * second pass leads to Knife_wait1() and the ending.
 */
#include "game/crafting/level2/L2_scene13.h"

#include "engine/registry.h"

const SceneInfo& L2_scene13::info() const {
    // The end event's parameter is "l2scene2_end", not the event's own name.
    static const SceneInfo i{.start = {"l2scene13_start", "l2scene13_start"},
                             .end = {"l2scene13_end", "l2scene2_end"},
                             .level_key = "ZEF_L2_scene14"};
    return i;
}

eng::Steps L2_scene13::start_list() {
    move("arround", 0.02f, -2.53f, 0.5f);
    co_await eng::wait(0.5);
    move("bar", -0.29f, 3.31f, 0.5f);
    co_await eng::wait(0.7);
    show("hand");
    arm<L2_scene13_Drag>("arround");
    log_start();
}

void L2_scene13::Arround_Drag() {
    move("arround", -6.5f, -1.74f, 0.5f);
    move("bar", -0.2f, 8.32f, 0.5f);
    Arround_wait();
}

eng::Steps L2_scene13::Arround_wait() {
    co_await eng::wait(1);
    win_sound_play(4);
    play("particles");
    co_await eng::wait(1);
    move("knife", -2.78f, 0.34f, 0.5f);
    co_await eng::wait(0.5);
    show("hand1");
    arm<L2_scene13_Drag>("knife");
}

void L2_scene13::knife_Drag() {
    move("knife", -7.25f, 0.34f, 0.5f);
    Knife_wait();
}

eng::Steps L2_scene13::Knife_wait() {
    // Set before the first wait, so the gate already points to the second row when the knife is
    // armed again 2.7 s later.
    count = 1;
    co_await eng::wait(1);
    win_sound_play(4);
    play("particles");
    co_await eng::wait(0.7);
    move("kit-shape", -6.5f, -0.12f, 0.5f);
    // Gives the 0.5 s exit of "kit-shape" time to finish before the knife comes back.
    co_await eng::wait(1);
    move("knife", -2.78f, 0.34f, 0.5f);
    arm<L2_scene13_Drag>("knife");
}

void L2_scene13::knife_Drag1() {
    move("knife", -7.25f, 0.34f, 0.5f);
    Knife_wait1();
}

eng::Steps L2_scene13::Knife_wait1() {
    co_await eng::wait(1);
    win_sound_play(4);
    play("particles");
    co_await eng::wait(0.8);
    co_await confetti_ending();
}

const L2_scene13_Drag::Rows& L2_scene13_Drag::rows() const {
    using namespace drag;
    using S = L2_scene13;
    // The Fill tests form a chain: "kit-circle", listed second in the first row, is the first name
    // in the next, and "kit" is passed on in the same way. The second knife row hides no hand,
    // because "hand1" is shown only before the first knife pass.
    static const Rows r = {
        {.prop = "arround",
         .press = {hide<S>("hand")},
         .test = Fill{"1", {"kit-circle"}, {"1"}, "", "bar-2"},
         .step = &S::Arround_Drag},
        // With any other count the knife only follows the pointer.
        {.prop = "knife",
         .press = {hide<S>("hand1")},
         .test = Fill{"kit-circle", {"kit-shape", "kit"}, {"kit-circle"}, "", ""},
         .step = &S::knife_Drag,
         .gate = [](S& s) { return s.count == 0; }},
        {.prop = "knife",
         .test = Fill{"kit", {"complete-kit-2"}, {"kit"}, "", ""},
         .step = &S::knife_Drag1,
         .gate = [](S& s) { return s.count == 1; }},
    };
    return r;
}

namespace {
const auto reg = eng::register_type<L2_scene13>("L2_scene13")
                     .base<CraftScene>()
                     .method("Arround_Drag", &L2_scene13::Arround_Drag)
                     .method("knife_Drag", &L2_scene13::knife_Drag)
                     .method("knife_Drag1", &L2_scene13::knife_Drag1)
                     .field("count", &L2_scene13::count);
const auto reg_drag = eng::register_type<L2_scene13_Drag>("L2_scene13_Drag").base<DragCompanion>();
}  // namespace
