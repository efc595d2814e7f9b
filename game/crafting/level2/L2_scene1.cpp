/*
 * Runs the batter scene as a chain in which each finished step arms the next prop. start_list()
 * arms the milk; a drag that passes its test in rows() calls a scene method, whose coroutine
 * animates the prop and then arms the following one. Milk, bowl and sugar share pour_wait()
 * through kPours, while egg and butter have their own lists. Butter_wait() ends the chain by
 * setting moxer_helper, and from then on update() counts strokes, applies kCheckpoints and
 * finishes through spoon_wait(). mix_helper is shared with the whisk's press and release actions.
 */
#include "game/crafting/level2/L2_scene1.h"

#include <array>

#include "engine/registry.h"

namespace {

constexpr eng::Vec2 kPickUp{2.14f, -0.4f};
constexpr eng::Vec2 kGone{6.5f, 0.69f};

// The three ingredients that are tipped over the bowl and poured.
struct Pour {
    const char* prop;
    eng::Vec2 over_bowl;
    eng::Vec3 tilt;
    const char* particles;
    const char* sound;
    const char* grows;  // the ingredient's sprite in the bowl
    const char* next;
    bool next_with_leave;  // the next prop comes in as this one leaves, not 0.2 s later
};
// The order is fixed by the callers: Milk_Drag() is pour(0), bowl_drag() pour(1) and Sugar_drag()
// pour(2). Each next names a prop that needs its own row in rows(), since pour_wait() arms it by
// that name; the sugar's "egg" leads out of the table to Egg_drag().
constexpr std::array<Pour, 3> kPours{{
    {.prop = "Milk",
     .over_bowl = {0.21f, 2.94f},
     .tilt = {11.133f, 0, 82.402f},
     .particles = "milk_particle",
     .sound = "milk_sound",
     .grows = "milk",
     .next = "bowl-2-back"},
    {.prop = "bowl-2-back",
     .over_bowl = {0.03f, 2.16f},
     .tilt = {0, 0, 78.553f},
     .particles = "bowl_particle",
     .sound = "bowl_sound",
     .grows = "flour",
     .next = "sugr-open-pack"},
    {.prop = "sugr-open-pack",
     .over_bowl = {1.02f, 2.88f},
     .tilt = {0, 0, 92.689f},
     .particles = "sugar_particle",
     .sound = "sugar_sound",
     .grows = "sugar-in-bowl",
     .next = "egg",
     .next_with_leave = true},
}};

// Whisking checkpoints: fades, the mask bar, and at 40, 80 and 120 a heart into the bar frame.
struct Fade {
    const char* name;
    float alpha;
};
struct Checkpoint {
    int a;
    std::array<Fade, 6> fades;  // unused entries have no name
    float mask_x;
    const char* heart;
    eng::Vec2 heart_at;
};
// Counts rise from entry to entry and mask_x with them, from 0.42 to 3.11. Flour, for example,
// goes to 0.6 at 20 and to 0 at 40. Entries left out of fades are value-initialised, so their name
// is null and update() skips them.
constexpr std::array<Checkpoint, 6> kCheckpoints{{
    {20, {{{"flour", 0.6f}, {"egg_bowl", 0.6f}, {"mixture-1", 0.5f}}}, 0.42f, nullptr, {}},
    {40, {{{"flour", 0}, {"egg_bowl", 0}, {"mixture-1", 1}}}, 0.99f, "heart", {-0.75f, 0}},
    {60, {{{"milk", 0.6f}, {"sugar-in-bowl", 0.6f}, {"mixture-1", 0.5f}, {"mixture-2", 0.5f}}}, 1.49f, nullptr, {}},
    {80,
     {{{"milk", 0}, {"sugar-in-bowl", 0}, {"mixture-1", 1}, {"mixture-2", 1}}},
     2.25f,
     "heart (1)",
     {0.231f, 0.00999999f}},
    {100,
     {{{"milk", 0.6f},
       {"sugar-in-bowl", 0.6f},
       {"better-bowl", 0.6f},
       {"mixture-1", 0.5f},
       {"mixture-2", 0.5f},
       {"final_mixture", 0.5f}}},
     2.36f,
     nullptr,
     {}},
    {120,
     {{{"milk", 0},
       {"sugar-in-bowl", 0},
       {"better-bowl", 0},
       {"mixture-1", 0},
       {"mixture-2", 0},
       {"final_mixture", 1}}},
     3.11f,
     "heart (2)",
     {1.35f, -0.0152f}},
}};
constexpr int kStrokes = 130;

}  // namespace

