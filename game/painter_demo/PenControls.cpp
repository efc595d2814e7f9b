// The drawing screens' pen controls PenSetting, used by the scenes "PainterDemo_Draw", "Painter2Demo_Draw" and
// "Painter2Demo_UGUI".
#include "game/painter_demo/PenControls.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"
#include "game/contest/dressup/PaintStroke.h"

using namespace eng;

namespace {
// The image that shows a toggle: on its own object, else on its first child.
const Image* toggle_image(const Toggle& t) {
    if (auto* i = t.object().get<Image>()) return i;
    return t.object().child_count() > 0 ? t.object().child(0).get<Image>() : nullptr;
}

// A slider may be given any range at run time; the painter gets only what its scene data could give it (a spacing
// far below a thousandth of the pen stamps thousands of times on one pixel).
float within(float v, double lo, double hi) {
    if (std::isnan(v)) return float(lo);
    return float(std::clamp(double(v), lo, hi));
}
}  // namespace

PenChoice PenControls::read() const {
    PenChoice c;
    const Toggle* pen = leftBar ? leftBar->active_toggle() : nullptr;
    const Image* penImage = pen ? toggle_image(*pen) : nullptr;
    if (penImage) c.pen = textures().get(penImage->sprite);
    c.colourful = isColorfulBar && isColorfulBar->is_on;
    if (!c.colourful) {
        const auto* setting = pen ? pen->object().get<PenSetting>() : nullptr;
        const Toggle* colour = rightBar ? rightBar->active_toggle() : nullptr;
        const Image* colourImage = colour ? toggle_image(*colour) : nullptr;
        if (setting && setting->isRawImg) c.colour = Color::white();
        else if (colourImage) c.colour = colourImage->color;
    }
    if (penAlphaBar) c.alpha = penAlphaBar->value;
    if (penScaleBar) c.scale = within(penScaleBar->value, 0, paint::kMaxBrushScale);
    if (penLerp) c.lerp = within(penLerp->value, paint::kMinLerpDamp, paint::kMaxLerpDamp);
    c.erase = isEarseBar && isEarseBar->is_on;
    return c;
}

namespace {
const auto reg = register_type<PenSetting>("PenSetting")
                     .field("isColorful", &PenSetting::isColorful)
                     .field("isRawImg", &PenSetting::isRawImg);
}  // namespace
