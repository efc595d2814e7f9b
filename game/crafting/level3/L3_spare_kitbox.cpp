// The spare kit-box script Level3_scene3, which no scene runs: the fixture Fixture_L3_kitbox plays it.
#include "game/crafting/level3/L3_spare_kitbox.h"

#include "engine/registry.h"
#include "game/crafting/level3/KitBox.h"

const SceneInfo& Level3_scene3::info() const {
    // Logs nothing and has no Next handler of its own.
    static const SceneInfo i{.start = {nullptr, nullptr}, .end = {nullptr, nullptr}};
    return i;
}

// Each slide is followed by a half-second wait, so the icons are armed about one second after the
// start, when both slides have had their time.
eng::Steps Level3_scene3::start_list() {
    move("kit", -0.39f, -0.58f, 0.5f).ease(eng::Ease::OutBounce);
    co_await eng::wait(0.5);
    move("icon-bar", -0.02f, -3.57f, 0.5f).ease(eng::Ease::OutBounce);
    co_await eng::wait(0.5);
    for (const KitBoxPart& p : kKitBoxParts) arm<Level3_scene3_darg>(p.icon);
}

// The index is a position in kKitBoxParts, so the table's order must match the numbers 0 to 7 that
// the kit_..._drag handlers pass.
void Level3_scene3::kit_part(int i) {
    grow_kit_part(kKitBoxParts[std::size_t(i)]);
    ++count;
}

// Progress is polled here rather than acted on in kit_part. The count stays at 8 after the last
// part, and without the eight_ flag every later update would start the ending again.
void Level3_scene3::update() {
    if (once(four_, count == 4)) move("Remaining", -3.23f, 2.22f, 0.5f).ease(eng::Ease::Linear);
    if (once(eight_, count == 8)) {
        move("icon-bar", 6.87f, -3.23f, 0.5f).ease(eng::Ease::Linear);
        wait();
    }
}

// Counted from the eighth part, the sound and confetti come at 0.5 s and "next" moves in at 1.2 s.
eng::Steps Level3_scene3::wait() {
    co_await eng::wait(0.5);
    play("End_sound");
    confetti();
    co_await eng::wait(0.7);
    move("next", 2.53f, 3.19f, 0.5f).ease(eng::Ease::Linear);
}

const Level3_scene3_darg::Rows& Level3_scene3_darg::rows() const {
    using namespace drag;
    using S = Level3_scene3;
    // The rows are built on the first call and then kept, one for each entry of the table that
    // start_list arms from.
    static const Rows r = [] {
        Rows v;
        for (const KitBoxPart& p : kKitBoxParts)
            v.push_back({.prop = p.icon,
                         .press = {show<S>(p.rect)},
                         .test = Inside{p.rect},
                         .release = {hide<S>(p.rect)},
                         .step_name = p.step});
        return v;
    }();
    return r;
}

namespace {
const auto reg = eng::register_type<Level3_scene3>("Level3_scene3")
                     .base<CraftScene>()
                     .method("kit_left_drag", &Level3_scene3::kit_left_drag)
                     .method("kit_front_drag", &Level3_scene3::kit_front_drag)
                     .method("kit_right_drag", &Level3_scene3::kit_right_drag)
                     .method("kit_door_drag", &Level3_scene3::kit_door_drag)
                     .method("kit_door2_drag", &Level3_scene3::kit_door2_drag)
                     .method("kit_mirror_drag", &Level3_scene3::kit_mirror_drag)
                     .method("kit_inside_drag", &Level3_scene3::kit_inside_drag)
                     .method("kit_insidebar_drag", &Level3_scene3::kit_insidebar_drag)
                     .field("count", &Level3_scene3::count);
const auto reg_drag = eng::register_type<Level3_scene3_darg>("Level3_scene3_darg").base<DragCompanion>();
}  // namespace
