/*
 * Runs the coloured water in three phases, each opened by the end of the one before. The water
 * glass may visit the three slots in any order; `g_helper1` to `g_helper3` close a slot as soon as
 * it is used, while `count2` rises only once its pour has played. The third finished pour leads to
 * `wait1`, which brings in the blue bottle, and `bottle_wait` then passes the turn from blue to
 * green to pink. After pink the small glasses are enabled one by one through taps, and the last of
 * them ends the scene.
 */
#include "game/crafting/level1/L1_scene3.h"

#include <array>

#include "engine/registry.h"

namespace {

constexpr eng::Vec2 kGlassHome{-0.16f, 1.21f};  // where the water glass and each bottle wait to be dragged

// Water pours, one per slot.
struct Pour {
    eng::Vec2 spot;
    const char* water;
    const char* burst;
};
constexpr std::array<Pour, 3> kPours{{
    {{-1.08f, 0.115f}, "water-2-glass", "sparkles"},
    {{0.89f, 0.22f}, "water-2-glass (1)", "sparkles1"},
    {{2.71f, 0.26f}, "water-2-glass (2)", "sparkles2"},
}};

// `next` and `next_hint` are left out of pink's entry and so are null, which `bottle_wait` takes
// as the end of the chain. A `next` must name another entry's bottle that also has a drag row.
struct Bottle {
    const char* name;
    eng::Vec2 spot;
    const char* particles;
    const char* liquid;
    const char* burst;
    const char* next;  // the next bottle and its hint, none after pink
    const char* next_hint;
};
constexpr std::array<Bottle, 3> kBottles{{
    {.name = "blue",
     .spot = {-1.745f, 0.945f},
     .particles = "blue_particle",
     .liquid = "blue-laiquid",
     .burst = "sparkles",
     .next = "green",
     .next_hint = "hand (1)"},
    {.name = "green",
     .spot = {-0.07f, 0.8f},
     .particles = "green_particle",
     .liquid = "green-laiquid",
     .burst = "sparkles1",
     .next = "pink",
     .next_hint = "hand (2)"},
    // pink bursts with green's sparkles, as the scene has always done
    {.name = "pink",
     .spot = {1.916f, 0.8f},
     .particles = "pink_particle",
     .liquid = "pink-laiquid",
     .burst = "sparkles1"},
}};

// Each glass has its own animation ids, particles and water, because a second glass can be tapped
// while the first is still pouring. The last entry has no `next`, and that null also marks the
// glass that ends the scene.
struct SmallGlass {
    const char* glass;
    const char* next;  // tap button enabled by this tap
    const char* hand;
    const char* highlight;
    const char* rot_id;
    const char* ind_id;
    const char* particles;
    const char* water;
    eng::Vec2 spot;
};
constexpr std::array<SmallGlass, 3> kSmallGlasses{{
    {.glass = "glass-2-front",
     .next = "glass-2-front (1)",
     .hand = "hand1",
     .highlight = "effect-1-circle (2)",
     .rot_id = "glass1_rot",
     .ind_id = "g_ind",
     .particles = "particles",
     .water = "blue-water",
     .spot = {-1.707f, -1.391f}},
    {.glass = "glass-2-front (1)",
     .next = "glass-2-front (2)",
     .hand = "hand2",
     .highlight = "effect-1-circle",
     .rot_id = "glass2_rot",
     .ind_id = "g1_ind",
     .particles = "particles1",
     .water = "green-water",
     .spot = {-0.02f, -1.34f}},
    {.glass = "glass-2-front (2)",
     .hand = "hand3",
     .highlight = "effect-1-circle (1)",
     .rot_id = "glass3_rot",
     .ind_id = "g2_ind",
     .particles = "particles2",
     .water = "pink-water",
     .spot = {1.853f, -1.4f}},
}};

}  // namespace

const SceneInfo& ZEF_L1_scene3::info() const {
    static const SceneInfo i{.start = {"l1scene3_start", "l1scene3_start"},
                             .end = {"l1scene3_end", "l1scene2_end"},
                             .next_scene = "ZEF_L1_scene4"};
    return i;
}

// Unlike the later steps this one has no waits, so the glass can already be picked up during its
// 0.3 s move to the home position.
void ZEF_L1_scene3::start_list() {
    move("glass-front", kGlassHome.x, kGlassHome.y, 0.3f);
    show("hand");
    arm<L1_scene3_drag>("glass-front");
    log_start();
}

// `slot` is the glass the player dropped on, not the number of pours so far: dropping on the third
// glass first gives slot 2 while `count2` is still 0.
void ZEF_L1_scene3::pour(int slot) {
    const Pour& p = kPours[std::size_t(slot)];
    move("glass-front", p.spot.x, p.spot.y, 0.3f);
    Glass_wait(slot);
}

