/*
 * Runs the scene as a chain of timed coroutines that hand over to one another through drags. Until
 * the stir, a coroutine ends by arming the next prop, and a drop matched by the rows of the drag
 * companion calls the step that starts the next one: pan, corn starch, then a bottle. The bottle's
 * coroutine stores its colour number and sets spoon_helper, after which update() counts strokes
 * and fades the plate towards the mixture. At 100 strokes update() ends the counting and starts
 * the closing sequence.
 */
#include "game/crafting/level3/L3_scene6.h"

#include <array>
#include <vector>

#include "engine/registry.h"
#include "engine/store.h"

namespace {

struct Colour {
    const char* bottle;
    const char* particles;
    const char* in_plate;
    double pour_after;                   // wait between the tilt and the pour
    std::vector<const char*> draggable;  // armed at the end of the road, in this order
    const char* mixture;
    std::vector<std::string> flicker;  // the sprites its mixing flicker mirrors
    int color;
};
// The header's handlers pass the row index: 0 blue, 1 green, 2 pink. Reordering the rows would
// send a dropped bottle down another colour's road, and color is the number kept in the store.
const std::array<Colour, 3> kColours{{
    {.bottle = "blue",
     .particles = "blue_particle",
     .in_plate = "bluecolor_inplate",
     .pour_after = 0.3,
     .draggable = {"spoon"},
     .mixture = "blue-mix",
     .flicker = {"blue-mix"},
     .color = 1},
    {.bottle = "green",
     .particles = "green_particle",
     .in_plate = "greencolor_inplate",
     .pour_after = 0.4,
     .draggable = {"spoon1", "spoon"},
     .mixture = "green-mix",
     .flicker = {"green-mix"},
     .color = 2},
    {.bottle = "pink",
     .particles = "pink_particle",
     .in_plate = "pinkcolor_inplate",
     .pour_after = 0,
     .draggable = {"spoon1", "spoon"},
     .mixture = "mixture1",
     .flicker = {"mixture1", "mixture2"},
     .color = 3},
}};

struct Checkpoint {
    int a;
    float base, mixture, mask_x;
};
// base and mixture add up to 1 in each row, so the plate cross-fades: at 40 strokes both stand at
// 0.5, and at 80 the ingredients are at 0 and the mixture at 1.
constexpr std::array<Checkpoint, 4> kCheckpoints{
    {{20, 0.75f, 0.25f, 0.8f}, {40, 0.5f, 0.5f, 1.81f}, {60, 0.25f, 0.75f, 2.66f}, {80, 0, 1, 3.82f}}};
// Twenty strokes past the last checkpoint, so the mixture has its final alpha before the ending
// starts.
constexpr int kStrokes = 100;

// Returns null when the stored number is none of 1, 2 or 3, so the caller has to test the result.
const Colour* stored() {
    const int color = eng::store().get_int("color");
    // Tested in the order pink, green, blue.
    for (int i = 2; i >= 0; --i)
        if (kColours[std::size_t(i)].color == color) return &kColours[std::size_t(i)];
    return nullptr;
}

}  // namespace

const SceneInfo& L3_scene6::info() const {
    static const SceneInfo i{.start = {"l3scene6_start", "l3scene6_start"},
                             .end = {"l3scene6_end", "l3scene6_end"},
                             .level_key = "ZEF_L3_scene7"};
    return i;
}

eng::Steps L3_scene6::start_list() {
    move("plate-back", -0.05f, -0.92f, 0.3f).ease(eng::Ease::OutBounce);
    co_await eng::wait(0.8);
    move("fri-pen", 0.03f, 1.14f, 0.3f);
    arm<L3_scene6_Drag>("fri-pen");
    log_start();
}

void L3_scene6::fripan_drag() {
    move("fri-pen", 1.664f, 0.63f, 0.3f);
    fripan_wait();
}

// The first wait lasts as long as the slide begun in fripan_drag(), so the pan tilts only on
// arrival. The pour scales run for 2.5 seconds and the pan turns back 2.6 seconds after they
// start, once they are done.
eng::Steps L3_scene6::fripan_wait() {
    co_await eng::wait(0.3);
    rotate("fri-pen", 87.524f, 0.3f);
    co_await eng::wait(0.6);
    play("mix_particle1");
    play("pan_sound");
    scale("final-mixture", 1, 1, 2.5f).ease(eng::Ease::Linear);
    scale("final-mixture1", 0, 0, 2.5f).ease(eng::Ease::Linear);
    co_await eng::wait(2);
    stop("mix_particle1");
    stop("pan_sound");
    win_sound_play(4);
    play("complete_particles");
    co_await eng::wait(0.6);
    rotate("fri-pen", 0, 0.2f);
    co_await eng::wait(0.2);
    move("fri-pen", 5.5f, 0.63f, 0.5f);
    co_await eng::wait(0.2);
    move("corn-strach", 0.01f, 1.24f, 0.3f);
    arm<L3_scene6_Drag>("corn-strach");
}

