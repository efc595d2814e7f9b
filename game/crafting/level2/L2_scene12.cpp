/*
 * Plays a single-drag scene: start_list() slides the mirror in and arms it, a drag accepted inside
 * "mirror_rect" calls Mirror_Drag(), and wait() plays the ending.
 */
#include "game/crafting/level2/L2_scene12.h"

#include "engine/registry.h"

const SceneInfo& L2_scene12::info() const {
    static const SceneInfo i{.start = {"l2scene12_start", "l2scene12_start"},
                             .end = {"l2scene12_end", "l2scene12_end"},
                             .next_scene = "ZEF_L2_scene13"};
    return i;
}

eng::Steps L2_scene12::start_list() {
    move("mirror", 0.03f, -2.67f, 0.3f);
    co_await eng::wait(0.7);
    show("hand");
    arm<L2_scene12_Drag>("mirror");
    log_start();
}

void L2_scene12::Mirror_Drag() {
    move("mirror", 0.21f, 1.83f, 0.3f);
    wait();
}

eng::Steps L2_scene12::wait() {
    // The move into place takes 0.3 s, so the particles and sound start 0.4 s after the mirror has
    // settled.
    co_await eng::wait(0.7);
    play("particles");
    play("complete_sound");
    co_await eng::wait(0.8);
    co_await confetti_ending(0.8);
}

const L2_scene12_Drag::Rows& L2_scene12_Drag::rows() const {
    using namespace drag;
    using S = L2_scene12;
    // Pressing shows "mirror_rect", the same object the Inside test names, so the target is in
    // view during the drag.
    static const Rows r = {
        {.prop = "mirror",
         .press = {hide<S>("hand"), show<S>("mirror_rect")},
         .test = Inside{"mirror_rect"},
         .step = &S::Mirror_Drag},
    };
    return r;
}

namespace {
const auto reg =
    eng::register_type<L2_scene12>("L2_scene12").base<CraftScene>().method("Mirror_Drag", &L2_scene12::Mirror_Drag);
const auto reg_drag = eng::register_type<L2_scene12_Drag>("L2_scene12_Drag").base<DragCompanion>();
}  // namespace
