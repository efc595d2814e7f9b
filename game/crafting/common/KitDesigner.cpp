/*
 * Lets the player dress a kit page by page: each item press drops a copy of a template into its
 * category's container and stores the chosen sprite name in GameManager. Next and Back walk
 * `count` through the pages, and one Next beyond the last page makes it equal to the page count.
 * update() polls for that value, joins the containers under "FinalKit" and starts the ending.
 * Next_btn() then keeps the joined kit alive across the scene change, which is why awake() has to
 * clear away an older one.
 */
#include "game/crafting/common/KitDesigner.h"

#include <vector>

#include "engine/registry.h"
#include "engine/sprites.h"
#include "game/crafting/common/Mechanics.h"

void KitDesigner::awake() {
    // A kit kept from an earlier visit would float over this designer and answer to the same names as the new one.
    for (auto& kept : std::vector(eng::world().kept_roots()))
        if (kept->name() == "FinalKit") eng::world().destroy_immediate(*kept);
}

void KitDesigner::start() {
    if (!table().start_event_at_completion) log_start_after(table().start_event_delay);
}

eng::Steps KitDesigner::log_start_after(double s) {
    if (s > 0) co_await eng::wait(s);
    log_start();
}

// Throws before changing anything when no button is selected or the sprite is unknown; `category`
// is used as an index unchecked and must be below pages().
void KitDesigner::place(int category) {
    const DesignerTable& t = table();
    const DesignCategory& c = t.categories[std::size_t(category)];
    auto& w = eng::world();
    eng::GameObject* selected = w.selected_object();
    if (!selected) throw eng::LookupError("selected item button");
    const std::string name = selected->require<eng::Image>().sprite;
    // Resolved before anything moves, so an item whose sprite is missing leaves no stray copy behind.
    const eng::SpriteDef* art = eng::sprites().find(c.folder + name);
    if (!art) throw eng::LookupError("sprite \"" + std::string(c.folder) + name + "\"");

    eng::Vec3 at = w.pointer_world();
    eng::GameObject& copy = w.instantiate(*prefab(category));
    Obj_1 = copy.ref();
    copy.set_position({at.x, at.y, 0});
    copy.set_parent(&obj(c.container), true);
    auto& r = copy.require<eng::SpriteRenderer>();
    r.sprite = art->name;
    if (c.press_effects) play(t.particles);

    auto move = w.tweens().move_local(copy, {c.first.x, c.first.y, 0}, c.time);
    if (c.linear) move.ease(eng::Ease::Linear);
    if (c.grow) w.tweens().scale(copy, {c.grow->x, c.grow->y, 0}, 0.3f);
    if (c.order_at == DesignCategory::OrderAt::Press) r.sorting_order = c.order;
    if (c.press_effects) win_sound_play(4);

    // An item press is what reveals the pager. Page 0 leaves `back` alone, as there is no page
    // before it.
    next->set_active(true);
    if (category != 0) back->set_active(true);
    // Stored without the folder, so the showcase can put its own folder in front of the same name.
    GameManager::Instance().*c.chosen = name;
    if (t.press_sound) play(t.press_sound);
    // Hands over this press's own reference, because a quick second press overwrites Obj_1 while
    // the list still waits.
    box_wait(category, copy.ref());
}

eng::Steps KitDesigner::box_wait(int category, eng::Ref<eng::GameObject> copy) {
    const DesignCategory& c = table().categories[std::size_t(category)];
    using At = DesignCategory::OrderAt;
    // Each press removes at most one older copy. With A in place and B and C pressed quickly, B's
    // list removes A, C's removes B, and C stays because it is then alone.
    auto remove_older = [&] {
        eng::GameObject& container = obj(c.container);
        if (mech::live_children(container) > 1) eng::world().destroy(*mech::first_live_child(container));
    };
    co_await eng::wait(c.first_wait);
    if (c.second) eng::world().tweens().move_local(*copy, {c.second->x, c.second->y, 0}, 0.3f);
    play(table().particles);
    win_sound_play(4);
    if (c.order_at == At::Middle) copy->require<eng::SpriteRenderer>().sorting_order = c.order;
    // This exit comes before the OrderAt::Last step, so a category with a negative `second_wait`
    // gets its order only through Press or Middle.
    if (c.second_wait < 0) {
        remove_older();
        co_return;
    }
    co_await eng::wait(c.second_wait);
    if (c.order_at == At::Last) copy->require<eng::SpriteRenderer>().sorting_order = c.order;
    remove_older();
}

void KitDesigner::swap_panels(int from, int to) {
    category_panel(from)->set_active(false);
    category_panel(to)->set_active(true);
}

// With 3 pages, presses take `count` 0, 1, 2 and then 3; the last press swaps no panel, and
// further ones are ignored.
void KitDesigner::Next() {
    const DesignerTable& t = table();
    const int last = pages() - 1;
    if (count > last) return;
    if (count < last) swap_panels(count, count + 1);
    // Tested against the page being left, since `count` has not moved yet.
    if (count >= t.hide_back_from) back->set_active(false);
    if (count == last && t.next_hides_panel) panel->set_active(false);
    ++count;
}

// Refuses page 0 and also a finished design, so the joined kit can't be reopened.
void KitDesigner::Back() {
    if (count < 1 || count > pages() - 1) return;
    swap_panels(count, count - 1);
    --count;
}

void KitDesigner::update() {
    if (count != pages() || main_helper) return;
    const DesignerTable& t = table();
    if (!t.next_hides_panel) panel->set_active(false);
    // Latches the completion: `count` stays at pages(), so without it every frame would join the
    // kit and start the ending again.
    main_helper = true;
    eng::GameObject& kit_obj = obj("FinalKit");
    for (const char* container : t.join_order) obj(container).set_parent(&kit_obj, true);
    if (t.kit_z)
        for (auto& child : kit_obj.children()) {
            eng::Vec3 p = child->local_position();
            child->set_local_position({p.x, p.y, *t.kit_z});
        }
    Finsih_wait();
    if (t.start_event_at_completion) log_start();
}

eng::Steps KitDesigner::Finsih_wait() {
    co_await eng::wait(0.8);
    co_await confetti_ending(0.5);
    if (table().hide_next_at_end) next->set_active(false);
}

void KitDesigner::Next_btn() {
    log_end();
    // Must come before the road is taken, or the kit would go down with this scene.
    eng::world().dont_destroy_on_load(obj("FinalKit"));
    take_road();
}

namespace {
const auto reg = eng::register_type<KitDesigner>("KitDesigner")
                     .base<CraftScene>()
                     .method("Next", &KitDesigner::Next)
                     .method("Back", &KitDesigner::Back)
                     .field("panel", &KitDesigner::panel)
                     .field("next", &KitDesigner::next)
                     .field("back", &KitDesigner::back);
}  // namespace
