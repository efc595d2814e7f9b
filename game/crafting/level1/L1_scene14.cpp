#include "game/crafting/level1/L1_scene14.h"

#include <array>

#include "engine/registry.h"

namespace {

using At = DesignCategory::OrderAt;
const std::array<DesignCategory, 7> kCategories{{
    {"kit_cointainer",
     "kit 2/",
     &GameManager::Frontkit_name,
     {0, 1.68f},
     0.3f,
     false,
     eng::Vec2{1, 1},
     3,
     At::Press,
     eng::Vec2{0, 0.03f}},
    {"mascara_cointainer", "mscra/", &GameManager::mascara_name, {1.32f, 4.92f}, 0.5f, true, {}, 4, At::Press, {}},
    {"lipstick_cointainer",
     "lipstick/",
     &GameManager::Lipstick_name,
     {0.13f, 1.88f},
     0.5f,
     false,
     {},
     4,
     At::Press,
     {}},
    {"Brush_cointainer", "brush/", &GameManager::Brush_name, {0.43f, 0.77f}, 0.5f, true, {}, 4, At::Press, {}},
    {"kit1_cointainer", "kit/", &GameManager::Kit_name, {-0.71f, 1.12f}, 0.5f, false, {}, 4, At::Press, {}},
    {"Try_cointainer",
     "try/",
     &GameManager::Try_name,
     {0.13f, 1.44f},
     0.5f,
     false,
     eng::Vec2{1.3f, 1.3f},
     2,
     At::Press,
     eng::Vec2{0.05f, -1.45f}},
    {"Cakedecor_cointainer", "cake/", &GameManager::stone_name, {0.45f, 3.53f}, 0.5f, false, {}, 4, At::Press, {}},
}};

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
    static const DesignerTable t{kCategories, kJoinOrder, "Button_sound", "particles", 5,
                                 false,       true,       16.f,           false,       0.2};
    return t;
}

eng::Ref<eng::GameObject>& L1_scene14::prefab(int category) {
    std::array<eng::Ref<eng::GameObject>*, 7> prefabs{&kit_prefab,  &mascara_prefab, &lipstick_prefab, &brush_prefab,
                                                      &kit1_prefab, &try_prefab,     &stone_prefab};
    return *prefabs[std::size_t(category)];
}

eng::Ref<eng::GameObject>& L1_scene14::category_panel(int page) {
    std::array<eng::Ref<eng::GameObject>*, 7> panels{&kitfront, &Mascara, &lipstick, &brush, &kit, &Try, &decor};
    return *panels[std::size_t(page)];
}

namespace {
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
