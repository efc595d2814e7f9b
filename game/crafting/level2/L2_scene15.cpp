/*
 * Drives a matching game from one table of fruits. start_list() arms the fruits once the pop-up
 * has had its time, a drop on the right shadow goes through the rows to fruit(), and that swaps
 * the fruit for its picture and raises count. update() sees the fourth fruit and starts the
 * ending. Since a fruit's companion goes with its successful drop, each fruit adds to count once.
 */
#include "game/crafting/level2/L2_scene15.h"

#include <array>

#include "engine/registry.h"

namespace {

struct Fruit {
    const char* fruit;
    const char* shadow;
    eng::Vec2 spot;
    const char* picture;  // grown in where the fruit lands
};
// The position in this table is the number passed to fruit() and the index into the steps array in
// rows(); reordering it means reordering both.
constexpr std::array<Fruit, 4> kFruits{{
    {"graps", "graps-shadow", {-2.07f, -5.81f}, "bar-graps"},
    {"stwberry-3", "stwberry-shadow", {2.32f, -3.88f}, "stwberry"},
    {"kiwi-full", "kiwi-shadow", {0.79f, -5.85f}, "kiwi"},
    {"blue-berry", "biue-berry-shadow", {-0.59f, -1.76f}, "blue-berry-pec"},
}};

}  // namespace

const SceneInfo& L2_scene15::info() const {
    static const SceneInfo i{.start = {"l2scene15_start", "l2scene15_start"},
                             .end = {"l2scene15_end", "l2scene15_end"},
                             .next_scene = "ZEF_L2_scene16"};
    return i;
}

eng::Steps L2_scene15::start_list() {
    scale("pop-up", 1.5f, 1.5f, 1);
    co_await eng::wait(3);
    scale("pop-up", 0, 0, 1);
    // Arming comes after the 3 s wait, so the fruits cannot be dragged while the pop-up is read.
    // It shrinks for 1 s more with dragging already possible.
    for (const char* f : {"graps", "stwberry-3", "blue-berry", "kiwi-full"}) arm<L2_scene15_Drag>(f);
    log_start();
}

void L2_scene15::fruit(int f) {
    const Fruit& k = kFruits[std::size_t(f)];
    move(k.fruit, k.spot.x, k.spot.y, 0.5f);
    hide(k.fruit);
    scale(k.picture, 1, 1, 0.7f);
    win_sound_play(4);
    ++count;
}

void L2_scene15::update() {
    // The flag lets the ending start once, although count remains 4 in later updates.
    if (!main_helper && count == 4) {
        main_helper = true;
        Finsih_wait();
    }
}

eng::Steps L2_scene15::Finsih_wait() {
    co_await eng::wait(0.8);
    co_await confetti_ending();
}

// A held fruit is drawn above the others and goes back to its own order when let go.
const L2_scene15_Drag::Rows& L2_scene15_Drag::rows() const {
    using namespace drag;
    using S = L2_scene15;
    // Built on the first call and then shared. Index 2, for example, pairs "kiwi-full" and
    // "kiwi-shadow" with kiwi_Drag, which calls fruit(2) and so reads the same table row.
    static const Rows r = [] {
        constexpr std::array<void (S::*)(), 4> steps{&S::Grapes_Drag, &S::Strawberry_Drag, &S::kiwi_Drag,
                                                     &S::Bluebery_Drag};
        Rows rows;
        for (std::size_t i = 0; i < kFruits.size(); ++i)
            rows.push_back({.prop = kFruits[i].fruit,
                            .press = {order<S>(8)},
                            .test = Inside{kFruits[i].shadow},
                            .step = steps[i],
                            .release = {order<S>(4)}});
        return rows;
    }();
    return r;
}

namespace {
const auto reg = eng::register_type<L2_scene15>("L2_scene15")
                     .base<CraftScene>()
                     .method("Grapes_Drag", &L2_scene15::Grapes_Drag)
                     .method("Strawberry_Drag", &L2_scene15::Strawberry_Drag)
                     .method("kiwi_Drag", &L2_scene15::kiwi_Drag)
                     .method("Bluebery_Drag", &L2_scene15::Bluebery_Drag)
                     .field("count", &L2_scene15::count)
                     .field("main_helper", &L2_scene15::main_helper);
const auto reg_drag = eng::register_type<L2_scene15_Drag>("L2_scene15_Drag").base<DragCompanion>();
}  // namespace