const SceneInfo& L2_scene1::info() const {
    static const SceneInfo i{.start = {"l2scene1_start", "l2scene1_start"},
                             .end = {"l2scene1_end", "l2scene1_end"},
                             .next_scene = "ZEF_L2_scene2"};
    return i;
}

eng::Steps L2_scene1::start_list() {
    move("bowl-back", -0.55f, 1.22f, 0.5f).ease(eng::Ease::OutBounce);
    co_await eng::wait(0.3);
    move("Milk", kPickUp.x, kPickUp.y, 0.5f);
    co_await eng::wait(0.3);
    show("hand");
    arm<L2_scene1_Drag>("Milk");
    log_start();
}

void L2_scene1::pour(int i) {
    const Pour& p = kPours[std::size_t(i)];
    move(p.prop, p.over_bowl.x, p.over_bowl.y, 0.5f);
    pour_wait(i);
}

eng::Steps L2_scene1::pour_wait(int i) {
    const Pour& p = kPours[std::size_t(i)];
    co_await eng::wait(0.2);
    rotate_xyz(p.prop, p.tilt.x, p.tilt.y, p.tilt.z, 0.5f);
    co_await eng::wait(0.6);
    play(p.particles);
    play(p.sound);
    // Growth takes 2.5 s but the particles stop after 2 s; the remaining 0.5 s falls within the
    // 0.6 s wait before the prop is turned upright.
    scale(p.grows, 1, 1, 2.5f).ease(eng::Ease::Linear);
    co_await eng::wait(2);
    stop(p.particles);
    stop(p.sound);
    win_sound_play(4);
    play("sparkles");
    co_await eng::wait(0.6);
    rotate_xyz(p.prop, 0, 0, 0, 0.2f);
    co_await eng::wait(0.2);
    move(p.prop, kGone.x, kGone.y, 0.5f);
    // Counted from the start of this list, the prop leaves after 0.2 + 0.6 + 2 + 0.6 + 0.2 = 3.6
    // s. Milk and the bowl are followed at 3.8 s, the sugar at 3.6 s, with both moves starting
    // together.
    if (!p.next_with_leave) co_await eng::wait(0.2);
    move(p.next, kPickUp.x, kPickUp.y, 0.5f);
    co_await eng::wait(0.3);
    show("hand");
    arm<L2_scene1_Drag>(p.next);
}

void L2_scene1::Egg_drag() {
    move("egg", 1.32f, 1.54f, 0.1f).loops(2, eng::LoopType::Restart);
    Egg_wait();
}

eng::Steps L2_scene1::Egg_wait() {
    co_await eng::wait(0.2);
    move("egg", 1.32f, 1.54f, 0.2f).loops(2, eng::LoopType::Restart);
    co_await eng::wait(0.2);
    // Three objects play the egg in turn: the dragged one, "egg-falling" for 0.6 s, and
    // "egg_bowl", which the checkpoints at 20 and 40 later fade out.
    hide("egg");
    show("egg-falling");
    play("egg_sound");
    co_await eng::wait(0.6);
    stop("egg_sound");
    show("egg_bowl");
    win_sound_play(4);
    play("sparkles");
    hide("egg-falling");
    co_await eng::wait(0.2);
    move("butter-pece", kPickUp.x, kPickUp.y, 0.5f);
    co_await eng::wait(0.3);
    show("hand");
    arm<L2_scene1_Drag>("butter-pece");
}

void L2_scene1::Butter_drag() {
    move("butter-pece", -0.33f, 1.17f, 0.5f);
    Butter_wait();
}

eng::Steps L2_scene1::Butter_wait() {
    co_await eng::wait(0.6);
    show("better-bowl");
    hide("butter-pece");
    win_sound_play(4);
    play("sparkles");
    co_await eng::wait(0.6);
    move("bowl-back", 0.011f, -0.03f, 0.5f).ease(eng::Ease::Linear);
    co_await eng::wait(0.5);
    move("bitter", 0.6f, 0.985f, 0.5f).ease(eng::Ease::Linear);
    co_await eng::wait(0.5);
    move("bar-back", -0.33f, 3.49f, 0.5f).ease(eng::Ease::Linear);
    show("around");
    // Opens update(), which dereferences obj from then on, so obj has to be bound by this point.
    moxer_helper = true;
}

void L2_scene1::flip() { start_flip_loop({"mixture-1", "mixture-2", "final_mixture"}); }

