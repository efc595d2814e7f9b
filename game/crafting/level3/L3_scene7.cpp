/*
 * Takes the stored colour through heating, a first beating, pouring and a second beating.
 * Coroutines play the timed parts and stop at points where the player must act: tap the door, drag
 * the bowl, tap the four effects or move a beater. Door taps advance by repointing the same object
 * to the next handler, while drops advance through the drag rows. update() watches the tap count
 * and the two stroke counters, and flags set at the end of a coroutine decide which counter runs.
 * Both beatings share one progress bar, which is emptied between uses.
 */
#include "game/crafting/level3/L3_scene7.h"

#include <array>
#include <string>
#include <vector>

#include "engine/registry.h"
#include "engine/store.h"

namespace {

// The colour sets, in the order the per-frame check tests them: pink, blue, green.
struct Colour {
    int color;
    const char* A;                    // liquid in the bowl
    std::array<const char*, 4> BCDE;  // first-stir mixture sprites
    const char* F;                    // beaten mixture in the bowl
    const char* particles;
    const char* G;  // mixture grown in the kit
    const char* H;  // beaten mixture in the kit
    // Where the empty bowl is sent after pouring; pink goes slightly further than the other two.
    float bowl_park_x;
    std::vector<std::string> flicker1() const { return {BCDE[0], BCDE[1], BCDE[2], BCDE[3], F}; }
    std::vector<std::string> flicker2() const { return {G, H}; }
};
// The index is also what the header's handlers pass to mix1() and mix2(): 0 pink, 1 blue, 2 green.
// It differs from the color number, so blue is index 1 and color 1, but pink is index 0 and color
// 3.
const std::array<Colour, 3> kColours{{
    {.color = 3,
     .A = "pink-1",
     .BCDE = {"p_mixture1 (1)", "p_mixture1", "p_mixture2", "p_mixture3"},
     .F = "pink-final",
     .particles = "pink_particles",
     .G = "mixture",
     .H = "final",
     .bowl_park_x = 6},
    {.color = 1,
     .A = "blue-2",
     .BCDE = {"blue_mixture1 (1)", "blue_mixture1", "blue_mixture2", "blue_mixture3"},
     .F = "blue_final1",
     .particles = "blue_particles",
     .G = "blue-1",
     .H = "blue-final",
     .bowl_park_x = 5.65f},
    {.color = 2,
     .A = "green-3",
     .BCDE = {"green_mixture1 (1)", "green_mixture1", "green_mixture2", "green_mixture3"},
     .F = "green_final1",
     .particles = "green_particles",
     .G = "green-1",
     .H = "green-final",
     .bowl_park_x = 5.65f},
}};

// Returns null for a number outside the table. start_list() then shows no liquid, bowl_wait2()
// ends at once and update() skips both stirs.
const Colour* stored() {
    const int color = eng::store().get_int("color");
    for (const Colour& c : kColours)
        if (c.color == color) return &c;
    return nullptr;
}

// First-stir checkpoints: alphas of A, B, C and D, E, F (negative: untouched) and the bar's x scale.
struct Checkpoint1 {
    int a;
    float A, B, CD, E, F, bar;
};
// The bar grows by a quarter per row and is full at 80, while the stir itself ends at 100. At 40
// the last two sprites are still negative and left alone; at 80 only the beaten mixture remains
// visible.
constexpr std::array<Checkpoint1, 4> kCheckpoints1{{
    {20, 0.6f, 0.5f, 0.5f, -1, -1, 0.25f},
    {40, 0, 1, 1, -1, -1, 0.5f},
    {60, 0.6f, 0.5f, 0.5f, 0.5f, 0.5f, 0.75f},
    {80, 0, 0, 0, 0, 1, 1},
}};
struct Checkpoint2 {
    int a;
    float G, H, bar;
};
// Three rows fill the bar by thirds, up to 60 of the 80 strokes this stir takes.
constexpr std::array<Checkpoint2, 3> kCheckpoints2{{{20, 0.8f, 0.4f, 0.33f}, {40, 0.4f, 0.7f, 0.66f}, {60, 0, 1, 1}}};

struct EffectIcon {
    const char* tween;
    const char* particles;
    const char* icon;
};
// The index is the argument of effect(): a tap pauses the icon's tween, plays its particles and
// hides the icon, so the three names in a row must belong together.
constexpr std::array<EffectIcon, 4> kEffects{{
    {"effect1_anim", "Bubbles", "effect"},
    {"effect2_anim", "Bubbles1", "effect (1)"},
    {"effect3_anim", "Bubbles2", "effect (2)"},
    {"effect4_anim", "Bubbles3", "effect (3)"},
}};

void open_door() { CraftScene::rotate_xyz("oven-door", 0, 178.056f, 0, 0.3f); }
// Sets an absolute width over one second, unlike effect(), which adds to the current width.
void bar_to(float x) { CraftScene::scale_x("bar-front", x, 1); }

}  // namespace

