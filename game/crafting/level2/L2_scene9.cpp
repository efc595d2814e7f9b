/*
 * Goes from a dip to a rub to three free drags, each stage arming the next from the end of a timed
 * list. Two objects play the brush: blesh-on is dragged to the mortar and hidden, and brush-after
 * does the rubbing. The pieces are armed together and piece counts them as they are placed. update
 * watches that count, so no single piece has to be the last.
 */
#include "game/crafting/level2/L2_scene9.h"

#include <array>

#include "engine/registry.h"

namespace {

// The three pieces, an any-order set: each to its place in the kit, whose part grows.
struct Piece {
    const char* name;
    eng::Vec2 to;
    bool turns;  // "pece" also turns over as it goes
    const char* kit_part;
};
// The order is fixed by the callers: pece_drag, pece_drag1 and pece_drag2 pass 0, 1 and 2, so
// moving an entry would make a drag act on the wrong piece. The last two share a destination and
// differ in the kit part they grow.
constexpr std::array<Piece, 3> kPieces{{
    {"pece", {-6.45f, 4.17f}, true, "kit-door"},
    {"pece-1", {-1.26f, 2.65f}, false, "left-side-cake"},
    {"pece-2", {-1.26f, 2.65f}, false, "cake-side"},
}};

}  // namespace

const SceneInfo& L2_scene9::info() const {
    static const SceneInfo i{.start = {"l2scene9_start", "l2scene9_start"},
                             .end = {"l2scene9_end", "l2scene9_end"},
                             .next_scene = "ZEF_L2_scene10"};
    return i;
}

eng::Steps L2_scene9::start_list() {
    move("blesh-on", -2.21f, 1.36f, 0.5f);
    co_await eng::wait(0.7);
    show("hand");
    arm<L2_scene9_Drag>("blesh-on");
    log_start();
}

void L2_scene9::Brush_Drag() {
    move("blesh-on", 0.3f, -0.11f, 0.5f);
    // Hidden in the same call that starts its move, so brush-after is what the player sees from
    // here on.
    hide("blesh-on");
    show("brush-after");
    Brush_wait();
}

eng::Steps L2_scene9::Brush_wait() {
    co_await eng::wait(1);
    move("brush-after", 1.48f, 2.23f, 0.5f);
    co_await eng::wait(0.8);
    move("pestal-front", 5.54f, -1.23f, 0.5f);
    co_await eng::wait(0.8);
    move("try", 0.03000021f, -2.38f, 0.5f);
    co_await eng::wait(0.5);
    show("hand1");
    arm<L2_scene9_Drag>("brush-after");
}

void L2_scene9::Brush_Drag2() {
    move("brush-after", 7.48f, 0.75f, 0.5f);
    Brush_wait1();
}

eng::Steps L2_scene9::Brush_wait1() {
    win_sound_play(4);
    play("particles");
    co_await eng::wait(1);
    move("try (1)", 0, 0, 0.5f);
    move("cake", -0.2f, 0.25f, 0.5f);
    co_await eng::wait(0.5);
    show("hand2");
    // Each name needs its own row in L2_scene9_Drag, which supplies the target and the step for
    // that piece.
    for (const char* p : {"pece-1", "pece-2", "pece"}) arm<L2_scene9_Drag>(p);
}

// Called when a piece passes its drop test. The piece is hidden at once, so what shows is the kit
// part growing to full scale over 1 s. count goes up without a check of which piece came, so the
// total is right only if each piece's step runs once.
void L2_scene9::piece(int i) {
    const Piece& p = kPieces[std::size_t(i)];
    move(p.name, p.to.x, p.to.y, 0.5f);
    if (p.turns) rotate(p.name, -181.67f, 0.5f);
    scale(p.kit_part, 1, 1, 1);
    hide(p.name);
    win_sound_play(4);
    play("particles (1)");
    count += 1;
}

void L2_scene9::update() {
    // count stays at 3 after the last piece, so main_helper is needed to start the ending on one
    // frame only.
    if (once(main_helper, count == 3)) Finsih_wait();
}

eng::Steps L2_scene9::Finsih_wait() {
    move("try", 6.45f, -2.38f, 0.5f);
    // Lets the tray's 0.5 s move off to the side finish before the ending.
    co_await eng::wait(0.7);
    co_await confetti_ending(0.7);
}

const L2_scene9_Drag::Rows& L2_scene9_Drag::rows() const {
    using namespace drag;
    using S = L2_scene9;
    // For the three pieces, the press shows the very object that the Inside test then checks
    // against, so the target appears when its piece is picked up. All three hide hand2, because
    // any of them may be taken first.
    static const Rows r = {
        {.prop = "blesh-on", .press = {hide<S>("hand")}, .test = Inside{"pestal-front_rect"}, .step = &S::Brush_Drag},
        // Rubbing: the mixture gives its alpha to the three pieces, one hundredth per update over it.
        {.prop = "brush-after",
         .press = {hide<S>("hand1")},
         .test = Fill{"mixture final", {"pece-1", "pece-2", "pece"}, {"mixture final"}},
         .step = &S::Brush_Drag2},
        {.prop = "pece",
         .press = {hide<S>("hand2"), show<S>("kit-mirror")},
         .test = Inside{"kit-mirror"},
         .step = &S::pece_drag},
        {.prop = "pece-1",
         .press = {hide<S>("hand2"), show<S>("left-side-cake_rect")},
         .test = Inside{"left-side-cake_rect"},
         .step = &S::pece_drag1},
        {.prop = "pece-2",
         .press = {show<S>("cake-side_rect"), hide<S>("hand2")},
         .test = Inside{"cake-side_rect"},
         .step = &S::pece_drag2},
    };
    return r;
}

namespace {
const auto reg = eng::register_type<L2_scene9>("L2_scene9")
                     .base<CraftScene>()
                     .method("Brush_Drag", &L2_scene9::Brush_Drag)
                     .method("Brush_Drag2", &L2_scene9::Brush_Drag2)
                     .method("pece_drag", &L2_scene9::pece_drag)
                     .method("pece_drag1", &L2_scene9::pece_drag1)
                     .method("pece_drag2", &L2_scene9::pece_drag2)
                     .field("count", &L2_scene9::count)
                     .field("main_helper", &L2_scene9::main_helper);
const auto reg_drag = eng::register_type<L2_scene9_Drag>("L2_scene9_Drag").base<DragCompanion>();
}  // namespace
