/*
 * Fills a kit in two phases: four items are dragged in, in any order, then four bowls are poured
 * one after another. Both phases are table-driven: the drag rows call small named handlers that
 * pass an index to place() or pour(), which read kItems or kBowls. place() counts, and update()
 * starts the bowl phase once the count is four. From there each bowl's step list arms the next
 * bowl, until Bluestone_wait() runs the ending.
 */
#include "game/crafting/level1/L1_scene13.h"

#include <array>

#include "engine/registry.h"

namespace {

struct Item {
    const char* item;
    eng::Vec2 spot;  // within "Frontkit"
};
// The index is the argument given to place(): 0 brush, 1 kit-2, 2 mascra-2, 3 lipstick-2.
// Reordering the entries would make an item's handler move another prop.
constexpr std::array<Item, 4> kItems{{
    {"brush", {0.33f, 0.79f}},
    {"kit-2", {-0.729f, 1.008f}},
    {"mascra-2", {0.77f, 1.53f}},
    {"lipstick-2", {0.05f, 1.85f}},
}};

// Holds what differs between the bowls: spot and tilt give the pouring pose, and size is the scale
// the stones get in x and y.
struct Bowl {
    const char* bowl;
    eng::Vec2 spot;
    float tilt;
    const char* particles;
    bool sound;                         // "bowl_sound" with the pour
    std::array<const char*, 6> stones;  // unused places are empty
    float size;
    const char* hand;  // shown when the bowl comes in
};
// Order matters twice: pour() indexes by it, and Greenstone_wait() takes the entry after its own
// as the next bowl. The last entry leaves sound out, which makes it false, so Bluestone_wait() has
// no bowl sound to stop.
constexpr std::array<Bowl, 4> kBowls{{
    {.bowl = "bowl-back",
     .spot = {-0.781f, 2.256f},
     .tilt = 91.02f,
     .particles = "bowl_particles",
     .sound = true,
     .stones = {"stone", "stone1", "stone2", "stone3", "stone4", "stone5"},
     .size = 1.f,
     .hand = "hand"},
    {.bowl = "bowl-back (1)",
     .spot = {-1.13f, 1.51f},
     .tilt = 83.37f,
     .particles = "bowl_particles1",
     .sound = true,
     .stones = {"green", "green1", "green2", "green3", nullptr, nullptr},
     .size = 0.4f,
     .hand = "hand1"},
    {.bowl = "bowl-back (2)",
     .spot = {-0.6f, 1.16f},
     .tilt = 83.37f,
     .particles = "bowl_particles2",
     .sound = true,
     .stones = {"yellow", "yellow1", "yellow2", "yellow3", nullptr, nullptr},
     .size = 0.3f,
     .hand = "hand2"},
    {.bowl = "bowl-back (3)",
     .spot = {0.08f, 0.89f},
     .tilt = 83.37f,
     .particles = "bowl_particles3",
     .stones = {"blue", "blue1", "blue2", "blue3", nullptr, nullptr},
     .size = 0.5f,
     .hand = "hand3"},
}};

void grow_stones(const Bowl& b) {
    // The first bowl lists six stones and the others four, with null in the two spare places,
    // which are skipped. For the second bowl this scales four stones to 0.4 by 0.4.
    for (const char* s : b.stones)
        if (s) CraftScene::scale(s, b.size, b.size, 1);
}

}  // namespace

const SceneInfo& L1_scene13::info() const {
    static const SceneInfo i{.start = {"l1scene13_start", "l1scene13_start"},
                             .end = {"l1scene13_end", "l1scene13_end"},
                             .next_scene = "ZEF_L1_scene14"};
    return i;
}

eng::Steps L1_scene13::start_list() {
    co_await eng::wait(0.5);
    move("makeup-bar", 0.1f, -2.42f, 0.3f);
    co_await eng::wait(0.5);
    show("hand (1)");
    // All four are armed together, so the player picks the order.
    for (const char* item : {"brush", "kit-2", "lipstick-2", "mascra-2"}) arm<L1_scene13_Drag>(item);
    log_start();
}

