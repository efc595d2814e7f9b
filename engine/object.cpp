/*
 * Implements the object tree: parents own their children through shared pointers, children point
 * back raw, and world transforms are computed by walking up the parents on every call, with
 * nothing cached. Changes to name, enabled state, activity or components are stored first and then
 * reported to the current World, so its handlers see the new state. Setters that change nothing
 * return before reporting.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/components.h"
#include "engine/registry.h"
#include "engine/world.h"

namespace eng {

// ---------------- Component ----------------

int detail::next_type_id() {
    // Numbers start at 0, which leaves a component's initial -1 free to mean untagged.
    static int next = 0;
    return next++;
}

Component::~Component() = default;

const TypeInfo& Component::type() const {
    static const TypeInfo unknown = [] {
        TypeInfo t;
        t.name = "(unregistered)";
        return t;
    }();
    if (type_) return *type_;
    const TypeInfo* t = Registry::instance().by_type(typeid(*this));
    type_ = t;  // types register before any component is made; a miss is looked up again next time
    return t ? *t : unknown;
}

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // A component not yet attached only stores the flag.
    if (object_) World::current().on_enabled_changed(*this, on);
}

void Component::stop_all_steps() { World::current().cancel_steps(this); }

void Component::invoke(std::string_view method, float delay) {
    World::current().add_invoke(this, std::string(method), delay, 0);
}
void Component::invoke_repeating(std::string_view method, float delay, float rate) {
    World::current().add_invoke(this, std::string(method), delay, rate);
}
void Component::cancel_invoke(std::string_view method) { World::current().cancel_invokes(this, method); }
bool Component::is_invoking(std::string_view method) const { return World::current().has_invoke(this, method); }

// ---------------- GameObject ----------------

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

void GameObject::set_name(std::string n) {
    if (n == name_) return;
    std::string old = std::move(name_);
    name_ = std::move(n);
    World::current().on_renamed(*this, old);
}

// The world hears only of a change in effective state: switching an object under an inactive
// parent flips its own flag and reports nothing.
void GameObject::set_active(bool on) {
    if (active_ == on) return;
    bool was = active_in_hierarchy();
    active_ = on;
    bool now = active_in_hierarchy();
    if (was != now) World::current().on_active_changed(*this, now);
}

// Only the topmost ancestor's flag counts, so a child takes on the persistence of the tree it is
// moved into.
bool GameObject::persistent() const {
    const GameObject* r = this;
    while (r->parent_) r = r->parent_;
    return r->persistent_root_;
}

GameObject& GameObject::child(std::size_t i) const {
    if (i >= children_.size())
        throw LookupError("child " + std::to_string(i) + " of \"" + name_ + "\" (it has " +
                          std::to_string(children_.size()) + ")");
    return *children_[i];
}

GameObject* GameObject::find_child(std::string_view n) const {
    for (auto& c : children_)
        if (c->name_ == n && !c->destroyed_) return c.get();
    return nullptr;
}

// A root gives 0, the same as a first child.
std::size_t GameObject::sibling_index() const {
    if (!parent_) return 0;
    auto& v = parent_->children_;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i].get() == this) return i;
    return 0;
}

GameObject& GameObject::root() {
    GameObject* r = this;
    while (r->parent_) r = r->parent_;
    return *r;
}

namespace {
// Dividing by a zero scale gives 0 on that axis instead of infinity or NaN: (6, 4, 2) by (2, 0, 1)
// is (3, 0, 2).
Vec3 safe_div(Vec3 a, Vec3 b) { return {b.x == 0 ? 0 : a.x / b.x, b.y == 0 ? 0 : a.y / b.y, b.z == 0 ? 0 : a.z / b.z}; }
}  // namespace

// Scale, then rotation, then translation, then the parent's own transform. With position x = 10
// and scale 2, unrotated, local x = 1 becomes 12, and a plain parent at x = 5 makes it 17.
Vec3 GameObject::transform_point(Vec3 p) const {
    Vec3 q = pos_ + Quat::euler(euler_).rotate(scale_ * p);
    return parent_ ? parent_->transform_point(q) : q;
}

// Undoes transform_point() in reverse, outermost ancestor first. An axis with zero scale cannot be
// recovered and comes back as 0.
Vec3 GameObject::inverse_transform_point(Vec3 w) const {
    Vec3 q = parent_ ? parent_->inverse_transform_point(w) : w;
    return safe_div(Quat::euler(euler_).inverse().rotate(q - pos_), scale_);
}

Vec3 GameObject::position() const { return parent_ ? parent_->transform_point(pos_) : pos_; }

void GameObject::set_position(Vec3 w) {
    if (!parent_) {
        pos_ = w;
        return;
    }
    pos_ = parent_->inverse_transform_point(w);
}

Quat GameObject::rotation() const {
    Quat local = Quat::euler(euler_);
    return parent_ ? parent_->rotation() * local : local;
}

void GameObject::set_euler(Vec3 world_deg) {
    if (!parent_) {
        euler_ = world_deg;
        return;
    }
    // Takes the parent's turn off the left: a world y of 120 under a parent turned 90 about y is
    // stored as 30.
    euler_ = (parent_->rotation().inverse() * Quat::euler(world_deg)).to_euler();
}

// Multiplies axis by axis and leaves rotation out.
Vec3 GameObject::lossy_scale() const { return parent_ ? parent_->lossy_scale() * scale_ : scale_; }

void GameObject::set_parent(GameObject* p, bool keep_world) {
    if (p == parent_) return;
    // The walk starts at p itself, so parenting an object to itself is refused too. It runs before
    // anything is changed.
    for (GameObject* a = p; a; a = a->parent_)
        if (a == this) throw LookupError("cannot parent \"" + name_ + "\" under its own descendant");
    // World values and activity have to be read while the old parent is still linked.
    Vec3 wpos = position();
    Quat wrot = rotation();
    Vec3 wscale = lossy_scale();
    World& w = World::current();
    bool was_active = active_in_hierarchy();
    // Keeps the object alive while it is taken out of the list that owns it.
    std::shared_ptr<GameObject> self = shared_from_this();
    w.detach_from_tree(*this);
    if (p) {
        p->children_.push_back(self);
        parent_ = p;
    } else {
        parent_ = nullptr;
        (persistent_root_ ? w.kept_roots_ : w.scene_roots_).push_back(self);
    }
    // Runs after parent_ is switched, because set_position() converts through the new parent.
    // Without keep_world the local values stay and the object moves with its new parent.
    if (keep_world) {
        set_position(wpos);
        euler_ = (p ? p->rotation().inverse() * wrot : wrot).to_euler();
        scale_ = p ? safe_div(wscale, p->lossy_scale()) : wscale;
    }
    bool now_active = active_in_hierarchy();
    if (was_active != now_active) w.on_active_changed(*this, now_active);
}

void GameObject::attach(std::shared_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    // The box is added and announced before the component that needs it, so that component can
    // already find it. It is made without add<T>(), hence the explicit tag and object_. A
    // destroyed collider does not count as present.
    if (ref.requires_collider() && !get<BoxCollider>()) {
        auto box = std::make_shared<BoxCollider>();
        detail::tag<BoxCollider>(*box);
        box->object_ = this;
        components_.push_back(box);
        box->fit_to_sprite();
        World::current().component_added(*box);
    }
    components_.push_back(std::move(c));
    World::current().component_added(ref);
}

Component& GameObject::add_by_name(std::string_view type_name) {
    const TypeInfo* t = Registry::instance().by_name(type_name);
    // A registered type that has no maker is refused like an unknown name.
    if (!t || !t->make) throw LookupError("component type \"" + std::string(type_name) + "\"");
    auto c = t->make();
    Component& ref = *c;
    attach(std::move(c));
    return ref;
}

}  // namespace eng
