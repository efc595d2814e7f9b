#pragma once
#include "engine/ui.h"

namespace eng {

// Keeps one toggle on among the toggles of its object's children: a toggle turned on turns the others off,
// and the one that is on cannot be clicked off.
class ToggleGroup : public Component {
public:
    void start() override;
    // The first child toggle that is on; nullptr when none is.
    Toggle* active_toggle() const;

private:
    void turned(Toggle& t, bool on);
    bool busy_ = false;
};

// A value between min and max that a player sets with a slider's knob.
class Slider : public Component {
public:
    float value = 0.f;
    float min_value = 0.f, max_value = 1.f;
    void set_value(float v);  // clamped to the range
};

}  // namespace eng