// Brush_Drag, Kit_Drag, Mascara_Drag, Lipstick_Drag: the four items go into the kit front in any order.
void L1_scene13::place(int item) {
    const Item& it = kItems[std::size_t(item)];
    move(it.item, it.spot.x, it.spot.y, 0.3f);
    reparent(it.item, "Frontkit");
    win_sound_play(4);
    play("particles4");
    // Counts calls, not different items, so four means a full kit only as long as each item
    // succeeds once.
    ++count;
}

void L1_scene13::update() {
    // count stays at 4 afterwards; main_helper keeps wait() from being started again on each later
    // update.
    if (!main_helper && count == 4) {
        main_helper = true;
        wait();
    }
}

// Changes phases: the bar leaves, then the first bowl comes in and can be dragged 1.3 after this
// list starts (0.5 + 0.5 + 0.3).
eng::Steps L1_scene13::wait() {
    co_await eng::wait(0.5);
    move("makeup-bar", 7.31f, -2.45f, 0.3f);
    co_await eng::wait(0.5);
    move("bowl-back", -0.376f, 3.19f, 0.3f);
    co_await eng::wait(0.3);
    show("hand");
    arm<L1_scene13_Drag>("bowl-back");
}

// stone_drag, Greenstone_drag, Yellowstone_drag, Bluestone_drag: a bowl is placed and poured.
void L1_scene13::pour(int bowl) {
    const Bowl& b = kBowls[std::size_t(bowl)];
    move(b.bowl, b.spot.x, b.spot.y, 0.3f);
    rotate_local(b.bowl, b.tilt, 0.3f);
    play(b.particles);
    if (b.sound) play("bowl_sound");
    // Bowl 0 goes to Stone_wait(); 1 and 2 share Greenstone_wait(), which needs the index; 3 goes
    // to Bluestone_wait(), since no bowl comes after it.
    if (bowl == 0) Stone_wait();
    else if (bowl < 3) Greenstone_wait(bowl);
    else Bluestone_wait();
}

// The first bowl: only it plays the win sound and "particles4".
eng::Steps L1_scene13::Stone_wait() {
    const Bowl& b = kBowls[0];
    co_await eng::wait(0.8);
    grow_stones(b);
    move(b.bowl, 1.52f, 2.15f, 0.3f);
    co_await eng::wait(0.2);
    stop(b.particles);
    stop("bowl_sound");
    co_await eng::wait(0.5);
    win_sound_play(4);
    play("particles4");
    rotate(b.bowl, 0, 0.3f);
    move(b.bowl, 4.86f, 2.15f, 0.3f);
    co_await eng::wait(0.5);
    move("bowl-back (1)", -0.376f, 3.19f, 0.3f);
    co_await eng::wait(0.3);
    show("hand1");
    arm<L1_scene13_Drag>("bowl-back (1)");
}

// `Greenstone_wait` (second bowl) and `Yellowstone_wait` (third bowl).
eng::Steps L1_scene13::Greenstone_wait(int bowl) {
    // The index is a by-value parameter, so the coroutine keeps its own copy, and b refers to a
    // table with static storage; both stay valid across the waits.
    const Bowl& b = kBowls[std::size_t(bowl)];
    co_await eng::wait(0.8);
    grow_stones(b);
    co_await eng::wait(0.2);
    stop(b.particles);
    stop("bowl_sound");
    co_await eng::wait(0.5);
    rotate(b.bowl, 0, 0.3f);
    move(b.bowl, 4.86f, 2.15f, 0.3f);
    co_await eng::wait(0.5);
    // pour() passes only 1 or 2, so the next index is 2 or 3 and stays inside the table.
    const Bowl& n = kBowls[std::size_t(bowl) + 1];
    move(n.bowl, -0.376f, 3.19f, 0.3f);
    co_await eng::wait(0.3);
    show(n.hand);
    arm<L1_scene13_Drag>(n.bowl);
}

