/*
 * On waking, exempts the object it sits on from scene unloading.
 */
#include "game/shell/DontDestroy.h"

#include "engine/registry.h"
#include "engine/world.h"

void DontDestroy::awake() { eng::world().dont_destroy_on_load(object()); }

namespace {
const auto reg = eng::register_type<DontDestroy>("DontDestroy");
}
