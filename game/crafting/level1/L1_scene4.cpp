/*
 * Grows diamonds from three poured glasses, then makes them shine in three taps. `start_list` arms
 * the first glass, and each `Glass_wait` brings in and arms the following one until the third
 * slides in the button and the loading bar. A tap runs `effect`, which raises shine and bar to the
 * same level, and `effect_wait` then points the button at the method for the next tap. The tables
 * are indexed by the glass or tap number that the header's small methods pass in.
 */
#include "game/crafting/level1/L1_scene4.h"

#include <array>

#include "engine/registry.h"

namespace {

// `spot` is where the glass tilts over the kit, and `slide` is where it drifts while its four
// diamonds grow.
struct Pour {
    const char* glass;
    const char* particles;
    eng::Vec2 spot, slide;
    std::array<const char*, 4> diamonds;
};
constexpr std::array<Pour, 3> kPours{{
    {"glass-2-front",
     "glass_particle",
     {-0.2398f, 1.736f},
     {1.976f, 1.736f},
     {"blue_diamond1", "blue_diamond2", "blue_diamond3", "blue_diamond4"}},
    {"glass-2-front1",
     "glass_particle1",
     {-0.247f, 0.466f},
     {2.35f, 0.466f},
     {"green_diamond1", "green_diamond2", "green_diamond3", "green_diamond4"}},
    {"glass-2-front2",
     "glass_particle2",
     {-0.53f, 0.24f},
     {2.378f, -0.705f},
     {"pink_diamond1", "pink_diamond2", "pink_diamond3", "pink_diamond4"}},
}};

constexpr std::array<const char*, 12> kShiny{"shinyblue_diamond",  "shinyblue_diamond2", "shinyblue_diamond3",
                                             "shinyblue_diamond4", "dimond-green",       "dimond-green (1)",
                                             "dimond-green (2)",   "dimond-green (3)",   "dimond-pink 1",
                                             "dimond-pink 1 (1)",  "dimond-pink 1 (2)",  "dimond-pink 1 (3)"};
constexpr std::array<float, 3> kEffectLevel{0.3f, 0.6f, 1.f};
// These must match names registered at the end of the file, since the button reaches the methods
// by text. There are two entries for three taps because nothing follows the last.
constexpr std::array<const char*, 2> kNextMessage{"Effect_btn1", "Effect_btn2"};

}  // namespace

const SceneInfo& L1_scene4::info() const {
    static const SceneInfo i{.start = {"l1scene4_start", "l1scene4_start"},
                             .end = {"l1scene4_end", "l1scene4_end"},
                             .level_key = "ZEF_L1_scene5"};
    return i;
}

eng::Steps L1_scene4::start_list() {
    move("glass-2-front", 0.422f, 2.03f, 0.3f);
    co_await eng::wait(0.4);
    show("hand");
    arm<L1_scene4_drag>("glass-2-front");
    log_start();
}

void L1_scene4::pour(int glass) {
    const Pour& p = kPours[std::size_t(glass)];
    play(p.particles);
    move(p.glass, p.spot.x, p.spot.y, 0.3f);
    rotate(p.glass, 84.97201f, 0.3f);
    Glass_wait(glass);
}

// The diamonds start growing 0.8 s after the drop and take 1 s. The next glass moves in at 2.0 s,
// so they are full size by then.
eng::Steps L1_scene4::Glass_wait(int glass) {
    const Pour& p = kPours[std::size_t(glass)];
    co_await eng::wait(0.8);
    for (const char* d : p.diamonds) scale(d, 1, 1, 1.f);
    move(p.glass, p.slide.x, p.slide.y, 0.3f);
    co_await eng::wait(0.2);
    stop(p.particles);
    co_await eng::wait(0.5);
    win_sound_play(3);
    play("complete_particles");
    rotate(p.glass, 0, 0.3f);
    move(p.glass, 4.181f, 1.912f, 0.3f);
    co_await eng::wait(0.5);
    // The test also keeps `glass + 1` inside the three-entry table; glass 2 goes on to the tapping
    // phase.
    if (glass < 2) {
        const char* next = kPours[std::size_t(glass) + 1].glass;
        move(next, 0.422f, 2.03f, 0.3f);
        arm<L1_scene4_drag>(next);
        co_return;
    }
    move("particals", 0.27f, 2.69f, 0.3f);
    co_await eng::wait(0.5);
    show("hand1");
    move("LOADIN-BAR-2", -2.43f, 0.252f, 0.3f);
}

void L1_scene4::effect(int tap) {
    if (tap == 0) hide("hand1");
    play("Bubbles1");
    play("Bubbles2");
    for (const char* s : kShiny) fade(s, kEffectLevel[std::size_t(tap)], 0.3f);
    play("Audio Source");
    scale_x("LOADING-BAR", kEffectLevel[std::size_t(tap)], 1.f);
    effect_wait(tap);
}

// Taps 0 and 1 change the button's target 1.6 s after the tap. Tap 2 removes the bar and button
// and plays the ending instead.
eng::Steps L1_scene4::effect_wait(int tap) {
    co_await eng::wait(0.8);
    stop("Bubbles1");
    stop("Bubbles2");
    if (tap < 2) {
        co_await eng::wait(0.8);
        repoint("particals", kNextMessage[std::size_t(tap)]);
        co_return;
    }
    move("LOADIN-BAR-2", -5.19f, 0.252f, 0.3f);
    move("particals", 6.15f, 2.69f, 0.3f);
    co_await eng::wait(0.8);
    play("end_sound");
    co_await eng::wait(0.8);
    co_await confetti_ending();
}

// All three glasses aim at the same `kit_rect`. Order comes from arming, not from gates: a glass
// is armed only by the step before it.
const L1_scene4_drag::Rows& L1_scene4_drag::rows() const {
    using namespace drag;
    static const Rows r = {
        {.prop = "glass-2-front",
         .press = {hide<L1_scene4>("hand")},
         .test = Inside{"kit_rect"},
         .step = &L1_scene4::Glass_drag},
        {.prop = "glass-2-front1", .test = Inside{"kit_rect"}, .step = &L1_scene4::Glass_drag1},
        {.prop = "glass-2-front2", .test = Inside{"kit_rect"}, .step = &L1_scene4::Glass_drag2},
    };
    return r;
}

namespace {
const auto reg = eng::register_type<L1_scene4>("L1_scene4")
                     .base<CraftScene>()
                     .method("Glass_drag", &L1_scene4::Glass_drag)
                     .method("Glass_drag1", &L1_scene4::Glass_drag1)
                     .method("Glass_drag2", &L1_scene4::Glass_drag2)
                     .method("Effect_btn", &L1_scene4::Effect_btn)
                     .method("Effect_btn1", &L1_scene4::Effect_btn1)
                     .method("Effect_btn2", &L1_scene4::Effect_btn2);
const auto reg_drag = eng::register_type<L1_scene4_drag>("L1_scene4_drag").base<DragCompanion>();
}  // namespace
