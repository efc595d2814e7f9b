#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/registry.h"

namespace eng {

// A UI image: a rect of `size` world units centred on its object. Only an enabled image takes pointer hits.
class Image : public Component {
public:
    std::string sprite;
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};
    float fill_amount = 1.f;
    bool raycast_target = true;
    int sorting_order = 100;  // UI draws over the world

    Bounds bounds() const;
};

class RawImage : public Component {
public:
    std::string texture;
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};
};

class Text : public Component {
public:
    std::string text;
};

// A bound argument: a value, or an object or component held by a weak handle and looked up when the binding
// fires, so a binding outliving its argument's scene meets a lookup error instead of freed memory.
struct BindingArg : std::variant<std::monostate, int, float, std::string, Ref<GameObject>, Ref<Component>> {
    using variant::variant;
    using variant::operator=;
    BindingArg() = default;
    BindingArg(GameObject* o) : variant(o ? o->ref() : Ref<GameObject>()) {}
    BindingArg(Component* c) : variant(Ref<Component>(c ? c->weak_from_this() : std::weak_ptr<Component>())) {}
    // The argument as a call takes it; `hold` keeps a looked-up target alive through the call.
    Arg resolve(std::string_view method, std::shared_ptr<void>& hold) const;
};

// A method bound in scene data: on `target`'s component `component` (every component with the method when
// empty), with an optional argument.
struct Binding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    BindingArg arg;
    void fire() const;
};

class Button : public Component {
public:
    bool interactable = true;
    std::vector<Binding> on_click;
    std::vector<std::function<void()>> listeners;  // added from code

    // The engine calls this on a click: the button becomes the selected object, then its handlers run.
    void click();
    void remove_all_listeners() { listeners.clear(); on_click.clear(); }
    void add_listener(std::function<void()> f) { listeners.push_back(std::move(f)); }
};

class Toggle : public Component {
public:
    bool is_on = false;
    bool interactable = true;
    // A binding without an argument of its own receives the new value (1 or 0).
    std::vector<Binding> on_value_changed;
    std::vector<std::function<void(bool)>> listeners;
    void set_is_on(bool on);  // notifies when the value changes
    // A script showing a stored state: the value changes and no handler runs.
    void set_is_on_without_notify(bool on) { is_on = on; }
    void click() { if (interactable) set_is_on(!is_on); }
};

class Scrollbar : public Component {
public:
    float value = 0.f;  // 0..1
};

class ScrollRect : public Component {
public:
    float vertical_normalized_position = 1.f;
    float horizontal_normalized_position = 0.f;
};

class InputField : public Component {
public:
    std::string text;
    int character_limit = 0;
    std::vector<std::function<void(const std::string&)>> on_end_edit;
};

// The 2D toolkit's tap button: press message to the target on a press, release message (with the item number
// when it is not 0) on a release still over the button. A disabled button does nothing.
class TapButton : public Component {
public:
    Ref<GameObject> target;
    std::string press_message;
    std::string release_message;
    int item_number = 0;

    bool requires_collider() const override { return true; }
    void on_pointer_down() override;
    void on_pointer_up() override;
};

}  // namespace eng
