/*
 * Lays two rows of stars in answer to two swipes, using flags as a small state machine that update
 * reads each frame. start opens check1; Swipe_right closes it and opens check; Swipe_Left closes
 * check. left and right record the finished rows, and when both are set the ending is started.
 */
#include "game/crafting/level2/L2_scene7.h"

#include <array>

#include "engine/registry.h"

namespace {

struct Spot {
    const char* star;
    eng::Vec2 at;
};

// The two rows the swipes lay, and the dotted lines each row covers.
struct Row {
    std::array<Spot, 6> stars;  // the second row has five
    std::array<const char*, 3> lines;
    const char* hint;
};
// The second row names five stars, so its sixth Spot is zero-initialised and has a null name,
// which lay_row skips.
constexpr std::array<Row, 2> kRows{{
    {{{{"star", {-1.48f, 0.81f}},
       {"star (1)", {-0.72f, 1.05f}},
       {"star (2)", {-0.18f, 0.74f}},
       {"star (3)", {0.32f, 0.79f}},
       {"star (4)", {0.23f, 1.07f}},
       {"star (5)", {1.25f, 0.71f}}}},
     {"doted-line", "doted-line (1)", "doted-line (2)"},
     "hand"},
    {{{{"star (6)", {-1.05f, 0.63f}},
       {"star (7)", {0.81f, 1}},
       {"star (8)", {1.58f, 1}},
       {"star (9)", {0.77f, 0.63f}},
       {"star (10)", {-0.51f, 0.58f}}}},
     {"doted-line (3)", "doted-line (4)", "doted-line (5)"},
     "hand1"},
}};

}  // namespace

const SceneInfo& L2_scene7::info() const {
    static const SceneInfo i{.start = {"l2scene7_start", "l2scene7_start"},
                             .end = {"l2scene7_end", "l2scene7_end"},
                             .next_scene = "ZEF_L2_scene8"};
    return i;
}

void L2_scene7::start() {
    show("hand");
    check1 = true;
    log_start();
}

void L2_scene7::update() {
    // The direction tests read the stored swipe on every frame; the flags keep each row from being laid twice.
    if (check) {
        swipe.poll();
        if (swipe.left()) Swipe_Left();
    }
    // Tested after the check block on purpose of order: Swipe_right sets check, but the left swipe
    // is then first looked for on the next frame, so one frame never polls twice.
    if (check1) {
        swipe.poll();
        if (swipe.right()) {
            Swipe_right();
            show("hand1");
        }
    }
    // Both flags stay set once the rows are laid, so main_helper is what keeps later frames from
    // starting the ending again.
    if (once(main_helper, left && right)) Finsih_wait();
}

void L2_scene7::lay_row(int row) {
    const Row& r = kRows[std::size_t(row)];
    hide(r.hint);
    for (const Spot& s : r.stars)
        if (s.star) move(s.star, s.at.x, s.at.y, 0.5f);
    for (const char* l : r.lines) hide(l);
    play("particles");
    win_sound_play(2);
}

void L2_scene7::Swipe_right() {
    lay_row(0);
    left = true;
    check = true;
    check1 = false;
}

void L2_scene7::Swipe_Left() {
    lay_row(1);
    right = true;
    check = false;
}

eng::Steps L2_scene7::Finsih_wait() {
    // Leaves time for the 0.5 s star moves to finish before the confetti.
    co_await eng::wait(0.8);
    co_await confetti_ending(0.7);
}

namespace {
const auto reg = eng::register_type<L2_scene7>("L2_scene7").base<CraftScene>();
}  // namespace
