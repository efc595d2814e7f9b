/*
 * Moves, stamps and counts with the held pointer, and gives some objects a single turn or scroll
 * at start. The cream step joins three of these components: RaycastCheck6 leaves marks,
 * RayCastCount removes targets and counts them, and its finish() switches off the stamping and the
 * knife's FollowMouse. The count and the finished state live in GameManager, so they are shared by
 * every counter.
 */
#include "game/shell/Motion.h"

#include <algorithm>

#include "engine/components.h"
#include "engine/registry.h"
#include "engine/world.h"
#include "game/shell/GameManager.h"

void FollowMouse::update() {
    auto& w = eng::world();
    if (!w.input().button(0)) return;
    mousePosition = w.pointer_world();
    // The clamp prevents overshoot. At 0.3, an object at x 0 with the pointer at 10 moves to 3,
    // then to 5.1.
    const float t = std::clamp(moveSpeed, 0.f, 1.f);
    eng::Vec3 p = object().position();
    object().set_position({p.x + t * (mousePosition.x - p.x), p.y + t * (mousePosition.y - p.y), 0});
}

void RaycastCheck6::update() {
    auto& w = eng::world();
    if (!w.input().button(0)) return;
    eng::Vec3 p = w.pointer_world();
    if (!w.raycast(p.xy(), 100.f)) return;
    p.z += screenPoint.z;
    offset = p;
    auto& mark = w.instantiate_at(w.find("DPM"), {p.x, p.y, 0});
    // Gathering the marks under one parent lets finish() remove them by walking that object's
    // children.
    mark.set_parent(&w.find("GameObject"), true);
}

void RayCastCount::start() {
    // The tag is what update() accepts as a target; the shared name is what finish() looks up.
    object().set_tag("bee");
    object().set_name("ColliderContainer");
}

void RayCastCount::update() {
    auto& w = eng::world();
    auto& gm = GameManager::Instance();
    // A nonzero Raycast stops every counter, not only the one that finished the step.
    if (gm.Raycast != 0 || !w.input().button(0)) return;
    eng::GameObject* hit = w.raycast(w.pointer_world().xy(), 100.f);
    if (!hit || !hit->compare_tag("bee")) return;
    w.destroy(hit->require<eng::BoxCollider>());
    // The test comes before the increment: starting from 0, thirteen hits only count, and the
    // fourteenth sees 13 and finishes.
    if (gm.CountRay >= 13) finish();
    gm.CountRay += 1;
    w.destroy(*hit);
}

void RayCastCount::finish() {
    auto& w = eng::world();
    auto& cream = w.find("Cream1");
    cream.require<RaycastCheck6>().set_enabled(false);
    cream.require<eng::BoxCollider>().set_enabled(false);
    w.destroy(w.find("ColliderContainer"));
    w.find("Cake1").require<eng::SpriteRenderer>().set_enabled(false);
    auto& marks = w.find("GameObject");
    for (auto& m : marks.children()) w.destroy(*m);
    GameManager::Instance().Raycast += 1;
    auto& knife = w.find("Knife");
    // Following must stop before the tween, or a held pointer would keep pulling the knife off its
    // course.
    knife.require<FollowMouse>().set_enabled(false);
    w.tweens().move_local(knife, {1.58f, -0.21f, 0}, 0.3f);
}

namespace {
void turn_z(eng::GameObject& o, float deg) {
    eng::Vec3 e = o.local_euler();
    o.set_local_euler({e.x, e.y, e.z + deg});
}
}  // namespace

void Rotation::start() { turn_z(object(), 5); }
void ButtonEffect::start() { turn_z(object(), 5); }
// The sign is flipped, so a rotationvalue of 30 turns the object by -30 degrees.
void Rotstion::start() { turn_z(object(), -rotationvalue); }

void AutoScroll::start() {
    auto& view = object().require<eng::ScrollRect>();
    scrollRect = view.ref<eng::ScrollRect>();
    // This runs once, so speed 10 with a 0.02 s frame shifts the view by 0.2 in total.
    view.vertical_normalized_position += speed * eng::world().delta_time();
}

namespace {
const auto reg1 = eng::register_type<FollowMouse>("FollowMouse").field("moveSpeed", &FollowMouse::moveSpeed);
const auto reg2 = eng::register_type<RaycastCheck6>("RaycastCheck6");
const auto reg3 = eng::register_type<RayCastCount>("RayCastCount");
const auto reg4 = eng::register_type<Rotation>("Rotation");
const auto reg5 = eng::register_type<ButtonEffect>("ButtonEffect");
const auto reg6 = eng::register_type<Rotstion>("Rotstion").field("rotationvalue", &Rotstion::rotationvalue);
const auto reg7 = eng::register_type<AutoScroll>("AutoScroll").field("speed", &AutoScroll::speed);
}  // namespace
