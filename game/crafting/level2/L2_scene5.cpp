/*
 * Drives the scene by taps alone. Each handler starts its movements and, where more must follow, a
 * timed list that passes the tap on: door, tray, clock, then the door again. The press counters
 * decide what a repeated tap on the same object does, and clock1 is hidden whenever the door opens
 * and shown when it shuts.
 */
#include "game/crafting/level2/L2_scene5.h"

#include <array>

#include "engine/registry.h"

namespace {

constexpr eng::Vec3 kDoorOpen{0, -96.07f, 0};

// The needle's four steps, picked by the clock's press counter.
struct Needle {
    float z;
    eng::Vec2 at;
};
// Each entry turns the needle further the same way, from -92.027 to -356.764, close to a full
// turn, and shifts its position too. clock_btn indexes this with a step from 0 to 3, so the table
// must keep four entries.
constexpr std::array<Needle, 4> kNeedle{{
    {-92.027f, {-0.142f, -0.027f}},
    {-180.242f, {0, 0.31f}},
    {-257.273f, {0.14f, -0.02f}},
    {-356.764f, {0, -0.12f}},
}};

}  // namespace

const SceneInfo& L2_scene5::info() const {
    static const SceneInfo i{.start = {"l2scene5_start", "l2scene5_start"},
                             .end = {"l2scene5_end", "l2scene5_end"},
                             .next_scene = "ZEF_L2_scene6"};
    return i;
}

eng::Steps L2_scene5::start_list() {
    co_await eng::wait(0.5);
    show("hand");
    tap_on("fridge-door");
    log_start();
}

void L2_scene5::Fridg_door() {
    hide("hand");
    clock1->set_active(false);
    rotate_xyz("fridge-door", kDoorOpen.x, kDoorOpen.y, kDoorOpen.z, 0.7f);
    Fridge_doorwait();
}

eng::Steps L2_scene5::Fridge_doorwait() {
    co_await eng::wait(0.8);
    move("try", -0.11f, -2.59f, 0.5f);
    tap_off("fridge-door");
    co_await eng::wait(0.3);
    show("hand 1");
    tap_on("try");
}

// The first press gets step 0, puts the tray in at half scale and returns. The next gets step 1,
// shuts the door and brings the clock. The counter stays at 1, so the second branch is the one
// repeated until Try_wait turns the tray's tap off.
void L2_scene5::Try_btn() {
    hide("hand 1");
    if (press_step(count, 1) == 0) {
        move("try", -0.2f, -0.29f, 0.5f);
        scale("try", 0.5f, 0.5f, 0.5f);
        play("sound");
        play("sparkles (1)");
        show("hand 2");
        return;
    }
    hide("hand 2");
    rotate_xyz("fridge-door", 0, 0, 0, 0.7f);
    clock1->set_active(true);
    scale("clock", 1, 1, 0.5f);
    move("clock", 0.13f, -0.37f, 0.5f);
    Try_wait();
}

eng::Steps L2_scene5::Try_wait() {
    co_await eng::wait(0.2);
    show("hand3");
    tap_off("try");
    tap_on("clock");
}

void L2_scene5::clock_btn() {
    hide("hand3");
    const int step = press_step(count1, 3);
    const Needle& n = kNeedle[std::size_t(step)];
    rotate("nidel-1", n.z, 0.7f);
    move("nidel-1", n.at.x, n.at.y, 0.7f);
    play("Nedl_sound");
    // Steps 0 to 2 only turn the needle; the fourth tap, step 3, also swaps m for final-mixture
    // and moves the scene on.
    if (step < 3) return;
    show("final-mixture");
    hide("m");
    clock_wait();
}

eng::Steps L2_scene5::clock_wait() {
    tap_off("clock");
    co_await eng::wait(0.7);
    scale("clock", 0.5f, 0.5f, 0.5f);
    move("clock", 0.13f, 1.05f, 0.5f);
    co_await eng::wait(0.2);
    show("hand");
    tap_on("fridge-door");
    // The door's tap must now reach Fridge_btn2; under the first handler it would run the tray
    // sequence again. No wait separates this from tap_on, so the list does not pause with the old
    // handler active.
    repoint("fridge-door", "Fridge_btn2");
}

void L2_scene5::Fridge_btn2() {
    hide("hand");
    Fridge_wait1();
}

eng::Steps L2_scene5::Fridge_wait1() {
    co_await eng::wait(0.3);
    tap_off("fridge-door");
    clock1->set_active(false);
    rotate_xyz("fridge-door", kDoorOpen.x, kDoorOpen.y, kDoorOpen.z, 0.7f);
    move("try", -0.11f, -2.59f, 0.5f);
    scale("try", 0.8f, 0.8f, 0.5f);
    co_await eng::wait(0.1);
    play("Complete_sound");
    play("sparkles (2)");
    // With the 0.1 s above, this gives the door's 0.7 s swing time to finish before the ending
    // starts.
    co_await eng::wait(0.8);
    co_await confetti_ending(0.8);
}

namespace {
const auto reg = eng::register_type<L2_scene5>("L2_scene5")
                     .base<CraftScene>()
                     .method("Fridg_door", &L2_scene5::Fridg_door)
                     .method("Try_btn", &L2_scene5::Try_btn)
                     .method("clock_btn", &L2_scene5::clock_btn)
                     .method("Fridge_btn2", &L2_scene5::Fridge_btn2)
                     .field("count", &L2_scene5::count)
                     .field("count1", &L2_scene5::count1)
                     .field("clock1", &L2_scene5::clock1);
}  // namespace
