/*
 * Looks through an object's direct children, passing over those already marked destroyed but still
 * in the list.
 */
#include "game/crafting/common/Mechanics.h"

namespace mech {

eng::GameObject* first_live_child(const eng::GameObject& o) {
    for (auto& c : o.children())
        if (!c->destroyed()) return c.get();
    return nullptr;
}

std::size_t live_children(const eng::GameObject& o) {
    std::size_t n = 0;
    for (auto& c : o.children())
        if (!c->destroyed()) ++n;
    return n;
}

}  // namespace mech
