#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/errors.h"
#include "engine/math.h"

namespace eng {

class GameObject;
class Component;
class BoxCollider;
class World;
struct Texture;
struct TypeInfo;

namespace detail {
struct Tags;
int next_type_id();
// A small number per concrete component class, given when its first component is made.
template <class T>
int type_id() {
    static const int id = next_type_id();
    return id;
}
// Whether T (or a base between it and Component) has an update of its own. An update T keeps out of reach
// counts as one: it may do something.
template <class T>
constexpr bool has_own_update() {
    if constexpr (requires { &T::update; }) return !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    else return true;
}
}  // namespace detail

// Weak handle: empty once its target is freed (end of the frame of its destruction).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::weak_ptr<T> p) : p_(std::move(p)) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& o) : p_(o.weak()) {}
    T* get() const { return p_.lock().get(); }
    explicit operator bool() const { return !p_.expired(); }
    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }
    const std::weak_ptr<T>& weak() const { return p_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    T& checked() const {
        T* t = get();
        if (!t) throw LookupError("missing reference");
        return *t;
    }
    std::weak_ptr<T> p_;
};

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component();
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& object() const { return *object_; }
    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // Enabled, not destroyed, and on an object active in the hierarchy.
    bool active_and_enabled() const;
    bool destroyed() const { return destroyed_; }
    bool started() const { return started_; }
    const TypeInfo& type() const;

    // Lifecycle hooks, called by the engine.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void on_destroy() {}
    virtual void on_pointer_down() {}
    virtual void on_pointer_drag() {}
    virtual void on_pointer_up() {}
    virtual void on_trigger_enter(BoxCollider&) {}
    virtual void on_app_focus(bool) {}
    virtual void on_app_pause(bool) {}
    virtual void on_scene_loaded(std::string_view) {}
    // A copy made by instantiate(): copy own fields from the original (scene data fields are copied by the engine).
    virtual void copy_from(const Component&) {}
    // Components that need a box collider (drag companions, tap buttons) get one sized to the sprite when added.
    virtual bool requires_collider() const { return false; }
    // Ready for the player while enabled (a drag companion, a tap button): what "until armed" waits for and the
    // snapshot outlines.
    virtual bool armed() const { return false; }
    // The canvas a painter paints on, at its own size; null for components that paint none (or none yet).
    virtual const Texture* canvas() const { return nullptr; }

    // Step lists end when this component is destroyed or its object deactivated.
    void stop_all_steps();
    // Invokes by method name (from the type's method table).
    void invoke(std::string_view method, float delay);
    void invoke_repeating(std::string_view method, float delay, float rate);
    void cancel_invoke(std::string_view method = {});
    bool is_invoking(std::string_view method) const;

    template <class T>
    Ref<T> ref() {
        return Ref<T>(std::weak_ptr<T>(std::static_pointer_cast<T>(shared_from_this())));
    }

private:
    friend class GameObject;
    friend class World;
    friend struct detail::Tags;
    // The trigger pass looks for colliders among every component of the scene each frame; a virtual call
    // is much cheaper there than a failed dynamic_cast.
    virtual BoxCollider* as_box_collider() noexcept { return nullptr; }
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool destroyed_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_called_ = false;              // on_enable delivered and not yet matched by on_disable
    mutable const TypeInfo* type_ = nullptr;  // found once: the engine names hooks by type on every call
    // Given where components are made (add<T>, the type registry): the concrete class's number, and whether
    // it has an update, so lookups by type need no dynamic_cast and the update pass skips empty updates.
    int type_id_ = -1;
    bool own_update_ = true;
};

