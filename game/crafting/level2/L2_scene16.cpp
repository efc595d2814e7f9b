/*
 * Takes four colours through three stages, with kColours holding the objects, spots and flag of
 * each. Taps call fruit() and raise count, the spoon's rubbing sets one s_helper flag per pile,
 * and poured jars raise count1. update() polls these and opens the next stage once a stage has all
 * four, with one main_helper flag per transition so that each fires once. The timed parts run as
 * coroutines that their callers do not wait for, so update() learns of a finished pour through
 * count1 alone.
 */
#include "game/crafting/level2/L2_scene16.h"

#include <array>

#include "engine/registry.h"

namespace {

// One row per colour, in pile order: the fruit's tap host, its piece and where the tap sends it, the bar picture
// the tap hides, the pile, the jar the pile is rubbed into, the jar's drop target, pouring spot and result.
struct Colour {
    const char* host;
    const char* piece;
    eng::Vec2 pile_spot;
    const char* bar_picture;  // none for the blueberry
    const char* particles;
    const char* pile;
    bool L2_scene16::*flag;
    const char* jar;
    const char* target;
    eng::Vec2 pour_spot;
    const char* poured;
    const char* pour_particles;
};
// The index is the colour's number throughout: fruit(), jar() and the pours array in rows() rely
// on this order. Row 2, for instance, is tapped by Kiwi() and poured by Green_Drag(). The flag is
// a pointer to member, which lets one loop build a gate and a setter for each pile.
const std::array<Colour, 4> kColours{{
    {.host = "bar-graps",
     .piece = "graps-pec",
     .pile_spot = {-2.39f, -2.43f},
     .bar_picture = "bar-graps",
     .particles = "particles",
     .pile = "glitter",
     .flag = &L2_scene16::s_helper,
     .jar = "prple",
     .target = "final-glitter_rect",
     .pour_spot = {0.862f, 0.771f},
     .poured = "final-glitter",
     .pour_particles = "prple_particle"},
    {.host = "bar-stwberry",
     .piece = "stwberry-pec",
     .pile_spot = {-0.84f, -2.34f},
     .bar_picture = "bar-stwberry",
     .particles = "particles1",
     .pile = "glitter (1)",
     .flag = &L2_scene16::s1_helper,
     .jar = "pink",
     .target = "pink-final_rect",
     .pour_spot = {-0.22f, 0},
     .poured = "pink-final",
     .pour_particles = "pink_particle"},
    {.host = "bar-kiwi",
     .piece = "kiwi-pec",
     .pile_spot = {0.68f, -2.46f},
     .bar_picture = "bar-kiwi",
     .particles = "particles2",
     .pile = "glitter (2)",
     .flag = &L2_scene16::s2_helper,
     .jar = "green",
     .target = "green-final_rect",
     .pour_spot = {0.858f, 0.254f},
     .poured = "green-final",
     .pour_particles = "Green_particle"},
    {.host = "bar-blue-berry",
     .piece = "blue-berry-pec",
     .pile_spot = {2.114f, -2.397f},
     .particles = "particles3",
     .pile = "glitter (3)",
     .flag = &L2_scene16::s3_helper,
     .jar = "blue",
     .target = "blue-final_rect",
     .pour_spot = {-0.21f, 0.81f},
     .poured = "blue-final",
     .pour_particles = "blue_particle"},
}};

}  // namespace

const SceneInfo& L2_scene16::info() const {
    static const SceneInfo i{.start = {"l2scene16_start", "l2scene16_start"},
                             .end = {"l2scene16_end", "l2scene16_end"},
                             .level_key = "ZEF_L2_scene17"};
    return i;
}

// The spoon is armed from the start, but update() moves it to its working spot only after the
// fourth tap.
void L2_scene16::start() {
    show("hand");
    arm<L2_scene16_Drag>("spoon");
    log_start();
}

// Each fruit counts once: its tap button goes off at its first tap, so repeated taps on one fruit cannot bring
// the spoon in while other pieces still wait on the bar.
void L2_scene16::fruit(int f) {
    const Colour& k = kColours[std::size_t(f)];
    tap_off(k.host);
    if (f == 0) hide("hand");
    move(k.piece, k.pile_spot.x, k.pile_spot.y, 0.5f);
    // The last row leaves bar_picture out, which makes it null, so it must be tested before use.
    if (k.bar_picture) hide(k.bar_picture);
    play(k.particles);
    win_sound_play(4);
    ++count;
}

// Runs after each rubbed pile and sends the spoon back to the same spot update() first brought it
// to; the two pairs of coordinates belong together.
void L2_scene16::spoon_Drag() {
    win_sound_play(4);
    move("spoon", 1.39f, 0.13f, 0.5f);
}

// The conditions stay true once reached, so each needs its own flag to keep its step from starting
// again in the next update.
void L2_scene16::update() {
    if (!main_helper && count == 4) {
        main_helper = true;
        move("spoon", 1.39f, 0.13f, 0.5f);
    }
    // Looks at the four flags and not at a counter, so the order of the piles does not matter. The
    // disarm is needed here because the spoon's rows keep its companion after a success.
    if (!main_helper1 && s_helper && s1_helper && s2_helper && s3_helper) {
        main_helper1 = true;
        disarm("spoon");
        move("spoon", 5.01f, 0.74f, 0.5f);
        spoon_wait();
    }
    if (!main_helper2 && count1 == 4) {
        main_helper2 = true;
        Finsih();
    }
}

