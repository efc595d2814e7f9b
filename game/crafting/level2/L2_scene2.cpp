/*
 * Drives a scene as a chain of input and timed lists: a drop or tap handler places the prop, then
 * starts a coroutine that waits, moves things on and enables the next input at its end. Drops
 * reach the scene through the rows of L2_scene2_Drag, where count selects which of the four cone
 * rows is open. Each cone drop goes through pass and Cone_wait, which raise count and arm the cone
 * again until the fourth pass hands over to the bowl. Bowl_btn then counts with count1 and its
 * fourth tap leads to confetti and the next button.
 */
#include "game/crafting/level2/L2_scene2.h"

#include <array>

#include "engine/registry.h"

namespace {

// Resting place of the filled cone, shared by wait and Cone_wait so that each drag starts from the
// same spot.
constexpr eng::Vec2 kConeRest{2.38f, 1.62f};

// One piping stroke: the cone is brought to from, then travels to to while the object named line
// grows to full size.
struct Pass {
    eng::Vec2 from;
    const char* line;
    eng::Vec2 to;
};
// Indexed by the pass number 0 to 3 without a range check, so the entries must match cone_Drag to
// cone_Drag3. Pass 0 runs from x -2.1 to 0.69 at height 2.62, and the following strokes lie lower,
// down to 1.66.
constexpr std::array<Pass, 4> kPasses{{
    {{-2.1f, 2.62f}, "1", {0.69f, 2.62f}},
    {{-2.08f, 2.29f}, "1 (1)", {0.71f, 2.29f}},
    {{-2.06f, 2.03f}, "1 (2)", {0.55f, 2.03f}},
    {{-1.54f, 1.66f}, "1 (3)", {0.18f, 1.66f}},
}};
constexpr std::array<std::string_view, 4> kLines{"1", "1 (1)", "1 (2)", "1 (3)"};

}  // namespace

const SceneInfo& L2_scene2::info() const {
    static const SceneInfo i{.start = {"l2scene2_start", "l2scene2_start"},
                             .end = {"l2scene2_end", "l2scene2_end"},
                             .level_key = "ZEF_L2_scene3"};
    return i;
}

eng::Steps L2_scene2::start_list() {
    move("cone-front", -0.16f, 0.49f, 0.5f);
    co_await eng::wait(0.5);
    move("bowl-front", 1.87f, -1.17f, 0.5f);
    co_await eng::wait(0.5);
    show("hand");
    arm<L2_scene2_Drag>("bowl-front");
    log_start();
}

void L2_scene2::Bowl_drag() {
    move("bowl-front", -1.16f, 3.07f, 0.5f);
    Bowl_wait();
}

// Empties the bowl in stages: the mixture shrinks to 0.5, 0.25 and 0 while the mask climbs to
// 1.22, 1.71 and 2.53. The cone becomes tappable at the end, when the bowl has been turned upright
// and sent away.
eng::Steps L2_scene2::Bowl_wait() {
    co_await eng::wait(0.2);
    rotate("bowl-front", 278.11f, 0.5f);
    co_await eng::wait(0.6);
    play("bowl_particle");
    play("bowl_sound");
    // Two tweens of each pair start together; the one made last sets the end value.
    move("DepthMask", 0, 0.52f, 0.7f);
    move("DepthMask", 0, 1.22f, 0.7f);
    scale("mixture", 0.75f, 0.75f, 0.3f);
    scale("mixture", 0.5f, 0.5f, 0.3f);
    co_await eng::wait(0.5);
    scale("mixture", 0.25f, 0.25f, 0.3f);
    move("DepthMask", 0, 1.71f, 0.7f);
    co_await eng::wait(0.5);
    scale("mixture", 0, 0, 0.3f);
    move("DepthMask", 0, 2.53f, 0.7f);
    co_await eng::wait(0.5);
    stop("bowl_particle");
    stop("bowl_sound");
    win_sound_play(4);
    play("Bubbles");
    co_await eng::wait(0.6);
    rotate("bowl-front", 0, 0.2f);
    co_await eng::wait(0.2);
    move("bowl-front", 6.07f, 0.69f, 0.5f);
    co_await eng::wait(0.2);
    order("hand1", 23);
    show("hand1");
    tap_on("cone-front");
}

void L2_scene2::cone_btn() {
    hide("hand1");
    show("comoplete-cone");
    hide("cone-front");
    obj("cone-front").child(0).require<eng::SpriteRenderer>().set_enabled(false);
    obj("cone-front").child(1).require<eng::SpriteRenderer>().set_enabled(false);
    play("sparkles (1)");
    win_sound_play(4);
    wait();
}

eng::Steps L2_scene2::wait() {
    co_await eng::wait(0.5);
    tap_off("cone-front");
    move("comoplete-cone", kConeRest.x, kConeRest.y, 0.5f);
    co_await eng::wait(0.5);
    move("bowl-front (1)", -0.92f, -0.45f, 0.5f);
    co_await eng::wait(0.2);
    show("hand (1)");
    // A second tap in the cone's first 0.5 s runs this list twice; the cone still gets one companion.
    arm_once<L2_scene2_Drag>("comoplete-cone");
}

