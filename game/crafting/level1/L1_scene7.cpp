#include "game/crafting/level1/L1_scene7.h"

#include <array>

#include "engine/registry.h"

namespace {

struct Ball {
    eng::Vec2 above, down;
    const char* pressed;  // shown by the press
    const char* raw;      // hidden by the press
    const char* burst;
    const char* rect;
    const char* next_hint;
    bool L1_scene7::*next_gate;
};
constexpr std::array<Ball, 4> kBalls{{
    {{-2.37f, 1.43f}, {-2.37f, 0.99f}, "blue-1", "blue", "particles1", "White_rect", "hand1", &L1_scene7::p_helper2},
    {{2.19f, 1.78f}, {2.19f, 1.3f}, "pink-1", "pink", "particles2", "pink_rect", "hand2", &L1_scene7::p_helper3},
    {{-2.55f, -1.29f},
     {-2.55f, -1.75f},
     "purple-1",
     "purple",
     "particles3",
     "purple_rect",
     "hand3",
     &L1_scene7::p_helper4},
    {{2.48f, -1.27f}, {2.48f, -1.7f}, "yellow-1", "yellow", "particles4", "yellow_rect", nullptr, nullptr},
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
    eng::Vec2 piece_to;
    const char* remainder;
    eng::Vec2 remainder_to;
    eng::Vec2 piece_final;
};
const std::array<Kit, 4> kKits{{
    {"hand",
     "white-kit_rect",
     &L1_scene7::white,
     &L1_scene7::k_helper1,
     "blue-1",
     {-2.23f, 0.72f},
     "particles1",
     "white-kit8",
     {-1.442f, 2.879f},
     "blue-angel",
     {-6.f, 1.57f},
     {-1.64f, 1.63f}},
    {"hand1",
     "pink-kit_rect",
     &L1_scene7::pink,
     &L1_scene7::k_helper2,
     "pink-1",
     {2.07f, 1.02f},
     "particles2",
     "pink-kit1",
     {1.67f, 2.62f},
     "pink angel",
     {5.6f, 1.74f},
     {1.55f, 1.32f}},
    {"hand2",
     "purple-kit_rect",
     &L1_scene7::purple,
     &L1_scene7::k_helper3,
     "purple-1",
     {-2.54f, -1.89f},
     "particles3",
     "purple-kit1",
     {-1.55f, -0.034f},
     "purple-angel",
     {-6.f, -0.97f},
     {-1.62f, -0.65f}},
    {"hand3",
     "yellow-kit_rect",
     &L1_scene7::yellow,
     &L1_scene7::k_helper4,
     "yellow-1",
     {2.35f, -1.91f},
     "particles4",
     "yellow-kit1",
     {2.237f, 0.284f},
     "yellow-angel",
     {5.6f, -1.03f},
     {1.84f, -0.41f}},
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
        arm_knife(kit + 1);
        co_return;
    }
    move("knife1", 4.35f, -0.11f, 0.3f);
    co_await eng::wait(0.2);
    show("hand3 (1)");
    for (const Kit& p : kKits) tap_on(p.piece);
}

void L1_scene7::kit_tap(int kit) {
    const Kit& k = kKits[std::size_t(kit)];
    if (kit == 0) hide("hand3 (1)");
    move(k.piece, k.piece_to.x, k.piece_to.y, 0.3f);
    move(k.remainder, k.remainder_to.x, k.remainder_to.y, 0.3f);
    if (kit == 3) finsih_wait();
}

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
    const std::vector<Action<S>> hide_hands = {hide<S>("hand"), hide<S>("hand1"), hide<S>("hand2"), hide<S>("hand3")};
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
