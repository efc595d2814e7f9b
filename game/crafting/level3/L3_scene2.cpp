// ZEF_L3_scene2 runs this script, Level3_scene2, and it arms its companion Butter_Drag.
#include "game/crafting/level3/L3_scene2.h"

#include "engine/registry.h"
#include "game/crafting/level3/KitBox.h"

const SceneInfo& Level3_scene2::info() const {
    static const SceneInfo i{.start = {"l3scene2_start", "l3scene2_start"},
                             .end = {"l3scene2_end", "l3scene2_end"},
                             .level_key = "ZEF_L3_scene3"};
    return i;
}

// Both waits outlast the 0.3 s slides before them, so the bread has landed before the knife comes
// and the knife is still when it is armed.
eng::Steps Level3_scene2::start_list() {
    move("bread-1", 0.12f, -1.1f, 0.3f).ease(eng::Ease::OutBounce);
    co_await eng::wait(0.8);
    move("knife", -0.221f, 1.722f, 0.3f).ease(eng::Ease::OutBounce);
    co_await eng::wait(0.4);
    show("hand");
    arm<Butter_Drag>("knife");
    log_start();
}

void Level3_scene2::Kinfe() {
    move("knife", -0.38f, 7, 0.3f).ease(eng::Ease::Linear);
    kinfe_wait();
}

// Sets up the second layer the way start_list() set up the first. The knife1 row in
// Butter_Drag::rows() then leads to kinfe2().
eng::Steps Level3_scene2::kinfe_wait() {
    co_await eng::wait(0.8);
    play("sound");
    play("particles");
    co_await eng::wait(0.8);
    move("bread-2", 0.12f, -0.42f, 0.3f).ease(eng::Ease::OutBounce);
    co_await eng::wait(0.8);
    move("knife1", -0.221f, 1.722f, 0.3f).ease(eng::Ease::Linear);
    co_await eng::wait(0.2);
    show("hand");
    arm<Butter_Drag>("knife1");
}

void Level3_scene2::kinfe2() {
    move("knife1", -0.38f, 7, 0.3f).ease(eng::Ease::Linear);
    kinfe_wait1();
}

eng::Steps Level3_scene2::kinfe_wait1() {
    co_await eng::wait(0.8);
    play("sound");
    play("particles");
    co_await eng::wait(0.8);
    co_await eng::wait(0.8);
    co_await eng::wait(0.5);
    move("icon-bar", -0.18f, -4.57f, 0.5f).ease(eng::Ease::Linear);
    co_await eng::wait(0.5);
    show("hand1");
    co_await eng::wait(0.5);
    // The eight icons are armed together, 3.9 s after the second knife's step, which is why they
    // can be placed in any order and progress is a count.
    for (const KitBoxPart& p : kKitBoxParts) arm<Butter_Drag>(p.icon);
}

// The index must match the table: kit_left_drag passes 0, and entry 0 names "kit_left_drag" as its
// step. There is no range check. The increment is what update() waits for.
void Level3_scene2::kit_part(int i) {
    grow_kit_part(kKitBoxParts[std::size_t(i)]);
    ++count;
}

// The count rests on 4 or 8 for many frames, so each flag is set before its action to make it
// happen once. Four parts bring in "Remaining"; eight send the icon bar away and start the ending.
void Level3_scene2::update() {
    if (!main_helper && count == 4) {
        main_helper = true;
        move("Remaining", -2.86f, 2.22f, 0.5f).ease(eng::Ease::Linear);
    }
    if (!main_helper1 && count == 8) {
        main_helper1 = true;
        move("icon-bar", 9.56f, -4.56f, 0.5f).ease(eng::Ease::Linear);
        wait();
    }
}

eng::Steps Level3_scene2::wait() {
    co_await eng::wait(0.5);
    play("End_sound");
    co_await confetti_ending();
}

// Knives use a Fill test and a direct method pointer, while the kit icons use an Inside test on
// their target rect and a step found by name.
const Butter_Drag::Rows& Butter_Drag::rows() const {
    using namespace drag;
    using S = Level3_scene2;
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const Rows r = [] {
        Rows v{
            {.prop = "knife",
             .press = {hide<S>("hand")},
             .test = Fill{"better", {"better"}, {}, "", ""},
             .step = &S::Kinfe,
             .release = {show<S>("hand")},
             .success = {play<S>("particles")}},
            {.prop = "knife1",
             .press = {hide<S>("hand"), hide<S>("hand1")},
             .test = Fill{"better-2", {"better-2", "left-side", "right-side"}, {}, "", ""},
             .step = &S::kinfe2,
             .release = {show<S>("hand")},
             .success = {play<S>("particles")}},
        };
        // Pressing an icon reveals its rect and raises the icon to order 12; releasing it hides
        // the rect and sets order 3.
        for (const KitBoxPart& p : kKitBoxParts)
            v.push_back({.prop = p.icon,
                         .press = {show<S>(p.rect), hide<S>("hand1"), order<S>(12)},
                         .test = Inside{p.rect},
                         .release = {hide<S>(p.rect), order<S>(3)},
                         .step_name = p.step});
        return v;
    }();
    return r;
}

namespace {
// The kit names must equal the step strings in kKitBoxParts, since the icon rows carry just those
// names.
const auto reg = eng::register_type<Level3_scene2>("Level3_scene2")
                     .base<CraftScene>()
                     .method("Kinfe", &Level3_scene2::Kinfe)
                     .method("kinfe2", &Level3_scene2::kinfe2)
                     .method("kit_left_drag", &Level3_scene2::kit_left_drag)
                     .method("kit_front_drag", &Level3_scene2::kit_front_drag)
                     .method("kit_right_drag", &Level3_scene2::kit_right_drag)
                     .method("kit_door_drag", &Level3_scene2::kit_door_drag)
                     .method("kit_door2_drag", &Level3_scene2::kit_door2_drag)
                     .method("kit_mirror_drag", &Level3_scene2::kit_mirror_drag)
                     .method("kit_inside_drag", &Level3_scene2::kit_inside_drag)
                     .method("kit_insidebar_drag", &Level3_scene2::kit_insidebar_drag)
                     .field("count", &Level3_scene2::count);
const auto reg_drag = eng::register_type<Butter_Drag>("Butter_Drag").base<DragCompanion>();
}  // namespace