const SceneInfo& L3_scene7::info() const {
    static const SceneInfo i{.start = {"l3scene7_start", "l3scene7_start"},
                             .end = {"l3scene7_end", "l3scene7_end"},
                             .next_scene = "ZEF_L3_scene8"};
    return i;
}

eng::Steps L3_scene7::start_list() {
    if (const Colour* c = stored()) show(c->A);
    co_await eng::wait(0.3);
    move("oven", 0.5f, 1.2f, 0.3f);
    co_await eng::wait(0.3);
    show("hand");
    log_start();
}

void L3_scene7::oven_door() {
    hide("hand");
    open_door();
    door_wait();
}

// The door stops taking taps before the first wait, so a second tap cannot start this sequence
// again while it runs.
eng::Steps L3_scene7::door_wait() {
    tap_off("oven-door");
    co_await eng::wait(0.5);
    open_door();
    co_await eng::wait(0.5);
    move("bowl-back", 0.03999996f, -2.3f, 0.3f).ease(eng::Ease::Linear);
    co_await eng::wait(0.2);
    show("hand1");
    tap_off("oven-door");
    arm<L3_scene7_Drag>("bowl-back");
}

void L3_scene7::bowl_fun() {
    hide("hand1");
    bowl_wait();
}

eng::Steps L3_scene7::bowl_wait() {
    move("bowl-back", 0.58f, 0.99f, 0.3f);
    // Shrunk for its time in the oven; door_wait1() scales it back to 1 when it comes out.
    scale("bowl-back", 0.7f, 0.7f, 0.3f);
    co_await eng::wait(0.5);
    show("hand (3)");
    tap_on("oven-door");
    // The next door tap now calls bowl_fun1(). Enabling the tap and changing the handler happen
    // without a wait between them, so no tap can reach the old handler.
    repoint("oven-door", "bowl_fun1");
}

void L3_scene7::bowl_fun1() {
    hide("hand (3)");
    bowl_wait1();
}

eng::Steps L3_scene7::bowl_wait1() {
    co_await eng::wait(0.3);
    rotate_xyz("oven-door", 0, 0, 0, 0.3f);
    play("Audio Source");
    co_await eng::wait(0.7);
    tap_off("oven-door");
    co_await eng::wait(0.7);
    move("oven", 0.26f, 0.02f, 0.3f);
    move("bowl-back", 0.3f, -0.24f, 0.3f);
    show("effect");
    for (const EffectIcon& e : kEffects) play_id(e.tween);
    show("effect (1)");
    show("effect (2)");
    show("effect (3)");
    // From here on taps count. The flag is set only after the icons are shown and their tweens
    // started, as effect() pauses those tweens by id.
    effects_shown_ = true;
    co_await eng::wait(0.7);
    move("bar-back", 0.22f, 3.09f, 0.3f);
    show("hand (2)");
}

