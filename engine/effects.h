#pragma once
#include "engine/object.h"

namespace eng {

// The sprite shader effect of a lightning bolt over its object's sprite: it shows while the component is enabled.
class LightningEffect : public Component {
public:
    float intensity = 1.f;
    bool showing() const { return active_and_enabled(); }
};

// Counts strokes of a moving point: a stroke is a move of more than `threshold` (strict) in x or, when `count_y`
// is set, in y, from the position of the last counted stroke. At most one stroke counts per call.
struct StrokeCounter {
    Vec3 LastPos{};
    float threshold = 0.4f;
    bool count_y = true;
    int count = 0;
    bool tick(Vec3 p) {
        const float dx = p.x - LastPos.x, dy = p.y - LastPos.y;
        const bool moved =
            dx > threshold || (count_y && dy > threshold) || dx < -threshold || (count_y && dy < -threshold);
        if (!moved) return false;
        LastPos = p;
        ++count;
        return true;
    }
};

}  // namespace eng
