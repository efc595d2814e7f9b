/*
 * Turns a press into a bite: the handler converts the pointer to a world point, and the bite
 * placer decides whether it counts.
 */
#include "game/shell/EatScript1.h"

#include "engine/components.h"
#include "engine/registry.h"
#include "engine/world.h"
#include "game/shell/GameManager.h"

void FinalScene1::AddMask(float x, float y) {
    auto& w = eng::world();
    // The bounds are strict: (0, 0) makes a bite, while (0, 2.98) and anything higher does not.
    if (y > -2.41f && x < 2.28f && x > -2.22f && y < 2.98f) {
        w.instantiate_at(w.find("DepthMask"), {x, y, 0});
        auto& crumbs = w.find("particles1");
        crumbs.set_local_position({x, y, 0});
        crumbs.require<eng::ParticleSystem>().play();
        w.find("complete_sound").require<eng::AudioSource>().play();
        GameManager::Instance().count += 1;
    }
}

void EatScript1::on_pointer_down() {
    auto& w = eng::world();
    eng::Vec3 p = w.pointer_world();
    p.z += screenPoint.z;  // depth 0 is the camera's own plane
    offset = p;
    fsScript->AddMask(offset.x, offset.y);
    w.platform().cursor_visible = true;
}

namespace {
const auto reg = eng::register_type<EatScript1>("EatScript1");
}
