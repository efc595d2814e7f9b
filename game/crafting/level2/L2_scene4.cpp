/*
 * Runs a chain of drags in which a finished drag calls a public step, the step starts a timed
 * list, and the list ends by showing a hint and arming the next prop. The stirring breaks this
 * pattern: Candy_wait sets spoon_helper, update then counts strokes frame by frame, and the
 * hundredth stroke clears the flag and starts spoon_wait. The drag rows at the end tie each prop
 * to its test and its step, so a prop's name must be the same in the arm call and in its row.
 * pot_wait leads into the ending.
 */
#include "game/crafting/level2/L2_scene4.h"

#include <array>

#include "engine/registry.h"

namespace {

constexpr std::array<const char*, 8> kPieces{"candy-pec (1)", "candy-pec (2)", "candy-pec (3)", "candy-pec (4)",
                                             "candy-pec (5)", "candy-pec (6)", "candy-pec (7)", "candy-pec (8)"};

// Stir checkpoints: four pieces fade, the mixture fades in and the scale bar grows.
struct Checkpoint {
    int a;
    std::size_t first_piece;  // of four
    float piece_alpha, mixture_alpha, bar_x;
};
// At stroke 20 pieces 0 to 3 fade to 0.6 and at 40 to 0; strokes 60 and 80 do the same to pieces 4
// to 7. Mixture and bar gain a quarter at each checkpoint and reach 1 at stroke 80, so the last
// twenty strokes change neither. first_piece must not exceed 4, because update reads four names
// starting there from a table of eight.
constexpr std::array<Checkpoint, 4> kCheckpoints{{
    {20, 0, 0.6f, 0.25f, 0.25f},
    {40, 0, 0, 0.5f, 0.5f},
    {60, 4, 0.6f, 0.75f, 0.75f},
    {80, 4, 0, 1, 1},
}};
constexpr int kStrokes = 100;

}  // namespace

const SceneInfo& L2_scene4::info() const {
    static const SceneInfo i{.start = {"l2scene4_start", "l2scene4_start"},
                             .end = {"l2scene4_end", "l2scene4_end"},
                             .level_key = "ZEF_L2_scene5"};
    return i;
}

eng::Steps L2_scene4::start_list() {
    move("seasior", 2.12f, -2.29f, 0.5f);
    co_await eng::wait(0.5);
    show("hand");
    arm<L2_scene4_Drag>("seasior");
    log_start();
}

// The list is started but not awaited, so it runs alongside the turn and the move begun here.
void L2_scene4::Seasor_drag() {
    rotate("seasior", -161.044f, 0.3f);
    move("seasior", -1.51f, 1, 0.5f);
    seasor_wait();
}

eng::Steps L2_scene4::seasor_wait() {
    co_await eng::wait(0.3);
    hide("seasior");
    show("complete (1)");
    co_await eng::wait(0.2);
    hide("candy-cap");
    hide("complete (1)");
    co_await eng::wait(0.3);
    show("seasior");
    win_sound_play(4);
    co_await eng::wait(0.3);
    move("seasior", 5.19f, 0.88f, 0.5f);
    co_await eng::wait(0.3);
    move("candy-open-pack", 1.93f, -1.75f, 0.5f);
    co_await eng::wait(0.3);
    move("pot-front", -0.4f, 1.11f, 0.5f);
    co_await eng::wait(0.3);
    show("hand1");
    // Armed 0.6 s after the pack's 0.5 s move began, so that move is over before the player can
    // drag the pack.
    arm<L2_scene4_Drag>("candy-open-pack");
}

void L2_scene4::Candy_darg() {
    move("candy-open-pack", 0.78f, 3.58f, 0.5f);
    Candy_wait();
}

eng::Steps L2_scene4::Candy_wait() {
    rotate("candy-open-pack", 76.224f, 0.5f);
    co_await eng::wait(0.6);
    play("sugar_particle");
    play("candy_sound");
    // The growth lasts 2.5 s, longer than the 2 s wait below; the further 0.6 s wait covers the
    // rest, so the pack turns back only when the candies are full size.
    for (const char* p : kPieces) scale(p, 3, 3, 2.5f).ease(eng::Ease::Linear);
    co_await eng::wait(2);
    stop("sugar_particle");
    stop("candy_sound");
    win_sound_play(4);
    play("sparkles (4)");
    co_await eng::wait(0.6);
    rotate("candy-open-pack", 0, 0.2f);
    co_await eng::wait(0.2);
    move("candy-open-pack", 6.71f, 3.58f, 0.5f);
    co_await eng::wait(0.2);
    move("pot-front", -0.38f, -1.16f, 0.5f);
    co_await eng::wait(0.2);
    move("spoon", 0.49f, 1.11f, 0.5f);
    co_await eng::wait(0.2);
    move("bar", -0.4f, 4, 0.5f);
    show("around");
    co_await eng::wait(0.2);
    // Set last because update starts counting strokes as soon as it sees this flag, and by now the
    // spoon and the bar have been sent to their places.
    spoon_helper = true;
}