// `Glass_wait`, `Glass_wait1`, `Glass_wait2`: the pour is the same for every slot; each slot counts, tests and
// sends the glass back at its own moments, and shows the hint toward the next slot (none after slot 3).
eng::Steps ZEF_L1_scene3::Glass_wait(int slot) {
    const Pour& p = kPours[std::size_t(slot)];
    co_await eng::wait(0.4);
    rotate("glass-front", 84.887f, 0.3f);
    co_await eng::wait(0.4);
    play("jug_particle");
    play("jug_sound");
    scale(p.water, 1, 1, 2.5f).ease(eng::Ease::Linear);
    // The water scales for 2.5 s but the jug's sound and particles stop after 2 s, so the level
    // still rises for half a second under the win sound.
    co_await eng::wait(2);
    stop("jug_particle");
    stop("jug_sound");
    win_sound_play(4);
    play(p.burst);
    // The win sound comes 2.8 s after the drop. From there every slot takes 0.6 s to arm the glass
    // again, about 3.4 s in all. Slot 0 spends that time before sending the glass back, while the
    // other two start the return after 0.3 s and arm it on arrival.
    switch (slot) {
        case 0:
            co_await eng::wait(0.3);
            count2 += 1;
            co_await eng::wait(0.3);
            // Three is reached by whichever slot finishes last. With drops in the order 3, 1, 2
            // the count goes to 1, then 2, and slot 1's own test sees 3. The check stands before
            // the return move because `wait1` sends the glass off screen instead of home.
            if (count2 == 3) {
                wait1();
                co_return;
            }
            // armed at once: the glass can be taken again while it travels back
            rotate("glass-front", 0, 0.3f);
            move("glass-front", kGlassHome.x, kGlassHome.y, 0.3f);
            show("hand (1)");
            arm<L1_scene3_drag>("glass-front");
            break;
        case 1:
            co_await eng::wait(0.3);
            count2 += 1;
            if (count2 == 3) {
                wait1();
                co_return;
            }
            rotate("glass-front", 0, 0.3f);
            move("glass-front", kGlassHome.x, kGlassHome.y, 0.3f);
            co_await eng::wait(0.3);
            show("hand (2)");
            arm<L1_scene3_drag>("glass-front");
            break;
        default:
            count2 += 1;
            co_await eng::wait(0.3);
            if (count2 == 3) {
                wait1();
                co_return;
            }
            rotate("glass-front", 0, 0.3f);
            move("glass-front", kGlassHome.x, kGlassHome.y, 0.3f);
            co_await eng::wait(0.3);
            arm<L1_scene3_drag>("glass-front");
            break;
    }
}

// Waits before moving anything, then clears the water glass out of the home position so that the
// blue bottle can take the same place.
eng::Steps ZEF_L1_scene3::wait1() {
    co_await eng::wait(0.3);
    rotate("glass-front", 0, 0.3f);
    move("glass-front", 6, 1.21f, 0.3f);
    co_await eng::wait(0.3);
    move("blue", kGlassHome.x, kGlassHome.y, 0.3f);
    show("hand");
    arm<L1_scene3_drag>("blue");
}

void ZEF_L1_scene3::bottle(int b) {
    const Bottle& p = kBottles[std::size_t(b)];
    move(p.name, p.spot.x, p.spot.y, 0.3f);
    bottle_wait(b);
}

// One bottle takes 3.2 s from the drop until it has left the screen. Only then is the next one
// moved to the home position, so two bottles never share it.
eng::Steps ZEF_L1_scene3::bottle_wait(int b) {
    const Bottle& p = kBottles[std::size_t(b)];
    co_await eng::wait(0.3);
    rotate(p.name, 179.904f, 0.3f);
    co_await eng::wait(0.3);
    play(p.particles);
    play("Liquid_sound");
    scale(p.liquid, 1, 1, 2.5f).ease(eng::Ease::Linear);
    co_await eng::wait(2);
    stop(p.particles);
    stop("Liquid_sound");
    win_sound_play(4);
    play(p.burst);
    co_await eng::wait(0.3);
    rotate(p.name, 0, 0.2f);
    co_await eng::wait(0.3);
    move(p.name, 6, 0.04f, 0.3f);
    co_await eng::wait(0.3);
    // Blue and green continue with the next bottle and arm it once it has arrived; pink falls
    // through and opens the tapping phase with the first small glass.
    if (p.next) {
        move(p.next, kGlassHome.x, kGlassHome.y, 0.3f);
        co_await eng::wait(0.3);
        show(p.next_hint);
        arm<L1_scene3_drag>(p.next);
        co_return;
    }
    show("hand1");
    show("effect-1-circle (2)");
    tap_on("glass-2-front");
}

