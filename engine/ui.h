#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/registry.h"
#include "engine/texture.h"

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
    TexturePtr texture_data;  // a texture made at run time (a canvas), shown instead of the named one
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
    void click() {
        if (interactable) set_is_on(!is_on);
    }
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

// A one-line text field. Activating it gives it the focus (one field at a time) and opens the on-screen keyboard;
// the player types into the focused field and ends the edit, which closes the keyboard and calls the end-of-edit
// handlers with the text. character_limit (0 = none) counts code points of the UTF-8 text.
class InputField : public Component {
public:
    std::string text;
    int character_limit = 0;
    bool interactable = true;
    std::vector<std::function<void(const std::string&)>> on_end_edit;
    std::vector<Binding> end_edit;  // scene data; handlers read the text from the field

    bool focused() const { return focused_; }
    void ActivateInputField();    // takes the focus when enabled, active and interactable
    void DeactivateInputField();  // drops the focus without ending an edit
    void Select() { ActivateInputField(); }
    // The player's typing: the focused field's text becomes `typed` (cut to the limit), then the edit ends.
    void type(const std::string& typed);
    void end_edit_now();
    void on_disable() override;

private:
    bool focused_ = false;
};

// Cuts a UTF-8 text after `limit` code points (0 = no limit).
std::string cut_code_points(const std::string& s, int limit);
std::size_t count_code_points(const std::string& s);

// A drag of the pointer that pressed a UI object, in screen pixels: where the pointer is and how far it moved
// since the last notification.
struct PointerDrag {
    Vec2 position;
    Vec2 delta;
};

// A component that follows UI drags (the UI's drag notifications). The engine finds, from the pressed image up
// the hierarchy, the first object carrying an enabled one and gives that object's handlers, in the frame loop's
// pointer phase: a begin once the held pointer has moved kUiDragThreshold pixels from the press, then a drag in
// every frame the pointer moved (the first one with the whole way since the press, so the dragged object stays
// under the finger), and an end on the release. A drag that began takes the place of the click: the release
// clicks nothing.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void on_begin_drag(const PointerDrag&) {}
    virtual void on_drag(const PointerDrag&) {}
    virtual void on_end_drag(const PointerDrag&) {}
};

// A small dead zone, so a tap with a trembling finger is a tap and not a drag; small enough that a drag begins
// with the first deliberate move.
inline constexpr float kUiDragThreshold = 8.f;

// The drag of the one pointer over the UI, driven by the world's pointer phase.
class UiDrag {
public:
    // The pointer pressed `pressed` (a UI object, or none) at `screen`.
    void press(GameObject* pressed, Vec2 screen);
    // The pointer is held at `screen`: begins the drag past the threshold, and notifies a move.
    void held(Vec2 screen);
    // The pointer was released at `screen`: ends a drag. True when a drag had begun.
    bool release(Vec2 screen);
    void reset() { *this = UiDrag{}; }
    bool dragging() const { return dragging_; }

private:
    GameObject* target() const;
    void notify(void (DragHandler::*hook)(const PointerDrag&), const PointerDrag& d);
    Ref<GameObject> target_;
    Vec2 press_{}, last_{};
    bool dragging_ = false;
};

// A UI canvas: only its sorting order, which decides which UI layer draws over which.
class Canvas : public Component {
public:
    int sorting_order = 0;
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
    bool armed() const override { return true; }
    void on_pointer_down() override;
    void on_pointer_up() override;
};

}  // namespace eng
