/*
 * Plays a baking scene as one long chain in which each finished drag or tap starts the next. A
 * handler called by name moves its prop and starts a coroutine, and that coroutine waits out the
 * animation, then arms the next prop or turns on the next tap target. Beating is the exception:
 * update() polls the stroke count each frame, but not before pour_wait() sets moxer_helper. The
 * bar with its DepthMask is used twice, for beating and for baking, and the oven door is repointed
 * to a new handler as the chain advances.
 */
#include "game/crafting/level3/L3_scene1.h"

#include <array>

#include "engine/registry.h"
#include "game/crafting/common/Drag.h"

namespace {

// Ingredients fade in two stages while the mixtures replace them: at 20 the flour and eggs drop to
// 0.6 and mixture1 goes to 0.5, at 40 they reach 0 and 1. By 120 final-mixture is the one sprite
// in the table left opaque. The last number in each row is mask_x, and the six values equal
// kBakeSteps.
const std::array<StirCheckpoint, 6> kCheckpoints{{
    {20, {{"flour-in-bowl", 0.6f}, {"egg_bowl", 0.6f}, {"egg2", 0.6f}, {"mixture1", 0.5f}}, 0.53f},
    {40, {{"flour-in-bowl", 0}, {"egg_bowl", 0}, {"egg2", 0}, {"mixture1", 1}}, 1.07f},
    {60, {{"milk", 0.6f}, {"paper-in-bowl-2", 0.6f}, {"mixture1", 0.5f}, {"mixture2", 0.5f}}, 1.67f},
    {80, {{"milk", 0}, {"paper-in-bowl-2", 0}, {"mixture1", 1}, {"mixture2", 1}}, 2.26f},
    {100,
     {{"milk", 0.6f},
      {"paper-in-bowl-2", 0.6f},
      {"sugar-in-bowl", 0.6f},
      {"better-bowl", 0.6f},
      {"mixture1", 0.5f},
      {"mixture2", 0.5f},
      {"mixture3", 0.5f},
      {"final-mixture", 0.5f}},
     2.98f},
    {120,
     {{"milk", 0},
      {"paper-in-bowl-2", 0},
      {"sugar-in-bowl", 0},
      {"better-bowl", 0},
      {"mixture1", 0},
      {"mixture2", 0},
      {"mixture3", 0},
      {"final-mixture", 1}},
     4.12f},
}};
// Shared by the beating and baking passes, so the mask keeps one height and its progress lies in x
// alone.
constexpr float kMaskY = -0.01282072f;
constexpr std::array<float, 6> kBakeSteps{0.53f, 1.07f, 1.67f, 2.26f, 2.98f, 4.12f};
}  // namespace

const SceneInfo& L3_scene1::info() const {
    static const SceneInfo i{.start = {"l3scene1_start", "l3scene1_start"},
                             .end = {"l3scene1_end", "l3scene1_end"},
                             .next_scene = "ZEF_L3_scene2"};
    return i;
}

// The coroutine calls entry() without awaiting it, so the cue's own delay runs beside these waits
// and does not lengthen them. Flour is armed 0.3 s into its 0.5 s slide.
eng::Steps L3_scene1::start_list() {
    move("bowl-back", 0.84f, -0.39f, 0.5f).ease(eng::Ease::OutBounce);
    entry();
    co_await eng::wait(0.3);
    move("flour", -1.8f, -1.57f, 0.5f);
    entry();
    co_await eng::wait(0.3);
    show("hand");
    arm<Drag>("flour");
    log_start();
}

eng::Steps L3_scene1::entry() {
    co_await eng::wait(0.15);
    play("Entry");
}

// Arming comes last, after the hint hand is up. The callers don't await this, since bringing in
// the prop is their final act and the next step starts from its drop.
eng::Steps L3_scene1::bring_in(const char* prop) {
    move(prop, -1.8f, -1.57f, 0.5f);
    entry();
    co_await eng::wait(0.3);
    show("hand");
    arm<Drag>(prop);
}

