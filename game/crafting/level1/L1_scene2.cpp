/*
 * Runs the honey water as a chain of coroutines, each ending by arming the next prop for the
 * player. A spoon dropped on the bowl runs `scoop`, a spoon dropped on the glass runs `pour`, and
 * the two alternate three times before the jug is armed and `water_wait` fills the glass. From
 * then on `update` reads the stir count each frame until it reaches 80 and `spoon2_wait` closes
 * the scene. The scene raises `count` and `count1`, and the gates in the drag rows read them to
 * pick the next step.
 */
#include "game/crafting/level1/L1_scene2.h"

#include <array>

#include "engine/registry.h"

namespace {

// Entry n belongs with `kPours[n]`: the `honey` object a scoop shows is the one the matching pour
// moves and hides, so the names in both tables must agree.
struct Scoop {
    eng::Vec2 spot;
    const char* shadow;
    const char* honey;
    bool counts;  // the third scoop leaves `count` at 2
};
constexpr std::array<Scoop, 3> kScoops{{
    {{1.27f, -1.14f}, "shadow (1)", "s1_honey", true},
    {{2.259f, -1.416f}, "shadow (2)", "s1_honey1", true},
    {{1.819f, -1.159f}, "shadow (2)", "s1_honey2", false},
}};

// `L1_scene3.cpp` and `L1_scene4.cpp` define other structs called `Pour`; the unnamed namespace
// keeps the three types apart when the program is linked.
struct Pour {
    const char* honey;
    eng::Vec2 drop;
    const char* layer;
};
constexpr std::array<Pour, 3> kPours{{
    {"s1_honey", {-0.88f, -1.39f}, "s1_honeyglass"},
    {"s1_honey1", {-1.181f, -1.312f}, "s1_honeyglass1"},
    {"s1_honey2", {-0.528f, -1.369f}, "s1_honeyglass2"},
}};

// Stir checkpoints: ingredients fade out, the mixture fades in, the mask uncovers more of the bar.
struct Checkpoint {
    int a;
    float ingredients, mixture, mask_x;
};
// At 20 strokes the ingredients fade to 0.9 and the mixture to 0.4; at 60 they reach 0 and 1. The
// last 20 strokes up to `kStrokes` therefore change no fade or mask target.
constexpr std::array<Checkpoint, 3> kCheckpoints{{{20, 0.9f, 0.4f, 1.03f}, {40, 0.5f, 0.7f, 2.33f}, {60, 0, 1, 3.97f}}};
constexpr std::array<const char*, 4> kIngredients{"water", "s1_honeyglass", "s1_honeyglass1", "s1_honeyglass2"};
constexpr float kMaskY = 0.008243084f;
constexpr int kStrokes = 80;

}  // namespace

const SceneInfo& L1_scene2::info() const {
    static const SceneInfo i{.start = {"l1scene2_start", "l1scene2_start"},
                             .end = {"l1scene2_end", "l1scene2_end"},
                             .level_key = "ZEF_L1_scene3"};
    return i;
}

// Each 0.4 s wait outlasts the 0.3 s move before it, so the spoon is at rest when the hint appears
// and dragging is enabled.
eng::Steps L1_scene2::start_list() {
    move("bowl-front", 1.22f, -2.58f, 0.3f);
    co_await eng::wait(0.4);
    move("spoon", 1.131f, 1.756f, 0.3f);
    co_await eng::wait(0.4);
    show("hand");
    arm<L1_scene2_Drag>("spoon");
    log_start();
}

// Starts the dip and returns at once; `spoon_wait` carries on from the same table entry after the
// 0.3 s these two tweens need.
void L1_scene2::scoop(int n) {
    const Scoop& s = kScoops[std::size_t(n)];
    move("spoon", s.spot.x, s.spot.y, 0.3f);
    rotate("spoon", 35.417f, 0.3f);
    spoon_wait(n);
}

