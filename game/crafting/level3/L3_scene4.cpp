// ZEF_L3_scene4 runs this script, Level3_Scene4_script, with the companion of scene 3.
#include "game/crafting/level3/L3_scene4.h"

#include <array>

#include "engine/registry.h"
#include "engine/store.h"
#include "game/crafting/level3/L3_scene3.h"

namespace {

// One row per colour, keyed by colors, the number scene 3 stored. The loops and lookups below use
// it so that the steps need no branches of their own for pink, green and blue.
struct Colour {
    int colors;
    const char* tray_liquid;
    const char* fill;
    const char* pour_particles;
    double after_pour;
    float tray_park_x;
    const char* lipstick;
    const char* jar;
    const char* cap;
    const char* glitter_particles;
    const char* glitter_layer;
};
// In the order the step lists test them: pink, green, blue.
const std::array<Colour, 3> kColours{{
    {.colors = 3,
     .tray_liquid = "laiquid",
     .fill = "lip-stick--fill",
     .pour_particles = "particle",
     .after_pour = 0.8,
     .tray_park_x = -5.5f,
     .lipstick = "1",
     .jar = "glitter",
     .cap = "glitter-cap",
     .glitter_particles = "bowl_particles",
     .glitter_layer = "glitter-lopstic-4"},
    {.colors = 2,
     .tray_liquid = "green",
     .fill = "green-fill",
     .pour_particles = "particle1",
     .after_pour = 0.7,
     .tray_park_x = -6,
     .lipstick = "3",
     .jar = "glitter1",
     .cap = "glitter-cap1",
     .glitter_particles = "bowl_particles1",
     .glitter_layer = "glitter-lipstics-3"},
    {.colors = 1,
     .tray_liquid = "blue",
     .fill = "blue-fill",
     .pour_particles = "particle2",
     .after_pour = 0.7,
     .tray_park_x = -4.75f,
     .lipstick = "2",
     .jar = "glitter2",
     .cap = "glitter-cap2",
     .glitter_particles = "bowl_particles2",
     .glitter_layer = "glitter-lipstics-2"},
}};

// Read from the store at each call, including after waits, so the script keeps no copy of the
// colour.
int stored_colour() { return eng::store().get_int("colors"); }
// A linear search by number, not by index: 3 gives the first row, pink, and 1 the last, blue. A
// number with no row gives null, which callers must handle unless they pass a number known to be
// in the table.
const Colour* colour(int colors) {
    for (const Colour& c : kColours)
        if (c.colors == colors) return &c;
    return nullptr;
}

// The effect icons: tween id, child of `effects`, particles.
struct Effect {
    // A position among the children of effects, so reordering those children in the scene changes
    // which icon a tap acts on.
    const char* tween;
    std::size_t child;
    const char* particles;
};
// Indexed by the argument of effect(). The child positions do not follow that order: effect(0)
// uses child 3 and effect(3) uses child 2, and each of 0 to 3 appears once.
constexpr std::array<Effect, 4> kEffects{{
    {"effect1_anim", 3, "particles1"},
    {"effect2_anim", 1, "particles2"},
    {"effect3_anim", 0, "particles3"},
    {"effect4_anim", 2, "particles4"},
}};

// Shared by both door openings, before and after chilling. lipstick1 closes the door again by
// turning it back to zero.
void open_fridge() { CraftScene::rotate_xyz("door", 0, -135.181f, 0, 0.3f); }

}  // namespace

const SceneInfo& Level3_Scene4_script::info() const {
    static const SceneInfo i{.start = {"l3scene4_start", "l3scene4_start"},
                             .end = {"l3scene4_end", "l3scene4_end"},
                             .level_key = "ZEF_L3_scene5"};
    return i;
}

void Level3_Scene4_script::start() {
    // With no matching colour the tray stays without liquid, but it still slides in and can be
    // dragged.
    if (const Colour* c = colour(stored_colour())) show(c->tray_liquid);
    move("try", -0.1f, 1.05f, 0.3f);
    show("hand");
    arm<Level3_scene3_Drag>("try");
    log_start();
}

void Level3_Scene4_script::try_drag() {
    move("try", -0.878f, 0.82f, 0.3f);
    try_wait();
}

