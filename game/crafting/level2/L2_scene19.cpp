/*
 * Runs two tapping stages and one drag, each opening the next, with no update() polling. Ball()
 * counts taps and hands over to wait(), which brings in the second picture; Heart() does the same
 * and hands over to wait1(), which arms the heart. Its drop comes back to Heart_Drag() through the
 * companion declared with scene 18.
 */
#include "game/crafting/level2/L2_scene19.h"

#include "engine/registry.h"
#include "game/crafting/level2/L2_scene18.h"

const SceneInfo& L2_scene19::info() const {
    static const SceneInfo i{.start = {"l2scene19_start", "l2scene19_start"},
                             .end = {"l2scene19_end", "l2scene19_end"},
                             .next_scene = "ZEF_L2_scene20"};
    return i;
}

void L2_scene19::start() {
    show("hand");
    tap_on("1");
    log_start();
}

// Both stages test their count before raising it: ten taps complete the cross-fade, the eleventh ends the stage.
void L2_scene19::Ball() {
    hide("hand");
    // At 0.1 a tap, counts 0 to 9 add up to a full fade of 1.0. The tap that finds 10 straightens
    // the picture and moves on.
    if (count >= 0 && count <= 9) {
        cross_fade({"5"}, {"1"}, 0.1f);
        ++count;
    } else if (count == 10) {
        cross_fade({"5"}, {"1"}, 0.1f);
        rotate("5", 0, 0.5f);
        ++count;
        wait();
    }
}

eng::Steps L2_scene19::wait() {
    tap_off("1");
    play("particles");
    win_sound_play(4);
    co_await eng::wait(0.5);
    move("5", -5, 0, 0.5f);
    // Each 0.5 s wait matches the slide before it, so the old picture is gone before the new pair
    // comes in and the button works only once it has arrived.
    co_await eng::wait(0.5);
    move("heart", 0, 0, 0.5f);
    move("1 (1)", -0.04f, 0.48f, 0.5f);
    co_await eng::wait(0.5);
    show("hand1");
    tap_on("1 (1)");
}

void L2_scene19::Heart() {
    hide("hand1");
    if (count1 >= 0 && count1 <= 9) {
        cross_fade({"heart-2"}, {"1 (1)"}, 0.1f);
        ++count1;
    } else if (count1 == 10) {
        cross_fade({"heart-2"}, {"1 (1)"}, 0.1f);
        // count1 stays at 10 here, unlike count in Ball(), so the tap_off at the head of wait1()
        // is what ends the tapping.
        wait1();
    }
}

eng::Steps L2_scene19::wait1() {
    tap_off("1 (1)");
    play("particles");
    win_sound_play(4);
    co_await eng::wait(0.5);
    move("heart-2", 1.499f, 2.043f, 0.5f);
    co_await eng::wait(0.5);
    move("heart", 7, 0, 0.5f);
    move("5", 0.12f, -0.62f, 0.5f);
    co_await eng::wait(0.5);
    show("hand2");
    // This companion chooses its script by the name "heart-2"; renaming the object would send it
    // looking for scene 18.
    arm<L2_scene18_Drag>("heart-2");
}

void L2_scene19::Heart_Drag() {
    move("heart-2", 1.13f, -0.68f, 0.5f);
    hide("heart-2");
    scale("nail hear", 1, 1, 0.8f);
    finish_wait();
}

eng::Steps L2_scene19::finish_wait() {
    co_await eng::wait(0.5);
    play("particles");
    win_sound_play(4);
    co_await eng::wait(0.8);
    co_await confetti_ending();
}

namespace {
const auto reg = eng::register_type<L2_scene19>("L2_scene19")
                     .base<CraftScene>()
                     .method("Ball", &L2_scene19::Ball)
                     .method("Heart", &L2_scene19::Heart)
                     .method("Heart_Drag", &L2_scene19::Heart_Drag)
                     .field("count", &L2_scene19::count)
                     .field("count1", &L2_scene19::count1);
}  // namespace
