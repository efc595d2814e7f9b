/*
 * Supplies the data for a five-page designer whose flow lives in KitDesigner. The table gives the
 * placement of each category and the join order, while prefab and category_panel map an index to
 * this object's own references. The item handlers call place with the same index, so the category
 * list, both lookups and the handlers must keep one order: 0 kit front, 1 nail polish, 2 lipstick,
 * 3 kit, 4 tray.
 */
#include "game/crafting/level2/L2_scene23.h"

#include <array>

#include "engine/registry.h"

namespace {

// Page order: kit front, nail polish, lipstick, kit, tray. The kit front's and the tray's second moves start
// while their first still runs and decide where the copy ends; the lipstick drops the older copy at once.
using At = DesignCategory::OrderAt;
// The chosen members are the same ones that the parts of L2_scene24 name, so a category moved to
// another member has to be changed there too. The tray has the lowest order, 2, and the kit front
// 4, against 5 for the other three.
const std::array<DesignCategory, 5> kCategories{{
    {.container = "kit_cointainer",
     .folder = "seen28/",
     .chosen = &GameManager::Frontkit_name,
     .first = {0, 1.68f},
     .time = 0.3f,
     .grow = eng::Vec2{1, 1},
     .order = 4,
     .order_at = At::Last,
     .second = eng::Vec2{0, -0.2f},
     .first_wait = 0.01,
     .second_wait = 0.1},
    {.container = "Nailpaint_cointainer",
     .folder = "seen28/",
     .chosen = &GameManager::NailPolish_name,
     .first = {0.897f, 0.42f},
     .time = 0.5f,
     .order = 5,
     .order_at = At::Press},
    {.container = "lipstick_cointainer",
     .folder = "seen28/",
     .chosen = &GameManager::Lipstick_name,
     .first = {-0.79f, 0.8f},
     .time = 0.5f,
     .order = 5,
     .order_at = At::Press,
     .first_wait = 0.01,
     .second_wait = -1},
    {.container = "kit1_cointainer",
     .folder = "seen28/",
     .chosen = &GameManager::Kit_name,
     .first = {-0.17f, -0.38f},
     .time = 0.5f,
     .order = 5,
     .order_at = At::Press},
    {.container = "Try_cointainer",
     .folder = "seen28/",
     .chosen = &GameManager::Try_name,
     .first = {0.13f, 1.44f},
     .time = 0.5f,
     .grow = eng::Vec2{1.3f, 1.3f},
     .order = 2,
     .order_at = At::Press,
     .second = eng::Vec2{0.05f, -1.45f}},
}};

// Names the same five containers as kCategories, but in a different order: the kit follows the kit
// front directly and the nail polish comes last. A renamed container must be changed in both
// lists.
constexpr std::array<const char*, 5> kJoinOrder{"kit_cointainer", "kit1_cointainer", "lipstick_cointainer",
                                                "Try_cointainer", "Nailpaint_cointainer"};

}  // namespace

const SceneInfo& L2_scene23::info() const {
    static const SceneInfo i{.start = {"l2scene23_start", "l2scene23_start"},
                             .end = {"l2scene23_end", "l2scene23_end"},
                             .next_scene = "ZEF_L2_scene24"};
    return i;
}

// The tray page's Next hides `back` and completes the design; the completion hides the panel.
const DesignerTable& L2_scene23::table() const {
    // The 4 in hide_back_from is the index of the tray page, the last one; adding or moving pages
    // means adjusting it.
    static const DesignerTable t{.categories = kCategories,
                                 .join_order = kJoinOrder,
                                 .particles = "particles1",
                                 .hide_back_from = 4,
                                 .start_event_at_completion = true};
    return t;
}

// Returns a reference to the member itself, not a copy. The pointer array is built on each call
// because it points into this object, and the index must be 0 to 4 as it is not checked.
eng::Ref<eng::GameObject>& L2_scene23::prefab(int category) {
    std::array<eng::Ref<eng::GameObject>*, 5> prefabs{&kit_prefab, &nail_prefab, &lipstick_prefab, &kit1_prefab,
                                                      &try_prefab};
    return *prefabs[std::size_t(category)];
}

// Same order as prefab. Note that kitfront is page 0 and kit is page 3.
eng::Ref<eng::GameObject>& L2_scene23::category_panel(int page) {
    std::array<eng::Ref<eng::GameObject>*, 5> panels{&kitfront, &Nailpolish, &lipstick, &kit, &Try};
    return *panels[std::size_t(page)];
}

namespace {
const auto reg = eng::register_type<L2_scene23>("L2_scene23")
                     .base<KitDesigner>()
                     .method("KitFront_fun", &L2_scene23::KitFront_fun)
                     .method("NailPolish_fun", &L2_scene23::NailPolish_fun)
                     .method("Lipstick_fun", &L2_scene23::Lipstick_fun)
                     .method("Kit_fun", &L2_scene23::Kit_fun)
                     .method("Try_fun", &L2_scene23::Try_fun)
                     .field("kit_prefab", &L2_scene23::kit_prefab)
                     .field("nail_prefab", &L2_scene23::nail_prefab)
                     .field("lipstick_prefab", &L2_scene23::lipstick_prefab)
                     .field("kit1_prefab", &L2_scene23::kit1_prefab)
                     .field("try_prefab", &L2_scene23::try_prefab)
                     .field("kitfront", &L2_scene23::kitfront)
                     .field("Nailpolish", &L2_scene23::Nailpolish)
                     .field("lipstick", &L2_scene23::lipstick)
                     .field("kit", &L2_scene23::kit)
                     .field("Try", &L2_scene23::Try);
}  // namespace
