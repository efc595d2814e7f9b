/*
 * Runs the scene as one chain of steps: a right swipe, a left swipe, three dragged props, a press
 * that is dragged and then tapped, a tap on the pressed kit, and five gold taps. update() handles
 * only the swipes and starts wait() after the second one. From there a step's method starts a
 * coroutine that arms the next prop or turns on the next tap button, so a step cannot be taken
 * early. The gold taps are stepped through by count1, and the fifth starts the ending.
 */
#include "game/crafting/level1/L1_scene9.h"

#include <array>
#include <span>
#include <string_view>

#include "engine/registry.h"

namespace {

struct Lay {
    const char* stick;
    eng::Vec2 to;
};
// The tables are named after the swipe that uses them: two sticks for the right swipe, three for
// the left.
constexpr std::array<Lay, 2> kRightSticks{{
    {"stick-blue", {-0.405f, -0.1908101f}},
    {"stick-green", {0.049f, -0.1888101f}},
}};
constexpr std::array<Lay, 3> kLeftSticks{{
    {"stick-pink", {0.98f, -0.17181f}},
    {"stick-purple", {1.458f, -0.2118101f}},
    {"stick-yellow", {1.954f, -0.1908101f}},
}};

// One gold tap: where "golden" goes and the one or two pieces it raises.
struct Gold {
    eng::Vec2 to;
    std::array<std::string_view, 2> pieces;
    // How many slots of pieces are used; Finalkit_btn() passes just that many on.
    std::size_t count;
};
// Each of the four pieces appears in two rows, so at 0.5 per tap a piece that starts at 0 reaches
// 1 with its second row. "3 (1)", for instance, is raised by the first and second tap.
constexpr std::array<Gold, 5> kGold{{
    {{0.166f, -0.932f}, {"3 (1)", ""}, 1},
    {{0.8396f, -1.22f}, {"3 (1)", ""}, 1},
    {{0.891f, -1.829f}, {"2 (1)", "1 (1)"}, 2},
    {{0.253f, -2.155f}, {"2 (1)", "4 (1)"}, 2},
    {{-0.353f, -1.565f}, {"1 (1)", "4 (1)"}, 2},
}};

}  // namespace

const SceneInfo& L1_scene9::info() const {
    static const SceneInfo i{.start = {"l1scene9_start", "l1scene9_start"},
                             .end = {"l1scene9_end", "l1scene9_end"},
                             .next_scene = "ZEF_L1_scene10"};
    return i;
}

void L1_scene9::start() {
    show("hand");
    log_start();
}

void L1_scene9::update() {
    if (!check) {
        swipe_.poll();
        // Left is tested before right, so the right swipe that sets leftCheck cannot also be taken
        // as the left one in the same update.
        if (leftCheck && swipe_.left()) swipe_left();
        if (!rightCheck && swipe_.right()) {
            swipe_right();
            show("hand1");
        }
    }
    // Runs in the same update that saw the left swipe; main_helper keeps wait() from starting
    // again on later ones.
    if (!main_helper && check) {
        main_helper = true;
        wait();
    }
}

void L1_scene9::swipe_right() {
    hide("hand");
    for (const Lay& s : kRightSticks) move(s.stick, s.to.x, s.to.y, 0.3f);
    play("complete_particles");
    win_sound_play(3);
    rightCheck = true;
    leftCheck = true;
}

void L1_scene9::swipe_left() {
    hide("hand1");
    for (const Lay& s : kLeftSticks) move(s.stick, s.to.x, s.to.y, 0.3f);
    play("complete_particles");
    win_sound_play(3);
    check = true;
}

eng::Steps L1_scene9::wait() {
    co_await eng::wait(0.8);
    move("belan", 0, 0, 0.3f);
    co_await eng::wait(0.8);
    move("bar-back", 0.23f, 3.08f, 0.3f);
    show("hand2");
    arm<L1_scene9_Drag>("belan");
}

void L1_scene9::belan() {
    stick->set_active(false);
    move("belan", -5.76f, 0, 0.3f);
    play("complete_particles");
    win_sound_play(3);
    belan_wait();
}

// The lines are shown before belan1 is armed because the drop tests of belan1 and belan2 use them
// as targets. The prop can be dragged after 0.8 + 0.5 + 0.5, 1.8 in total.
eng::Steps L1_scene9::belan_wait() {
    move("bar-back", 0.28f, 5.85f, 0.3f);
    co_await eng::wait(0.8);
    move("belan1", 0.14f, 1.69f, 0.3f);
    co_await eng::wait(0.5);
    show("line");
    show("line1");
    show("hand3");
    co_await eng::wait(0.5);
    arm<L1_scene9_Drag>("belan1");
}

void L1_scene9::belan1() {
    move("belan1", -1.25f, -1.92f, 0.3f);
    belan_wait1();
}

eng::Steps L1_scene9::belan_wait1() {
    co_await eng::wait(0.8);
    move("belan2", 0.14f, 1.69f, 0.3f);
    co_await eng::wait(0.5);
    show("hand4");
    arm<L1_scene9_Drag>("belan2");
}

void L1_scene9::belan2() {
    move("belan2", 1.2f, -1.83f, 0.3f);
    belan_wait2();
}

