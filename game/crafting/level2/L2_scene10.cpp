/*
 * Plays the candy-melting scene: two pours through kPours, a bowl of loose candies with its own
 * list, a tap that lights the burner, then stirring. Control passes from a row in rows() to a
 * scene method, on to its coroutine, and back to the player when that coroutine arms the next prop
 * or turns on the tap. bunner_wait() sets spoon_helper, after which update() reads the stroke
 * count and applies kCheckpoints until kStrokes closes the stage. mix_helper is shared between
 * update() and the spoon's press and release.
 */
#include "game/crafting/level2/L2_scene10.h"

#include <array>

#include "engine/registry.h"

namespace {

constexpr eng::Vec2 kPickUp{1.903f, -2.887f};
constexpr eng::Vec2 kOverKettle{-0.948f, 3.5f};

// The two pours into the kettle; each brings the next container to the pick-up spot (no hint hand).
struct Pour {
    const char* prop;
    eng::Vec2 over_kettle;
    float tilt;
    const char* particles;
    const char* sound;
    const char* shrinks;
    const char* grows;
    eng::Vec2 gone;
    double before_next;
    const char* next;
};
// The tilt's sign goes with the side the container pours from: the bowl moves to x -0.948 and
// turns by -90.886, the pan to x 1.2 and turns by 58.259. Entry order matches Bowl_Drag() as
// pour(0) and pan_Drag() as pour(1).
constexpr std::array<Pour, 2> kPours{{
    {.prop = "bowl-front",
     .over_kettle = kOverKettle,
     .tilt = -90.886f,
     .particles = "bowl_particle1",
     .sound = "bowl_sound1",
     .shrinks = "sugar",
     .grows = "sugar_kittle",
     .gone = {5.74f, 0.64f},
     .before_next = 0.7,
     .next = "sus-pen-front"},
    {.prop = "sus-pen-front",
     .over_kettle = {1.2f, 3.72f},
     .tilt = 58.259f,
     .particles = "kittle_particle",
     .sound = "kittle_sound",
     .shrinks = "sus-pen-mixture",
     .grows = "mixture",
     .gone = {8, 0.64f},
     .before_next = 0.2,
     .next = "bowl-front (1)"},
}};

struct Candy {
    const char* name;
    eng::Vec2 in_kettle;
};
constexpr std::array<Candy, 4> kCandies{{
    {"candy-2 (1)", {-0.94f, 0.63f}},
    {"candy-2 (2)", {-0.23f, 0.61f}},
    {"candy-2 (3)", {-0.72f, 0.35f}},
    {"candy-2", {-0.72f, 0.37f}},
}};

// Stir checkpoints: the ingredients fade, the melted mixture fades in and the scale bar grows.
struct Checkpoint {
    int a;
    std::array<const char*, 3> fading;
    // mixture is the alpha of "kittle-mixture", the melted result, and not of the object called
    // "mixture", which is among those fading out.
    float fade_to, mixture, bar_x;
};
// The sugar, the poured mixture and "candy-2" start their last fade at 40, the other three candies
// at 80. The bar also gets its full 1 at 80, so the last 20 strokes change nothing more until the
// ending at 100.
constexpr std::array<Checkpoint, 4> kCheckpoints{{
    {20, {"sugar_kittle", "mixture", "candy-2"}, 0.6f, 0.25f, 0.25f},
    {40, {"sugar_kittle", "mixture", "candy-2"}, 0, 0.5f, 0.5f},
    {60, {"candy-2 (1)", "candy-2 (2)", "candy-2 (3)"}, 0.6f, 0.75f, 0.75f},
    {80, {"candy-2 (1)", "candy-2 (2)", "candy-2 (3)"}, 0, 1, 1},
}};
constexpr int kStrokes = 100;

}  // namespace

const SceneInfo& L2_scene10::info() const {
    static const SceneInfo i{.start = {"l2scene10_start", "l2scene10_start"},
                             .end = {"l2scene10_end", "l2scene10_end"},
                             .level_key = "ZEF_L2_scene11"};
    return i;
}

