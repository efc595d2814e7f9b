/*
 * Carries pointer input and value changes to the handlers bound to UI components. Buttons and
 * toggles fire bindings from scene data and then listeners added from code, while a TapButton
 * sends named messages; a Binding looks up its argument and target only when it fires, so a lost
 * one ends in a LookupError. UiDrag follows one pointer from press() through held() to release().
 * It checks its target again before each notification, because handlers run game code that may
 * destroy or switch off the object.
 */
#include "engine/ui.h"

#include "engine/log.h"
#include "engine/world.h"

namespace eng {

Bounds Image::bounds() const {
    // A mirrored object has a negative scale, and the half sizes must stay positive.
    Vec3 s = object().lossy_scale();
    return {object().position(), {size.x * 0.5f * std::fabs(s.x), size.y * 0.5f * std::fabs(s.y), 0}};
}

namespace {
// A message that reaches no method is a wrong name in the scene data: it is logged, not dropped quietly.
void send_logged(GameObject& t, const std::string& method, const Arg& arg = {}) {
    if (send_message(t, method, arg) == 0) log_error("No method \"" + method + "\" on \"" + t.name() + "\"");
}
}  // namespace

Arg BindingArg::resolve(std::string_view method, std::shared_ptr<void>& hold) const {
    auto gone = [&]() -> LookupError { return LookupError("argument of \"" + std::string(method) + "\""); };
    return std::visit(
        [&](auto& v) -> Arg {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, Ref<GameObject>> || std::is_same_v<V, Ref<Component>>) {
                auto p = v.weak().lock();
                if (!p || p->destroyed()) throw gone();
                // Only a bare pointer goes into the Arg, so hold must live until the call has
                // returned.
                hold = p;
                return p.get();
            } else {
                return v;
            }
        },
        static_cast<const variant&>(*this));
}

// The argument is resolved first, so a lost one throws before a target is sought. With a component
// named, only the first live component of that type is called; without one, the message goes to
// the whole target object.
void Binding::fire() const {
    std::shared_ptr<void> hold;
    const Arg arg = this->arg.resolve(method, hold);
    GameObject* t = target.get();
    if (!t && !component.empty()) {
        // No target object: the first active component of that type in the scene (a scene's one script).
        Component* found = nullptr;
        world().for_each_active([&](GameObject& o) {
            for (auto& c : o.components())
                if (!c->destroyed() && c->type().is_a(component)) {
                    found = c.get();
                    return false;
                }
            return true;
        });
        if (!found) throw LookupError("component " + component + " for \"" + method + "\"");
        if (call_method(*found, method, arg) != CallResult::Ok)
            log_error("Cannot call " + component + "." + method + " on \"" + found->object().name() + "\"");
        return;
    }
    if (!t) throw LookupError("target of \"" + method + "\"");
    if (component.empty()) {
        send_logged(*t, method, arg);
        return;
    }
    for (auto& c : t->components())
        if (!c->destroyed() && c->type().is_a(component)) {
            if (call_method(*c, method, arg) != CallResult::Ok)
                log_error("Cannot call " + component + "." + method + " on \"" + t->name() + "\"");
            return;
        }
    throw LookupError("component " + component + " on \"" + t->name() + "\"");
}

void Button::click() {
    World::current().set_selected_object(&object());
    // Handlers run on copies, since one of them may add or remove handlers of this button.
    auto bindings = on_click;
    auto ls = listeners;
    for (auto& b : bindings) World::current().guarded("button \"" + object().name() + "\"", [&] { b.fire(); });
    for (auto& f : ls) World::current().guarded("button \"" + object().name() + "\"", [&] { f(); });
}

void Toggle::set_is_on(bool on) {
    if (on == is_on) return;
    // Set before the handlers run, so they read the new state, and a handler that sets the same
    // value again returns at once.
    is_on = on;
    auto bindings = on_value_changed;
    // The value goes into the copy only. Stored in on_value_changed, the first 1 would count as
    // the binding's own argument and be sent again when the toggle goes off.
    for (auto& b : bindings)
        if (std::holds_alternative<std::monostate>(b.arg)) b.arg = on ? 1 : 0;
    auto ls = listeners;
    for (auto& b : bindings) World::current().guarded("toggle \"" + object().name() + "\"", [&] { b.fire(); });
    for (auto& f : ls) World::current().guarded("toggle \"" + object().name() + "\"", [&] { f(on); });
}

void TapButton::on_pointer_down() {
    if (!enabled() || press_message.empty()) return;
    if (GameObject* t = target.get()) send_logged(*t, press_message);
}

void TapButton::on_pointer_up() {
    if (!enabled() || release_message.empty()) return;
    World& w = World::current();
    Vec2 p = w.pointer_world().xy();
    auto* box = object().get<BoxCollider>();
    // A press lifted off the button ends without its release message.
    if (!box || !box->bounds().takes_point_xy(p)) return;
    if (GameObject* t = target.get()) {
        if (item_number != 0) send_logged(*t, release_message, item_number);
        else send_logged(*t, release_message);
    }
}

namespace {
std::vector<DragHandler*> drag_handlers(GameObject& o) {
    std::vector<DragHandler*> out;
    for (auto& c : o.components())
        if (c->active_and_enabled())
            if (auto* h = dynamic_cast<DragHandler*>(c.get())) out.push_back(h);
    return out;
}
}  // namespace

void UiDrag::press(GameObject* pressed, Vec2 screen) {
    reset();
    for (GameObject* o = pressed; o; o = o->parent())
        if (!drag_handlers(*o).empty()) {
            target_ = o->ref();
            break;
        }
    // last_ stays at the press until the drag begins. Pressed at x = 100, a move to 105 is under
    // the threshold and does nothing; a move to 110 begins the drag, and its first on_drag has a
    // delta of 10.
    press_ = last_ = screen;
}

GameObject* UiDrag::target() const {
    GameObject* o = target_.get();
    return o && !o->destroyed() && o->active_in_hierarchy() ? o : nullptr;
}

void UiDrag::notify(void (DragHandler::*hook)(const PointerDrag&), const PointerDrag& d) {
    GameObject* o = target();
    if (!o) return;
    for (DragHandler* h : drag_handlers(*o))
        World::current().guarded("drag of \"" + o->name() + "\"", [&] { (h->*hook)(d); });
}

void UiDrag::held(Vec2 screen) {
    if (!target()) return;
    if (!dragging_) {
        if ((screen - press_).length() < kUiDragThreshold) return;
        dragging_ = true;
        notify(&DragHandler::on_begin_drag, {screen, {}});
    }
    if (screen == last_) return;
    const Vec2 delta = screen - last_;
    last_ = screen;
    notify(&DragHandler::on_drag, {screen, delta});
}

// Still returns true when the target has gone in mid-drag: no end is sent, but the release does
// not turn into a click.
bool UiDrag::release(Vec2 screen) {
    held(screen);  // moves of the release's own frame first
    const bool was = dragging_;
    if (was) notify(&DragHandler::on_end_drag, {screen, {}});
    reset();
    return was;
}

}  // namespace eng
