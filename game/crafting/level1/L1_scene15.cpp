/*
 * Supplies `FinalShowcase` with the data it works from: the scene info and a seven-row part table,
 * both built on the first call and then returned by reference for the rest of the run.
 */
#include "game/crafting/level1/L1_scene15.h"

#include <array>

#include "engine/registry.h"

namespace {

// Row order is the index the header passes to `reskin`, so mascara is row 4 here. The designer's
// `place` numbers mascara 1, so an index can't be carried from one scene to the other.
const std::array<ShowcasePart, 7> kParts{{
    {"cake1(Clone)", "kit 2/", &GameManager::Frontkit_name, false},
    {"lipstick2(Clone)", "lipstick/", &GameManager::Lipstick_name, false},
    {"brush 1(Clone)", "brush/", &GameManager::Brush_name, false},
    {"try2(Clone)", "try/", &GameManager::Try_name, false},
    {"mascara(Clone)", "mscra/", &GameManager::mascara_name, false},
    {"kit2(Clone)", "kit/", &GameManager::Kit_name, false},
    {"stone(Clone)", "cake/", &GameManager::stone_name, false},
}};

}  // namespace

const SceneInfo& L1_scene15::info() const {
    static const SceneInfo i{.start = {"l1scene15_start", "l1scene15_start"},
                             .end = {"l1scene15_end", "l1scene15_end"},
                             .level_key = "selection"};
    return i;
}

const ShowcaseTable& L1_scene15::table() const {
    static const ShowcaseTable t{kParts, false, {}, false, 0};
    return t;
}

namespace {
const auto reg = eng::register_type<L1_scene15>("L1_scene15").base<FinalShowcase>();
}  // namespace
