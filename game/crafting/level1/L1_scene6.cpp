/*
 * Runs a scene in which two blocks are tapped ten times apiece and then cut with a knife. The tap
 * handlers set flags, and update() polls them and brings the knife in once both are up. A drag row
 * then calls cut(), which starts knife_wait(), and that adds the finished cut to count2. When
 * update() sees two cuts it starts finish_wait(), which lays out the pieces and ends the scene.
 * Both cuts share one code path, with kCuts holding what differs.
 */
#include "game/crafting/level1/L1_scene6.h"

#include <array>

#include "engine/registry.h"

namespace {

struct Cut {
    eng::Vec2 knife_spot;
    const char* line;
    const char* block;
    std::array<const char*, 2> pieces;
    const char* burst;
    double second_wait;
    const char* rect;  // hidden after the cut; the pink one stays shown
};
// Indexed by the argument of cut(): 0 from Knife_drag, 1 from Knife_drag1, so the order is fixed.
// The second entry names no rect, which leaves it null for the test in knife_wait().
constexpr std::array<Cut, 2> kCuts{{
    {.knife_spot = {0.21f, 0.2f},
     .line = "line",
     .block = "blue-final",
     .pieces = {"blue-pec-2", "blue-pec"},
     .burst = "complete_particles",
     .second_wait = 0.5,
     .rect = "blue-final_rect"},
    {.knife_spot = {0.34f, -1.2f},
     .line = "line1",
     .block = "pink-final",
     .pieces = {"pink-pec-2", "pink-pec"},
     .burst = "Bubbles",
     .second_wait = 0.1},
}};

}  // namespace

const SceneInfo& L1_scene6::info() const {
    static const SceneInfo i{.start = {"l1scene6_start", "l1scene6_start"},
                             .end = {"l1scene6_end", "l1scene6_end"},
                             .level_key = "ZEF_L1_scene7"};
    return i;
}

eng::Steps L1_scene6::start_list() {
    move("blue", 0.3f, 1.83f, 0.3f);
    co_await eng::wait(0.3);
    move("pink", 0.1f, 0.28f, 0.3f);
    co_await eng::wait(0.5);
    show("hand");
    arm<L1_Scene6_Drag>("knife");
    log_start();
}

// The counters compare after the increment, so the tenth tap completes; every later tap replays the completion.
void L1_scene6::Blue() {
    hide("hand");
    // Ten steps of 0.1 add up to 1.0, so this step and the limit of 10 below belong together.
    tap_fade({"blue-final"}, {"blue"}, 0.1f);
    if (count < 10) ++count;
    if (count == 10) {
        play("complete_particles");
        win_sound_play(3);
        helper1 = true;
    }
}

void L1_scene6::Pink() {
    hide("hand1");
    tap_fade({"pink-final"}, {"pink"}, 0.1f);
    if (count1 < 10) ++count1;
    if (count1 == 10) {
        play("Bubbles");
        win_sound_play(3);
        helper = true;
    }
}

void L1_scene6::update() {
    if (!main_helper1 && count2 == 2) {
        main_helper1 = true;
        finish_wait();
    }
    // main_helper has to latch: taps after the tenth set helper and helper1 again, and without it
    // the knife would be pulled back here in mid-cut.
    if (!main_helper && helper && helper1) {
        main_helper = true;
        move("knife", 1.17f, 2.55f, 0.3f);
        show("hand1");
        show("line");
        show("line1");
        helper = false;
        helper1 = false;
    }
}

void L1_scene6::cut(int block) {
    const Cut& c = kCuts[std::size_t(block)];
    move("knife", c.knife_spot.x, c.knife_spot.y, 0.3f);
    play("Audio Source");
    hide(c.line);
    knife_wait(block);
}

eng::Steps L1_scene6::knife_wait(int block) {
    // c refers to static data, so it outlives the waits below.
    const Cut& c = kCuts[std::size_t(block)];
    co_await eng::wait(0.5);
    move("knife", 1.31f, 1.98f, 0.3f);
    hide(c.block);
    for (const char* p : c.pieces) show(p);
    play(c.burst);
    win_sound_play(3);
    co_await eng::wait(c.second_wait);
    if (c.rect) hide(c.rect);
    // Arming comes before the count: after the second cut update() starts finish_wait(), whose
    // first act is to take the drag off again.
    arm<L1_Scene6_Drag>("knife");
    ++count2;
}

eng::Steps L1_scene6::finish_wait() {
    disarm("knife");
    co_await eng::wait(0.3);
    move("knife", 4.65f, 2.55f, 0.3f);
    move("blue-pec", 5.02f, 1.7f, 0.3f);
    move("pink-pec", 5.14f, 0.1823012f, 0.3f);
    co_await eng::wait(0.5);
    rotate("blue-pec-2", 88.58801f, 0.3f);
    rotate("pink-pec-2", 88.58801f, 0.3f);
    move("pink-pec-2", 1.01f, 1.77f, 0.3f);
    play("End_sound");
    co_await eng::wait(1.0);
    co_await confetti_ending();
}

const L1_Scene6_Drag::Rows& L1_Scene6_Drag::rows() const {
    using namespace drag;
    using S = L1_scene6;
    // Both rows drag the same knife and are told apart by target and gate. After the blue cut
    // m1_helper is true, so its gate fails and just the pink row can still match.
    static const Rows r = {
        {.prop = "knife",
         .press = {hide<S>("hand1")},
         .test = Inside{"blue-final_rect"},
         .step = &S::Knife_drag,
         .gate = [](S& s) { return !s.m1_helper; },
         .success = {set(&S::m1_helper, true)}},
        {.prop = "knife",
         .test = Inside{"pink-final_rect"},
         .step = &S::Knife_drag1,
         .gate = [](S& s) { return !s.m1_helper1; },
         .success = {set(&S::m1_helper1, true)}},
    };
    return r;
}

namespace {
const auto reg = eng::register_type<L1_scene6>("L1_scene6")
                     .base<CraftScene>()
                     .method("Blue", &L1_scene6::Blue)
                     .method("Pink", &L1_scene6::Pink)
                     .method("Knife_drag", &L1_scene6::Knife_drag)
                     .method("Knife_drag1", &L1_scene6::Knife_drag1)
                     .field("m1_helper", &L1_scene6::m1_helper)
                     .field("m1_helper1", &L1_scene6::m1_helper1);
const auto reg_drag = eng::register_type<L1_Scene6_Drag>("L1_Scene6_Drag").base<DragCompanion>();
}  // namespace