// The number handed to pour_wait() picks the row of kPours, so it must stay in step with that
// table: flour 0, jug 1, bowl-2-back 2, sugar-pot 3.
void L3_scene1::Flour_drag() {
    hide("hand");
    move("flour", 1.86f, 1.34f, 0.5f);
    pour_wait(0);
}

void L3_scene1::Milk_drag() {
    move("jug", 1.86f, 1.34f, 0.5f);
    pour_wait(1);
}

void L3_scene1::bowl_drag() {
    move("bowl-2-back", 1.86f, 1.34f, 0.5f);
    pour_wait(2);
}

void L3_scene1::Sugar_drag() {
    move("sugar-pot", 1.86f, 1.34f, 0.5f);
    pour_wait(3);
}

// Awaiting pour_out() holds back the next prop until the pour is over. A row with a next prop ends
// at co_return; a row whose next is null falls through to set up the beating.
eng::Steps L3_scene1::pour_wait(int row) {
    const Pour& p = kPours[std::size_t(row)];
    co_await pour_out(row, 6);
    if (p.next) {
        bring_in(p.next);
        co_return;
    }
    // The stirring set-up; the beater gets no hint hand.
    move("bowl-back", 0.027f, -1.221f, 0.5f).ease(eng::Ease::Linear);
    co_await eng::wait(0.5);
    move("bitter", 0.299f, -0.605f, 0.5f).ease(eng::Ease::Linear);
    move("around", -0.14f, 1.73f, 0.3f).ease(eng::Ease::Linear);
    co_await eng::wait(0.5);
    move("bar-back", 0.18f, 3.1f, 0.5f).ease(eng::Ease::Linear);
    entry();
    arm<Drag>("bitter");
    // Set last, because it opens the gate in update(): strokes are looked at once the beater is
    // armed and the bar is on its way in.
    moxer_helper = true;
}

void L3_scene1::Egg_drag() {
    move("egg", -0.34f, 0.37f, 0.1f).loops(2);
    Egg_wait();
}

void L3_scene1::Egg1_drag() {
    move("egg1", -0.34f, 0.37f, 0.1f).loops(2);
    Egg1_wait();
}

// Swaps sprites in turn: egg, break-egg, egg-falling, egg_bowl. The last stays in the bowl until
// the checkpoints at 20 and 40 fade it. The waits add up to 0.8 + 0.8 + 0.5 + 0.6 + 0.2 = 2.9 s
// before the second egg comes in.
eng::Steps L3_scene1::Egg_wait() {
    co_await eng::wait(0.8);
    move("egg", -0.34f, -0.24f, 0.2f).loops(2);
    hide("egg");
    show("break-egg");
    co_await eng::wait(0.8);
    move("break-egg", 1.2f, 0.3f, 0.5f);
    co_await eng::wait(0.5);
    hide("break-egg");
    show("egg-falling");
    play("egg_sound");
    co_await eng::wait(0.6);
    stop("egg_sound");
    show("egg_bowl");
    win_sound_play(4);
    play("Sparkles");
    hide("egg-falling");
    co_await eng::wait(0.2);
    bring_in("egg1");
}

// Runs the same swaps faster, with 0.4 + 0.4 + 0.6 + 0.3 = 1.7 s of waits, and leaves egg2 in the
// bowl as a separate sprite because the checkpoints fade both eggs by name.
eng::Steps L3_scene1::Egg1_wait() {
    co_await eng::wait(0.4);
    move("egg1", -0.34f, 0.37f, 0.2f).loops(2);
    hide("egg1");
    show("break-egg1");
    co_await eng::wait(0.4);
    move("break-egg1", 1.2f, 0.3f, 0.5f);
    hide("break-egg1");
    show("egg-falling1");
    play("egg_sound");
    co_await eng::wait(0.6);
    stop("egg_sound");
    show("egg2");
    win_sound_play(4);
    play("Sparkles");
    hide("egg-falling1");
    co_await eng::wait(0.3);
    bring_in("plate");
}

