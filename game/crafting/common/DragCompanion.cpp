/*
 * Runs the press, drag and release cycle of a prop and supplies the tests that the row tables use.
 * A press stores the grab offset and the home position, drags move the prop by that offset before
 * its rows are tested, and a release sends it home. The row hooks are filled in by the scene's
 * companion, which calls back into the clamp and fill helpers below.
 */
#include "game/crafting/common/DragCompanion.h"

#include "engine/registry.h"

void DragCompanion::start() { eng::world().platform().multi_touch = false; }

eng::Vec3 DragCompanion::pointer_world() const {
    auto& w = eng::world();
    eng::Vec3 p = w.pointer_world();
    // The same depth is added on press and on drag, so it cancels out as long as screenPoint does
    // not change during the drag.
    p.z += screenPoint.z;
    return p;
}

void DragCompanion::on_pointer_down() {
    offset = object().position() - pointer_world();
    eng::world().platform().cursor_visible = true;
    if (ActionDownEvent) ActionDownEvent();
    // Recorded after ActionDownEvent, so a listener that moves the prop also moves the place it
    // returns to.
    pos = object().position();
    if (plays_sounds()) eng::world().find("up_sound").require<eng::AudioSource>().play();
    press_row();
}

void DragCompanion::on_pointer_drag() {
    object().set_position(pointer_world() + offset);
    if (ActionMoveEvent) ActionMoveEvent();
    drag_row();
}

void DragCompanion::on_pointer_up() {
    eng::world().platform().cursor_visible = true;
    if (ActionUpEvent) ActionUpEvent();
    object().set_position(pos);
    if (plays_sounds()) eng::world().find("down_sound").require<eng::AudioSource>().play();
    release_row();
}

std::vector<drag::DropRow> DragCompanion::drop_rows() const { return {}; }

namespace drag {

bool inside(std::string_view target, eng::Vec2 p) {
    return eng::world().find(target).require<eng::SpriteRenderer>().bounds().strictly_contains_xy(p);
}

void clamp(eng::GameObject& prop, const Clamp& c) {
    const Box& box = c.box;
    // Without `put`, a crossed side is corrected to the limit itself. The position is read again
    // before each test, so a tool outside at a corner gets both its x and its y corrected.
    const Box& to = c.put ? *c.put : c.box;
    eng::Vec3 q = prop.position();
    if (q.x < box.xmin) prop.set_position({to.xmin, q.y, 0});
    q = prop.position();
    if (q.x > box.xmax) prop.set_position({to.xmax, q.y, 0});
    q = prop.position();
    if (q.y > box.ymax) prop.set_position({q.x, to.ymax, 0});
    q = prop.position();
    if (q.y < box.ymin) prop.set_position({q.x, to.ymin, 0});
}

bool fill_step(DragCompanion& c, const Fill& f) {
    auto& w = eng::world();
    // The views point into the strings of f, which must outlive this call. With both lists empty
    // the guard never fails, so such a row never succeeds.
    const std::vector<std::string_view> up(f.up.begin(), f.up.end()), down(f.down.begin(), f.down.end());
    // Both sides move only while every sprite of both can.
    if (!CraftScene::can_fade(up, 0.01f) || !CraftScene::can_fade(down, -0.01f)) return false;
    CraftScene::fade_together(up, 0.01f);
    CraftScene::fade_together(down, -0.01f);
    if (!f.particles.empty()) w.find(f.particles).require<eng::ParticleSystem>().play();
    if (!f.bar.empty()) {
        // Progress adds up in the companion, not in the bar: after 100 steps from 0, b is about
        // 0.99, just short of full width.
        c.b += 0.0099f;
        auto& bar = w.find(f.bar);
        if (bar.local_scale().x < 1.f) w.tweens().scale_x(bar, c.b, 0);
    }
    return true;
}

void call_by_name(eng::Component& script, const std::string& method) {
    if (eng::call_method(script, method) != eng::CallResult::Ok)
        throw eng::LookupError("method " + script.type().name + "." + method);
}

}  // namespace drag

namespace {
const auto reg = eng::register_type<DragCompanion>("DragCompanion")
                     .field("screenPoint", &DragCompanion::screenPoint)
                     .field("offset", &DragCompanion::offset)
                     .field("pos", &DragCompanion::pos)
                     .field("b", &DragCompanion::b);
}
