/*
 * Runs the butter stage with timed routines for entrances and exits and a per-frame update for
 * counting. Eight taps make update show the hint for the stove, whose button starts wait(), and
 * that ends by setting spoon_helper. Only then does update tick the stir counter, applying
 * checkpoints on the way and starting the ending at the last stroke. The spoon's drag row shares
 * mix_helper with the script to control when the flicker may start.
 */
#include "game/crafting/level3/L3_scene5.h"

#include <array>

#include "engine/registry.h"

namespace {

struct Piece {
    const char* name;
    eng::Vec2 to;
};
// Listed from the highest number down, so the index is not the number in the name: Butter() moves
// butter7 and Butter7() moves butter.
constexpr std::array<Piece, 8> kPieces{{
    {"butter7", {1.367f, 0.397f}},
    {"butter6", {0.63f, 0.02f}},
    {"butter5", {0.69f, 0.41f}},
    {"butter4", {-0.13f, 0.18f}},
    {"butter3", {0.09f, 0.72f}},
    {"butter2", {-0.66f, 0.53f}},
    {"butter1", {-0.56f, 1.05f}},
    {"butter", {-1, 0.21f}},
}};

// Each row gives a stroke count, the layers to fade and a final value. Butter fades in pairs of
// rows: butter and butter1 go to 0.6 at 20 strokes and to 0 at 40.
const std::array<StirCheckpoint, 6> kCheckpoints{{
    {20, {{"butter", 0.6f}, {"butter1", 0.6f}, {"mixture1", 0.5f}}, 0.61f},
    {40, {{"butter", 0}, {"butter1", 0}, {"mixture1", 1}}, 1.19f},
    {60, {{"butter3", 0.6f}, {"butter4", 0.6f}, {"mixture1", 0.5f}, {"mixture2", 0.5f}}, 1.64f},
    {80, {{"butter3", 0}, {"butter4", 0}, {"mixture1", 1}, {"mixture2", 1}}, 2.37f},
    {100,
     {{"butter5", 0.6f},
      {"butter6", 0.6f},
      {"butter7", 0.6f},
      {"mixture1", 0.5f},
      {"mixture2", 0.5f},
      {"finalmixture", 0.5f}},
     3.06f},
    {120,
     {{"butter5", 0}, {"butter6", 0}, {"butter7", 0}, {"mixture1", 1}, {"mixture2", 1}, {"finalmixture", 1}},
     4.03f},
}};
// Ten strokes past the last checkpoint, so the changes at 120 come before the ending.
constexpr int kStrokes = 130;

}  // namespace

const SceneInfo& L3_scene5::info() const {
    static const SceneInfo i{.start = {"l3scene5_start", "l3scene5_start"},
                             .end = {"l3scene5_end", "l3scene5_end"},
                             .next_scene = "ZEF_L3_scene6"};
    return i;
}

eng::Steps L3_scene5::start_list() {
    move("selender", -0.14f, -0.93f, 0.5f).ease(eng::Ease::Linear);
    co_await eng::wait(0.8);
    move("fri-pen", 0.06f, -0.12f, 0.5f).ease(eng::Ease::Linear);
    co_await eng::wait(0.8);
    move("Butter", 0.1480913f, 0.4246183f, 0.5f).ease(eng::Ease::Linear);
    co_await eng::wait(0.8);
    show("hand1");
    co_await eng::wait(0.8);
    log_start();
}

void L3_scene5::butter(int i) {
    const Piece& p = kPieces[std::size_t(i)];
    move(p.name, p.to.x, p.to.y, 0.5f);
    ++count;
    // Index 3 is butter4; taps on the other pieces leave the hint up.
    if (i == 3) hide("hand1");
}

eng::Steps L3_scene5::wait() {
    co_await eng::wait(0.8);
    hide("hand");
    show("selendr-fire");
    co_await eng::wait(0.8);
    move("spoon", 0.58f, 1.09f, 0.5f).ease(eng::Ease::OutBounce);
    co_await eng::wait(0.8);
    move("bar-back", 0.09f, 4, 0.5f).ease(eng::Ease::OutBounce);
    show("around");
    // Set last, so movement of the tool does not count until the spoon and bar have been sent in,
    // 2.4 seconds after the button.
    spoon_helper = true;
}

void L3_scene5::mix_drag() {
    // Does nothing while mix_helper is true, which is why the spoon's press clears the flag before
    // calling this.
    if (!mix_helper) mix_flicker();
}

void L3_scene5::mix_flicker() { start_flip_loop({"mixture1", "mixture2", "finalmixture"}); }

void L3_scene5::update() {
    // main_helper keeps the hint from being shown again on later frames while count is still 8.
    if (once(main_helper, count == 8)) show("hand");
    if (!spoon_helper) return;
    stir_.tick(*obj);
    if (const StirCheckpoint* c = checkpoint_at(kCheckpoints, stir_.a)) {
        run_checkpoint(*c, 0, 0.7f);
        play("Bubbles");
        // Called directly, so a checkpoint starts the flicker without the mix_helper test in
        // mix_drag.
        mix_flicker();
    }
    if (stir_.a != kStrokes) return;
    // Stops the counter first, so later frames return early and the ending starts once. Setting
    // mix_helper and disarming the spoon then close the stirring.
    spoon_helper = false;
    mix_helper = true;
    disarm("spoon");
    play("Bubbles");
    play("Audio Source");
    spoon_wait();
}

eng::Steps L3_scene5::spoon_wait() {
    co_await eng::wait(0.8);
    move("spoon", -0.54f, 8, 0.5f).ease(eng::Ease::Linear);
    move("bar-back", 0.46f, 8, 0.5f).ease(eng::Ease::Linear);
    hide("around");
    co_await eng::wait(1);
    co_await confetti_ending();
}

const L3_scene5_Drag::Rows& L3_scene5_Drag::rows() const {
    using namespace drag;
    using S = L3_scene5;
    // The order of the press actions matters: mix_helper must be false before mix_drag runs. There
    // is no step name, because the stroke count ends the stage, not a drop. The row starts and
    // stops the spoon sound itself, and plays_sounds() returns false for this companion.
    static const Rows r = {
        {.prop = "spoon",
         .press = {play<S>("spoon_sound"), set<S>(&S::mix_helper, false), call<S>(&S::mix_drag)},
         .test = Clamp{{-0.764f, 1.694f, 0.978f, 1.926f}},
         .release = {stop<S>("spoon_sound"), set<S>(&S::mix_helper, true)}},
    };
    return r;
}

namespace {
// The obj field must be filled in before stirring starts, since update dereferences it on each
// counted frame.
const auto reg = eng::register_type<L3_scene5>("L3_scene5")
                     .base<CraftScene>()
                     .method("Butter", &L3_scene5::Butter)
                     .method("Butter1", &L3_scene5::Butter1)
                     .method("Butter2", &L3_scene5::Butter2)
                     .method("Butter3", &L3_scene5::Butter3)
                     .method("Butter4", &L3_scene5::Butter4)
                     .method("Butter5", &L3_scene5::Butter5)
                     .method("Butter6", &L3_scene5::Butter6)
                     .method("Butter7", &L3_scene5::Butter7)
                     .method("button_on", &L3_scene5::button_on)
                     .method("mix_drag", &L3_scene5::mix_drag)
                     .field("obj", &L3_scene5::obj);
const auto reg_drag = eng::register_type<L3_scene5_Drag>("L3_scene5_Drag").base<DragCompanion>();
}  // namespace