void L3_scene1::Butter_drag() {
    move("plate", 1.86f, 1.34f, 0.5f);
    Butter_wait();
}

// Joins the butter back to the pouring chain: bowl-2-back is row 2 of kPours, so its drop
// continues in pour_wait().
eng::Steps L3_scene1::Butter_wait() {
    co_await butter_out(6);
    bring_in("bowl-2-back");
}

// The mix_helper test guards this path; update() calls mix_flicker() at a checkpoint without
// testing the flag here.
void L3_scene1::mix_drag() {
    if (!mix_helper) mix_flicker();
}

void L3_scene1::update() {
    if (!moxer_helper) return;
    // A checkpoint's actions repeat on every frame the count rests on it; only the flicker is not doubled.
    if (const StirCheckpoint* c = beat(kCheckpoints)) {
        run_checkpoint(*c, kMaskY, 0.3f);
        mix_flicker();
    }
    // spoon_wait() has no guard of its own, so it starts once for each frame on which beaten()
    // returns true.
    if (beaten()) spoon_wait();
}

eng::Steps L3_scene1::spoon_wait() {
    stop("mixparticles");
    co_await eng::wait(0.3);
    move("bitter", 6, -0.59f, 0.3f).ease(eng::Ease::Linear);
    co_await eng::wait(0.3);
    move("bar-back", 0.44f, 8, 0.3f).ease(eng::Ease::Linear);
    move("around", 0, 8, 0.3f).ease(eng::Ease::Linear);
    // Brings the mask back from 4.12 to about 0 while the bar is leaving, so that baking can fill
    // the same bar from the start.
    move("DepthMask", -0.004419744f, 0.01493025f, 0.3f);
    co_await eng::wait(0.8);
    move("bowl-back", -1.73f, -0.18f, 0.5f).ease(eng::Ease::Linear);
    move("try", 1.07f, -2.01f, 0.5f).ease(eng::Ease::Linear);
    show("hand1");
    scale("bowl-back", 0.8f, 0.8f, 0.5f);
    arm<Drag>("bowl-back");
}

void L3_scene1::Bowl_drag() {
    move("bowl-back", -0.47f, 0.24f, 0.5f);
    Bowl_wait();
}

// The door is given its tap after the batter is out and the tray and oven have been sent to their
// places.
eng::Steps L3_scene1::Bowl_wait() {
    co_await batter_out(true, 7);
    move("try", -0.13f, 2.37f, 0.5f).ease(eng::Ease::Linear);
    move("oven", 0.06f, -1.17f, 0.5f).ease(eng::Ease::Linear);
    show("hand2");
    tap_on("oven-door");
}

void L3_scene1::oven_door() {
    hide("hand2");
    play("oven_doorsound");
    wait();
}

// The door stops taking taps while the tray is dragged; try_wait() turns them on again under
// another handler.
eng::Steps L3_scene1::wait() {
    co_await eng::wait(0.2);
    open_door();
    tap_off("oven-door");
    co_await eng::wait(0.2);
    show("hand1 (2)");
    arm<Drag>("try");
}

void L3_scene1::try_move() {
    hide("hand1 (2)");
    try_wait();
}

eng::Steps L3_scene1::try_wait() {
    move("try", 0.16f, -1.23f, 0.5f).ease(eng::Ease::Linear);
    scale("try", 0.5f, 0.5f, 0.5f).ease(eng::Ease::Linear);
    tap_on("oven-door");
    // One door serves three steps: oven_door opens it, oven_door2 closes it on the tray, and
    // oven_door3 opens it after baking. Without the repoint the next tap would run the opening
    // step again.
    repoint("oven-door", "oven_door2");
    co_await eng::wait(0.2);
    show("hand2 (1)");
}

void L3_scene1::oven_door2() {
    tap_off("oven-door");
    hide("hand2 (1)");
    rotate_xyz("oven-door", 0, 0, 0, 0.5f).ease(eng::Ease::Linear);
    move("oven-door", 0.15f, 0.05f, 0.5f).ease(eng::Ease::Linear);
    show("hand1 (3)");
    tap_on("button-1");
}

