/*
 * Gives the FinalShowcase base the table of six kit parts, pairing an object name with an image
 * folder and the GameManager member that holds the choice.
 */
#include "game/crafting/level3/L3_scene9.h"

#include <array>

#include "engine/registry.h"

namespace {

// The row order must match the reskin() indices in the header, where 1 is nail polish and 5 the
// kit bar; scene 8 orders its categories differently.
const std::array<ShowcasePart, 6> kParts{{
    {"Kit_front(Clone)", "kit in front/", &GameManager::Frontkit_name, false},
    {"nailpolish(Clone)", "nail paint front/", &GameManager::NailPolish_name, true},
    {"try(Clone)", "try/", &GameManager::Try_name, true},
    {"lipstick(Clone)", "lipstic front/", &GameManager::Lipstick_name, true},
    {"Brush(Clone)", "brush in front/", &GameManager::Brush_name, true},
    {"kit(Clone)", "kit bar/", &GameManager::Kit_name, true},
}};

}  // namespace

const SceneInfo& L3_scene9::info() const {
    static const SceneInfo i{.start = {"l3scene9_start", "l3scene9 _start"},
                             .end = {"l3scene9_end", "l3scene9_end"},
                             .level_key = "selection"};
    return i;
}

const ShowcaseTable& L3_scene9::table() const {
    static const ShowcaseTable t{kParts, true, {}, true, 4.18f};
    return t;
}

namespace {
const auto reg = eng::register_type<L3_scene9>("L3_scene9").base<FinalShowcase>();
}  // namespace
