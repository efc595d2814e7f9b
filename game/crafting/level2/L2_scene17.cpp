/*
 * Builds the wand in a fixed chain where each step enables the next input. Dropping the ball leads
 * through wait1() to its tap button, the seventh tap leads through wait() to the two side pieces,
 * and each attached piece raises count1 after a delay. update() starts the ending when both have
 * counted. Objects are armed or made tappable only after the move before them has had time to
 * finish.
 */
#include "game/crafting/level2/L2_scene17.h"

#include <array>

#include "engine/registry.h"

namespace {

struct Side {
    const char* piece;
    eng::Vec2 spot;  // in the stick's space
    double wait;     // before it counts
};
// Indexed by side(): 0 is left, 1 is right. Neither delay may drop below the 0.5 s that
// move_into() takes, or the ending could turn the stick before the piece is in place.
constexpr std::array<Side, 2> kSides{{{"left", {-2.28f, 0}, 0.8}, {"right", {2.35f, 0.01f}, 0.5}}};

}  // namespace

const SceneInfo& L2_scene17::info() const {
    static const SceneInfo i{.start = {"l2scene17_start", "l2scene17_start"},
                             .end = {"l2scene17_end", "l2scene17_end"},
                             .next_scene = "ZEF_L2_scene18"};
    return i;
}

eng::Steps L2_scene17::start_list() {
    move("ball", -0.17f, -1.63f, 0.5f);
    co_await eng::wait(0.8);
    show("hand");
    arm<L2_scene17_Drag>("ball");
    log_start();
}

void L2_scene17::Ball_Drag() {
    move("ball", 0.12f, 1, 0.5f);
    wait1();
}

eng::Steps L2_scene17::wait1() {
    co_await eng::wait(0.8);
    show("hand1");
    tap_on("ball");
}

// The end test comes before the increment: taps one to six only step the alphas, the seventh ends the tapping.
void L2_scene17::Ball() {
    hide("hand1");
    // Six taps at 0.15 give 0.9 and the seventh brings the sum to 1.05, enough for a full fade
    // from 0 to 1. A different step size needs a different tap limit.
    if (count >= 0 && count <= 5) {
        cross_fade({"stick-cover"}, {"ball"}, 0.15f);
        ++count;
    } else if (count == 6) {
        cross_fade({"stick-cover"}, {"ball"}, 0.15f);
        play("particles");
        win_sound_play(3);
        // Raising count to 7 puts it outside both branches, so a further tap cannot start wait()
        // twice.
        ++count;
        wait();
    }
}

eng::Steps L2_scene17::wait() {
    tap_off("ball");
    co_await eng::wait(0.8);
    move("bowl-front", -0.17f, -1.63f, 0.5f);
    co_await eng::wait(0.8);
    show("hand2");
    arm<L2_scene17_Drag>("left");
    arm<L2_scene17_Drag>("right");
}

void L2_scene17::side(int s) {
    const Side& k = kSides[std::size_t(s)];
    // The piece goes into the stick's space, so the turn in finish_wait() carries it along; a
    // plain move() would leave it behind.
    move_into(k.piece, "stick", k.spot.x, k.spot.y, 0.5f);
    side_wait(s);
}

eng::Steps L2_scene17::side_wait(int s) {
    play("particles");
    win_sound_play(3);
    co_await eng::wait(kSides[std::size_t(s)].wait);
    ++count1;
}

void L2_scene17::update() {
    // count1 holds at 2 after the second piece, hence the once() guard. If the right piece lands
    // last, the ending starts about 0.5 s after its drop.
    if (once(main_helper, count1 == 2)) finish_wait();
}

eng::Steps L2_scene17::finish_wait() {
    move("bowl-front", 5.35f, -1.36f, 0.5f);
    co_await eng::wait(0.5);
    rotate("stick", -180.408f, 0.5f);
    move("stick", 0.14f, -0.54f, 0.5f);
    // The sound comes in 0.2 s into the stick's half-second turn, and the next wait covers the
    // rest.
    co_await eng::wait(0.2);
    play("End_sound");
    co_await eng::wait(0.8);
    co_await confetti_ending();
}

// The ball keeps its box collider after its drop: its tap button needs it next.
const L2_scene17_Drag::Rows& L2_scene17_Drag::rows() const {
    using namespace drag;
    using S = L2_scene17;
    static const Rows r = {
        {.prop = "ball",
         .press = {hide<S>("hand")},
         .test = Inside{"stick"},
         .step = &S::Ball_Drag,
         .keep_collider = true},
        {.prop = "left", .press = {hide<S>("hand2")}, .test = Inside{"stick"}, .step = &S::left_ball},
        {.prop = "right", .press = {hide<S>("hand3")}, .test = Inside{"stick"}, .step = &S::Right_ball},
    };
    return r;
}

namespace {
const auto reg = eng::register_type<L2_scene17>("L2_scene17")
                     .base<CraftScene>()
                     .method("Ball_Drag", &L2_scene17::Ball_Drag)
                     .method("Ball", &L2_scene17::Ball)
                     .method("left_ball", &L2_scene17::left_ball)
                     .method("Right_ball", &L2_scene17::Right_ball)
                     .field("count", &L2_scene17::count)
                     .field("count1", &L2_scene17::count1)
                     .field("main_helper", &L2_scene17::main_helper);
const auto reg_drag = eng::register_type<L2_scene17_Drag>("L2_scene17_Drag").base<DragCompanion>();
}  // namespace