// The fourth bowl, then the ending.
eng::Steps L1_scene13::Bluestone_wait() {
    const Bowl& b = kBowls[3];
    co_await eng::wait(0.8);
    grow_stones(b);
    co_await eng::wait(0.2);
    stop(b.particles);
    co_await eng::wait(0.5);
    rotate(b.bowl, 0, 0.3f);
    move(b.bowl, 4.86f, 2.15f, 0.3f);
    co_await eng::wait(0.8);
    play("particles4");
    play("End_sound");
    co_await eng::wait(1);
    co_await confetti_ending(0.5);
}

const L1_scene13_Drag::Rows& L1_scene13_Drag::rows() const {
    using namespace drag;
    using S = L1_scene13;
    // The four items share one hint, which the first press hides and no row shows again; a bowl's
    // own hint returns when the bowl is let go. The first bowl is tested against the kit's rect,
    // while the other props each have a target shadow that press shows and release hides.
    static const Rows r = {
        {.prop = "brush",
         .press = {hide<S>("hand (1)"), show<S>("brush-shadow")},
         .test = Inside{"brush-shadow"},
         .step = &S::Brush_Drag,
         .release = {hide<S>("brush-shadow")}},
        {.prop = "kit-2",
         .press = {hide<S>("hand (1)"), show<S>("kit-shadow")},
         .test = Inside{"kit-shadow"},
         .step = &S::Kit_Drag,
         .release = {hide<S>("kit-shadow")}},
        {.prop = "mascra-2",
         .press = {hide<S>("hand (1)"), show<S>("miscra-shadow")},
         .test = Inside{"miscra-shadow"},
         .step = &S::Mascara_Drag,
         .release = {hide<S>("miscra-shadow")}},
        {.prop = "lipstick-2",
         .press = {hide<S>("hand (1)"), show<S>("lipstick-shadow")},
         .test = Inside{"lipstick-shadow"},
         .step = &S::Lipstick_Drag,
         .release = {hide<S>("lipstick-shadow")}},
        {.prop = "bowl-back",
         .press = {hide<S>("hand")},
         .test = Inside{"Frontkit_rect"},
         .step = &S::stone_drag,
         .release = {show<S>("hand")}},
        {.prop = "bowl-back (1)",
         .press = {show<S>("green-stone-shadow"), hide<S>("hand1")},
         .test = Inside{"green-stone-shadow"},
         .step = &S::Greenstone_drag,
         .release = {hide<S>("green-stone-shadow"), show<S>("hand1")}},
        {.prop = "bowl-back (2)",
         .press = {show<S>("yellow-stone-shadow"), hide<S>("hand2")},
         .test = Inside{"yellow-stone-shadow"},
         .step = &S::Yellowstone_drag,
         .release = {hide<S>("yellow-stone-shadow"), show<S>("hand2")}},
        {.prop = "bowl-back (3)",
         .press = {hide<S>("hand3"), show<S>("blue-stone-dhadow")},
         .test = Inside{"blue-stone-dhadow"},
         .step = &S::Bluestone_drag,
         .release = {show<S>("hand3"), hide<S>("blue-stone-dhadow")}},
    };
    return r;
}

namespace {
const auto reg = eng::register_type<L1_scene13>("L1_scene13")
                     .base<CraftScene>()
                     .method("Brush_Drag", &L1_scene13::Brush_Drag)
                     .method("Kit_Drag", &L1_scene13::Kit_Drag)
                     .method("Mascara_Drag", &L1_scene13::Mascara_Drag)
                     .method("Lipstick_Drag", &L1_scene13::Lipstick_Drag)
                     .method("stone_drag", &L1_scene13::stone_drag)
                     .method("Greenstone_drag", &L1_scene13::Greenstone_drag)
                     .method("Yellowstone_drag", &L1_scene13::Yellowstone_drag)
                     .method("Bluestone_drag", &L1_scene13::Bluestone_drag);
const auto reg_drag = eng::register_type<L1_scene13_Drag>("L1_scene13_Drag").base<DragCompanion>();
}  // namespace
