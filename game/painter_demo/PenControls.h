// The drawing screens' pen controls PenSetting, used by the scenes "PainterDemo_Draw", "Painter2Demo_Draw" and
// "Painter2Demo_UGUI".
#pragma once
#include <optional>

#include "engine/registry.h"
#include "engine/ui.h"
#include "engine/ui_controls.h"
#include "engine/world.h"

// What the drawing screens' controls ask of the pen, read once a physics step.
struct PenChoice {
    eng::TexturePtr pen;               // the image of the active pen toggle
    std::optional<eng::Color> colour;  // none while the colourful line is on
    float alpha = 1, scale = 1, lerp = 0.02f;
    bool erase = false, colourful = false;
};

// The drawing screens' controls: pen textures and colours as toggle groups, size, alpha and spacing as sliders,
// the eraser and the colourful line as toggles.
class PenControls : public eng::Component {
public:
    eng::Ref<eng::ToggleGroup> leftBar, rightBar;
    eng::Ref<eng::Slider> penScaleBar, penAlphaBar, penLerp;
    eng::Ref<eng::Toggle> isEarseBar, isColorfulBar;
    bool _isMouseDown = false;

    PenChoice read() const;
    // One frame of the pointer: a press stamps once, holding after a press continues the stroke, the release
    // after a press ends it.
    template <class Stamp, class Draw, class End>
    void pointer_frame(Stamp stamp, Draw draw, End end);
};

// Marks a pen toggle: a raw image keeps its own colours (the pen is white).
class PenSetting : public eng::Component {
public:
    bool isColorful = false;
    bool isRawImg = false;
};

template <class C>
eng::TypeBuilder<C>& pen_control_fields(eng::TypeBuilder<C>& b) {
    return b.field("leftBar", &PenControls::leftBar)
        .field("rightBar", &PenControls::rightBar)
        .field("penScaleBar", &PenControls::penScaleBar)
        .field("penAlphaBar", &PenControls::penAlphaBar)
        .field("penLerp", &PenControls::penLerp)
        .field("isEarseBar", &PenControls::isEarseBar)
        .field("isColorfulBar", &PenControls::isColorfulBar);
}

template <class Stamp, class Draw, class End>
void PenControls::pointer_frame(Stamp stamp, Draw draw, End end) {
    const auto& in = eng::world().input();
    if (in.button_down(0)) {
        _isMouseDown = true;
        stamp(in.mouse_position());
    } else if (in.button(0) && _isMouseDown) {
        draw(in.mouse_position());
    } else if (in.button_up(0) && _isMouseDown) {
        end();
        _isMouseDown = false;
    }
}
