/*
 * Splits a stick with a tap on a line, then has the player tap the halves until the finished
 * pieces replace them. Line_button swaps the sprites and starts wait(), which moves the halves and
 * turns the tap button on; halfstick_btn fades and counts until stick_wait() runs the ending.
 */
#include "game/crafting/level1/L1_scene11.h"

#include "engine/registry.h"

const SceneInfo& L1_scene11::info() const {
    static const SceneInfo i{.start = {"l1scene11_start", "l1scene11_start"},
                             .end = {"l1scene11_end", "l1scene11_end"},
                             .next_scene = "ZEF_L1_scene12"};
    return i;
}

eng::Steps L1_scene11::start_list() {
    move("stick", 0.109f, -0.241f, 0.3f);
    co_await eng::wait(0.3);
    show("line");
    co_await eng::wait(0.3);
    show("hand");
    log_start();
}

// No once-guard: a further line tap splits again and re-enables the halves' tap button.
void L1_scene11::Line_button() {
    hide("hand");
    hide("line");
    hide("stick");
    show("halfstick-1");
    show("halfstick-2");
    play("complete_particles");
    win_sound_play(3);
    wait();
}

eng::Steps L1_scene11::wait() {
    co_await eng::wait(0.7);
    move("halfstick-1", 0.333f, -0.133f, 0.6f);
    move("halfstick-2", 0.073f, -1.274f, 0.6f);
    co_await eng::wait(0.7);
    show("hand1");
    // Only halfstick-2 gets a tap button here, yet each tap fades both halves; the 0.7 wait lets
    // their 0.6 moves end first.
    tap_on("halfstick-2");
}

// Ten taps fade the halves into the finished pieces; the eleventh, and every one after, starts the ending.
void L1_scene11::halfstick_btn() {
    hide("hand1");
    fade_together({"halfstick-1", "halfstick-2"}, -0.1f);
    if (fade_together({"final-2", "final"}, 0.1f) && count == 10) play("complete_particles");
    // The tap that raises count from 9 to 10 still ends here; the next one finds 10 and takes the
    // else branch.
    if (count < 10) ++count;
    else stick_wait();
}

eng::Steps L1_scene11::stick_wait() {
    co_await eng::wait(0.9);
    move("final-2", 1.42f, -0.96f, 0.5f);
    move("final", -0.39f, -0.77f, 0.5f);
    rotate("final", 0, 0.5f);
    play("complete_particles");
    play("End_sound");
    co_await eng::wait(2);
    co_await confetti_ending(0.9);
}

namespace {
const auto reg = eng::register_type<L1_scene11>("L1_scene11")
                     .base<CraftScene>()
                     .method("Line_button", &L1_scene11::Line_button)
                     .method("halfstick_btn", &L1_scene11::halfstick_btn);
}  // namespace
