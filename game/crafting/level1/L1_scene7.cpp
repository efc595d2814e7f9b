/*
 * Drives a press over four balls and then a knife over the four kits made from them, one station
 * after another in table order. A drag row calls ball() or kit_cut(), whose coroutine plays the
 * effects, brings the tool back, arms it and opens the gate for the next station. A row's success
 * closes its own gate, so the stations open one by one. The last ball hands over to arm_knife(0),
 * and the last kit turns on the tap buttons. kBalls and kKits hold what differs between stations.
 */
#include "game/crafting/level1/L1_scene7.h"

#include <array>

#include "engine/registry.h"

namespace {

// One press station. The press stops at above, then drops to down; for the first ball that is from
// y 1.43 to 0.99 at the same x.
struct Ball {
    eng::Vec2 above, down;
    const char* pressed;  // shown by the press
    const char* raw;      // hidden by the press
    const char* burst;
    const char* rect;
    const char* next_hint;
    // Pointer to the gate flag of the following ball. The table sits outside the class, so the
    // flags it names have to stay public.
    bool L1_scene7::*next_gate;
};
// Index 3 gives no next_hint or next_gate, so both are null, and ball_wait() must branch off
// before using them. Entry 0 mixes the names white and blue for the same ball.
constexpr std::array<Ball, 4> kBalls{{
    {.above = {-2.37f, 1.43f},
     .down = {-2.37f, 0.99f},
     .pressed = "blue-1",
     .raw = "blue",
     .burst = "particles1",
     .rect = "White_rect",
     .next_hint = "hand1",
     .next_gate = &L1_scene7::p_helper2},
    {.above = {2.19f, 1.78f},
     .down = {2.19f, 1.3f},
     .pressed = "pink-1",
     .raw = "pink",
     .burst = "particles2",
     .rect = "pink_rect",
     .next_hint = "hand2",
     .next_gate = &L1_scene7::p_helper3},
    {.above = {-2.55f, -1.29f},
     .down = {-2.55f, -1.75f},
     .pressed = "purple-1",
     .raw = "purple",
     .burst = "particles3",
     .rect = "purple_rect",
     .next_hint = "hand3",
     .next_gate = &L1_scene7::p_helper4},
    {.above = {2.48f, -1.27f},
     .down = {2.48f, -1.7f},
     .pressed = "yellow-1",
     .raw = "yellow",
     .burst = "particles4",
     .rect = "yellow_rect"},
}};

struct Kit {
    const char* hint;
    const char* rect;
    eng::Ref<eng::GameObject> L1_scene7::*object;
    bool L1_scene7::*gate;
    const char* pressed_ball;  // hidden as the knife is armed for the kit
    eng::Vec2 knife_on;
    const char* burst;
    const char* piece;
    // Where a tap sends the piece; piece_final is where finsih_wait() puts it afterwards. The
    // white piece goes to y 2.879 first and then down to 1.63.
    eng::Vec2 piece_to;
    const char* remainder;
    eng::Vec2 remainder_to;
    eng::Vec2 piece_final;
};
const std::array<Kit, 4> kKits{{
    {.hint = "hand",
     .rect = "white-kit_rect",
     .object = &L1_scene7::white,
     .gate = &L1_scene7::k_helper1,
     .pressed_ball = "blue-1",
     .knife_on = {-2.23f, 0.72f},
     .burst = "particles1",
     .piece = "white-kit8",
     .piece_to = {-1.442f, 2.879f},
     .remainder = "blue-angel",
     .remainder_to = {-6.f, 1.57f},
     .piece_final = {-1.64f, 1.63f}},
    {.hint = "hand1",
     .rect = "pink-kit_rect",
     .object = &L1_scene7::pink,
     .gate = &L1_scene7::k_helper2,
     .pressed_ball = "pink-1",
     .knife_on = {2.07f, 1.02f},
     .burst = "particles2",
     .piece = "pink-kit1",
     .piece_to = {1.67f, 2.62f},
     .remainder = "pink angel",
     .remainder_to = {5.6f, 1.74f},
     .piece_final = {1.55f, 1.32f}},
    {.hint = "hand2",
     .rect = "purple-kit_rect",
     .object = &L1_scene7::purple,
     .gate = &L1_scene7::k_helper3,
     .pressed_ball = "purple-1",
     .knife_on = {-2.54f, -1.89f},
     .burst = "particles3",
     .piece = "purple-kit1",
     .piece_to = {-1.55f, -0.034f},
     .remainder = "purple-angel",
     .remainder_to = {-6.f, -0.97f},
     .piece_final = {-1.62f, -0.65f}},
    {.hint = "hand3",
     .rect = "yellow-kit_rect",
     .object = &L1_scene7::yellow,
     .gate = &L1_scene7::k_helper4,
     .pressed_ball = "yellow-1",
     .knife_on = {2.35f, -1.91f},
     .burst = "particles4",
     .piece = "yellow-kit1",
     .piece_to = {2.237f, 0.284f},
     .remainder = "yellow-angel",
     .remainder_to = {5.6f, -1.03f},
     .piece_final = {1.84f, -0.41f}},
}};

}  // namespace