// The move takes 0.5 s and Cone_wait starts the stroke after 0.8 s, so the cone stands at the
// start of the line for 0.3 s first.
void L2_scene2::pass(int n) {
    const Pass& p = kPasses[std::size_t(n)];
    move("comoplete-cone", p.from.x, p.from.y, 0.5f);
    Cone_wait(n);
}

eng::Steps L2_scene2::Cone_wait(int n) {
    const Pass& p = kPasses[std::size_t(n)];
    co_await eng::wait(0.8);
    eng::world().tweens().scale(obj(p.line), {1, 1, 1}, 1);
    move("comoplete-cone", p.to.x, p.to.y, 0.5f);
    co_await eng::wait(0.5);
    win_sound_play(4);
    // Raising count opens the gate of the next row for the drag armed here: after pass 0 it is 1,
    // which selects cone_Drag1. The last pass leaves count at 3 and does not arm the cone again.
    if (n < 3) {
        move("comoplete-cone", kConeRest.x, kConeRest.y, 0.5f);
        count = n + 1;
        arm<L2_scene2_Drag>("comoplete-cone");
        co_return;
    }
    move("comoplete-cone", 5.8f, 1.62f, 0.5f);
    co_await eng::wait(0.5);
    move("bowl-front (1)", -0.11f, -0.45f, 0.5f);
    tap_on("bowl-front (1)");
    show("hand1");
}

void L2_scene2::Bowl_btn() {
    hide("hand1");
    if (count1 > 3) return;
    play_id("m_ind");
    // Fading goes on while all four lines have alpha above 0. Starting from 1, the first line goes
    // to 0.8, 0.6, 0.4 and 0.1, and the others to 0.7, 0.4 and 0.1 before the fourth tap uses them
    // up.
    bool lines_left = true;
    for (auto n : kLines) lines_left = lines_left && alpha(n) > 0.f;
    if (lines_left) {
        set_white_alpha("1", alpha("1") - (count1 == 3 ? 0.3f : 0.2f));
        for (std::size_t i = 1; i < kLines.size(); ++i) set_white_alpha(kLines[i], alpha(kLines[i]) - 0.3f);
    }
    // This test also guards the ending. From alpha 0 the mixture stands at 0.9 when the fourth tap
    // comes, so bowl_wait1 still starts; with a step of 0.4 it would be full after three taps and
    // the fourth would start nothing.
    if (alpha("bowl-mixture") < 1.f) {
        set_white_alpha("bowl-mixture", alpha("bowl-mixture") + 0.3f);
        if (count1 < 3) bowl_wait();
        else bowl_wait1();
    }
    if (count1 < 3) ++count1;
}

eng::Steps L2_scene2::bowl_wait() {
    co_await eng::wait(0.5);
    play("sparkles (2)");
    co_await eng::wait(1);
    win_sound_play(4);
    stop("sparkles (2)");
    pause_id("m_ind");
}

eng::Steps L2_scene2::bowl_wait1() {
    tap_off("bowl-front (1)");
    co_await eng::wait(0.8);
    play("sparkles (2)");
    co_await eng::wait(1);
    win_sound_play(4);
    stop("sparkles (2)");
    pause_id("m_ind");
    co_await eng::wait(0.8);
    confetti();
    show_next();
}

const L2_scene2_Drag::Rows& L2_scene2_Drag::rows() const {
    using namespace drag;
    using S = L2_scene2;
    // Shared by the four cone rows, which differ in gate and handler; for a count from 0 to 3
    // exactly one gate holds.
    static const Box kCone{-2.56f, 0.52f, -0.29f, 21.04f};
    static const Rows r = {
        {.prop = "bowl-front",
         .press = {hide<S>("hand")},
         .test = Box{-1.454f, 1.062f, 1.797f, 2.545f},
         .step = &S::Bowl_drag},
        // One row per pass: `count` picks the step of the drop.
        {.prop = "comoplete-cone",
         .press = {hide<S>("hand (1)")},
         .test = kCone,
         .step = &S::cone_Drag,
         .gate = [](S& s) { return s.count == 0; }},
        {.prop = "comoplete-cone", .test = kCone, .step = &S::cone_Drag1, .gate = [](S& s) { return s.count == 1; }},
        {.prop = "comoplete-cone", .test = kCone, .step = &S::cone_Drag2, .gate = [](S& s) { return s.count == 2; }},
        {.prop = "comoplete-cone", .test = kCone, .step = &S::cone_Drag3, .gate = [](S& s) { return s.count == 3; }},
    };
    return r;
}

namespace {
const auto reg = eng::register_type<L2_scene2>("L2_scene2")
                     .base<CraftScene>()
                     .method("Bowl_drag", &L2_scene2::Bowl_drag)
                     .method("cone_btn", &L2_scene2::cone_btn)
                     .method("cone_Drag", &L2_scene2::cone_Drag)
                     .method("cone_Drag1", &L2_scene2::cone_Drag1)
                     .method("cone_Drag2", &L2_scene2::cone_Drag2)
                     .method("cone_Drag3", &L2_scene2::cone_Drag3)
                     .method("Bowl_btn", &L2_scene2::Bowl_btn)
                     .field("count", &L2_scene2::count)
                     .field("count1", &L2_scene2::count1);
const auto reg_drag = eng::register_type<L2_scene2_Drag>("L2_scene2_Drag").base<DragCompanion>();
}  // namespace
