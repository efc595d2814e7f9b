/*
 * Supplies the data and object references from which the KitDesigner base runs a six-page kit
 * designer; no flow is coded here. The header's handlers pass a category index to place(), and the
 * same index selects a row of kCategories, a prefab and a page panel. Those lists must therefore
 * keep one common order. The join order is separate and goes by container name.
 */
#include "game/crafting/level3/L3_scene8.h"

#include <array>

#include "engine/registry.h"

namespace {

using At = DesignCategory::OrderAt;
// Rows follow the indices of the place() handlers: 0 front kit, 1 lipstick, 2 brush, 3 kit bar, 4
// nail polish, 5 try. Fields a row leaves out keep their defaults; brush, kit bar and nail polish,
// for example, give no second position. Designated initialisers must stay in the declaration order
// of the struct.
const std::array<DesignCategory, 6> kCategories{{
    {.container = "kit_cointainer",
     .folder = "kit in front/",
     .chosen = &GameManager::Frontkit_name,
     .first = {0, 1.68f},
     .time = 0.3f,
     .grow = eng::Vec2{1, 1},
     .order = 4,
     .order_at = At::Middle,
     .second = eng::Vec2{0, 0.03f},
     .press_effects = true},
    {.container = "lipstick_cointainer",
     .folder = "lipstic front/",
     .chosen = &GameManager::Lipstick_name,
     .first = {-0.47f, 1.7f},
     .time = 0.3f,
     .order = 5,
     .order_at = At::Last,
     .second = eng::Vec2{-0.61f, 1.16f}},
    {.container = "Brush_cointainer",
     .folder = "brush in front/",
     .chosen = &GameManager::Brush_name,
     .first = {-0.549f, 0.142f},
     .time = 0.5f,
     .linear = true,
     .order = 5,
     .order_at = At::Last},
    {.container = "kit1_cointainer",
     .folder = "kit bar/",
     .chosen = &GameManager::Kit_name,
     .first = {0.692f, 0.417f},
     .time = 0.5f,
     .linear = true,
     .order = 5,
     .order_at = At::Last},
    {.container = "Nailpaint_cointainer",
     .folder = "nail paint front/",
     .chosen = &GameManager::NailPolish_name,
     .first = {-0.08f, 0.978f},
     .time = 0.5f,
     .order = 5,
     .order_at = At::Last},
    {.container = "Try_cointainer",
     .folder = "try/",
     .chosen = &GameManager::Try_name,
     .first = {-0.61f, 1.16f},
     .time = 0.3f,
     .grow = eng::Vec2{1, 1},
     .order = 2,
     .order_at = At::Last,
     .second = eng::Vec2{-0.14f, -1.24f}},
}};

// The same six containers in another order, with the kit bar second instead of fourth. Entries are
// names and not indices, so a renamed container has to be changed here and in kCategories.
constexpr std::array<const char*, 6> kJoinOrder{"kit_cointainer",      "kit1_cointainer", "Brush_cointainer",
                                                "lipstick_cointainer", "Try_cointainer",  "Nailpaint_cointainer"};

}  // namespace

const SceneInfo& L3_scene8::info() const {
    static const SceneInfo i{.start = {"l3scene8_start", "l3scene8_start"},
                             .end = {"l3scene8_end", "l3scene8_end"},
                             .next_scene = "ZEF_L3_scene9"};
    return i;
}

const DesignerTable& L3_scene8::table() const {
    static const DesignerTable t{.categories = kCategories,
                                 .join_order = kJoinOrder,
                                 .particles = "Bubbles1",
                                 .hide_back_from = 5,
                                 .next_hides_panel = true,
                                 .start_event_delay = 0};
    return t;
}

// Maps a category index to the member holding its prefab and returns that member by reference, so
// an assignment by the caller changes the scene object itself. The index is not checked and must
// be 0 to 5.
eng::Ref<eng::GameObject>& L3_scene8::prefab(int category) {
    std::array<eng::Ref<eng::GameObject>*, 6> prefabs{&kit_prefab,  &lipstick_prefab, &brush_prefab,
                                                      &kit1_prefab, &nail_prefab,     &try_prefab};
    return *prefabs[std::size_t(category)];
}

// Uses the same order as prefab(), but the names don't pair up: page 0 is kitfront beside
// kit_prefab, and page 3 is kit beside kit1_prefab.
eng::Ref<eng::GameObject>& L3_scene8::category_panel(int page) {
    std::array<eng::Ref<eng::GameObject>*, 6> panels{&kitfront, &lipstick, &brush, &kit, &Nailpolish, &Try};
    return *panels[std::size_t(page)];
}

namespace {
// Initialising this constant performs the registration. Prefabs and panels are registered as
// separate fields, so kit and kit_prefab must not be swapped.
const auto reg = eng::register_type<L3_scene8>("L3_scene8")
                     .base<KitDesigner>()
                     .method("KitFront_fun", &L3_scene8::KitFront_fun)
                     .method("Lipstick_fun", &L3_scene8::Lipstick_fun)
                     .method("Brush_fun", &L3_scene8::Brush_fun)
                     .method("Kit_fun", &L3_scene8::Kit_fun)
                     .method("NailPolish_fun", &L3_scene8::NailPolish_fun)
                     .method("Try_fun", &L3_scene8::Try_fun)
                     .field("kit_prefab", &L3_scene8::kit_prefab)
                     .field("lipstick_prefab", &L3_scene8::lipstick_prefab)
                     .field("brush_prefab", &L3_scene8::brush_prefab)
                     .field("kit1_prefab", &L3_scene8::kit1_prefab)
                     .field("nail_prefab", &L3_scene8::nail_prefab)
                     .field("try_prefab", &L3_scene8::try_prefab)
                     .field("kitfront", &L3_scene8::kitfront)
                     .field("lipstick", &L3_scene8::lipstick)
                     .field("brush", &L3_scene8::brush)
                     .field("kit", &L3_scene8::kit)
                     .field("Nailpolish", &L3_scene8::Nailpolish)
                     .field("Try", &L3_scene8::Try);
}  // namespace