const SceneInfo& L1_scene7::info() const {
    static const SceneInfo i{.start = {"l1scene7_start", "l1scene7_start"},
                             .end = {"l1scene7_end", "l1scene7_end"},
                             .next_scene = "ZEF_L1_scene8"};
    return i;
}

void L1_scene7::start() {
    move("press", -0.01f, 2.88f, 0.3f);
    show("hand");
    arm<L1_scene7_Drag>("press");
    p_helper1 = true;
    log_start();
}

// Left from the scene's first design: fires only when the scene data sets all three flags.
void L1_scene7::update() {
    if (main_helper1) return;
    // Recomputed on each update until main_helper1 latches, so a value set for kw_helper from
    // outside does not last.
    kw_helper = kp_helper && kpur_helper && ky_helper;
    if (kw_helper) {
        main_helper1 = true;
        move("knife1", 4.31f, 2.28f, 0.3f);
    }
}

void L1_scene7::ball(int b) {
    const Ball& k = kBalls[std::size_t(b)];
    move("press", k.above.x, k.above.y, 0.3f);
    ball_wait(b);
}

// Presses one ball and prepares the next step. For the first three the waits add up to 1.5 before
// the press can be dragged again; for the last, 0.5 + 0.1 + 0.7 + 0.7 + 0.7 gives 2.7 before the
// knife is armed.
eng::Steps L1_scene7::ball_wait(int b) {
    const Ball& k = kBalls[std::size_t(b)];
    const bool last = b == 3;
    co_await eng::wait(0.5);
    move("press", k.down.x, k.down.y, 0.3f);
    show(k.pressed);
    hide(k.raw);
    win_sound_play(3);
    play(k.burst);
    co_await eng::wait(last ? 0.1 : 0.5);
    move("press", -0.01f, 2.88f, 0.3f);
    hide(k.rect);
    if (!last) {
        co_await eng::wait(0.5);
        show(k.next_hint);
        arm<L1_scene7_Drag>("press");
        // Opened as the last step, so that no press row accepts a drop while the press is still on
        // its way back; the previous gate was closed by its row's success.
        this->*k.next_gate = true;
        co_return;
    }
    co_await eng::wait(0.7);
    move("press", 5.6f, -0.11f, 0.3f);
    co_await eng::wait(0.7);
    move("knife1", -0.73f, 2.43f, 0.3f);
    co_await eng::wait(0.7);
    arm_knife(0);
}

// Opens one kit to the knife. It is called by ball_wait() for kit 0 and by knife_wait() for the
// later ones, so the knife is armed afresh for each kit.
void L1_scene7::arm_knife(int kit) {
    const Kit& k = kKits[std::size_t(kit)];
    show(k.hint);
    arm<L1_scene7_Drag>("knife1");
    show(k.rect);
    // The white kit hides its pressed ball before its kit object wakes, the others once their gate is set.
    if (kit == 0) hide(k.pressed_ball);
    (this->*k.object)->set_active(true);
    this->*k.gate = true;
    if (kit != 0) hide(k.pressed_ball);
}

void L1_scene7::kit_cut(int kit) {
    const Kit& k = kKits[std::size_t(kit)];
    move("knife1", k.knife_on.x, k.knife_on.y, 0.3f);
    knife_wait(kit);
}

// Finishes one cut, then either opens the next kit or moves on to tapping. The waits before the
// next arm_knife() are 0.3 + 0.3 + 0.5, 1.1 in total.
eng::Steps L1_scene7::knife_wait(int kit) {
    const Kit& k = kKits[std::size_t(kit)];
    co_await eng::wait(0.3);
    const bool last = kit == 3;
    if (!last) hide(k.rect);
    win_sound_play(3);
    play(k.burst);
    if (last) hide(k.rect);  // the yellow cut hides its rect after the burst
    co_await eng::wait(0.3);
    move("knife1", -0.73f, 2.43f, 0.3f);
    co_await eng::wait(0.5);
    if (!last) {
        // kit + 1 is at most 3 here, the last index of kKits.
        arm_knife(kit + 1);
        co_return;
    }
    move("knife1", 4.35f, -0.11f, 0.3f);
    co_await eng::wait(0.2);
    show("hand3 (1)");
    // The four buttons come on together, so the pieces can be tapped in whatever order the player
    // chooses.
    for (const Kit& p : kKits) tap_on(p.piece);
}

// Slides a piece out and its remainder aside. Kit 3 also starts finsih_wait(), whatever has been
// tapped before it.
void L1_scene7::kit_tap(int kit) {
    const Kit& k = kKits[std::size_t(kit)];
    if (kit == 0) hide("hand3 (1)");
    move(k.piece, k.piece_to.x, k.piece_to.y, 0.3f);
    move(k.remainder, k.remainder_to.x, k.remainder_to.y, 0.3f);
    if (kit == 3) finsih_wait();
}

