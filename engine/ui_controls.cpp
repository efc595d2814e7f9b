/*
 * Makes the toggles under one object exclusive and keeps a slider's value in its range. start()
 * adds a listener to each child toggle, and every change then arrives in turned(), which switches
 * the others off or puts the last one back on. Toggles added as children after start() are not
 * watched.
 */
#include "engine/ui_controls.h"

#include <algorithm>

#include "engine/registry.h"

namespace eng {

void ToggleGroup::start() {
    for (std::size_t i = 0; i < object().child_count(); ++i)
        if (auto* t = object().child(i).get<Toggle>()) {
            auto self = ref<ToggleGroup>();
            auto toggle = t->ref<Toggle>();
            // Handles, not pointers, are captured, so a listener that outlives the group or the
            // toggle finds nothing and does nothing.
            t->listeners.push_back([self, toggle](bool on) {
                if (auto* g = self.get(); g && toggle.get()) g->turned(*toggle.get(), on);
            });
        }
}

Toggle* ToggleGroup::active_toggle() const {
    for (std::size_t i = 0; i < object().child_count(); ++i)
        if (auto* t = object().child(i).get<Toggle>(); t && t->is_on) return t;
    return nullptr;
}

void ToggleGroup::turned(Toggle& t, bool on) {
    // The set_is_on() calls below come back here through the listeners. With A on and B clicked, A
    // is turned off; without this guard that would count as a click on A and switch it on again.
    if (busy_) return;
    busy_ = true;
    if (on) {
        for (std::size_t i = 0; i < object().child_count(); ++i)
            if (auto* o = object().child(i).get<Toggle>(); o && o != &t) o->set_is_on(false);
    } else {
        t.set_is_on(true);
    }
    busy_ = false;
}

// Scene data cannot give a minimum above the maximum; code that sets one gets the minimum, never undefined clamping.
void Slider::set_value(float v) { value = std::clamp(v, min_value, std::max(min_value, max_value)); }

namespace {
const auto reg_group = register_type<ToggleGroup>("ToggleGroup");
const auto reg_slider = register_type<Slider>("Slider")
                            .field("value", &Slider::value)
                            .field("min", &Slider::min_value)
                            .field("max", &Slider::max_value)
                            .method("SetValue", &Slider::set_value);
}  // namespace

}  // namespace eng
