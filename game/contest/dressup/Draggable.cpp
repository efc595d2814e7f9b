// Used by the scene "MainScene_DressUp".
#include "game/contest/dressup/Draggable.h"

#include "engine/animator.h"
#include "engine/registry.h"
#include "engine/world.h"
#include "game/contest/dressup/DressUp.h"
#include "game/contest/dressup/MainSceneDU_Script.h"
#include "game/contest/dressup/ScribbleImageController.h"
#include "game/shell/GameManager.h"

using du::kid;

namespace {

// The brush of each makeup tool (GameManager.val 1 to 4), its tilt while held and after the release.
struct BrushTool {
    const char* brush;
    float held_tilt, rest_tilt;
};
// Row order is the lookup: tool() reads row val - 1, so a val of 3 gives EyeShadeBrush. A new row
// also needs the upper bound in tool() raised.
constexpr BrushTool kTools[] = {
    {"LipstickBrush", 16, -1.472f},
    {"BlushOnBrush", 23, 0},
    {"EyeShadeBrush", 17, 0},
    {"EyeLashesBrush", 25, 0},
};
// These are GameManager.val numbers, not row indexes, and must move together with the rows of
// kTools.
constexpr int kEyeShade = 3, kEyelash = 4;

// Null when val is outside 1 to 4; the drag handlers then still move the object but leave the
// brush tilt, the eyelid and the eye layers alone.
const BrushTool* tool() {
    const int val = GameManager::Instance().val;
    return val >= 1 && val <= 4 ? &kTools[val - 1] : nullptr;
}

void tilt(eng::GameObject& brush, float z) { du::tweens().rotate_local(brush, {0, 0, z}, 0.3f); }

void set_bars_order(MainSceneDU_Script& c, int order) { c.BarsCanvas->require<eng::Canvas>().sorting_order = order; }

}  // namespace

void Draggable::on_begin_drag(const eng::PointerDrag&) {
    auto& c = du::scene<MainSceneDU_Script>();
    set_bars_order(c, 200);
    if (const BrushTool* t = tool()) {
        eng::GameObject& brush = eng::world().find(t->brush);
        du::set_animator_enabled(brush, false);
        tilt(brush, t->held_tilt);
        const int val = GameManager::Instance().val;
        if (val == kEyeShade || val == kEyelash) {
            eng::GameObject& eyelid = kid(*c.CharObj, 11);
            // MainSceneDU_Script::update rewrites the eye layer orders while this flag is true, so
            // it has to be false for the orders set below to last through the drag.
            c.BlinkHelper = false;
            du::set_animator_enabled(eyelid, false);
            // The eye closes for the eye shade and opens for the lashes.
            du::set_renderer_enabled(eyelid, val == kEyeShade);
            if (val == kEyeShade) set_eye_layer_orders(kid(*c.CharObj, 17), -40, 29);
            else set_eye_layer_orders(kid(*c.CharObj, 17), 25, 18);
        }
    }
    const eng::Vec3 w = m_transform->position();
    const eng::Vec2 s = eng::world().camera().world_to_screen(w);
    // The world z is kept beside the pixel x and y; on_drag puts it back after the conversion, so
    // the object stays at its depth.
    vec = {s.x, s.y, w.z};
}

// Adds up the pointer's deltas instead of jumping to the pointer, so the offset at which the
// object was grabbed is kept.
void Draggable::on_drag(const eng::PointerDrag& d) {
    vec.x += d.delta.x;
    vec.y += d.delta.y;
    eng::Vec3 w = eng::world().camera().screen_to_world({vec.x, vec.y});
    w.z = vec.z;
    m_transform->set_position(w);
}

void Draggable::on_end_drag(const eng::PointerDrag&) {
    auto& c = du::scene<MainSceneDU_Script>();
    set_bars_order(c, 7);
    if (auto* s = sound.get()) s->stop();
    // pos is a local position, although the drag itself writes world positions.
    du::tweens().move_local(*m_transform, pos, 0.4f);
    if (const BrushTool* t = tool()) {
        eng::GameObject& brush = eng::world().find(t->brush);
        du::set_animator_enabled(brush, true);
        tilt(brush, t->rest_tilt);
        const int val = GameManager::Instance().val;
        if (val == kEyeShade || val == kEyelash) {
            c.BlinkHelper = true;
            du::set_animator_enabled(kid(*c.CharObj, 11), true);
            // The lash brush already set the open-eye orders 25 and 18 when its drag began, so
            // just the eye shade has orders to restore.
            if (val == kEyeShade) set_eye_layer_orders(kid(*c.CharObj, 17), 25, 18);
        }
    }
}

namespace {
const auto reg = eng::register_type<Draggable>("Draggable")
                     .field("m_transform", &Draggable::m_transform)
                     .field("pos", &Draggable::pos)
                     .field("sound", &Draggable::sound);
}  // namespace