// Brings the four pieces to piece_final, including pieces that were not tapped, and turns their
// buttons off so that a late tap cannot pull one away again during the ending.
eng::Steps L1_scene7::finsih_wait() {
    co_await eng::wait(1.0);
    for (const Kit& k : kKits) {
        move(k.piece, k.piece_final.x, k.piece_final.y, 0.3f);
        tap_off(k.piece);
    }
    co_await eng::wait(1.0);
    co_await confetti_ending();
}

const L1_scene7_Drag::Rows& L1_scene7_Drag::rows() const {
    using namespace drag;
    using S = L1_scene7;
    // The first press row and the first knife row carry this list, which covers the four hints;
    // the remaining rows name no press action.
    const std::vector<Action<S>> hide_hands = {hide<S>("hand"), hide<S>("hand1"), hide<S>("hand2"), hide<S>("hand3")};
    // The rows share two props, so the gates decide which one counts. After the first ball
    // p_helper1 is false, and p_helper2 becomes true only at the end of ball_wait(), so in between
    // no press row passes.
    static const Rows r = {
        {.prop = "press",
         .press = hide_hands,
         .test = Inside{"White_rect"},
         .step = &S::white_ballpress,
         .gate = [](S& s) { return s.p_helper1; },
         .success = {set(&S::p_helper1, false)}},
        {.prop = "press",
         .test = Inside{"pink_rect"},
         .step = &S::Pink_ballpress,
         .gate = [](S& s) { return s.p_helper2; },
         .success = {set(&S::p_helper2, false)}},
        {.prop = "press",
         .test = Inside{"purple_rect"},
         .step = &S::purple_ballpress,
         .gate = [](S& s) { return s.p_helper3; },
         .success = {set(&S::p_helper3, false)}},
        {.prop = "press",
         .test = Inside{"yellow_rect"},
         .step = &S::yellow_ballpress,
         .gate = [](S& s) { return s.p_helper4; },
         .success = {set(&S::p_helper4, false)}},
        {.prop = "knife1",
         .press = hide_hands,
         .test = Fill{"white-kit_rect", {"white-kit8"}},
         .step = &S::knife_drag,
         .gate = [](S& s) { return s.k_helper1; },
         .success = {set(&S::k_helper1, false)}},
        {.prop = "knife1",
         .test = Fill{"pink-kit_rect", {"pink-kit1"}},
         .step = &S::knife_drag1,
         .gate = [](S& s) { return s.k_helper2; },
         .success = {set(&S::k_helper2, false)}},
        {.prop = "knife1",
         .test = Fill{"purple-kit_rect", {"purple-kit1"}},
         .step = &S::knife_drag2,
         .gate = [](S& s) { return s.k_helper3; },
         .success = {set(&S::k_helper3, false)}},
        {.prop = "knife1",
         .test = Fill{"yellow-kit_rect", {"yellow-kit1"}},
         .step = &S::knife_drag3,
         .gate = [](S& s) { return s.k_helper4; },
         .success = {set(&S::k_helper4, false)}},
    };
    return r;
}

namespace {
// The drag steps, kit taps, gates and kit objects are registered by name. This happens as static
// data is initialised, and nothing here reads reg afterwards.
const auto reg = eng::register_type<L1_scene7>("L1_scene7")
                     .base<CraftScene>()
                     .method("white_ballpress", &L1_scene7::white_ballpress)
                     .method("Pink_ballpress", &L1_scene7::Pink_ballpress)
                     .method("purple_ballpress", &L1_scene7::purple_ballpress)
                     .method("yellow_ballpress", &L1_scene7::yellow_ballpress)
                     .method("knife_drag", &L1_scene7::knife_drag)
                     .method("knife_drag1", &L1_scene7::knife_drag1)
                     .method("knife_drag2", &L1_scene7::knife_drag2)
                     .method("knife_drag3", &L1_scene7::knife_drag3)
                     .method("white_kit", &L1_scene7::white_kit)
                     .method("pink_kit", &L1_scene7::pink_kit)
                     .method("purple_kit", &L1_scene7::purple_kit)
                     .method("yellow_kit", &L1_scene7::yellow_kit)
                     .field("p_helper1", &L1_scene7::p_helper1)
                     .field("p_helper2", &L1_scene7::p_helper2)
                     .field("p_helper3", &L1_scene7::p_helper3)
                     .field("p_helper4", &L1_scene7::p_helper4)
                     .field("k_helper1", &L1_scene7::k_helper1)
                     .field("k_helper2", &L1_scene7::k_helper2)
                     .field("k_helper3", &L1_scene7::k_helper3)
                     .field("k_helper4", &L1_scene7::k_helper4)
                     .field("white", &L1_scene7::white)
                     .field("pink", &L1_scene7::pink)
                     .field("purple", &L1_scene7::purple)
                     .field("yellow", &L1_scene7::yellow)
                     .field("kp_helper", &L1_scene7::kp_helper)
                     .field("kpur_helper", &L1_scene7::kpur_helper)
                     .field("ky_helper", &L1_scene7::ky_helper)
                     .field("kw_helper", &L1_scene7::kw_helper);
const auto reg_drag = eng::register_type<L1_scene7_Drag>("L1_scene7_Drag").base<DragCompanion>();
}  // namespace