// Only the row of the stored colour runs. If there is none, the routine ends without a wait and
// neither the mould nor the fridge is brought in.
eng::Steps Level3_Scene4_script::try_wait() {
    for (const Colour& c : kColours) {
        if (stored_colour() != c.colors) continue;
        co_await eng::wait(0.5);
        rotate("try", -52.418f, 0.3f);
        play(c.pour_particles);
        play("try_sound");
        // The tray empties and the mould fills over the same 2.5 seconds at a linear rate, so the
        // two stay in step.
        scale(c.tray_liquid, 0, 0, 2.5f).ease(eng::Ease::Linear);
        scale(c.fill, 0.8f, 0.8f, 2.5f).ease(eng::Ease::Linear);
        co_await eng::wait(1);
        stop(c.pour_particles);
        stop("try_sound");
        // Together with the second before it, this holds the tray tilted for 1.8 seconds for pink
        // and 1.7 for green and blue.
        co_await eng::wait(c.after_pour);
        rotate("try", 0, 1);
        move("try", c.tray_park_x, 0.95f, 0.3f);
        co_await eng::wait(0.2);
        play("complete_particles");
        play("Audio Source");
        co_await eng::wait(0.8);
        move("lipstics", 0.01f, -2.17f, 0.3f);
        co_await eng::wait(0.8);
        move("frig", 0, 0.35f, 0.3f);
        co_await eng::wait(0.2);
        show("hand2");
    }
}

void Level3_Scene4_script::ovendoor() {
    hide("hand2");
    play("open_door");
    open_fridge();
    door_wait();
}

eng::Steps Level3_Scene4_script::door_wait() {
    co_await eng::wait(1);
    show("hand5");
    // Taps on the door stay off while the mould is dragged in, so the opening step cannot be
    // started again. lipstick_wait turns them on with a new target.
    tap_off("door");
    arm<Level3_scene3_Drag>("lipstics");
}

void Level3_Scene4_script::lipstick() {
    hide("hand5");
    lipstick_wait();
}

// Puts the mould in the fridge at half size. The door is one object used for several steps, so its
// tap is repointed each time: here to lipstick1, which closes it, and after chilling to ovendoor1,
// which opens it.
eng::Steps Level3_Scene4_script::lipstick_wait() {
    co_await eng::wait(0.1);
    move("lipstics", -0.01f, 0.24f, 0.3f);
    scale("lipstics", 0.5f, 0.5f, 0.3f);
    tap_on("door");
    show("hand2 (1)");
    repoint("door", "lipstick1");
}

// Closes the door and starts the chilling stage. The effects reference must be set by now, because
// it is used here directly; the four icon animations are then started by their ids.
void Level3_Scene4_script::lipstick1() {
    hide("hand2 (1)");
    rotate_xyz("door", 0, 0, 0, 0.3f);
    play("open_door");
    move("bar-back", 0.34f, 3.24f, 0.3f);
    move("frig", 0.17f, 0.17f, 0.3f);
    scale("frig", 1, 1, 0.3f);
    effects->set_active(true);
    for (const Effect& e : kEffects) play_id(e.tween);
    show("hand1");
}

// Takes i from 0 to 3. The icon's running animation is paused before the rotation starts, so the
// two do not turn it at once.
void Level3_Scene4_script::effect(int i) {
    const Effect& e = kEffects[std::size_t(i)];
    pause_id(e.tween);
    // The hint and the oven sound belong to the first effect alone, whatever order the icons are
    // tapped in.
    if (i == 0) hide("hand1");
    eng::GameObject& icon = effects->child(e.child);
    eng::world().tweens().rotate(icon, {0, -360, 0}, 0.5f);
    play(e.particles);
    if (i == 0) play("oven_sound");
    eng::GameObject& bar = obj("bar-front");
    // The target is the bar's present width plus 0.25, so four completed steps widen it by 1 in
    // total.
    eng::world().tweens().scale_x(bar, bar.local_scale().x + 0.25f, 0.2f);
    // Only the picture is switched off. The object stays active, and its tap button is disabled
    // later in wait().
    icon.require<eng::SpriteRenderer>().set_enabled(false);
    ++count;
}

void Level3_Scene4_script::update() {
    // count stays at 4 over many frames, so main_helper latches the test and wait() starts a
    // single time.
    if (once(main_helper, count == 4)) wait();
}

eng::Steps Level3_Scene4_script::wait() {
    co_await eng::wait(0.5);
    // The swap from liquid fill to lipstick happens while the door is shut. It is skipped for an
    // unknown colour, but the door still becomes usable.
    if (const Colour* c = colour(stored_colour())) {
        hide(c->fill);
        scale(c->lipstick, 1, 1, 2);
    }
    co_await eng::wait(1);
    for (const Effect& e : kEffects) stop(e.particles);
    stop("oven_sound");
    tap_on("door");
    // The icons can take no further taps once chilling is over. Each of the four children must
    // carry a TapButton.
    for (std::size_t i = 0; i < 4; ++i) effects->child(i).require<eng::TapButton>().set_enabled(false);
    stop("oven_sound");
    co_await eng::wait(0.5);
    show("hand2");
    repoint("door", "ovendoor1");
}

void Level3_Scene4_script::ovendoor1() {
    hide("hand2");
    open_fridge();
    door_wait1();
}

