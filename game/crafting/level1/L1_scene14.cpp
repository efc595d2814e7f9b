#include "game/crafting/level1/L1_scene14.h"

#include <array>
#include <optional>

#include "engine/registry.h"
#include "engine/sprites.h"
#include "game/shell/GameManager.h"

namespace {

// One category of the designer, in page order.
struct Category {
    const char* container;
    const char* folder;  // where the item sprites live; the button's sprite name follows it
    std::string GameManager::*chosen;
    eng::Vec2 first;  // first move, local in the container
    float time;
    bool linear;
    std::optional<eng::Vec2> grow;  // scale tween (0.3 s) beside the first move
    int order;
    std::optional<eng::Vec2> second;  // second move (0.3 s) of the follow-up list
};
const std::array<Category, 7> kCategories{{
    {"kit_cointainer", "kit 2/", &GameManager::Frontkit_name, {0, 1.68f}, 0.3f, false, eng::Vec2{1, 1}, 3, eng::Vec2{0, 0.03f}},
    {"mascara_cointainer", "mscra/", &GameManager::mascara_name, {1.32f, 4.92f}, 0.5f, true, {}, 4, {}},
    {"lipstick_cointainer", "lipstick/", &GameManager::Lipstick_name, {0.13f, 1.88f}, 0.5f, false, {}, 4, {}},
    {"Brush_cointainer", "brush/", &GameManager::Brush_name, {0.43f, 0.77f}, 0.5f, true, {}, 4, {}},
    {"kit1_cointainer", "kit/", &GameManager::Kit_name, {-0.71f, 1.12f}, 0.5f, false, {}, 4, {}},
    {"Try_cointainer", "try/", &GameManager::Try_name, {0.13f, 1.44f}, 0.5f, false, eng::Vec2{1.3f, 1.3f}, 2, eng::Vec2{0.05f, -1.45f}},
    {"Cakedecor_cointainer", "cake/", &GameManager::stone_name, {0.45f, 3.53f}, 0.5f, false, {}, 4, {}},
}};

// The order in which the containers join the kit.
constexpr std::array<const char*, 7> kJoinOrder{"kit_cointainer",      "kit1_cointainer",    "Brush_cointainer",
                                                "lipstick_cointainer", "Try_cointainer",     "mascara_cointainer",
                                                "Cakedecor_cointainer"};

constexpr int kDone = 7;

std::size_t live_children(const eng::GameObject& o) {
    std::size_t n = 0;
    for (auto& c : o.children())
        if (!c->destroyed()) ++n;
    return n;
}

eng::GameObject* first_live_child(const eng::GameObject& o) {
    for (auto& c : o.children())
        if (!c->destroyed()) return c.get();
    return nullptr;
}

}  // namespace

const SceneInfo& L1_scene14::info() const {
    static const SceneInfo i{"l1scene14_start", "l1scene14_start", "l1scene14_end", "l1scene14_end", "ZEF_L1_scene15"};
    return i;
}

void L1_scene14::awake() {
    // A kit kept from an earlier visit would float over this designer and answer to the same names as the new one.
    for (auto& kept : std::vector(eng::world().kept_roots()))
        if (kept->name() == "FinalKit") eng::world().destroy_immediate(*kept);
}

eng::Steps L1_scene14::start_list() {
    co_await eng::wait(0.2);
    log_start();
}

eng::Ref<eng::GameObject>& L1_scene14::panel(int page) {
    std::array<eng::Ref<eng::GameObject>*, 7> panels{&kitfront, &Mascara, &lipstick, &brush, &kit, &Try, &decor};
    return *panels[std::size_t(page)];
}

eng::Ref<eng::GameObject>& L1_scene14::prefab(int category) {
    std::array<eng::Ref<eng::GameObject>*, 7> prefabs{&kit_prefab, &mascara_prefab, &lipstick_prefab, &brush_prefab,
                                                       &kit1_prefab, &try_prefab,     &stone_prefab};
    return *prefabs[std::size_t(category)];
}