void L2_scene1::mix_drag() {
    // The whisk's press clears mix_helper in the action just before this call, so that order is
    // what lets a press start the loop.
    if (!mix_helper) flip();
}

void L2_scene1::update() {
    if (!moxer_helper) return;
    stir_.tick(*obj);
    // A checkpoint's actions repeat on every frame the count rests on it; only the flip loop is not doubled.
    for (const Checkpoint& c : kCheckpoints) {
        // Matching is by equality, so the checkpoints and the ending both depend on the count
        // resting on these exact values for at least one frame.
        if (stir_.a != c.a) continue;
        for (const Fade& f : c.fades)
            if (f.name) fade(f.name, f.alpha, 0.3f);
        move("DepthMask", c.mask_x, 0, 0.7f);
        if (c.heart) {
            show(c.heart);
            move_into(c.heart, "bar-back", c.heart_at.x, c.heart_at.y, 0.5f);
            win_sound_play(4);
        }
        flip();
    }
    if (stir_.a != kStrokes) return;
    // Without this the count would still read 130 on the next frame, and the ending with its
    // spoon_wait() would start again.
    moxer_helper = false;
    // Setting mix_helper and stopping the sound are also the whisk's release actions; doing them
    // here ends the mixing without waiting for the player to let go.
    mix_helper = true;
    disarm("bitter");
    stop("beater_sound");
    play("sparkles (1)");
    play("end_sound");
    spoon_wait();
}

eng::Steps L2_scene1::spoon_wait() {
    co_await eng::wait(0.3);
    move("bitter", 6.5f, -0.59f, 0.3f).ease(eng::Ease::Linear);
    co_await eng::wait(0.3);
    move("bar-back", -0.3f, 5.19f, 0.3f).ease(eng::Ease::Linear);
    hide("around");
    co_await eng::wait(0.8);
    confetti();
    show_next();
}

const L2_scene1_Drag::Rows& L2_scene1_Drag::rows() const {
    using namespace drag;
    using S = L2_scene1;
    static const Box kBowl{-2.97f, 1.75f, 0.72f, 2.82f};
    // The first five rows name the scene method that takes over once the prop passes the box test.
    // The whisk row has no step: its Clamp limits the movement, and update() ends the stirring by
    // stroke count.
    static const Rows r = {
        {.prop = "Milk",
         .press = {order<S>(14),
                   [](eng::GameObject& p, const Script<S>&) {
                       p.child(0).require<eng::SpriteRenderer>().set_enabled(false);
                   },
                   hide<S>("hand")},
         .test = kBowl,
         .step = &S::Milk_Drag},
        {.prop = "bowl-2-back",
         .press = {order<S>(14), child_order<S>(0, 17), child_order<S>(1, 15), child_order<S>(2, 16), hide<S>("hand")},
         .test = kBowl,
         .step = &S::bowl_drag},
        {.prop = "sugr-open-pack", .press = {order<S>(14), hide<S>("hand")}, .test = kBowl, .step = &S::Sugar_drag},
        {.prop = "egg", .press = {order<S>(14), hide<S>("hand")}, .test = kBowl, .step = &S::Egg_drag},
        {.prop = "butter-pece", .press = {order<S>(14), hide<S>("hand")}, .test = kBowl, .step = &S::Butter_drag},
        {.prop = "bitter",
         .press = {play<S>("beater_sound"), set<S>(&S::mix_helper, false), call<S>(&S::mix_drag)},
         .test = Clamp{{-0.194f, 1.76f, 0.191f, 1.421f}},
         .release = {stop<S>("beater_sound"), set<S>(&S::mix_helper, true)}},
    };
    return r;
}

namespace {
// These constants exist for their initialisers, which register the types during static
// initialisation. The method and field names are plain strings, so renaming a member does not
// rename its entry.
const auto reg = eng::register_type<L2_scene1>("L2_scene1")
                     .base<CraftScene>()
                     .method("Milk_Drag", &L2_scene1::Milk_Drag)
                     .method("bowl_drag", &L2_scene1::bowl_drag)
                     .method("Sugar_drag", &L2_scene1::Sugar_drag)
                     .method("Egg_drag", &L2_scene1::Egg_drag)
                     .method("Butter_drag", &L2_scene1::Butter_drag)
                     .method("mix_drag", &L2_scene1::mix_drag)
                     .field("obj", &L2_scene1::obj);
const auto reg_drag = eng::register_type<L2_scene1_Drag>("L2_scene1_Drag").base<DragCompanion>();
}  // namespace