// The empty `spoon` and the loaded `spoon1` are separate objects. The swap waits until `spoon` has
// reached (1.03, 1.82), about 0.9 s after the drop, and `spoon1` is armed 0.3 s later. The
// reference `s` stays valid across the waits because the table is static.
eng::Steps L1_scene2::spoon_wait(int n) {
    const Scoop& s = kScoops[std::size_t(n)];
    co_await eng::wait(0.3);
    show("s_honey");
    move("spoon", 1.27f, -1.14f, 0.3f);
    rotate("spoon", 0, 0.3f);
    co_await eng::wait(0.3);
    show(s.shadow);
    move("spoon", 1.03f, 1.82f, 0.3f);
    co_await eng::wait(0.3);
    hide("spoon");
    show("spoon1");
    hide("s_honey");
    show(s.honey);
    co_await eng::wait(0.3);
    show("hand1");
    arm<L1_scene2_Drag>("spoon1");
    // Goes 0, 1, 2 and then stays at 2, which keeps it within the values the spoon gates test.
    if (s.counts) count += 1;
}

void L1_scene2::pour(int n) {
    move("spoon1", -0.28f, 1.23f, 0.3f);
    spoon1_wait(n);
}

// The honey travels to its drop point while already hidden, and the glass layer appears in its
// place at the same moment.
eng::Steps L1_scene2::spoon1_wait(int n) {
    const Pour& p = kPours[std::size_t(n)];
    move(p.honey, p.drop.x, p.drop.y, 0.3f);
    show(p.layer);
    hide(p.honey);
    play("honey_sound");
    co_await eng::wait(0.3);
    win_sound_play(3);
    play("sparkles");
    // Pours 0 and 1 hand back to the empty spoon for another scoop. Pour 2 skips this branch,
    // clears the spoon and bowl away and brings in the jug, so `count1` also ends at 2.
    if (n < 2) {
        move("spoon1", 1.03f, 1.82f, 0.3f);
        show("spoon");
        hide("spoon1");
        co_await eng::wait(0.3);
        show("hand");
        arm<L1_scene2_Drag>("spoon");
        count1 += 1;
        co_return;
    }
    move("spoon1", 6.18f, 0.18f, 0.3f);
    co_await eng::wait(0.3);
    move("bowl-front", 6.18f, -2.58f, 0.3f);
    co_await eng::wait(0.3);
    move("water-jug", 1.59f, -0.34f, 0.3f);
    co_await eng::wait(0.3);
    show("hand2");
    arm<L1_scene2_Drag>("water-jug");
}

void L1_scene2::jug_drag() {
    move("water-jug", 0.208f, 1.253f, 0.3f);
    water_wait();
}

eng::Steps L1_scene2::water_wait() {
    co_await eng::wait(0.4);
    rotate("water-jug", 73.834f, 0.3f);
    co_await eng::wait(0.6);
    play("jug_particle");
    play("jug_sound");
    // The water needs 2.5 s to rise. The jug is turned upright 2 + 0.6 s after this line, so it
    // stays tilted until the glass is full.
    scale("water", 1, 1, 2.5f).ease(eng::Ease::Linear);
    co_await eng::wait(2);
    stop("jug_particle");
    stop("jug_sound");
    win_sound_play(3);
    play("sparkles");
    co_await eng::wait(0.6);
    rotate("water-jug", 0, 0.2f);
    co_await eng::wait(0.2);
    move("water-jug", 6.18f, 0.69f, 0.5f);
    co_await eng::wait(0.2);
    move("glass-front", 0.35f, -0.81f, 0.3f);
    co_await eng::wait(0.2);
    move("spoon2", 0.7f, 0.854f, 0.3f);
    show("around");
    co_await eng::wait(0.2);
    move("bar-back", 0.03f, 4.3f, 0.3f);
    arm<L1_scene2_Drag>("spoon2");
    // Set last, because it lets `update` start counting and dereference `obj`; before this point
    // `obj` is not touched.
    spoon_helper = true;
}

// The drag row for `spoon2` clears `mix_helper` just before calling this, so a press starts the
// loop. Release sets the flag again.
void L1_scene2::mix_drag() {
    if (!mix_helper) start_flip_loop("final-mixture");
}

void L1_scene2::update() {
    if (!spoon_helper) return;
    stir_.tick(*obj);
    // A checkpoint's actions repeat on every frame the count rests on it; only the flip loop is not doubled.
    for (const Checkpoint& c : kCheckpoints) {
        // Equality, not a threshold: a checkpoint acts only on frames where the count is exactly
        // 20, 40 or 60.
        if (stir_.a != c.a) continue;
        for (const char* n : kIngredients) fade(n, c.ingredients, 0.3f);
        fade("final-mixture", c.mixture, 0.3f);
        move("DepthMask", c.mask_x, kMaskY, 0.8f);
        play("mixparticles");
        start_flip_loop("final-mixture");
    }
    if (stir_.a != kStrokes) return;
    // Clearing this flag first makes the finish run once; otherwise the next frame would find the
    // count still at 80 and start `spoon2_wait` again.
    spoon_helper = false;
    mix_helper = true;
    disarm("spoon2");
    play("mixparticles");
    win_sound_play(3);
    spoon2_wait();
}

