/*
 * Supplies the tables for a showcase whose behaviour lives in FinalShowcase. The handlers call
 * reskin with an index into kParts, so the two must keep the same order. That order differs from
 * the designer's in L2_scene23: here the tray is 2, the lipstick 3 and the kit 4.
 */
#include "game/crafting/level2/L2_scene24.h"

#include <array>

#include "engine/registry.h"

namespace {

// Re-skin order; no part's renderer is switched on.
const std::array<ShowcasePart, 5> kParts{{
    {"cake(Clone)", "seen28/", &GameManager::Frontkit_name, false},
    {"nailpolish1(Clone)", "seen28/", &GameManager::NailPolish_name, false},
    {"try1(Clone)", "seen28/", &GameManager::Try_name, false},
    {"lipstick1(Clone)", "seen28/", &GameManager::Lipstick_name, false},
    {"kit1(Clone)", "seen28/", &GameManager::Kit_name, false},
}};
constexpr std::array<const char*, 2> kGreeting{"ConfettiDirectionalMagic", "ConfettiDirectionalRainbow"};

}  // namespace

const SceneInfo& L2_scene24::info() const {
    static const SceneInfo i{.start = {"l2scene24_start", "l2scene24_start"},
                             .end = {"l2scene24_end", "l2scene24_end"},
                             .level_key = "selection"};
    return i;
}

const ShowcaseTable& L2_scene24::table() const {
    // The values are given by position, so they must follow the member order of ShowcaseTable; the
    // two flags could be swapped without a compile error.
    static const ShowcaseTable t{kParts, false, kGreeting, false, 0};
    return t;
}

namespace {
const auto reg = eng::register_type<L2_scene24>("L2_scene24")
                     .base<FinalShowcase>()
                     .method("KitFront_fun", &L2_scene24::KitFront_fun)
                     .method("NailPolish_fun", &L2_scene24::NailPolish_fun)
                     .method("Try_fun", &L2_scene24::Try_fun)
                     .method("Lipstick_fun", &L2_scene24::Lipstick_fun)
                     .method("Kit_fun", &L2_scene24::Kit_fun);
}  // namespace
