/*
 * Drops twelve diamonds into a bowl, one colour per tap. `colour` reacts to the tap and lets the
 * first diamond fall, then `colour_wait` drops the other three and enables the button of the
 * following colour. The table entries form a chain through `next_button`, and the entry without
 * one leads to the ending.
 */
#include "game/crafting/level1/L1_scene5.h"

#include <array>

#include "engine/registry.h"

namespace {

// `next_button` and `next_hint` repeat the first diamond and the hint of the following entry, so
// reordering the colours means changing these too.
struct Colour {
    const char* hint;
    std::array<const char*, 4> diamonds;  // the first one carries the colour's tap button
    std::array<eng::Vec2, 4> spots;
    double first_wait;  // before diamond (1)
    const char* next_button;
    const char* next_hint;
};
constexpr std::array<Colour, 3> kColours{{
    {"hint",
     {"dimond-pink 1", "dimond-pink 1 (1)", "dimond-pink 1 (2)", "dimond-pink 1 (3)"},
     {{{-0.34f, -3.31f}, {0.14f, -3.453f}, {0.635f, -3.461f}, {1.084f, -3.229f}}},
     0.3,
     "dimond-green",
     "hint1"},
    {"hint1",
     {"dimond-green", "dimond-green (1)", "dimond-green (2)", "dimond-green (3)"},
     {{{0.044f, -3.025f}, {0.859f, -2.765f}, {0.241f, -2.662f}, {0.696f, -3.082f}}},
     0.3,
     "dimond-blue 1",
     "hint2"},
    {"hint2",
     {"dimond-blue 1", "dimond-blue 1 (1)", "dimond-blue 1 (2)", "dimond-blue 1 (3)"},
     {{{-0.419f, -2.708f}, {0.353f, -2.724f}, {-0.09f, -3.109f}, {0.594f, -3.112f}}},
     0,
     nullptr,
     nullptr},
}};

// A free function can call `move` here only because it is a public static member of `CraftScene`.
void drop(const Colour& c, std::size_t i) {
    CraftScene::move(c.diamonds[i], c.spots[i].x, c.spots[i].y, 0.3f).ease(eng::Ease::OutBounce);
}

}  // namespace

const SceneInfo& L1_scene5::info() const {
    static const SceneInfo i{.start = {"l1scene5_start", "l1scene5_start"},
                             .end = {"l1scene5_end", "l1scene5_end"},
                             .next_scene = "ZEF_L1_scene6"};
    return i;
}

eng::Steps L1_scene5::start_list() {
    move("kit", -0.29f, 1.62f, 0.3f).ease(eng::Ease::Linear);
    co_await eng::wait(0.5);
    show("hint");
    co_await eng::wait(0.5);
    log_start();
}

void L1_scene5::colour(int c) {
    const Colour& k = kColours[std::size_t(c)];
    hide(k.hint);
    drop(k, 0);
    colour_wait(c);
}

// For pink the diamonds fall at 0, 0.3, 0.6 and 0.9 s. Blue has a `first_wait` of 0, skips that
// wait and drops its first two together.
eng::Steps L1_scene5::colour_wait(int c) {
    const Colour& k = kColours[std::size_t(c)];
    if (k.first_wait > 0) co_await eng::wait(k.first_wait);
    drop(k, 1);
    co_await eng::wait(0.3);
    drop(k, 2);
    co_await eng::wait(0.3);
    drop(k, 3);
    co_await eng::wait(1.0);
    win_sound_play(3);
    play("complete_particles");
    // Runs after the 1 s wait, when the last 0.3 s bounce is over. As children of the bowl the
    // diamonds travel with it when it moves at the end.
    for (const char* d : k.diamonds) reparent(d, "bowl-back");
    tap_off(k.diamonds[0]);
    // Null only for blue, so the kit leaves and the bowl takes its place once the last colour is
    // in.
    if (k.next_button) {
        tap_on(k.next_button);
        show(k.next_hint);
        co_return;
    }
    co_await eng::wait(0.8);
    move("kit", 6.31f, 1.62f, 0.3f).ease(eng::Ease::Linear);
    co_await eng::wait(0.8);
    move("bowl-back", 0.08f, -0.27f, 0.3f).ease(eng::Ease::Linear);
    co_await eng::wait(0.8);
    co_await confetti_ending();
}

namespace {
const auto reg = eng::register_type<L1_scene5>("L1_scene5")
                     .base<CraftScene>()
                     .method("pinkdiamond", &L1_scene5::pinkdiamond)
                     .method("Green_diamond", &L1_scene5::Green_diamond)
                     .method("Blue_diamond", &L1_scene5::Blue_diamond);
}  // namespace
