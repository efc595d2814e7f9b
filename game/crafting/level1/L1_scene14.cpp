/*
 * Supplies the data for a kit-designing scene built on KitDesigner, through info(), table(),
 * prefab() and category_panel(). The category number ties the parts together: entry n of
 * kCategories, prefab n and panel n follow the same order. kJoinOrder goes by container name
 * instead and has a sequence of its own.
 */
#include "game/crafting/level1/L1_scene14.h"

#include <array>

#include "engine/registry.h"

namespace {

using At = DesignCategory::OrderAt;
// The position is the category number used by prefab(), so a new or moved entry needs the same
// change there and in category_panel(). The GameManager members do not follow the container names:
// kit_cointainer goes with Frontkit_name, kit1_cointainer with Kit_name and Cakedecor_cointainer
// with stone_name. The order values are 2 for the Try entry, 3 for kit_cointainer and 4 for the
// other five.
const std::array<DesignCategory, 7> kCategories{{
    {.container = "kit_cointainer",
     .folder = "kit 2/",
     .chosen = &GameManager::Frontkit_name,
     .first = {0, 1.68f},
     .time = 0.3f,
     .grow = eng::Vec2{1, 1},
     .order = 3,
     .order_at = At::Press,
     .second = eng::Vec2{0, 0.03f}},
    {.container = "mascara_cointainer",
     .folder = "mscra/",
     .chosen = &GameManager::mascara_name,
     .first = {1.32f, 4.92f},
     .time = 0.5f,
     .linear = true,
     .order = 4,
     .order_at = At::Press},
    {.container = "lipstick_cointainer",
     .folder = "lipstick/",
     .chosen = &GameManager::Lipstick_name,
     .first = {0.13f, 1.88f},
     .time = 0.5f,
     .order = 4,
     .order_at = At::Press},
    {.container = "Brush_cointainer",
     .folder = "brush/",
     .chosen = &GameManager::Brush_name,
     .first = {0.43f, 0.77f},
     .time = 0.5f,
     .linear = true,
     .order = 4,
     .order_at = At::Press},
    {.container = "kit1_cointainer",
     .folder = "kit/",
     .chosen = &GameManager::Kit_name,
     .first = {-0.71f, 1.12f},
     .time = 0.5f,
     .order = 4,
     .order_at = At::Press},
    {.container = "Try_cointainer",
     .folder = "try/",
     .chosen = &GameManager::Try_name,
     .first = {0.13f, 1.44f},
     .time = 0.5f,
     .grow = eng::Vec2{1.3f, 1.3f},
     .order = 2,
     .order_at = At::Press,
     .second = eng::Vec2{0.05f, -1.45f}},
    {.container = "Cakedecor_cointainer",
     .folder = "cake/",
     .chosen = &GameManager::stone_name,
     .first = {0.45f, 3.53f},
     .time = 0.5f,
     .order = 4,
     .order_at = At::Press},
}};

// Names the same seven containers as kCategories, and the spelling must match, but the sequence
// differs: kit1_cointainer is second here and fifth there.
constexpr std::array<const char*, 7> kJoinOrder{"kit_cointainer",      "kit1_cointainer", "Brush_cointainer",
                                                "lipstick_cointainer", "Try_cointainer",  "mascara_cointainer",
                                                "Cakedecor_cointainer"};

}  // namespace

const SceneInfo& L1_scene14::info() const {
    static const SceneInfo i{.start = {"l1scene14_start", "l1scene14_start"},
                             .end = {"l1scene14_end", "l1scene14_end"},
                             .next_scene = "ZEF_L1_scene15"};
    return i;
}

const DesignerTable& L1_scene14::table() const {
    // Both arrays have static storage, so whatever the table keeps of them stays valid as long as
    // the program runs.
    static const DesignerTable t{.categories = kCategories,
                                 .join_order = kJoinOrder,
                                 .press_sound = "Button_sound",
                                 .particles = "particles",
                                 .hide_back_from = 5,
                                 .hide_next_at_end = true,
                                 .kit_z = 16.f,
                                 .start_event_delay = 0.2};
    return t;
}

eng::Ref<eng::GameObject>& L1_scene14::prefab(int category) {
    // Index 1 gives mascara_prefab and 4 gives kit1_prefab, in step with kCategories. The array
    // holds pointers, so the caller gets the member itself and may assign to it; the index must be
    // 0 to 6.
    std::array<eng::Ref<eng::GameObject>*, 7> prefabs{&kit_prefab,  &mascara_prefab, &lipstick_prefab, &brush_prefab,
                                                      &kit1_prefab, &try_prefab,     &stone_prefab};
    return *prefabs[std::size_t(category)];
}

eng::Ref<eng::GameObject>& L1_scene14::category_panel(int page) {
    // Same order as the categories: page 0 is kitfront, 4 is kit and 6 is decor. The index must
    // again be 0 to 6.
    std::array<eng::Ref<eng::GameObject>*, 7> panels{&kitfront, &Mascara, &lipstick, &brush, &kit, &Try, &decor};
    return *panels[std::size_t(page)];
}

namespace {
// The fields registered here are the same members that prefab() and category_panel() hand out,
// seven of each, so a new category needs one more of both.
const auto reg = eng::register_type<L1_scene14>("L1_scene14")
                     .base<KitDesigner>()
                     .method("KitFront_fun", &L1_scene14::KitFront_fun)
                     .method("Mascara_fun", &L1_scene14::Mascara_fun)
                     .method("Lipstick_fun", &L1_scene14::Lipstick_fun)
                     .method("Brush_fun", &L1_scene14::Brush_fun)
                     .method("Kit_fun", &L1_scene14::Kit_fun)
                     .method("Try_fun", &L1_scene14::Try_fun)
                     .method("CakeDecor_fun", &L1_scene14::CakeDecor_fun)
                     .field("kit_prefab", &L1_scene14::kit_prefab)
                     .field("mascara_prefab", &L1_scene14::mascara_prefab)
                     .field("lipstick_prefab", &L1_scene14::lipstick_prefab)
                     .field("brush_prefab", &L1_scene14::brush_prefab)
                     .field("kit1_prefab", &L1_scene14::kit1_prefab)
                     .field("try_prefab", &L1_scene14::try_prefab)
                     .field("stone_prefab", &L1_scene14::stone_prefab)
                     .field("kitfront", &L1_scene14::kitfront)
                     .field("Mascara", &L1_scene14::Mascara)
                     .field("lipstick", &L1_scene14::lipstick)
                     .field("brush", &L1_scene14::brush)
                     .field("kit", &L1_scene14::kit)
                     .field("Try", &L1_scene14::Try)
                     .field("decor", &L1_scene14::decor);
}  // namespace