eng::Steps L2_scene10::start_list() {
    move("bowl-front", kPickUp.x, kPickUp.y, 0.5f);
    // The move takes 0.5 s, so the hand and the drag only come once the bowl has been in place for
    // 0.2 s.
    co_await eng::wait(0.7);
    show("hand");
    arm<L2_scene10_Drag>("bowl-front");
    log_start();
}

void L2_scene10::pour(int i) {
    const Pour& p = kPours[std::size_t(i)];
    move(p.prop, p.over_kettle.x, p.over_kettle.y, 0.5f);
    pour_wait(i);
}

eng::Steps L2_scene10::pour_wait(int i) {
    const Pour& p = kPours[std::size_t(i)];
    co_await eng::wait(0.2);
    rotate(p.prop, p.tilt, 0.5f);
    co_await eng::wait(0.6);
    play(p.particles);
    play(p.sound);
    // Both scales run side by side for 2.5 s, so the container empties as the kettle fills, and
    // they end before the container turns back.
    scale(p.shrinks, 0, 0, 2.5f).ease(eng::Ease::Linear);
    scale(p.grows, 1, 1, 2.5f).ease(eng::Ease::Linear);
    co_await eng::wait(2);
    stop(p.particles);
    stop(p.sound);
    win_sound_play(4);
    play("particles");
    co_await eng::wait(0.6);
    rotate(p.prop, 0, 0.2f);
    co_await eng::wait(0.2);
    move(p.prop, p.gone.x, p.gone.y, 0.5f);
    // The bowl has 0.7 s to finish its 0.5 s exit before the pan starts in; the pan gets only 0.2
    // s, so its exit overlaps the entry of the candy bowl.
    co_await eng::wait(p.before_next);
    move(p.next, kPickUp.x, kPickUp.y, 0.5f);
    arm<L2_scene10_Drag>(p.next);
}

// Separate from pour() because four candies move as objects of their own, where a pour scales one
// sprite down and another up.
void L2_scene10::Bowl_Drag2() {
    move("bowl-front (1)", kOverKettle.x, kOverKettle.y, 0.5f);
    Bowl_wait1();
}

eng::Steps L2_scene10::Bowl_wait1() {
    co_await eng::wait(0.2);
    rotate("bowl-front (1)", -90.886f, 0.5f);
    co_await eng::wait(0.6);
    play("bowl_sound");
    // The candies fall into the kettle: their moves end at those places inside it.
    for (const Candy& c : kCandies) {
        move_into(c.name, "kittle-front", c.in_kettle.x, c.in_kettle.y, 0.5f);
        order(c.name, 7);
    }
    co_await eng::wait(1);
    stop("bowl_sound");
    win_sound_play(4);
    play("particles");
    co_await eng::wait(0.6);
    rotate("bowl-front (1)", 0, 0.2f);
    co_await eng::wait(0.2);
    move("bowl-front (1)", 5.74f, 0.64f, 0.5f);
    co_await eng::wait(0.4);
    show("hand1");
    tap_on("button-2");
}

void L2_scene10::Bunner_button() {
    hide("hand1");
    // The part that turns is "button", a different object from "button-2", which takes the tap.
    // spoon_wait() turns it back to 0.
    rotate("button", -92.194f, 0.5f);
    show("fire");
    bunner_wait();
}

eng::Steps L2_scene10::bunner_wait() {
    co_await eng::wait(0.5);
    // Kettle, burner and flame start together and share one duration, so the flame, shown at the
    // tap, travels along with them.
    move("kittle-front", 0.58f, -0.7f, 0.5f);
    move("barner", 0, -2.19f, 0.5f);
    move("fire", -0.069999f, -1.14f, 0.5f);
    co_await eng::wait(0.5);
    move("spoon", 0.2f, 0.8f, 0.5f);
    tap_off("button-2");
    move("bar", -0.37f, 3.2f, 0.5f).ease(eng::Ease::Linear);
    show("around");
    spoon_helper = true;
}

void L2_scene10::mix_drag() {
    if (!mix_helper) start_flip_loop("kittle-mixture");
}