void L3_scene6::corn_drag() {
    move("corn-strach", 1.664f, 0.63f, 0.3f);
    corn_wait();
}

// Keeps the pan's timing: arrive, tilt, pour for 2.5 seconds, turn upright at 2.6, then leave.
eng::Steps L3_scene6::corn_wait() {
    co_await eng::wait(0.3);
    rotate("corn-strach", 69.93501f, 0.3f);
    co_await eng::wait(0.6);
    play("corn_particles");
    play("corn_sound");
    scale("flour", 1, 1, 2.5f).ease(eng::Ease::Linear);
    co_await eng::wait(2);
    stop("corn_particles");
    stop("corn_sound");
    win_sound_play(4);
    play("complete_particles");
    co_await eng::wait(0.6);
    rotate("corn-strach", 0, 0.2f);
    co_await eng::wait(0.2);
    move("corn-strach", 5.5f, 0.63f, 0.5f);
    co_await eng::wait(0.2);
    move("icon-bar", 0, -4.81f, 0.3f);
    // Which bottle the player wants is known only at the drop, so all three are armed together.
    for (const Colour& c : kColours) arm<L3_scene6_Drag>(c.bottle);
}

// The target is in world space because the success hook in rows() takes the bottle off its parent.
void L3_scene6::colour_drag(int c) {
    move_world(kColours[std::size_t(c)].bottle, 0.45f, 1.22f, 0.3f);
    colour_wait(c);
}

eng::Steps L3_scene6::colour_wait(int c) {
    // The table has static storage, so this reference stays valid while the coroutine is
    // suspended.
    const Colour& k = kColours[std::size_t(c)];
    co_await eng::wait(0.3);
    rotate(k.bottle, 142.015f, 0.3f);
    // Pink has 0 here and skips the wait, so its particles start in the same step as the tilt;
    // green pours 0.4 seconds after it.
    if (k.pour_after > 0) co_await eng::wait(k.pour_after);
    play(k.particles);
    play("Liquid_sound");
    scale(k.in_plate, 1, 1, 1).ease(eng::Ease::Linear);
    co_await eng::wait(2);
    stop(k.particles);
    stop("Liquid_sound");
    win_sound_play(4);
    play("complete_particles");
    co_await eng::wait(0.6);
    rotate(k.bottle, 0, 0.2f);
    co_await eng::wait(0.2);
    move(k.bottle, 4.6f, 0.63f, 0.5f);
    co_await eng::wait(0.2);
    move("icon-bar", 9.56f, -4.81f, 0.3f);
    co_await eng::wait(0.2);
    move("bar-back", -0.08f, 3.09f, 0.3f);
    co_await eng::wait(0.2);
    move("spoon", 0.84f, 0.28f, 0.3f);
    show("around");
    // A second bottle's road arms the same spoons: one companion each, so the ending disarms them for good.
    for (const char* d : k.draggable) arm_once<L3_scene6_Drag>(d);
    // No co_await separates the flag from the colour, so after the first bottle update() cannot
    // start counting with a number left in the store earlier.
    spoon_helper = true;
    eng::store().set_int("color", k.color);
}

// Does nothing while mix_helper is true. The spoon's press effects must therefore clear that flag
// before they call the three mix_drag handlers.
void L3_scene6::mix(int c) {
    if (!mix_helper) start_flip_loop(kColours[std::size_t(c)].flicker);
}

// Strokes are ticked only with a known colour and spoon_helper set, so moving the spoon earlier
// adds nothing to the count.
void L3_scene6::update() {
    const Colour* k = stored();
    if (!k || !spoon_helper) return;
    stir_.tick(*obj);
    for (const Checkpoint& cp : kCheckpoints) {
        // The match is on equality, so a checkpoint takes effect only if the count is seen at
        // exactly that value; 21 does not trigger the row for 20.
        if (stir_.a != cp.a) continue;
        for (const char* n : {"final-mixture", "flour", k->in_plate}) fade(n, cp.base, 0.3f);
        fade(k->mixture, cp.mixture, 0.3f);
        play("Bubbles");
        move("DepthMask", cp.mask_x, 0, 0.7f);
        start_flip_loop(k->flicker);
    }
    if (stir_.a != kStrokes) return;
    // Clearing the flag makes the next update() return early, so spoon_wait() is not started again
    // while the count stays at 100.
    spoon_helper = false;
    mix_helper = true;
    // Blue's draggable list has no spoon1, so only the other two colours disarm it.
    if (k->color != 1) disarm("spoon1");
    disarm("spoon");
    play("Bubbles");
    play("end_sound");
    spoon_wait();
}