void L1_scene14::place(int category) {
    const Category& c = kCategories[std::size_t(category)];
    auto& w = eng::world();
    eng::GameObject* selected = w.selected_object();
    if (!selected) throw eng::LookupError("selected item button");
    const std::string name = selected->require<eng::Image>().sprite;
    // Resolved before anything moves, so an item whose sprite is missing leaves no stray copy behind.
    const eng::SpriteDef* art = eng::sprites().find(c.folder + name);
    if (!art) throw eng::LookupError("sprite \"" + std::string(c.folder) + name + "\"");

    curScreenPoint = {w.input().mouse_position().x, w.input().mouse_position().y, screenPoint.z};
    eng::Vec3 at = w.pointer_world() + offset;

    eng::GameObject& copy = w.instantiate(*prefab(category));
    Obj_1 = copy.ref();
    copy.set_position({at.x, at.y, 0});
    copy.set_parent(&obj(c.container), true);
    auto& r = copy.require<eng::SpriteRenderer>();
    r.sprite = art->name;

    auto move = w.tweens().move_local(copy, {c.first.x, c.first.y, 0}, c.time);
    if (c.linear) move.ease(eng::Ease::Linear);
    if (c.grow) w.tweens().scale(copy, {c.grow->x, c.grow->y, 0}, 0.3f);
    r.sorting_order = c.order;

    next->set_active(true);
    if (category != 0) back->set_active(true);
    GameManager::Instance().*c.chosen = name;
    play("Button_sound");
    box_wait(category, copy.ref());
}

eng::Steps L1_scene14::box_wait(int category, eng::Ref<eng::GameObject> copy) {
    const Category& c = kCategories[std::size_t(category)];
    co_await eng::wait(0.3);
    if (c.second) eng::world().tweens().move_local(*copy, {c.second->x, c.second->y, 0}, 0.3f);
    play("particles");
    win_sound_play(4);
    co_await eng::wait(0.3);
    eng::GameObject& container = obj(c.container);
    if (live_children(container) > 1) eng::world().destroy(*first_live_child(container));
}

void L1_scene14::Next() {
    if (count1 >= kDone) return;
    if (count1 < 6) {
        panel(count1)->set_active(false);
        panel(count1 + 1)->set_active(true);
    }
    if (count1 >= 5) back->set_active(false);
    ++count1;
}

void L1_scene14::Back() {
    if (count1 < 1 || count1 > 6) return;
    panel(count1)->set_active(false);
    panel(count1 - 1)->set_active(true);
    --count1;
}

void L1_scene14::update() {
    if (count1 != kDone || main_helper) return;
    eng::GameObject* group = decor->parent();
    if (!group) throw eng::LookupError("panel group of \"" + decor->name() + "\"");
    group->set_active(false);
    main_helper = true;
    eng::GameObject& kit_obj = obj("FinalKit");
    for (const char* container : kJoinOrder) obj(container).set_parent(&kit_obj, true);
    for (auto& child : kit_obj.children()) {
        eng::Vec3 p = child->local_position();
        child->set_local_position({p.x, p.y, 16});
    }
    Finsih_wait();
}

eng::Steps L1_scene14::Finsih_wait() {
    co_await eng::wait(0.8);
    confetti();
    co_await eng::wait(0.5);
    next->set_active(false);
    show_next();
}

void L1_scene14::Next_btn() {
    log_end();
    eng::world().dont_destroy_on_load(obj("FinalKit"));
    take_road();
}

namespace {
const auto reg = eng::register_type<L1_scene14>("L1_scene14")
                     .base<CraftScene>()
                     .method("KitFront_fun", &L1_scene14::KitFront_fun)
                     .method("Mascara_fun", &L1_scene14::Mascara_fun)
                     .method("Lipstick_fun", &L1_scene14::Lipstick_fun)
                     .method("Brush_fun", &L1_scene14::Brush_fun)
                     .method("Kit_fun", &L1_scene14::Kit_fun)
                     .method("Try_fun", &L1_scene14::Try_fun)
                     .method("CakeDecor_fun", &L1_scene14::CakeDecor_fun)
                     .method("Next", &L1_scene14::Next)
                     .method("Back", &L1_scene14::Back)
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
                     .field("decor", &L1_scene14::decor)
                     .field("next", &L1_scene14::next)
                     .field("back", &L1_scene14::back);
}  // namespace
