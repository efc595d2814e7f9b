// The second painter's demo screens, used by the scenes "Painter2Demo_Draw", "Painter2Demo_Erase",
// "Painter2Demo_Layer", "Painter2Demo_Scribble" and "Painter2Demo_UGUI".
#pragma once
#include "engine/ui.h"
#include "game/painter_demo/Painter.h"
#include "game/painter_demo/PainterProgressChecker.h"
#include "game/painter_demo/PenControls.h"

// Drawing on a world quad with the screen's pen controls.
class PaintCanvas2Controller : public PenControls {
public:
    eng::Ref<Painter> painterCanvas;
    void OnClickClearCanvas();
    void update() override;

protected:
    // The controls' choice given to the painter; false without a painter.
    bool apply_controls();
};

// The same for a painter in a UI rectangle: pointer points become points in the rectangle.
class PaintCanvas2UGUIController : public PaintCanvas2Controller {
public:
    void update() override;
};

// Erase to reveal over the second painter and its checker.
class Earse2Controller : public eng::Component {
public:
    eng::Ref<eng::Image> proBar;
    eng::Ref<eng::Text> proTex;
    eng::Ref<Painter> painter;
    eng::Ref<PainterProgressChecker> proChecker;

    void OnClickReset();
    void update() override;
};

// Layer painting: strokes go into the painter's canvas and are merged into the layer image on release.
class PainterCanva2Controller2 : public eng::Component {
public:
    eng::Ref<eng::RawImage> rawImg;
    eng::Ref<Painter> painterCanvas;
    std::shared_ptr<eng::Material> drawOtherRtMat;
    float penAlpha = 1.f;
    eng::Color penColor{1, 1, 1, 1};
    bool _mouseIsDown = false;
    eng::TexturePtr _rt;

    void start() override;
    void update() override;
};

// The makeup brush's pattern inside one painter: each held frame paints the stroke canvas, merges it into the main
// canvas through the overlay material, and clears it.
class ScribbleImage2Controller : public eng::Component {
public:
    eng::Ref<Painter> painter;
    const eng::CameraView* _targetCamera = nullptr;
    bool _mouseIsDown = false;

    void ChangeScribbleTexture(const std::string& texture);
    void start() override;
    void update() override;
};
