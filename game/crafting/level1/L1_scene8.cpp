/*
 * Runs the lipstick scene as a chain of drags: four covers in fixed order, three stones in any
 * order, then a brush that works on two lipsticks. The coroutine behind a cover arms the next one,
 * and the last arms the stones. Stones and brush report through count and the two lipstick flags,
 * which update() polls to start wait() and finish_wait(). The drag rows set the lipstick flags
 * themselves, while the methods they call supply sound, bursts and movement. kCovers and kStones
 * hold the names and positions.
 */
#include "game/crafting/level1/L1_scene8.h"

#include <array>

#include "engine/registry.h"

namespace {

// One cover drop. An entry sets either first_show or first_hide, and pointers left out are null,
// which cover() and cover_wait() test before use.
struct Cover {
    const char* prop;
    const char* placed;        // shown at the drop
    const char* part_at_drop;  // shown at the drop too (second cover of each mould)
    const char* first_show;    // the list's first action: shown ...
    const char* first_hide;    // ... or hidden
    const char* burst;
    const char* next;  // the next cover and its hint
    const char* next_hint;
};
constexpr std::array<Cover, 4> kCovers{{
    {.prop = "cover",
     .placed = "cover-yellow",
     .first_show = "pink-2 (1)",
     .burst = "complete_particles (1)",
     .next = "cover-2",
     .next_hint = "hand"},
    {.prop = "cover-2",
     .placed = "purple-cover-3",
     .part_at_drop = "pink-2",
     .first_hide = "pink",
     .burst = "complete_particles (1)",
     .next = "cover-3",
     .next_hint = "hand1"},
    {.prop = "cover-3",
     .placed = "purple-cover",
     .first_show = "ble-lipstick (1)",
     .burst = "complete_particles",
     .next = "cover-4",
     .next_hint = "hand1"},
    {.prop = "cover-4",
     .placed = "blue-lip-stick",
     .part_at_drop = "ble-lipstick",
     .first_hide = "blue",
     .burst = "complete_particles"},
}};

struct Stone {
    const char* prop;
    eng::Vec2 to;
};
// The positions are local to "Lipstick", which stone() makes the parent; the order matches the
// index passed by Blue_stone, Green_stone and Pink_stone.
constexpr std::array<Stone, 3> kStones{{
    {"blue1", {-0.116f, -0.217f}},
    {"green", {-0.123f, -0.656f}},
    {"pink1", {-0.131f, -1.106f}},
}};

}  // namespace

const SceneInfo& L1_SCENE8::info() const {
    static const SceneInfo i{.start = {"l1scene8_start", "l1scene8_start"},
                             .end = {"l1scene8_end", "l1scene8_end"},
                             .level_key = "ZEF_L1_scene9"};
    return i;
}

eng::Steps L1_SCENE8::start_list() {
    move("cover", 0.26f, 2.55f, 0.3f);
    co_await eng::wait(0.3);
    show("hand");
    arm<L1_scene8_Drag>("cover");
    log_start();
}

void L1_SCENE8::cover(int c) {
    const Cover& k = kCovers[std::size_t(c)];
    show(k.placed);
    hide(k.prop);
    if (k.part_at_drop) show(k.part_at_drop);
    cover_wait(c);
}

// Plays the effects of one cover and opens the next step. The next cover can be dragged 1.0 + 0.3,
// or 1.3, after the drop; after the last cover the stones follow at 1.6, 1.9 and 2.2.
eng::Steps L1_SCENE8::cover_wait(int c) {
    const Cover& k = kCovers[std::size_t(c)];
    if (k.first_show) show(k.first_show);
    if (k.first_hide) hide(k.first_hide);
    win_sound_play(3);
    play(k.burst);
    co_await eng::wait(1.0);
    if (k.next) {
        move(k.next, 0.26f, 2.55f, 0.3f);
        co_await eng::wait(0.3);
        show(k.next_hint);
        arm<L1_scene8_Drag>(k.next);
        co_return;
    }
    move("bowl-front", 0.53f, -2.69f, 0.3f);
    co_await eng::wait(0.3);
    show("hand2");
    co_await eng::wait(0.3);
    arm<L1_scene8_Drag>("blue1");
    co_await eng::wait(0.3);
    arm<L1_scene8_Drag>("green");
    co_await eng::wait(0.3);
    arm<L1_scene8_Drag>("pink1");
}

// The move starts before the stone joins "Lipstick", so it ends at that local position within "Lipstick".
void L1_SCENE8::stone(int s) {
    const Stone& k = kStones[std::size_t(s)];
    move(k.prop, k.to.x, k.to.y, 0.3f);
    reparent(k.prop, "Lipstick");
    play("complete_particles (1)");
    win_sound_play(3);
    // The stone rows do not set keep_companion, so a placed stone is done with and counts once.
    ++count;
}

// count stays at 3 and the lipstick flags stay true, so the two latches are needed to start each
// coroutine a single time.
void L1_SCENE8::update() {
    if (!main_helper1 && count == 3) {
        main_helper1 = true;
        wait();
    }
    if (!main_helper && lipstick1_helper && lipstick2_helper) {
        main_helper = true;
        // The brush rows keep the companion after a success, so it has to be taken off here before
        // finish_wait() moves the brush away.
        disarm("brush");
        finish_wait();
    }
}

// This member hides eng::wait inside the class, which is why the delays are written with the eng::
// prefix.
eng::Steps L1_SCENE8::wait() {
    move("bowl-front", 6.18f, -2.69f, 0.3f);
    co_await eng::wait(0.3);
    move("glitter-front", 0.14f, -2.5f, 0.3f);
    co_await eng::wait(0.3);
    move("brush", -0.05f, 1.98f, 0.3f);
    co_await eng::wait(0.3);
    arm<L1_scene8_Drag>("brush");
    show("hand3");
}