eng::Steps Level3_Scene4_script::door_wait1() {
    co_await eng::wait(0.5);
    // Started together: the later scale is the one seen, so the lipstick ends at full size.
    scale("lipstics", 0.7f, 0.7f, 0.3f);
    move("lipstics", -0.1f, -1.88f, 0.3f);
    scale("lipstics", 1, 1, 0.3f);
    co_await eng::wait(0.5);
    move("frig", 6.5f, -0.29f, 0.3f);
    move("bar-back", 0.44f, 8, 0.3f);
    co_await eng::wait(0.5);
    move("lipstics", 0.04f, -1.13f, 0.3f);
    co_await eng::wait(0.5);
    // Only the jar of the stored colour slides in; its name later selects the drag row.
    for (const Colour& c : kColours)
        if (stored_colour() == c.colors) move(c.jar, 1.9f, -1.63f, 0.3f);
    co_await eng::wait(0.5);
    show("hand4");
}

void Level3_Scene4_script::glitters() {
    const Colour* c = colour(stored_colour());
    if (!c) return;
    // The jar's press binding and its companion share the jar: the press that starts its drag must not open it
    // again (and arm it a second time).
    if (!sprite(c->cap).enabled()) return;
    hide("hand4");
    hide(c->cap);
    glitters_wait1();
}

eng::Steps Level3_Scene4_script::glitters_wait1() {
    co_await eng::wait(0.5);
    show("hand3");
    // Armed half a second after the cap comes off. The jar's name picks its row: glitter leads to
    // glitters_drag, glitter1 to glitters_drag1 and glitter2 to glitters_drag2.
    if (const Colour* c = colour(stored_colour())) arm<Level3_scene3_Drag>(c->jar);
}

void Level3_Scene4_script::glitter(int colors) {
    // Dereferenced without a test because the callers pass 3, 2 or 1, and each has a row.
    const Colour& c = *colour(colors);
    move(c.jar, 1.282f, 1.19f, 0.3f);
    rotate(c.jar, 90.774f, 0.3f);
    play(c.glitter_particles);
    // Starts a cross-fade that glitter_wait continues: the glitter layer goes 0.3, 0.5, 0.8, 1
    // while the plain lipstick goes 0.7, 0.5, 0.3, 0.
    fade(c.glitter_layer, 0.3f, 0.3f);
    fade(c.lipstick, 0.7f, 0.3f);
    glitter_wait(colors);
}

// Carries the jar down one side, across, and down the other, about a second per stage. The angle
// changes from about 90 to 270 degrees as x goes from 1.282 to -1.2, so the jar tips the opposite
// way on the far side.
eng::Steps Level3_Scene4_script::glitter_wait(int colors) {
    const Colour& c = *colour(colors);
    co_await eng::wait(1);
    move(c.jar, 1.282f, 0.681f, 0.3f);
    fade(c.glitter_layer, 0.5f, 0.3f);
    fade(c.lipstick, 0.5f, 0.3f);
    co_await eng::wait(1);
    move(c.jar, -1.2f, 1.19f, 0.3f);
    rotate(c.jar, 270.656f, 0.3f);
    fade(c.glitter_layer, 0.8f, 0.3f);
    fade(c.lipstick, 0.3f, 0.3f);
    co_await eng::wait(1);
    move(c.jar, -1.2f, 0.51f, 0.3f);
    fade(c.glitter_layer, 1, 0.3f);
    fade(c.lipstick, 0, 0.3f);
    stop(c.glitter_particles);
    co_await eng::wait(0.8);
    rotate(c.jar, 0, 0.3f);
    move(c.jar, -5.08f, 0.51f, 0.3f);
    co_await eng::wait(0.8);
    play("End_sound");
    play("complete_particles");
    co_await eng::wait(0.8);
    // Awaited, unlike the step routines above, so this one finishes only after the ending has.
    co_await confetti_ending();
}

namespace {
// The method strings must match the step names in the shared drag rows and the names given to
// repoint. The effects field is registered too, so it can be set by name from outside the class.
const auto reg = eng::register_type<Level3_Scene4_script>("Level3_Scene4_script")
                     .base<CraftScene>()
                     .method("try_drag", &Level3_Scene4_script::try_drag)
                     .method("ovendoor", &Level3_Scene4_script::ovendoor)
                     .method("lipstick", &Level3_Scene4_script::lipstick)
                     .method("lipstick1", &Level3_Scene4_script::lipstick1)
                     .method("effects1", &Level3_Scene4_script::effects1)
                     .method("effects2", &Level3_Scene4_script::effects2)
                     .method("effects3", &Level3_Scene4_script::effects3)
                     .method("effects4", &Level3_Scene4_script::effects4)
                     .method("ovendoor1", &Level3_Scene4_script::ovendoor1)
                     .method("glitters", &Level3_Scene4_script::glitters)
                     .method("glitters_drag", &Level3_Scene4_script::glitters_drag)
                     .method("glitters_drag1", &Level3_Scene4_script::glitters_drag1)
                     .method("glitters_drag2", &Level3_Scene4_script::glitters_drag2)
                     .field("effects", &Level3_Scene4_script::effects);
}  // namespace