void L3_scene7::effect(int i) {
    // Taps before the oven has shown the icons would skip the heating altogether.
    if (!effects_shown_) return;
    const EffectIcon& e = kEffects[std::size_t(i)];
    pause_id(e.tween);
    play(e.particles);
    // The hint hand and the oven sound belong to the first icon alone; wait() stops the sound
    // after the fourth tap.
    if (i == 0) {
        hide("hand (2)");
        play("oven_sound");
    }
    // The target is the width at the moment of the tap plus 0.25, so four taps spaced wider than
    // the 0.2 second tween add 1 in total.
    eng::GameObject& bar = CraftScene::obj("bar-front");
    eng::world().tweens().scale_x(bar, bar.local_scale().x + 0.25f, 0.2f).ease(eng::Ease::Linear);
    hide(e.icon);
    ++count;
}

// Started by update() once four taps are counted. It winds the effects down and hands the door to
// ovendoor1() for the next tap.
eng::Steps L3_scene7::wait() {
    co_await eng::wait(2);
    for (const EffectIcon& e : kEffects) stop(e.particles);
    stop("oven_sound");
    move("bar-back", 0.09f, 8, 0.3f);
    co_await eng::wait(1);
    for (const EffectIcon& e : kEffects) tap_off(e.icon);
    co_await eng::wait(1);
    show("hand");
    tap_on("oven-door");
    repoint("oven-door", "ovendoor1");
}

void L3_scene7::ovendoor1() {
    hide("hand");
    door_wait1();
}

eng::Steps L3_scene7::door_wait1() {
    tap_off("oven-door");
    co_await eng::wait(1);
    open_door();
    co_await eng::wait(0.5);
    move("bowl-back", 0.04f, -1.77f, 0.3f).ease(eng::Ease::Linear);
    // Empties the bar that the taps filled. The shrink takes one second and the height is restored
    // 1.5 seconds later, so the two tweens don't overlap and the width stays at 0 for the first
    // beating.
    scale("bar-front", 0, 0, 1);
    co_await eng::wait(0.5);
    move("oven", -7, -0.28f, 0.3f);
    co_await eng::wait(0.5);
    move("bowl-back", 0.04f, -1.02f, 0.3f);
    scale("bowl-back", 1, 1, 0.3f);
    co_await eng::wait(0.5);
    scale_y("bar-front", 1, 0.3f);
    move("bar-back", 0.16f, 3.01f, 0.3f);
    move("bit", 0.59f, 0.3f, 0.3f);
    arm<L3_scene7_Drag>("bit");
    // Lets update() tick the first counter. Only strokes made after this point are counted.
    bit_helper = true;
}

// The press row for the beater clears mix_helper before calling this; with the flag still set no
// flicker would start.
void L3_scene7::mix1(int c) {
    if (!mix_helper) start_flip_loop(kColours[std::size_t(c)].flicker1());
}

// Hands its own flag to the loop, so the second stir's flickers stop on mix_helper1 and not on the
// flag of the first stir.
void L3_scene7::mix2(int c) {
    if (!mix_helper1) start_flip_loop(kColours[std::size_t(c)].flicker2(), &mix_helper1);
}