eng::Steps L1_scene2::spoon2_wait() {
    stop("mixparticles");
    co_await eng::wait(0.3);
    move("spoon2", 0, 10, 0.3f).ease(eng::Ease::Linear);
    co_await eng::wait(0.3);
    move("bar-back", 0.34f, 8.05f, 0.3f).ease(eng::Ease::Linear);
    hide("around");
    co_await eng::wait(0.8);
    co_await confetti_ending();
}

// The table is static and shared, so the gates capture nothing and read the live scene through
// their `s` argument. Rows for the same prop differ by gate value, and a new scoop or pour needs a
// row, a table entry and a counter value that agree.
const L1_scene2_Drag::Rows& L1_scene2_Drag::rows() const {
    using namespace drag;
    using S = L1_scene2;
    static const Box kGlass{-1.73f, -0.16f, 0.09f, 0.37f};
    static const Rows r = {
        // One row per scoop: `count` picks which one the drop starts.
        {.prop = "spoon",
         .press = {hide<S>("hand")},
         .test = InsideBoth{"bowl-front_rect", "bowl-back_rect"},
         .step = &S::spoon_drag,
         .release = {show<S>("hand")},
         .gate = [](S& s) { return s.count == 0; }},
        {.prop = "spoon",
         .test = InsideBoth{"bowl-front_rect", "bowl-back_rect"},
         .step = &S::spoon_drag1,
         .gate = [](S& s) { return s.count == 1; }},
        {.prop = "spoon",
         .test = InsideBoth{"bowl-front_rect", "bowl-back_rect"},
         .step = &S::spoon_drag2,
         .gate = [](S& s) { return s.count == 2; }},
        {.prop = "spoon1",
         .press = {hide<S>("hand1")},
         .test = kGlass,
         .step = &S::spoon1_drag1,
         .release = {show<S>("hand1")},
         .gate = [](S& s) { return s.count1 == 0; }},
        {.prop = "spoon1", .test = kGlass, .step = &S::spoon1_drag2, .gate = [](S& s) { return s.count1 == 1; }},
        {.prop = "spoon1", .test = kGlass, .step = &S::spoon1_drag3, .gate = [](S& s) { return s.count1 == 2; }},
        {.prop = "water-jug",
         .press = {hide<S>("hand2"), order<S>(11)},
         .test = kGlass,
         .step = &S::jug_drag,
         .release = {show<S>("hand2"), order<S>(3)}},
        {.prop = "spoon2",
         .press = {set<S>(&S::mix_helper, false), call<S>(&S::mix_drag)},
         .test = Clamp{{0.32f, 1.08f, 0.1f, 0.52f}},
         .release = {set<S>(&S::mix_helper, true)}},
    };
    return r;
}

namespace {
// The quoted names are separate from the C++ identifiers; renaming a method or field does not
// change the name it is registered under.
const auto reg = eng::register_type<L1_scene2>("L1_scene2")
                     .base<CraftScene>()
                     .method("spoon_drag", &L1_scene2::spoon_drag)
                     .method("spoon_drag1", &L1_scene2::spoon_drag1)
                     .method("spoon_drag2", &L1_scene2::spoon_drag2)
                     .method("spoon1_drag1", &L1_scene2::spoon1_drag1)
                     .method("spoon1_drag2", &L1_scene2::spoon1_drag2)
                     .method("spoon1_drag3", &L1_scene2::spoon1_drag3)
                     .method("jug_drag", &L1_scene2::jug_drag)
                     .method("mix_drag", &L1_scene2::mix_drag)
                     .field("count", &L1_scene2::count)
                     .field("count1", &L1_scene2::count1)
                     .field("obj", &L1_scene2::obj);
const auto reg_drag = eng::register_type<L1_scene2_Drag>("L1_scene2_Drag").base<DragCompanion>();
}  // namespace