namespace detail {
struct Tags {
    template <class T>
    static void tag(Component& c) {
        c.type_id_ = type_id<T>();
        c.own_update_ = has_own_update<T>();
    }
    // Whether each concrete class is a T, found by one dynamic_cast per class and kept: -1 not known yet.
    template <class T>
    static std::vector<signed char>& known() {
        static std::vector<signed char> v;
        return v;
    }
    template <class T>
    static T* cast(Component* c) {
        if constexpr (requires(Component * x) { static_cast<T*>(x); }) {
            const int id = c->type_id_;
            if (id >= 0) {
                if (id == type_id<T>()) return static_cast<T*>(c);
                auto& v = known<T>();
                if (std::size_t(id) >= v.size()) v.resize(std::size_t(id) + 1, -1);
                if (v[std::size_t(id)] < 0) v[std::size_t(id)] = dynamic_cast<T*>(c) ? 1 : 0;
                return v[std::size_t(id)] ? static_cast<T*>(c) : nullptr;
            }
        }
        return dynamic_cast<T*>(c);
    }
};
template <class T>
void tag(Component& c) {
    Tags::tag<T>(c);
}
}  // namespace detail

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string n);
    const std::string& tag() const { return tag_; }
    void set_tag(std::string t) { tag_ = std::move(t); }
    bool compare_tag(std::string_view t) const { return tag_ == t; }

    bool active_self() const { return active_; }
    bool active_in_hierarchy() const;
    void set_active(bool on);
    bool destroyed() const { return destroyed_; }
    bool persistent() const;

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    std::size_t child_count() const { return children_.size(); }
    GameObject& child(std::size_t i) const;  // throws LookupError when out of range
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    GameObject* find_child(std::string_view name) const;  // direct children, any active state
    // Re-parent; keep_world keeps the world position, rotation and scale. nullptr = scene root.
    void set_parent(GameObject* p, bool keep_world = true);
    std::size_t sibling_index() const;
    GameObject& root();

    // Transform.
    Vec3 local_position() const { return pos_; }
    void set_local_position(Vec3 p) { pos_ = p; }
    Vec3 local_euler() const { return euler_; }
    void set_local_euler(Vec3 e) { euler_ = e; }
    Vec3 local_scale() const { return scale_; }
    void set_local_scale(Vec3 s) { scale_ = s; }
    Vec3 position() const;  // world
    void set_position(Vec3 world);
    Quat rotation() const;  // world
    Vec3 euler() const { return rotation().to_euler(); }
    void set_euler(Vec3 world_deg);
    Vec3 lossy_scale() const;
    Vec3 transform_point(Vec3 local) const;  // local -> world
    Vec3 inverse_transform_point(Vec3 world) const;

    // Components.
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = detail::Tags::cast<T>(c.get())) return t;
        return nullptr;
    }
    // The component as a weak handle, for holding across frames; empty when there is none.
    template <class T>
    Ref<T> get_ref() const {
        T* t = get<T>();
        return t ? t->template ref<T>() : Ref<T>();
    }
    template <class T>
    T& require() const {
        if (auto* t = get<T>()) return *t;
        throw LookupError("no " + std::string(typeid(T).name()) + " on \"" + name_ + "\"");
    }
    template <class T>
    std::vector<T*> get_all() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = detail::Tags::cast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* get_in_children() const;  // self first, then descendants in hierarchy order (active ones)
    template <class T, class... A>
    T& add(A&&... args) {
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        detail::tag<T>(*c);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& add_by_name(std::string_view type_name);  // throws LookupError for an unknown type
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    Ref<GameObject> ref() { return Ref<GameObject>(weak_from_this()); }

    // Scene building only: link a tree that is not in the world yet.
    void parent_for_build(GameObject* p) { parent_ = p; }
    void adopt_for_build(std::shared_ptr<GameObject> c) { children_.push_back(std::move(c)); }

private:
    friend class World;
    friend class Component;
    void attach(std::shared_ptr<Component> c);

    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool destroyed_ = false;
    bool persistent_root_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Vec3 pos_{}, euler_{}, scale_{1, 1, 1};
};

// Inline: the update pass asks this of every component each frame.
inline bool GameObject::active_in_hierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

inline bool Component::active_and_enabled() const {
    return enabled_ && !destroyed_ && object_ && !object_->destroyed() && object_->active_in_hierarchy();
}

template <class T>
T* GameObject::get_in_children() const {
    if (!active_in_hierarchy()) return nullptr;
    if (auto* t = get<T>()) return t;
    for (auto& c : children_)
        if (c->active_self() && !c->destroyed_)
            if (auto* t = c->get_in_children<T>()) return t;
    return nullptr;
}

}  // namespace eng
