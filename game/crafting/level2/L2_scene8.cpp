// ZEF_L2_scene8 runs this script; the class keeps the name its scene data binds, L2_Scene8.
#include "game/crafting/level2/L2_scene8.h"

#include <array>
#include <string_view>

#include "engine/registry.h"

namespace {

struct Spot {
    const char* star;
    eng::Vec2 at;
};

// The stars each cloud tap drops into the mortar (positions inside it).
struct Drop {
    std::array<Spot, 4> stars;  // the third tap drops three
};
constexpr std::array<Drop, 3> kDrops{{
    {{{{"star", {-0.684f, 0.64f}},
       {"star (1)", {-0.114f, 0.6700006f}},
       {"star (2)", {-0.194f, 1.05f}},
       {"star (3)", {-0.3340001f, -0.1f}}}}},
    {{{{"star (4)", {0.277f, 0.84f}},
       {"star (5)", {0.307f, 0.4600005f}},
       {"star (6)", {-0.023f, 0.2900004f}},
       {"star (7)", {0.837f, 0.7900009f}}}}},
    {{{{"star (8)", {0.62f, 0.710001f}}, {"star (9)", {0.69f, 0.4800014f}}, {"star (10)", {-0.6399999f, 0.44f}}}}},
}};
constexpr std::array<const char*, 11> kStars{"star",     "star (1)", "star (2)", "star (3)", "star (4)", "star (5)",
                                             "star (6)", "star (7)", "star (8)", "star (9)", "star (10)"};

// The pestle's three crushes: the stars fade out ("star (5)" a little less on the second) as the glitter fades in.
struct Crush {
    float stars, star5, glitter;
};
constexpr std::array<Crush, 3> kCrushes{{{0.9f, 0.9f, 0.3f}, {0.6f, 0.67f, 0.6f}, {0, 0, 1}}};

}  // namespace

const SceneInfo& L2_Scene8::info() const {
    static const SceneInfo i{.start = {"l2scene8_start", "l2scene8_start"},
                             .end = {"l2scene8_end", "l2scene8_end"},
                             .level_key = "ZEF_L2_scene9"};
    return i;
}

eng::Steps L2_Scene8::start_list() {
    move("pestal-front", -0.06f, -2.694f, 0.5f);
    co_await eng::wait(0.5);
    show("hand");
    log_start();
}

void L2_Scene8::clouds() {
    hide("hand");
    const int step = press_step(count, 2);
    play_id("c_ind");
    // The stars ride into the mortar: their moves end at those places inside it.
    for (const Spot& s : kDrops[std::size_t(step)].stars)
        if (s.star) move_into(s.star, "pestal-front", s.at.x, s.at.y, 0.5f);
    if (step < 2) wait();
    else wait1();
}

eng::Steps L2_Scene8::wait() {
    co_await eng::wait(0.8);
    play("particles");
    win_sound_play(4);
    co_await eng::wait(1);
    pause_id("c_ind");
}

eng::Steps L2_Scene8::wait1() {
    co_await wait();
    move("clouds-uper", 6.22f, 1.39f, 0.5f);
    co_await eng::wait(0.5);
    move("moetar", 0, 0.09f, 0.5f);
    co_await eng::wait(0.5);
    show("hand1");
}

void L2_Scene8::Moetor() {
    hide("hand1");
    play_id("m_ind");
    play("crush_sound");
    const int step = press_step(count1, 2);
    const Crush& c = kCrushes[std::size_t(step)];
    for (const char* s : kStars) fade(s, s == std::string_view("star (5)") ? c.star5 : c.stars, 0.3f);
    fade("glitter-2", c.glitter, 0.3f);
    if (step < 2) wait3();
    else wait4();
}

eng::Steps L2_Scene8::wait3() {
    co_await eng::wait(0.8);
    play("particles");
    win_sound_play(4);
    co_await eng::wait(1);
    pause_id("m_ind");
    stop("crush_sound");
}

eng::Steps L2_Scene8::wait4() {
    co_await wait3();
    move("moetar", 5.75f, 0.09f, 0.5f);
    co_await eng::wait(0.5);
    move("pestal-front", -0.05999994f, -0.67f, 0.5f);
    co_await eng::wait(0.8);
    co_await confetti_ending(0.7);
}

namespace {
const auto reg = eng::register_type<L2_Scene8>("L2_Scene8")
                     .base<CraftScene>()
                     .method("clouds", &L2_Scene8::clouds)
                     .method("Moetor", &L2_Scene8::Moetor)
                     .field("count", &L2_Scene8::count)
                     .field("count1", &L2_Scene8::count1);
}  // namespace