// Swaps "kit-1" for "kit" after 0.4 + 0.5 + 0.2, at 1.1, once belan1 and belan2 have started
// towards each other (x -1.25 to -0.93 and 1.2 to 1). The press is armed at 2.6.
eng::Steps L1_scene9::belan_wait2() {
    co_await eng::wait(0.4);
    hide("line");
    hide("line1");
    co_await eng::wait(0.5);
    move("belan1", -0.93f, -1.92f, 0.3f);
    move("belan2", 1, -1.83f, 0.3f);
    co_await eng::wait(0.2);
    show("kit");
    hide("kit-1");
    co_await eng::wait(0.5);
    play("complete_particles");
    win_sound_play(3);
    move("belan1", -5.76f, 0, 0.3f);
    move("belan2", -5.76f, 0, 0.3f);
    co_await eng::wait(0.5);
    move("press", 0.04f, 1.42f, 0.3f);
    co_await eng::wait(0.5);
    show("hand5");
    arm<L1_scene9_Drag>("press");
}

void L1_scene9::press_drag() {
    move("press", 0.06f, -1.84f, 0.3f);
    play("complete_particles");
    win_sound_play(3);
    press_wait();
}

eng::Steps L1_scene9::press_wait() {
    co_await eng::wait(0.5);
    show("hand6");
    tap_on("press");
}

// Nothing turns the press's tap button off: every tap after the second repeats the second.
void L1_scene9::press_btn() {
    hide("hand6");
    show("press-after");
    show("colour-angal");
    show("final-kit");
    hide("kit");
    if (count == 0) {
        rotate("press", 180.039f, 0.8f);
        count = 1;
        play("complete_particles");
        win_sound_play(3);
    } else if (count == 1) {
        rotate("press", -360, 0.8f);
        wait1();
        play("complete_particles");
        win_sound_play(3);
    }
}

eng::Steps L1_scene9::wait1() {
    // The press starts to slide off at 0.4, halfway through the 0.8 rotation begun by press_btn().
    co_await eng::wait(0.4);
    move("press", 6.15f, -1.84f, 0.3f);
    co_await eng::wait(0.4);
    show("hand7");
    tap_on("press-after");
}

void L1_scene9::kit_btn() {
    hide("hand7");
    hide("press-after");
    move("final-kit", 0, 1.88f, 0.3f);
    kit_wait();
}

// The tap button goes off before the first wait, so later taps do not restart the list. Five waits
// of 0.7 put 3.5 between the tap and the moment "final-kit" accepts taps.
eng::Steps L1_scene9::kit_wait() {
    tap_off("press-after");
    co_await eng::wait(0.7);
    move("colour-angal", -6.92f, 1.88f, 0.3f);
    co_await eng::wait(0.7);
    move("try", 0, -1.93f, 0.3f);
    co_await eng::wait(0.7);
    move("final-kit", 0.27f, -1.59f, 0.3f);
    co_await eng::wait(0.7);
    move("golden", -0.583f, -0.96f, 0.5f);
    co_await eng::wait(0.7);
    show("hand8");
    tap_on("final-kit");
}

void L1_scene9::Finalkit_btn() {
    hide("hand8");
    // count1 stops at 4, the last index of kGold, so the lookup stays in range; the fifth tap
    // finds it at 4 and takes the ending branch.
    const Gold& g = kGold[std::size_t(count1)];
    move("golden", g.to.x, g.to.y, 0.5f);
    // A row with two pieces raises them only together, while both are below 1.
    fade_together(std::span(g.pieces.data(), g.count), 0.5f);
    // If the gold starts at 1, five taps of 0.2 take it down to about 0, in step with the five
    // rows.
    if (alpha("golden") > 0.f) set_white_alpha("golden", alpha("golden") - 0.2f);
    if (count1 < 4) {
        ++count1;
    } else {
        play("complete_particles");
        play("End_sound");
        Finish_wait();
    }
}

eng::Steps L1_scene9::Finish_wait() {
    tap_off("final-kit");
    co_await eng::wait(1);
    co_await confetti_ending();
}

const L1_scene9_Drag::Rows& L1_scene9_Drag::rows() const {
    using namespace drag;
    using S = L1_scene9;
    static const Rows r = {
        {.prop = "belan",
         .press = {hide<S>("hand2")},
         .test = Fill{"kit-_rect", {"kit-1"}, {}, "", "bar-front"},
         .step = &S::belan,
         .release = {show<S>("hand2")}},
        {.prop = "belan1",
         .press = {hide<S>("hand3")},
         .test = Inside{"line"},
         .step = &S::belan1,
         .release = {show<S>("hand3")}},
        {.prop = "belan2",
         .press = {hide<S>("hand4")},
         .test = Inside{"line1"},
         .step = &S::belan2,
         .release = {show<S>("hand4")}},
        // The press keeps its collider: its tap button takes the taps that follow.
        {.prop = "press",
         .press = {hide<S>("hand5")},
         .test = Inside{"kit_rect"},
         .step = &S::press_drag,
         .release = {show<S>("hand5")},
         .keep_collider = true},
    };
    return r;
}

namespace {
const auto reg = eng::register_type<L1_scene9>("L1_scene9")
                     .base<CraftScene>()
                     .method("swipe_right", &L1_scene9::swipe_right)
                     .method("swipe_left", &L1_scene9::swipe_left)
                     .method("belan", &L1_scene9::belan)
                     .method("belan1", &L1_scene9::belan1)
                     .method("belan2", &L1_scene9::belan2)
                     .method("press_drag", &L1_scene9::press_drag)
                     .method("press_btn", &L1_scene9::press_btn)
                     .method("kit_btn", &L1_scene9::kit_btn)
                     .method("Finalkit_btn", &L1_scene9::Finalkit_btn)
                     .field("stick", &L1_scene9::stick);
const auto reg_drag = eng::register_type<L1_scene9_Drag>("L1_scene9_Drag").base<DragCompanion>();
}  // namespace
