/*
 * Runs the tray scene in three stages: spraying, pouring and tapping. A drag accepted in rows()
 * calls spray() or Kittle_Drag(), whose coroutine animates the prop and prepares the next stage;
 * Kittle_wait() then turns on taps for the tray. Cake_trybtn() handles those taps, with count
 * choosing the kTaps entry and deciding whether wait() or wait1() follows. Only wait1() leads to
 * the ending.
 */
#include "game/crafting/level2/L2_scene11.h"

#include <array>

#include "engine/registry.h"

namespace {

constexpr std::array<const char*, 5> kDrops{"supr-drop", "supr-drop (1)", "supr-drop (2)", "supr-drop (3)",
                                            "supr-drop (4)"};

// The tray's press counter: the set mixture fades in as the poured one fades out.
struct Tap {
    float mixtur, mixture;
};
// Values are target alphas: the three taps bring "mixtur" to 0.3, 0.6 and 1 while "mixture" goes
// to 0.9, 0.5 and 0. The two object names differ by one letter, and so do the fields.
constexpr std::array<Tap, 3> kTaps{{{0.3f, 0.9f}, {0.6f, 0.5f}, {1, 0}}};

}  // namespace

const SceneInfo& L2_scene11::info() const {
    static const SceneInfo i{.start = {"l2scene11_start", "l2scene11_start"},
                             .end = {"l2scene11_end", "l2scene11_end"},
                             .next_scene = "ZEF_L2_scene12"};
    return i;
}

eng::Steps L2_scene11::start_list() {
    move("supry-2", 2.33f, 2.1f, 0.5f);
    co_await eng::wait(0.7);
    show("hand");
    arm<L2_scene11_Drag>("supry-2");
    log_start();
}

void L2_scene11::spray() {
    move("supry-2", 1.29f, 0.23f, 0.5f);
    Spray_wait();
}

eng::Steps L2_scene11::Spray_wait() {
    co_await eng::wait(0.2);
    rotate("supry-2", 30.98f, 0.5f);
    co_await eng::wait(0.6);
    play("spray_particle");
    play("spray_sound");
    // The five drops grow together for 2.5 s; the spray stops at 2 s and the 0.6 s wait after it
    // covers the rest.
    for (const char* d : kDrops) scale(d, 1, 1, 2.5f).ease(eng::Ease::Linear);
    co_await eng::wait(2);
    stop("spray_particle");
    stop("spray_sound");
    win_sound_play(4);
    play("particles");
    co_await eng::wait(0.6);
    rotate("supry-2", 0, 0.2f);
    co_await eng::wait(0.2);
    move("supry-2", 6.17f, 2.1f, 0.5f);
    co_await eng::wait(0.7);
    // The kettle carries its companion from the start but only comes within reach now.
    move("kittle-back", 1.3f, 2.49f, 0.5f);
}

void L2_scene11::Kittle_Drag() {
    move("kittle-back", 0.75f, 0.99f, 0.5f);
    Kittle_wait();
}

eng::Steps L2_scene11::Kittle_wait() {
    co_await eng::wait(0.2);
    rotate("kittle-back", 60, 0.5f);
    co_await eng::wait(0.6);
    play("Kittle_particle");
    play("Kittle_sound");
    scale("sus pen mixture", 0, 0, 2.5f).ease(eng::Ease::Linear);
    scale("mixture", 1, 1, 2.5f).ease(eng::Ease::Linear);
    co_await eng::wait(2);
    stop("Kittle_particle");
    stop("Kittle_sound");
    win_sound_play(4);
    play("particles");
    co_await eng::wait(0.6);
    rotate("kittle-back", 0, 0.2f);
    co_await eng::wait(0.2);
    move("kittle-back", 5.74f, 0.64f, 0.5f);
    co_await eng::wait(0.7);
    // By now the kettle's 0.5 s exit is over, so the hand and the tap come on with the tray clear.
    show("hand1");
    tap_on("cake-try-back");
}

void L2_scene11::Cake_trybtn() {
    hide("hand1");
    // Taps after the third repeat it until its list turns the button off.
    const int step = press_step(count, 2);
    // Started on each tap and paused 1 s later by whichever list follows.
    play_id("c_ind");
    // Steps run 0, 1, 2, with 2 the last index of kTaps; a change in the table's size has to be
    // matched in the limit given to press_step() and in the step < 2 test below.
    fade("mixtur", kTaps[std::size_t(step)].mixtur, 0.5f);
    fade("mixture", kTaps[std::size_t(step)].mixture, 0.5f);
    if (step < 2) wait();
    else wait1();
}

eng::Steps L2_scene11::wait() {
    co_await eng::wait(1);
    pause_id("c_ind");
    win_sound_play(4);
    play("particles (1)");
    co_await eng::wait(0.5);
}

eng::Steps L2_scene11::wait1() {
    co_await eng::wait(1);
    pause_id("c_ind");
    win_sound_play(4);
    play("particles (1)");
    tap_off("cake-try-back");
    co_await eng::wait(0.8);
    co_await confetti_ending(0.8);
}

const L2_scene11_Drag::Rows& L2_scene11_Drag::rows() const {
    using namespace drag;
    using S = L2_scene11;
    static const Box kTray{-1.71f, 1.68f, -1.31f, -0.02f};
    // A press puts either prop at order 8 with its children above: 9 on the bottle, 10 and 9 on
    // the kettle. Neither row sets the orders back on release.
    static const Rows r = {
        {.prop = "supry-2",
         .press = {hide<S>("hand"), order<S>(8), child_order<S>(0, 9)},
         .test = kTray,
         .step = &S::spray},
        // The kettle keeps its collider, at the size its press gave it.
        {.prop = "kittle-back",
         .press = {order<S>(8), child_order<S>(0, 10), child_order<S>(1, 9),
                   [](eng::GameObject& p, const Script<S>&) {
                       p.require<eng::BoxCollider>().size = {4.135209f, 1.915346f, 1};
                   }},
         .test = kTray,
         .step = &S::Kittle_Drag,
         .keep_collider = true},
    };
    return r;
}

namespace {
const auto reg = eng::register_type<L2_scene11>("L2_scene11")
                     .base<CraftScene>()
                     .method("spray", &L2_scene11::spray)
                     .method("Kittle_Drag", &L2_scene11::Kittle_Drag)
                     .method("Cake_trybtn", &L2_scene11::Cake_trybtn);
const auto reg_drag = eng::register_type<L2_scene11_Drag>("L2_scene11_Drag").base<DragCompanion>();
}  // namespace
