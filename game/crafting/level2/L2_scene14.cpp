/*
 * Runs the scene as a loop between one draggable pestle and four wells. A drop reaches one of the
 * Bowl_Drag methods through the rows, well() moves the pestle over, and Bowl_wait() plays the
 * timed grinding, arms the pestle again and raises count. The p_helper flags close wells already
 * used, while update() watches count and starts the ending at four. Rows, Bowl_Drag methods and
 * kWells share one numbering, so their orders have to change together.
 */
#include "game/crafting/level2/L2_scene14.h"

#include <array>

#include "engine/registry.h"

namespace {

struct Well {
    const char* outline;
    const char* glitter;
    eng::Vec2 spot;  // the pestle's place over the well
};
constexpr std::array<Well, 4> kWells{{
    {"glitter-in-try_rect", "glitter-in-try", {-0.93f, 0.29f}},
    {"glitter-in-try_rect1", "glitter-in-try (1)", {0.28f, 0.33f}},
    {"glitter-in-try_rect2", "glitter-in-try (2)", {1.71f, 0.31f}},
    {"glitter-in-try_rect3", "glitter-in-try (3)", {3.05f, 0.32f}},
}};

}  // namespace

const SceneInfo& L2_scene14::info() const {
    // The start event's parameter is "l2scene14/_start", not the event's own name.
    static const SceneInfo i{.start = {"l2scene14_start", "l2scene14/_start"},
                             .end = {"l2scene14_end", "l2scene14_end"},
                             .next_scene = "ZEF_L2_scene15"};
    return i;
}

eng::Steps L2_scene14::start_list() {
    co_await eng::wait(0.5);
    show("hand");
    arm<L2_scene14_Drag>("pestal-front");
    log_start();
}

void L2_scene14::well(int w) {
    const Well& k = kWells[std::size_t(w)];
    move("pestal-front", k.spot.x, k.spot.y, 0.5f);
    Bowl_wait(w);
}

// The tilt starts 0.2 s into the 0.5 s travel begun by well() and ends at 0.7 s, just before the
// grinding starts at 0.8 s. When a tween's length changes, the wait after it has to be checked
// too.
eng::Steps L2_scene14::Bowl_wait(int w) {
    const Well& k = kWells[std::size_t(w)];
    co_await eng::wait(0.2);
    rotate("pestal-front", 87.04f, 0.5f);
    co_await eng::wait(0.6);
    play("pestal_particle");
    play("pestal_sound");
    // The heap grows for 2.5 s but particles and sound stop after 2 s; the last 0.5 s of growth
    // falls into the 0.6 s pause below.
    scale(k.glitter, 1, 1, 2.5f).ease(eng::Ease::Linear);
    co_await eng::wait(2);
    stop("pestal_particle");
    stop("pestal_sound");
    win_sound_play(4);
    co_await eng::wait(0.6);
    rotate("pestal-front", 0, 0.2f);
    co_await eng::wait(0.2);
    move("pestal-front", 1.56f, 1.63f, 0.5f);
    // Well 3 hands the pestle back while it is still travelling.
    if (w != 2) co_await eng::wait(0.7);
    // The drop used up the companion, so the next well needs a new one. No wait separates this
    // from the count, so after the fourth well the disarm in update() comes later and takes this
    // companion away again.
    arm<L2_scene14_Drag>("pestal-front");
    ++count;
}

void L2_scene14::update() {
    // count stays at 4 from here on; without main_helper each later update would start the ending
    // again.
    if (!main_helper && count == 4) {
        main_helper = true;
        disarm("pestal-front");
        Finsih_wait();
    }
}

eng::Steps L2_scene14::Finsih_wait() {
    move("pestal-front", 6, 1.63f, 0.5f);
    co_await eng::wait(0.5);
    play("particles");
    co_await eng::wait(1);
    co_await confetti_ending();
}

// Only the first well that takes the pestle in an update counts: the companion is gone after it.
const L2_scene14_Drag::Rows& L2_scene14_Drag::rows() const {
    using namespace drag;
    using S = L2_scene14;
    // Four rows share one prop, and each gate shuts its row once that well is taken. A drop on
    // kWells[2].outline, for example, runs Bowl_Drag2, hence well(2), and sets p_helper3: the
    // flags count from 1, the table from 0.
    static const Rows r = {
        {.prop = "pestal-front",
         .press = {hide<S>("hand"), show<S>(kWells[0].outline), show<S>(kWells[1].outline), show<S>(kWells[2].outline),
                   show<S>(kWells[3].outline)},
         .test = Inside{kWells[0].outline},
         .step = &S::Bowl_Drag,
         .gate = [](S& s) { return !s.p_helper1; },
         .success = {set(&S::p_helper1, true)}},
        {.prop = "pestal-front",
         .test = Inside{kWells[1].outline},
         .step = &S::Bowl_Drag1,
         .gate = [](S& s) { return !s.p_helper2; },
         .success = {set(&S::p_helper2, true)}},
        {.prop = "pestal-front",
         .test = Inside{kWells[2].outline},
         .step = &S::Bowl_Drag2,
         .gate = [](S& s) { return !s.p_helper3; },
         .success = {set(&S::p_helper3, true)}},
        {.prop = "pestal-front",
         .test = Inside{kWells[3].outline},
         .step = &S::Bowl_Drag3,
         .gate = [](S& s) { return !s.p_helper4; },
         .success = {set(&S::p_helper4, true)}},
    };
    return r;
}

namespace {
const auto reg = eng::register_type<L2_scene14>("L2_scene14")
                     .base<CraftScene>()
                     .method("Bowl_Drag", &L2_scene14::Bowl_Drag)
                     .method("Bowl_Drag1", &L2_scene14::Bowl_Drag1)
                     .method("Bowl_Drag2", &L2_scene14::Bowl_Drag2)
                     .method("Bowl_Drag3", &L2_scene14::Bowl_Drag3)
                     .field("main_helper", &L2_scene14::main_helper)
                     .field("count", &L2_scene14::count)
                     .field("p_helper1", &L2_scene14::p_helper1)
                     .field("p_helper2", &L2_scene14::p_helper2)
                     .field("p_helper3", &L2_scene14::p_helper3)
                     .field("p_helper4", &L2_scene14::p_helper4);
const auto reg_drag = eng::register_type<L2_scene14_Drag>("L2_scene14_Drag").base<DragCompanion>();
}  // namespace