// The tapped glass is switched off at once, so it pours only once, and the next is switched on in
// the same call. The player need not wait for the pour, and several `glass_wait` coroutines can
// run side by side.
void ZEF_L1_scene3::small_glass(int g) {
    const SmallGlass& s = kSmallGlasses[std::size_t(g)];
    tap_off(s.glass);
    if (s.next) tap_on(s.next);
    hide(s.hand);
    hide(s.highlight);
    rotate(s.glass, 10, 0.2f);
    glass_wait(g);
}

// Differs from `Glass_wait` only in the capital letter: that one pours the water glass, this one a
// tapped small glass. The two animations run for 3.8 s and are paused before the glass is turned
// back and moved to its place, so that they don't work against those tweens.
eng::Steps ZEF_L1_scene3::glass_wait(int g) {
    const SmallGlass& s = kSmallGlasses[std::size_t(g)];
    co_await eng::wait(0.2);
    play_id(s.rot_id);
    play_id(s.ind_id);
    co_await eng::wait(0.8);
    play(s.particles);
    scale(s.water, 1, 1, 1.5f).ease(eng::Ease::Linear);
    co_await eng::wait(2);
    win_sound_play(4);
    stop(s.particles);
    co_await eng::wait(1);
    pause_id(s.ind_id);
    pause_id(s.rot_id);
    rotate(s.glass, 0, 0.2f);
    move(s.glass, s.spot.x, s.spot.y, 0.3f);
    // Only the third glass gets past this line. It can be tapped only after the other two, and
    // every run takes the same time, so their pours are finished when the ending starts.
    if (s.next) co_return;
    co_await eng::wait(0.3);
    co_await confetti_ending(0.5);
}

// The three slot rows share one prop, and a slot's flag, set on success, takes its row out of
// play; the glass can't fill the same slot twice. The bottles need no gate, since each has one row
// and one fixed target: blue the first glass, green the second, pink the third.
const L1_scene3_drag::Rows& L1_scene3_drag::rows() const {
    using namespace drag;
    using S = ZEF_L1_scene3;
    static const Rows r = {
        // The free slots are tried in slot order on the same position.
        {.prop = "glass-front",
         .press = {hide<S>("hand"), hide<S>("hand (2)"), hide<S>("hand (1)")},
         .test = Inside{"glass1_rect"},
         .step = &S::Glass_drag,
         .gate = [](S& s) { return !s.g_helper1; },
         .success = {set<S>(&S::g_helper1, true)}},
        {.prop = "glass-front",
         .test = Inside{"glass2_rect"},
         .step = &S::Glass_drag1,
         .gate = [](S& s) { return !s.g_helper2; },
         .success = {set<S>(&S::g_helper2, true)}},
        {.prop = "glass-front",
         .test = Inside{"glass3_rect"},
         .step = &S::Glass_drag2,
         .gate = [](S& s) { return !s.g_helper3; },
         .success = {set<S>(&S::g_helper3, true)}},
        {.prop = "blue",
         .press = {order<S>(15), hide<S>("hand")},
         .test = Inside{"glass1_rect"},
         .step = &S::Blue_drag,
         .release = {show<S>("hand"), order<S>(4)}},
        {.prop = "green",
         .press = {order<S>(15), hide<S>("hand (1)")},
         .test = Inside{"glass2_rect"},
         .step = &S::green_drag,
         .release = {order<S>(4)}},
        {.prop = "pink",
         .press = {order<S>(15), hide<S>("hand (2)")},
         .test = Inside{"glass3_rect"},
         .step = &S::pink_drag,
         .release = {order<S>(4)}},
    };
    return r;
}

namespace {
const auto reg = eng::register_type<ZEF_L1_scene3>("ZEF_L1_scene3")
                     .base<CraftScene>()
                     .method("Glass_drag", &ZEF_L1_scene3::Glass_drag)
                     .method("Glass_drag1", &ZEF_L1_scene3::Glass_drag1)
                     .method("Glass_drag2", &ZEF_L1_scene3::Glass_drag2)
                     .method("Blue_drag", &ZEF_L1_scene3::Blue_drag)
                     .method("green_drag", &ZEF_L1_scene3::green_drag)
                     .method("pink_drag", &ZEF_L1_scene3::pink_drag)
                     .method("glass1", &ZEF_L1_scene3::glass1)
                     .method("glass2", &ZEF_L1_scene3::glass2)
                     .method("glass3", &ZEF_L1_scene3::glass3)
                     .field("g_helper1", &ZEF_L1_scene3::g_helper1)
                     .field("g_helper2", &ZEF_L1_scene3::g_helper2)
                     .field("g_helper3", &ZEF_L1_scene3::g_helper3);
const auto reg_drag = eng::register_type<L1_scene3_drag>("L1_scene3_drag").base<DragCompanion>();
}  // namespace