eng::Steps L2_scene16::spoon_wait() {
    // Lets the spoon finish its 0.5 s slide out before the jars can be dragged.
    co_await eng::wait(0.8);
    move("shadow", -0.09f, -0.21f, 0.5f);
    for (const char* j : {"green", "blue", "pink", "prple"}) arm<L2_scene16_Drag>(j);
}

void L2_scene16::jar(int j) {
    const Colour& k = kColours[std::size_t(j)];
    move(k.jar, k.pour_spot.x, k.pour_spot.y, 0.5f);
    jar_wait(j);
}

// Tilting runs alongside the 0.5 s travel that jar() started, and both end before pouring begins
// at 0.6 s. The result grows for 2.5 s, ending inside the second 0.6 s pause, after particles and
// sound have stopped.
eng::Steps L2_scene16::jar_wait(int j) {
    const Colour& k = kColours[std::size_t(j)];
    rotate(k.jar, 61.171f, 0.5f);
    co_await eng::wait(0.6);
    play(k.pour_particles);
    play("sound");
    scale(k.poured, 1, 1, 2.5f).ease(eng::Ease::Linear);
    co_await eng::wait(2);
    stop(k.pour_particles);
    stop("sound");
    win_sound_play(4);
    co_await eng::wait(0.6);
    rotate(k.jar, 0, 0.2f);
    co_await eng::wait(0.2);
    move(k.jar, 5.74f, 0.64f, 0.5f);
    // Counted about 3.4 s after the drop, not at the drop itself, so the ending cannot start while
    // the last jar is still pouring.
    ++count1;
}

eng::Steps L2_scene16::Finsih() {
    move("shadow", -0.05f, -0.89f, 0.5f);
    // The last jar has only just begun its 0.5 s move away when count1 reaches 4; this second
    // covers that and the shadow's move.
    co_await eng::wait(1);
    play("Complete_particles");
    play("End_sound");
    co_await eng::wait(0.8);
    co_await confetti_ending();
}

// The spoon keeps its companion through all four piles (a done pile is skipped); each jar's target shows while
// the jar is held.
const L2_scene16_Drag::Rows& L2_scene16_Drag::rows() const {
    using namespace drag;
    using S = L2_scene16;
    static const Rows r = [] {
        constexpr std::array<void (S::*)(), 4> pours{&S::Purple_Drag, &S::pink_Drag, &S::Green_Drag, &S::Blue_Drag};
        Rows rows;
        for (const Colour& k : kColours) {
            // Copied into a local so that the gate can capture it by value. The rows outlive this
            // loop, and a reference to the local would dangle.
            bool S::*flag = k.flag;
            std::vector<Action<S>> done;
            // The third pile is the one that is hidden outright on success, ahead of the actions
            // shared by all four.
            if (std::string_view(k.pile) == "glitter (2)") done.push_back(hide<S>(k.pile));
            done.insert(done.end(), {call(&S::spoon_Drag), set(flag, true), play<S>(k.particles)});
            rows.push_back({.prop = "spoon",
                            .test = Fill{k.pile, {k.jar}, {k.pile, k.piece}, "", ""},
                            .gate = [flag](S& s) { return !(s.*flag); },
                            .success = done,
                            .keep_companion = true});
        }
        // Jar rows need no gate: a jar's companion goes with its drop, so it pours once. pours[i]
        // must call jar(i); pours[0] is Purple_Drag, which moves kColours[0].jar, "prple".
        for (std::size_t i = 0; i < kColours.size(); ++i) {
            const Colour& k = kColours[i];
            rows.push_back({.prop = k.jar,
                            .press = {show<S>(k.target), order<S>(7)},
                            .test = Inside{k.target},
                            .step = pours[i],
                            .release = {hide<S>(k.target)}});
        }
        return rows;
    }();
    return r;
}

namespace {
const auto reg = eng::register_type<L2_scene16>("L2_scene16")
                     .base<CraftScene>()
                     .method("Grapes", &L2_scene16::Grapes)
                     .method("Strawberry", &L2_scene16::Strawberry)
                     .method("Kiwi", &L2_scene16::Kiwi)
                     .method("bluebery", &L2_scene16::bluebery)
                     .method("spoon_Drag", &L2_scene16::spoon_Drag)
                     .method("Green_Drag", &L2_scene16::Green_Drag)
                     .method("pink_Drag", &L2_scene16::pink_Drag)
                     .method("Blue_Drag", &L2_scene16::Blue_Drag)
                     .method("Purple_Drag", &L2_scene16::Purple_Drag)
                     .field("count", &L2_scene16::count)
                     .field("count1", &L2_scene16::count1)
                     .field("main_helper", &L2_scene16::main_helper)
                     .field("main_helper1", &L2_scene16::main_helper1)
                     .field("main_helper2", &L2_scene16::main_helper2)
                     .field("s_helper", &L2_scene16::s_helper)
                     .field("s1_helper", &L2_scene16::s1_helper)
                     .field("s2_helper", &L2_scene16::s2_helper)
                     .field("s3_helper", &L2_scene16::s3_helper);
const auto reg_drag = eng::register_type<L2_scene16_Drag>("L2_scene16_Drag").base<DragCompanion>();
}  // namespace