// The spoon's row clears mix_helper before it calls this and sets it again on release. With those
// two press actions swapped, a press after a release would find the flag still true and start no
// loop.
void L2_scene4::mix_drag() {
    if (!mix_helper) start_flip_loop("mixture");
}

void L2_scene4::update() {
    if (!spoon_helper) return;
    // Copied on each counted frame, so a change to the registered field takes effect at the next
    // tick.
    stir_.threshold = threshold;
    stir_.tick(*obj);
    // A checkpoint's actions repeat on every frame the count rests on it; only the flip loop is not doubled.
    for (const Checkpoint& c : kCheckpoints) {
        if (stir_.a != c.a) continue;
        for (std::size_t i = c.first_piece; i < c.first_piece + 4; ++i) fade(kPieces[i], c.piece_alpha, 0.3f);
        fade("mixture", c.mixture_alpha, 0.3f);
        scale_x("bar-2", c.bar_x, 1);
        start_flip_loop("mixture");
    }
    if (stir_.a != kStrokes) return;
    // Cleared at once so that later frames return at the top of update; otherwise each frame with
    // the count resting on 100 would start spoon_wait again.
    spoon_helper = false;
    mix_helper = true;
    disarm("spoon");
    win_sound_play(4);
    play("sparkles (6)");
    spoon_wait();
}

eng::Steps L2_scene4::spoon_wait() {
    co_await eng::wait(0.8);
    move("spoon", 0.49f, 7.8f, 0.5f).ease(eng::Ease::Linear);
    hide("around");
    move("bar", -0.44f, 7.8f, 0.5f).ease(eng::Ease::Linear);
    co_await eng::wait(0.8);
    move("pot-front", 1.44f, 1.9f, 0.5f);
    co_await eng::wait(0.8);
    move("try (1)", -0.07f, -0.87f, 0.5f);
    co_await eng::wait(0.5);
    show("hand2");
    arm<L2_scene4_Drag>("pot-front");
}

void L2_scene4::pot_Drag() {
    move("pot-front", 1.72f, 0.89f, 0.5f);
    pot_wait();
}

eng::Steps L2_scene4::pot_wait() {
    co_await eng::wait(0.2);
    rotate("pot-front", 63.707f, 0.3f);
    co_await eng::wait(0.6);
    play("Kittle_particle");
    play("Kittle_sound");
    // The pour is two opposite scalings over the same 2.5 s: mixture shrinks to nothing while m
    // grows to full size. The waits of 2 s and 0.6 s outlast them, so the pot turns upright after
    // the pour has finished.
    scale("mixture", 0, 0, 2.5f).ease(eng::Ease::Linear);
    scale("m", 1, 1, 2.5f).ease(eng::Ease::Linear);
    co_await eng::wait(2);
    stop("Kittle_particle");
    stop("Kittle_sound");
    win_sound_play(4);
    play("sparkles (6)");
    co_await eng::wait(0.6);
    rotate("pot-front", 0, 0.2f);
    co_await eng::wait(0.2);
    move("pot-front", 6.6f, 0.64f, 0.5f);
    co_await eng::wait(0.8);
    co_await confetti_ending(0.8);
}

const L2_scene4_Drag::Rows& L2_scene4_Drag::rows() const {
    using namespace drag;
    using S = L2_scene4;
    // Built on the first call and returned by reference afterwards. The spoon's row has no step,
    // because its Clamp only limits the drag and update decides when the stirring is done. The
    // candy pack is given order 9 while held and 3 on release.
    static const Rows r = {
        {.prop = "seasior", .press = {hide<S>("hand")}, .test = Inside{"candy-pack_rect"}, .step = &S::Seasor_drag},
        {.prop = "candy-open-pack",
         .press = {hide<S>("hand1"), order<S>(9)},
         .test = Box{-2.22f, 1.49f, 1.89f, 2.69f},
         .step = &S::Candy_darg,
         .release = {order<S>(3)}},
        {.prop = "pot-front",
         .press = {hide<S>("hand2")},
         .test = Box{-2.59f, 2.15f, -1.85f, 0.25f},
         .step = &S::pot_Drag},
        {.prop = "spoon",
         .press = {play<S>("spoon_sound"), set<S>(&S::mix_helper, false), call<S>(&S::mix_drag)},
         .test = Clamp{{-0.87f, 0.644f, -0.573f, -0.31f}},
         .release = {stop<S>("spoon_sound"), set<S>(&S::mix_helper, true)}},
    };
    return r;
}

namespace {
const auto reg = eng::register_type<L2_scene4>("L2_scene4")
                     .base<CraftScene>()
                     .method("Seasor_drag", &L2_scene4::Seasor_drag)
                     .method("Candy_darg", &L2_scene4::Candy_darg)
                     .method("mix_drag", &L2_scene4::mix_drag)
                     .method("pot_Drag", &L2_scene4::pot_Drag)
                     .field("obj", &L2_scene4::obj)
                     .field("threshold", &L2_scene4::threshold);
const auto reg_drag = eng::register_type<L2_scene4_Drag>("L2_scene4_Drag").base<DragCompanion>();
}  // namespace
