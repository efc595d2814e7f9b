#pragma once
#include "engine/object.h"

// Small mechanics the scene scripts of several levels share.
namespace mech {

// The first child that is not already on its way out: two removals in one frame then take two different children.
eng::GameObject* first_live_child(const eng::GameObject& o);
std::size_t live_children(const eng::GameObject& o);

}  // namespace mech