void L3_scene7::update() {
    // The count stays at 4 after the last tap, so main_helper1 serves as a latch against starting
    // wait() again on later frames. The test comes before the colour look-up, so the heating can
    // finish even with no known colour.
    if (once(main_helper1, count == 4)) wait();
    const Colour* k = stored();
    if (!k) return;
    if (bit_helper) {
        stir_.tick(*obj);
        for (const Checkpoint1& cp : kCheckpoints1) {
            // Stroke counts in the table are distinct, so at most one row applies in a frame, and
            // only when the count equals it exactly.
            if (stir_.a != cp.a) continue;
            fade(k->A, cp.A, 0.3f);
            fade(k->BCDE[0], cp.B, 0.3f);
            fade(k->BCDE[1], cp.CD, 0.3f);
            fade(k->BCDE[2], cp.CD, 0.3f);
            if (cp.E >= 0) fade(k->BCDE[3], cp.E, 0.3f);
            if (cp.F >= 0) fade(k->F, cp.F, 0.3f);
            play("mix_particles");
            bar_to(cp.bar);
            start_flip_loop(k->flicker1());
        }
        // The counter flag goes down before bit_wait() starts, so the ending cannot be launched
        // again on the next frame. Setting mix_helper also keeps mix1() from starting further
        // flickers.
        if (stir_.a == 100) {
            bit_helper = false;
            mix_helper = true;
            disarm("bit");
            play("Bubbles");
            play("end_sound");
            bit_wait();
        }
    }
    if (bit_helper1) {
        stir1_.tick(*obj1);
        for (const Checkpoint2& cp : kCheckpoints2) {
            if (stir1_.a != cp.a) continue;
            fade(k->G, cp.G, 0.3f);
            fade(k->H, cp.H, 0.3f);
            play("mix_particles");
            bar_to(cp.bar);
            start_flip_loop(k->flicker2(), &mix_helper1);
        }
        // Same hand-over as the first stir, with its own flags, at 80 strokes instead of 100.
        if (stir1_.a == 80) {
            bit_helper1 = false;
            mix_helper1 = true;
            disarm("bit1");
            play("Bubbles");
            play("end_sound");
            bit1_wait();
        }
    }
}

// Puts the first beater and the bar away, brings in the kit and arms the bowl a second time.
// r1_helper opens the gated kit row, so this drop leads to bowl_drag().
eng::Steps L3_scene7::bit_wait() {
    co_await eng::wait(0.8);
    move("bit", 5.69f, -0.61f, 0.5f).ease(eng::Ease::Linear);
    move("bar-back", 0.46f, 8, 0.5f).ease(eng::Ease::Linear);
    scale("bar-front", 0, 0, 1);
    co_await eng::wait(0.8);
    move("bowl-back", -1.71f, 0.61f, 0.5f);
    co_await eng::wait(0.4);
    move("kit", 0.04f, -1.02f, 0.3f);
    co_await eng::wait(0.2);
    show("hand1");
    arm<L3_scene7_Drag>("bowl-back");
    r1_helper = true;
}

void L3_scene7::bowl_drag() {
    move("bowl-back", -1.21f, 0.78f, 0.5f);
    bowl_wait2();
}

// The sprite in the bowl shrinks while the one in the kit grows over 2.5 seconds. The bowl leaves
// 1 + 0.8 + 0.8 = 2.6 seconds after the pour starts, just after both scales end, though its
// two-second turn upright is still going on.
eng::Steps L3_scene7::bowl_wait2() {
    const Colour* k = stored();
    if (!k) co_return;
    co_await eng::wait(0.8);
    rotate("bowl-back", -82.398f, 0.3f);
    co_await eng::wait(0.8);
    play(k->particles);
    play("bowl_sound");
    scale(k->F, 0, 0, 2.5f).ease(eng::Ease::Linear);
    scale(k->G, 0.7f, 0.7f, 2.5f).ease(eng::Ease::Linear);
    co_await eng::wait(1);
    stop(k->particles);
    stop("bowl_sound");
    co_await eng::wait(0.8);
    rotate("bowl-back", 0, 2);
    co_await eng::wait(0.8);
    move("bowl-back", k->bowl_park_x, 0.42f, 0.5f);
    co_await eng::wait(0.8);
    move("bit1", 0.59f, 0.3f, 0.3f);
    arm<L3_scene7_Drag>("bit1");
    co_await eng::wait(0.8);
    // bit_wait() had scaled the bar to 0 both ways; only the height returns, so the second beating
    // fills it from empty.
    scale_y("bar-front", 1, 0.3f);
    move("bar-back", 0.16f, 3.01f, 0.3f);
    bit_helper1 = true;
}