void L2_scene10::update() {
    if (!spoon_helper) return;
    stir_.tick(*obj);
    // A checkpoint's actions repeat on every frame the count rests on it; only the flip loop is not doubled.
    for (const Checkpoint& c : kCheckpoints) {
        if (stir_.a != c.a) continue;
        for (const char* n : c.fading) fade(n, c.fade_to, 0.3f);
        fade("kittle-mixture", c.mixture, 0.3f);
        scale_x("bar-2", c.bar_x, 1);
        start_flip_loop("kittle-mixture");
    }
    // The count has to be exactly 100 on some frame; clearing spoon_helper then stops the ticks,
    // so the ending starts once.
    if (stir_.a != kStrokes) return;
    spoon_helper = false;
    mix_helper = true;
    disarm("spoon");
    play("particles");
    win_sound_play(4);
    spoon_wait();
}

eng::Steps L2_scene10::spoon_wait() {
    rotate("button", 0, 0.5f);
    hide("fire");
    co_await eng::wait(0.8);
    move("spoon", -0.42f, 8.93f, 0.5f).ease(eng::Ease::Linear);
    move("bar", -0.006f, 8, 0.5f).ease(eng::Ease::Linear);
    hide("around");
    co_await confetti_ending(0.8);
}

const L2_scene10_Drag::Rows& L2_scene10_Drag::rows() const {
    using namespace drag;
    using S = L2_scene10;
    // One box for all three pours (the left bound -1.003 for each).
    static const Box kKettle{-1.003f, 0.94f, 1.899f, 2.417f};
    // Press and release keep the same stacking at two heights: the first two containers are at 12
    // over children at 11 and 10 while held, and at 6 over 5 and 3 afterwards. The candy bowl ends
    // at 8, with children 2 to 5 at 7 between it and child 0 at 3; its child 1 is not touched. The
    // spoon row has no step, since update() ends the stirring.
    static const Rows r = {
        {.prop = "bowl-front",
         .press = {hide<S>("hand"), order<S>(12), child_order<S>(0, 10), child_order<S>(1, 11)},
         .test = kKettle,
         .step = &S::Bowl_Drag,
         .release = {order<S>(6), child_order<S>(0, 3), child_order<S>(1, 5)}},
        {.prop = "sus-pen-front",
         .press = {order<S>(12), child_order<S>(0, 10), child_order<S>(1, 11)},
         .test = kKettle,
         .step = &S::pan_Drag,
         .release = {order<S>(6), child_order<S>(0, 3), child_order<S>(1, 5)}},
        {.prop = "bowl-front (1)",
         .press = {order<S>(12), child_order<S>(0, 10), child_order<S>(2, 11), child_order<S>(3, 11),
                   child_order<S>(4, 11), child_order<S>(5, 11)},
         .test = kKettle,
         .step = &S::Bowl_Drag2,
         .release = {order<S>(8), child_order<S>(0, 3), child_order<S>(2, 7), child_order<S>(3, 7),
                     child_order<S>(4, 7), child_order<S>(5, 7)}},
        {.prop = "spoon",
         .press = {play<S>("spoon_sound"), set<S>(&S::mix_helper, false), call<S>(&S::mix_drag)},
         .test = Clamp{{-0.45f, 0.43f, 0.25f, 0.48f}},
         .release = {stop<S>("spoon_sound"), set<S>(&S::mix_helper, true)}},
    };
    return r;
}

namespace {
const auto reg = eng::register_type<L2_scene10>("L2_scene10")
                     .base<CraftScene>()
                     .method("Bowl_Drag", &L2_scene10::Bowl_Drag)
                     .method("pan_Drag", &L2_scene10::pan_Drag)
                     .method("Bowl_Drag2", &L2_scene10::Bowl_Drag2)
                     .method("Bunner_button", &L2_scene10::Bunner_button)
                     .method("mix_drag", &L2_scene10::mix_drag)
                     .field("obj", &L2_scene10::obj);
const auto reg_drag = eng::register_type<L2_scene10_Drag>("L2_scene10_Drag").base<DragCompanion>();
}  // namespace
