/*
 * Runs three drags in a fixed order, each dropped on the cake. A drop handler snaps the prop into
 * place and starts a timed list, and that list brings in and arms the next prop, so the order
 * comes from the arm calls and not from the row table. The last list runs the confetti ending.
 */
#include "game/crafting/level2/L2_scene22.h"

#include "engine/registry.h"

const SceneInfo& L2_scene22::info() const {
    static const SceneInfo i{.start = {"l2scene22_start", "l2scene22_start"},
                             .end = {"l2scene22_end", "l2scene22_end"},
                             .next_scene = "ZEF_L2_scene23"};
    return i;
}

eng::Steps L2_scene22::start_list() {
    move("bowl-back", 1.68f, -2.62f, 0.5f);
    co_await eng::wait(0.8);
    show("hand");
    arm<L2_scene22_Drag>("bowl-back");
    log_start();
}

void L2_scene22::Bowl_Drag() {
    move("bowl-back", 1.73f, 1.97f, 0.5f);
    rotate("bowl-back", 78.79501f, 0.5f);
    bowl_wait();
}

eng::Steps L2_scene22::bowl_wait() {
    play("bowl_particles1");
    play("bowl_sound");
    co_await eng::wait(0.5);
    // The tilted bowl sways once while pouring, from x 1.73 to -0.3 and back.
    move("bowl-back", -0.3f, 1.93f, 0.5f);
    co_await eng::wait(0.5);
    move("bowl-back", 1.73f, 1.97f, 0.5f);
    // The stones take 2 s to grow and the next wait is also 2 s, so sound and particles stop as
    // they reach full size.
    scale("stons", 1, 1, 2);
    co_await eng::wait(2);
    stop("bowl_sound");
    stop("bowl_particles1");
    co_await eng::wait(0.5);
    win_sound_play(4);
    play("particles");
    co_await eng::wait(0.8);
    rotate("bowl-back", 0, 0.5f);
    co_await eng::wait(0.8);
    move("bowl-back", 5.72f, 0.45f, 0.5f);
    co_await eng::wait(0.2);
    move("kit", 1.44f, -2.35f, 0.5f);
    arm<L2_scene22_Drag>("kit");
}

void L2_scene22::Kit() {
    move("kit", -0.586f, 1, 0.5f);
    scale("kit", 0.5f, 0.5f, 0.5f);
    kit_wait();
}

eng::Steps L2_scene22::kit_wait() {
    // Matches the 0.5 s snap, so the sound and particles come when the kit has settled on the
    // cake.
    co_await eng::wait(0.5);
    win_sound_play(4);
    play("particles");
    co_await eng::wait(0.2);
    move("nail-paint", 1.89f, -1.77f, 0.5f);
    arm<L2_scene22_Drag>("nail-paint");
}

void L2_scene22::Nailpaint() {
    move("nail-paint", 0.69f, 1.37f, 0.5f);
    scale("nail-paint", 0.6f, 0.6f, 0.5f);
    Nailpaint_wait();
}

eng::Steps L2_scene22::Nailpaint_wait() {
    co_await eng::wait(0.5);
    win_sound_play(4);
    play("particles");
    co_await eng::wait(0.8);
    co_await confetti_ending();
}

// All three land on the cake's whole renderer bounds; only the bowl has a hint hand.
const L2_scene22_Drag::Rows& L2_scene22_Drag::rows() const {
    using namespace drag;
    using S = L2_scene22;
    // No gates are needed: each prop has a single row, and a prop is armed when its turn comes.
    static const Rows r = {
        {.prop = "bowl-back", .press = {hide<S>("hand")}, .test = Inside{"cake"}, .step = &S::Bowl_Drag},
        {.prop = "kit", .test = Inside{"cake"}, .step = &S::Kit},
        {.prop = "nail-paint", .test = Inside{"cake"}, .step = &S::Nailpaint},
    };
    return r;
}

namespace {
const auto reg = eng::register_type<L2_scene22>("L2_scene22")
                     .base<CraftScene>()
                     .method("Bowl_Drag", &L2_scene22::Bowl_Drag)
                     .method("Kit", &L2_scene22::Kit)
                     .method("Nailpaint", &L2_scene22::Nailpaint);
const auto reg_drag = eng::register_type<L2_scene22_Drag>("L2_scene22_Drag").base<DragCompanion>();
}  // namespace