eng::Steps L3_scene7::bit1_wait() {
    co_await eng::wait(0.8);
    move("bit1", 5.69f, -0.61f, 0.5f).ease(eng::Ease::Linear);
    move("bar-back", 0.46f, 8, 0.5f).ease(eng::Ease::Linear);
    scale("bar-front", 0, 0, 1);
    co_await eng::wait(0.8);
    co_await confetti_ending();
}

const L3_scene7_Drag::Rows& L3_scene7_Drag::rows() const {
    using namespace drag;
    using S = L3_scene7;
    // Below the lowest beating height a beater is held there; the other sides put it just inside its limit.
    static const Clamp kBeaters{{0.095f, 1.462f, 0.206f, 0.63f}, Box{0.14f, 1.457f, 0.206f, 0.63f}};
    // The bowl has two rows, one for the kit and one for the oven. The gate keeps the kit row shut
    // until bit_wait() sets r1_helper. In both beater rows the stop flag must be cleared before
    // the colour handlers are called, since those do nothing while it is set.
    static const Rows r = {
        {.prop = "bowl-back",
         .press = {hide<S>("hand1")},
         .test = Inside{"kit_rect"},
         .step = &S::bowl_drag,
         .release = {show<S>("hand1")},
         .gate = [](S& s) { return s.r1_helper; },
         .success = {order<S>(3)}},
        {.prop = "bowl-back", .test = Inside{"oven"}, .step = &S::bowl_fun},
        {.prop = "bit",
         .press = {play<S>("bit_sound"), set<S>(&S::mix_helper, false), call<S>(&S::pink_drag1),
                   call<S>(&S::Blue_drag1), call<S>(&S::Green_drag1)},
         .test = kBeaters,
         .release = {stop<S>("bit_sound"), set<S>(&S::mix_helper, true)}},
        {.prop = "bit1",
         .press = {play<S>("bit1_sound"), set<S>(&S::mix_helper1, false), call<S>(&S::pink_drag2),
                   call<S>(&S::Blue_drag2), call<S>(&S::Green_drag2)},
         .test = kBeaters,
         .release = {stop<S>("bit1_sound"), set<S>(&S::mix_helper1, true)}},
    };
    return r;
}

namespace {
// repoint() is given handler names as strings, so "bowl_fun1" and "ovendoor1" must stay registered
// under exactly those names.
const auto reg = eng::register_type<L3_scene7>("L3_scene7")
                     .base<CraftScene>()
                     .method("oven_door", &L3_scene7::oven_door)
                     .method("bowl_fun", &L3_scene7::bowl_fun)
                     .method("bowl_fun1", &L3_scene7::bowl_fun1)
                     .method("Effect", &L3_scene7::Effect)
                     .method("Effect1", &L3_scene7::Effect1)
                     .method("Effect2", &L3_scene7::Effect2)
                     .method("Effect3", &L3_scene7::Effect3)
                     .method("ovendoor1", &L3_scene7::ovendoor1)
                     .method("bowl_drag", &L3_scene7::bowl_drag)
                     .method("pink_drag1", &L3_scene7::pink_drag1)
                     .method("Blue_drag1", &L3_scene7::Blue_drag1)
                     .method("Green_drag1", &L3_scene7::Green_drag1)
                     .method("pink_drag2", &L3_scene7::pink_drag2)
                     .method("Blue_drag2", &L3_scene7::Blue_drag2)
                     .method("Green_drag2", &L3_scene7::Green_drag2)
                     .method("More_Gamesbtn", &L3_scene7::More_Gamesbtn)
                     .field("obj", &L3_scene7::obj)
                     .field("obj1", &L3_scene7::obj1);
const auto reg_drag = eng::register_type<L3_scene7_Drag>("L3_scene7_Drag").base<DragCompanion>();
}  // namespace