eng::Steps L3_scene6::spoon_wait() {
    co_await eng::wait(0.8);
    move("spoon", 0.13f, 9, 0.5f).ease(eng::Ease::Linear);
    move("bar-back", 0.46f, 8, 0.5f).ease(eng::Ease::Linear);
    hide("around");
    co_await eng::wait(0.8);
    co_await confetti_ending();
}

// The pop-up is opened and closed by its scale alone: 1 here, 0 in No_btn().
void L3_scene6::Exit_Button() { scale("pop-up", 1, 1, 1); }

void L3_scene6::No_btn() {
    scale("pop-up", 0, 0, 1);
    auto& box = CraftScene::obj("no-button-pop-up").require<eng::BoxCollider>();
    box.size = {0.98f, 0.79f, 0};
    box.center = {};
}

void L3_scene6::Yes_btn() {
    eng::world().load_scene("ZEF_Level_selection");
    auto& box = CraftScene::obj("pop-up-button").require<eng::BoxCollider>();
    box.size = {0.99f, 0.79f, 0};
    box.center = {};
}

const L3_scene6_Drag::Rows& L3_scene6_Drag::rows() const {
    using namespace drag;
    using S = L3_scene6;
    static const Box kPlate{-2.11f, 1.8f, -2.01f, -0.12f};
    // Built once on the first call through a lambda, because the bottle rows are added in a loop
    // and the finished list can then be const.
    static const Rows r = [] {
        Rows v{
            {.prop = "fri-pen",
             .press = {order<S>(14), child_order<S>(0, 15)},
             .test = kPlate,
             .step = &S::fripan_drag,
             .release = {order<S>(2), child_order<S>(0, 3)}},
            {.prop = "corn-strach",
             .press = {order<S>(14)},
             .test = kPlate,
             .step = &S::corn_drag,
             .release = {order<S>(2)}},
        };
        // Each bottle needs its own step function, since a step takes no argument; the three
        // handlers supply the index for colour_drag(). On success the bottle is detached before
        // icon-bar slides off, as a child of the bar would be carried along.
        const std::array<std::pair<const char*, void (S::*)()>, 3> bottles{
            {{"blue", &S::Bluecolor_drag}, {"green", &S::Greencolor_drag}, {"pink", &S::Pinkcolor_drag}}};
        for (auto [name, step] : bottles)
            v.push_back({.prop = name,
                         .press = {order<S>(14)},
                         .test = kPlate,
                         .step = step,
                         .release = {order<S>(4)},
                         .success = {[](eng::GameObject& p, const Script<S>&) { p.set_parent(nullptr, true); },
                                     [](eng::GameObject&, const Script<S>&) { S::move("icon-bar", 9, -4, 0.3f); }}});
        // The order of the press effects matters: mix_helper is cleared first, then the flickers
        // of all three colours are started, whichever one was chosen. Release sets the flag again.
        // The row has a clamp but no step, because progress comes from the stroke count and not
        // from a drop.
        v.push_back({.prop = "spoon",
                     .press = {play<S>("spoon_sound"), set<S>(&S::mix_helper, false), call<S>(&S::mix_drag),
                               call<S>(&S::mix_drag1), call<S>(&S::mix_drag2)},
                     .test = Clamp{{-1.05f, 1.8f, -0.14f, 0.91f}},
                     .release = {stop<S>("spoon_sound"), set<S>(&S::mix_helper, true)}});
        v.push_back({.prop = "spoon1"});
        return v;
    }();
    return r;
}

namespace {
const auto reg = eng::register_type<L3_scene6>("L3_scene6")
                     .base<CraftScene>()
                     .method("fripan_drag", &L3_scene6::fripan_drag)
                     .method("corn_drag", &L3_scene6::corn_drag)
                     .method("Bluecolor_drag", &L3_scene6::Bluecolor_drag)
                     .method("Greencolor_drag", &L3_scene6::Greencolor_drag)
                     .method("Pinkcolor_drag", &L3_scene6::Pinkcolor_drag)
                     .method("mix_drag", &L3_scene6::mix_drag)
                     .method("mix_drag1", &L3_scene6::mix_drag1)
                     .method("mix_drag2", &L3_scene6::mix_drag2)
                     .method("Exit_Button", &L3_scene6::Exit_Button)
                     .method("No_btn", &L3_scene6::No_btn)
                     .method("Yes_btn", &L3_scene6::Yes_btn)
                     .field("obj", &L3_scene6::obj);
const auto reg_drag = eng::register_type<L3_scene6_Drag>("L3_scene6_Drag").base<DragCompanion>();
}  // namespace
