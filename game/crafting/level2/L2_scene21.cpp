#include "game/crafting/level2/L2_scene21.h"

#include <array>

#include "engine/registry.h"

namespace {

struct Shell {
    const char* front;  // carries the shell's tap button
    const char* back;
    const char* particles;
    const char* stone;
    eng::Vec2 raised;
    eng::Vec2 landing;  // inside "bowl-back"
};
constexpr std::array<Shell, 4> kShells{{
    {"shell-2-front", "shell-2-back", "particles1", "stone-2", {0.957f, 2.99f}, {-0.05f, -0.67f}},
    {"shell-front", "shell-back1", "particles2", "stone-3", {-0.68f, 2.99f}, {0.38f, -0.47f}},
    {"shell-2-front (2)", "shell-2-back1", "particles", "stone-4", {0.957f, 2.99f}, {-0.63f, -0.48f}},
    {"shell-front (1)", "shell-back2", "particles3", "stone-5", {0.11f, 2.99f}, {-0.31f, -0.19f}},
}};

}  // namespace

const SceneInfo& L2_scene21::info() const {
    static const SceneInfo i{.start = {"l2scene21_start", "l2scene21_start"},
                             .end = {"l2scene21_end", "l2scene21_end"},
                             .next_scene = "ZEF_L2_scene22"};
    return i;
}

// The pop-up does not hold the shells back: they can be tapped while it shows.
eng::Steps L2_scene21::start_list() {
    co_await intro_popup("pop", 1, 1, 3);
    scale("pop", 0, 0, 1);
    log_start();
}

void L2_scene21::shell(int s) {
    const Shell& k = kShells[std::size_t(s)];
    rotate_xyz(k.back, 209.6f, 0, 0, 0.5f);
    play(k.particles);
    order(k.stone, 11);
    win_sound_play(4);
    shell_wait(s);
}

// Every shell's button goes off at once, as the second shell's always did: a shell tapped again before its stone
// has landed would count twice and end the scene with a shell still closed.
eng::Steps L2_scene21::shell_wait(int s) {
    const Shell& k = kShells[std::size_t(s)];
    tap_off(k.front);
    co_await eng::wait(0.8);
    scale(k.stone, 1, 1, 0.5f);
    move(k.stone, k.raised.x, k.raised.y, 0.5f);
    co_await eng::wait(0.8);
    order(k.stone, 5);
    move_into(k.stone, "bowl-back", k.landing.x, k.landing.y, 0.5f);
    ++count;
}

void L2_scene21::update() {
    if (once(main_helper, count == 4)) finsish_wait();
}

eng::Steps L2_scene21::finsish_wait() {
    co_await eng::wait(0.8);
    move("bowl-back", 0.165f, -2.311f, 0.5f);
    co_await eng::wait(0.8);
    co_await confetti_ending();
}

namespace {
const auto reg = eng::register_type<L2_scene21>("L2_scene21")
                     .base<CraftScene>()
                     .method("shell1", &L2_scene21::shell1)
                     .method("shell_btn2", &L2_scene21::shell_btn2)
                     .method("shell_btn3", &L2_scene21::shell_btn3)
                     .method("shell_btn4", &L2_scene21::shell_btn4)
                     .field("count", &L2_scene21::count)
                     .field("main_helper", &L2_scene21::main_helper);
}  // namespace
