/*
 * Handles an input field's focus, its text limit in UTF-8 code points and the end of an edit.
 */
#include "engine/ui.h"
#include "engine/world.h"

namespace eng {

std::size_t count_code_points(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string cut_code_points(const std::string& s, int limit) {
    if (limit <= 0) return s;
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Cuts only where a code point starts: "aéb" with limit 2 stops at byte 3 and gives "aé".
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == std::size_t(limit)) return s.substr(0, i);
    }
    return s;
}

void InputField::ActivateInputField() {
    if (!active_and_enabled() || !interactable) return;
    for (InputField* f : world().find_objects_of_type<InputField>())
        if (f != this) f->focused_ = false;
    focused_ = true;
    world().platform().keyboard_visible = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    world().platform().keyboard_visible = false;
}

void InputField::type(const std::string& typed) {
    text = cut_code_points(typed, character_limit);
    end_edit_now();
}

void InputField::end_edit_now() {
    // Comes before the handlers, so one that activates a field keeps its focus.
    DeactivateInputField();
    const std::string what = "input field \"" + object().name() + "\"";
    // Copies, so a handler may change the lists while they are run.
    auto bindings = end_edit;
    auto ls = on_end_edit;
    for (auto& b : bindings) world().guarded(what, [&] { b.fire(); });
    for (auto& f : ls) world().guarded(what, [&] { f(text); });
}

void InputField::on_disable() { DeactivateInputField(); }

}  // namespace eng
