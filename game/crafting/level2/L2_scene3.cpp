/*
 * Plays a baking sequence in which each tap handler starts a timed list that enables the next
 * button. It runs from the oven door through the bowl, two turning buttons and the oven button to
 * the four stars. The stars raise count1, which update watches to start the finish once. The
 * finish gives the door button a new handler, so the same door that began the scene also ends it.
 */
#include "game/crafting/level2/L2_scene3.h"

#include <array>

#include "engine/registry.h"

namespace {

struct Star {
    const char* button;
    float cake_after, cake;  // the cross-fade from batter to baked cake
};
// The alphas are end values, not steps. In table order cake-after rises through 0.3, 0.5, 0.8 and
// 1 while cake falls through 0.8, 0.6, 0.3 and 0.
constexpr std::array<Star, 4> kStars{{
    {"STAR-1", 0.3f, 0.8f},
    {"STAR-1 (1)", 0.5f, 0.6f},
    {"STAR-1 (2)", 0.8f, 0.3f},
    {"STAR-1 (3)", 1, 0},
}};

}  // namespace

const SceneInfo& L2_scene3::info() const {
    static const SceneInfo i{.start = {"l2scene3_start", "l2scene3_start"},
                             .end = {"l2scene3_end", "l2scene3_end"},
                             .next_scene = "ZEF_L2_scene4"};
    return i;
}

eng::Steps L2_scene3::start_list() {
    move("ovan", 0.14f, 0, 0.5f);
    co_await eng::wait(0.5);
    show("hand");
    tap_on("ovan-door");
    log_start();
}

void L2_scene3::oven_door() {
    hide("hand");
    move("ovan-door", -7.68f, -0.59f, 0.5f);
    play("oven_doorsound");
    oven_wait();
}

eng::Steps L2_scene3::oven_wait() {
    co_await eng::wait(0.7);
    move("bowl-back", 0.29f, -2.25f, 0.5f);
    co_await eng::wait(0.7);
    show("hand3");
    tap_off("ovan-door");
    tap_on("bowl-back");
}

void L2_scene3::Bowl_btn() {
    hide("hand3");
    // One button serves two steps: a result of 0 puts the bowl into the oven, shrunk to 0.4, and
    // any other result goes on to shut the door.
    if (press_step(count, 1) == 0) {
        move("bowl-back", 0.28109f, -0.19f, 0.5f);
        scale("bowl-back", 0.4f, 0.4f, 0.5f);
        show("hand4");
        play("sparkles (1)");
        win_sound_play(4);
        return;
    }
    hide("hand4");
    bowl_wait();
}

eng::Steps L2_scene3::bowl_wait() {
    move("ovan-door", -2.36f, -0.59f, 0.5f);
    play("oven_doorsound");
    play("sparkles (1)");
    co_await eng::wait(0.7);
    move("button-2", -0.73f, -0.23f, 0.5f);
    move("button", 0.72f, -0.26f, 0.5f);
    co_await eng::wait(0.7);
    tap_off("bowl-back");
    show("hand1");
    tap_on("button-2");
}

void L2_scene3::oven_button1() {
    hide("hand1");
    // The tapped object is button-2, but the one that turns is button-cap; oven_button2 likewise
    // answers button and turns button-1.
    rotate("button-cap", -179.071f, 0.5f);
    oven_buttonwait();
}

eng::Steps L2_scene3::oven_buttonwait() {
    co_await eng::wait(0.7);
    show("hand2");
    tap_on("button");
    tap_off("button-2");
}

void L2_scene3::oven_button2() {
    hide("hand2");
    rotate("button-1", -267.283f, 0.5f);
    oven_buttonwait1();
}

eng::Steps L2_scene3::oven_buttonwait1() {
    co_await eng::wait(0.9);
    move("button-2", -0.71f, 7.76f, 0.5f);
    move("button", 0.72f, 7.76f, 0.5f);
    co_await eng::wait(0.5);
    move("bar back", -0.002f, 3.5f, 0.5f);
    show("hand5");
    tap_on("ovan-button");
}

void L2_scene3::oven_button() {
    hide("hand5");
    play("oven_sound");
    play("bar_sound");
    stars->set_active(true);
    show("hand6");
    tap_off("ovan-button");
}

void L2_scene3::star(int i) {
    // Each star counts once: its button goes off as it is taken, so the baking ends with every star gone.
    if (!taken_.take(std::size_t(i))) return;
    const Star& s = kStars[std::size_t(i)];
    tap_off(s.button);
    if (i == 0) hide("hand6");
    play("sparkles (2)");
    // Four stars at 0.25 each lengthen the bar by 1 in all.
    scale_x("bar front", obj("bar front").local_scale().x + 0.25f, 0.2f);
    fade("cake-after", s.cake_after, 0.3f);
    fade("cake", s.cake, 0.3f);
    hide_child(stars, std::size_t(i));
    count1 += 1;
}

void L2_scene3::update() {
    // count1 stays at 4 in later frames, so main_helper is what keeps the finish from starting
    // again.
    if (once(main_helper, count1 == 4)) finsish_wait();
}

eng::Steps L2_scene3::finsish_wait() {
    co_await eng::wait(0.6);
    stop("oven_sound");
    move("bar back", -0.002f, 7.76f, 0.5f);
    co_await eng::wait(1);
    play("sparkles (3)");
    for (const Star& s : kStars) tap_off(s.button);
    co_await eng::wait(1);
    show("hand2");
    tap_on("ovan-door");
    // Without this the door would run oven_door again and repeat the opening steps. The string
    // must match the name registered for oven_doorbtn2 below.
    repoint("ovan-door", "oven_doorbtn2");
}

void L2_scene3::oven_doorbtn2() {
    hide("hand2");
    move("ovan-door", -7.68f, -0.59f, 0.5f);
    // Returns the bowl to the spot in front of the oven that oven_wait gave it.
    move("bowl-back", 0.29f, -2.25f, 0.5f);
    scale("bowl-back", 0.8f, 0.8f, 0.5f);
    play("Finsih_sound");
    play("sparkles (4)");
    finsih();
}

eng::Steps L2_scene3::finsih() {
    // Longer than the 0.5 s moves of the door and bowl, so the confetti starts once both have come
    // to rest.
    co_await eng::wait(0.8);
    confetti();
    show_next();
}

namespace {
const auto reg = eng::register_type<L2_scene3>("L2_scene3")
                     .base<CraftScene>()
                     .method("oven_door", &L2_scene3::oven_door)
                     .method("Bowl_btn", &L2_scene3::Bowl_btn)
                     .method("oven_button1", &L2_scene3::oven_button1)
                     .method("oven_button2", &L2_scene3::oven_button2)
                     .method("oven_button", &L2_scene3::oven_button)
                     .method("star1", &L2_scene3::star1)
                     .method("star2", &L2_scene3::star2)
                     .method("star3", &L2_scene3::star3)
                     .method("star4", &L2_scene3::star4)
                     .method("oven_doorbtn2", &L2_scene3::oven_doorbtn2)
                     .field("count", &L2_scene3::count)
                     .field("stars", &L2_scene3::stars)
                     .field("count1", &L2_scene3::count1)
                     .field("main_helper", &L2_scene3::main_helper);
}  // namespace