void L1_SCENE8::Brush_drag() {
    move("brush", 0.18f, -1.98f, 0.3f);
    show("glitter-particals");
    brush_wait();
}

// Lifts the brush after 1.0 and clears the pot away 0.3 later. The brush needs no arming here,
// since its row keeps the companion.
eng::Steps L1_SCENE8::brush_wait() {
    win_sound_play(3);
    co_await eng::wait(1.0);
    move("brush", -0.05f, 1.98f, 0.3f);
    co_await eng::wait(0.3);
    move("glitter-front", 7.63f, -3.1f, 0.3f);
}

// Effects for the finished pink lipstick. It does not touch lipstick1_helper; the row's success
// list sets that and update() reacts to it.
void L1_SCENE8::Brush_drag1() {
    play("complete_particles (1)");
    win_sound_play(3);
    move("brush", -0.05f, 1.98f, 0.3f);
}

void L1_SCENE8::brush_drag2() {
    play("complete_particles");
    win_sound_play(3);
    move("brush", -0.05f, 1.98f, 0.3f);
}

eng::Steps L1_SCENE8::finish_wait() {
    move("brush", 4.23f, 1.98f, 0.3f);
    co_await eng::wait(0.3);
    play("End_sound");
    co_await eng::wait(1.0);
    co_await confetti_ending();
}

// The brush keeps its companion through all three tests. A dip counts once per entry into the pot and a lipstick
// completes once: held there, they would replay their sounds and moves every frame.
const L1_scene8_Drag::Rows& L1_scene8_Drag::rows() const {
    using namespace drag;
    using S = L1_SCENE8;
    // The shadow serves twice, as the marker shown during the drag and as the target of the drop
    // test. A release hides it and brings the hint back.
    auto stone = [](const char* prop, const char* shadow, void (S::*step)()) {
        return Row{.prop = prop,
                   .press = {show<S>(shadow), hide<S>("hand2")},
                   .test = Inside{shadow},
                   .step = step,
                   .release = {hide<S>(shadow), show<S>("hand2")}};
    };
    // The success lists of the two Fill rows undo what the covers showed: the four names in the
    // pink row are the placed, first_show and part_at_drop entries of the first two covers, and
    // the blue row does the same for the last two. A renamed object in kCovers has to be renamed
    // here too.
    static const Rows r = {
        {.prop = "cover",
         .press = {hide<S>("hand")},
         .test = Inside{"pink_rect"},
         .step = &S::cover_drag,
         .release = {show<S>("hand")}},
        {.prop = "cover-2",
         .press = {hide<S>("hand")},
         .test = Inside{"pink_rect"},
         .step = &S::cover2_drag,
         .release = {show<S>("hand")}},
        {.prop = "cover-3",
         .press = {hide<S>("hand1")},
         .test = Inside{"blue_rect"},
         .step = &S::cover3_drag,
         .release = {show<S>("hand1")}},
        {.prop = "cover-4",
         .press = {hide<S>("hand1")},
         .test = Inside{"blue_rect"},
         .step = &S::cover4_drag,
         .release = {show<S>("hand1")}},
        stone("blue1", "stone-shadow1", &S::Blue_stone),
        stone("green", "stone-shadow (1)", &S::Green_stone),
        stone("pink1", "stone-shadow2", &S::Pink_stone),
        {.prop = "brush",
         .press = {hide<S>("hand3")},
         .test = Inside{"glitter-front_rect"},
         .step = &S::Brush_drag,
         .keep_companion = true,
         .once_per_entry = true},
        {.prop = "brush",
         .test = Fill{"pink_rect", {"lip-stick-glitter"}},
         .step = &S::Brush_drag1,
         .gate = [](S& s) { return !s.lipstick1_helper; },
         .success = {hide<S>("cover-yellow"), hide<S>("purple-cover-3"), hide<S>("pink-2"), hide<S>("pink-2 (1)"),
                     set(&S::lipstick1_helper, true)},
         .keep_companion = true},
        {.prop = "brush",
         .test = Fill{"blue_rect", {"lipstick-2-glitter"}},
         .step = &S::brush_drag2,
         .gate = [](S& s) { return !s.lipstick2_helper; },
         .success = {hide<S>("blue-lip-stick"), hide<S>("purple-cover"), hide<S>("ble-lipstick (1)"),
                     hide<S>("ble-lipstick"), set(&S::lipstick2_helper, true)},
         .keep_companion = true},
    };
    return r;
}

namespace {
const auto reg = eng::register_type<L1_SCENE8>("L1_SCENE8")
                     .base<CraftScene>()
                     .method("cover_drag", &L1_SCENE8::cover_drag)
                     .method("cover2_drag", &L1_SCENE8::cover2_drag)
                     .method("cover3_drag", &L1_SCENE8::cover3_drag)
                     .method("cover4_drag", &L1_SCENE8::cover4_drag)
                     .method("Blue_stone", &L1_SCENE8::Blue_stone)
                     .method("Green_stone", &L1_SCENE8::Green_stone)
                     .method("Pink_stone", &L1_SCENE8::Pink_stone)
                     .method("Brush_drag", &L1_SCENE8::Brush_drag)
                     .method("Brush_drag1", &L1_SCENE8::Brush_drag1)
                     .method("brush_drag2", &L1_SCENE8::brush_drag2)
                     .field("lipstick1_helper", &L1_SCENE8::lipstick1_helper)
                     .field("lipstick2_helper", &L1_SCENE8::lipstick2_helper);
const auto reg_drag = eng::register_type<L1_scene8_Drag>("L1_scene8_Drag").base<DragCompanion>();
}  // namespace