void L3_scene1::oven_button1() { button_wait(); }

// Hands the tap from the first knob to the second, so that baking starts from button-2 after
// button-1 has turned.
eng::Steps L3_scene1::button_wait() {
    hide("hand1 (3)");
    co_await eng::wait(0.2);
    turn_knob("button-1", kKnobTurn);
    co_await eng::wait(0.2);
    tap_off("button-1");
    tap_on("button-2");
    show("hand1 (4)");
}

void L3_scene1::oven_button2() {
    hide("hand1 (4)");
    turn_knob("button-2", kKnobTurn);
    oven_animationwait();
}

eng::Steps L3_scene1::oven_animationwait() {
    tap_off("button-2");
    play("Bubbles");
    co_await eng::wait(0.2);
    move("bar-back", 0.18f, 3.1f, 0.5f).ease(eng::Ease::Linear);
    co_await eng::wait(0.2);
    play("oven_sound");
    co_await eng::wait(0.5);
    // Each 0.3 s move is followed by a 0.5 s wait, so the bar rests 0.2 s between steps and the
    // six steps take 3 s.
    for (float x : kBakeSteps) {
        move("DepthMask", x, kMaskY, 0.3f);
        co_await eng::wait(0.5);
    }
    turn_knob("button-1", 0);
    turn_knob("button-2", 0);
    co_await eng::wait(0.2);
    stop("oven_sound");
    stop("Bubbles");
    move("bar-back", 0, 8, 0.5f).ease(eng::Ease::Linear);
    show("hand2");
    co_await eng::wait(0.5);
    tap_on("oven-door");
    repoint("oven-door", "oven_door3");
}

void L3_scene1::oven_door3() {
    hide("hand2");
    open_door();
    order("oven-door", 2);
    oven_wait();
}

// Undoes try_wait(): the tray slides out and grows from 0.5 back to 1. Particles run from 0.4 s to
// 1.4 s, and the confetti ending follows at 2.2 s.
eng::Steps L3_scene1::oven_wait() {
    tap_off("oven-door");
    co_await eng::wait(0.2);
    co_await eng::wait(0.2);
    move("try", -0.11f, -2.14f, 0.5f).ease(eng::Ease::Linear);
    scale("try", 1, 1, 0.3f);
    play("mixparticles");
    play("end_sound");
    co_await eng::wait(1);
    stop("mixparticles");
    co_await eng::wait(0.8);
    co_await confetti_ending();
}

namespace {
// Handlers are reached by these strings, as in repoint("oven-door", "oven_door2"), so a renamed
// method needs its string and the callers' strings kept alike.
const auto reg = eng::register_type<L3_scene1>("L3_scene1")
                     .base<BatterScene>()
                     .method("Flour_drag", &L3_scene1::Flour_drag)
                     .method("Milk_drag", &L3_scene1::Milk_drag)
                     .method("Egg_drag", &L3_scene1::Egg_drag)
                     .method("Egg1_drag", &L3_scene1::Egg1_drag)
                     .method("Butter_drag", &L3_scene1::Butter_drag)
                     .method("bowl_drag", &L3_scene1::bowl_drag)
                     .method("Sugar_drag", &L3_scene1::Sugar_drag)
                     .method("mix_drag", &L3_scene1::mix_drag)
                     .method("Bowl_drag", &L3_scene1::Bowl_drag)
                     .method("oven_door", &L3_scene1::oven_door)
                     .method("try_move", &L3_scene1::try_move)
                     .method("oven_door2", &L3_scene1::oven_door2)
                     .method("oven_button1", &L3_scene1::oven_button1)
                     .method("oven_button2", &L3_scene1::oven_button2)
                     .method("oven_door3", &L3_scene1::oven_door3)
                     .field("obj", &L3_scene1::obj)
                     .field("mix_helper", &L3_scene1::mix_helper)
                     .field("moxer_helper", &L3_scene1::moxer_helper);
}  // namespace
