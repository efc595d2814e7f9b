// The second painter's demo screens, used by the scenes "Painter2Demo_Draw", "Painter2Demo_Erase",
// "Painter2Demo_Layer", "Painter2Demo_Scribble" and "Painter2Demo_UGUI".
#include "game/painter_demo/Painter2Demos.h"

#include "engine/material_data.h"
#include "engine/world.h"
#include "game/painter_demo/PainterDemos.h"

using namespace eng;

// ---- drawing ----

bool PaintCanvas2Controller::apply_controls() {
    Painter* p = painterCanvas.get();
    if (!p) return false;
    // The values left by the last frame stay in force wherever the controls give none: a null pen
    // keeps the pen material's texture, and an empty colour keeps the painter's pen colour.
    const PenChoice c = read();
    if (p->penMat) {
        if (c.pen) p->penMat->set_texture("_MainTex", c.pen);
        p->penMat->set_float("_Alpha", c.alpha);
    }
    if (c.colour) p->set_penColor(*c.colour);
    // read() has already limited the scale and the spacing to the painter's ranges, so they go in
    // as they are.
    p->brushScale = c.scale;
    p->drawLerpDamp = c.lerp;
    p->set_isErase(c.erase);
    p->paintType = int(c.colourful ? painter2::PaintType::DrawColorfulLine : painter2::PaintType::DrawLine);
    return true;
}

// The controls are applied before the pointer is looked at, so a press stamps with the settings of
// its own frame. A true result also proves that the painter exists, which makes the dereference
// below valid.
void PaintCanvas2Controller::update() {
    if (!apply_controls()) return;
    Painter& p = *painterCanvas.get();
    pointer_frame([&](Vec2 s) { p.ClickDraw(s, nullptr, nullptr, p.brushScale); }, [&](Vec2 s) { p.Drawing(s); },
                  [&] { p.EndDraw(); });
}

void PaintCanvas2Controller::OnClickClearCanvas() {
    if (auto* p = painterCanvas.get()) p->ClearCanvas();
}

void PaintCanvas2UGUIController::update() {
    if (!apply_controls()) return;
    Painter& p = *painterCanvas.get();
    // Both the stamp and the stroke take the point through ScreenToLocal and pass a closing true,
    // which the world quad's update leaves at its default. The two must agree, or the first stamp
    // and the rest of the stroke would be in different coordinates.
    pointer_frame(
        [&](Vec2 s) { p.ClickDraw(p.ScreenToLocal(s), nullptr, nullptr, p.brushScale, nullptr, nullptr, true); },
        [&](Vec2 s) { p.Drawing(p.ScreenToLocal(s), nullptr, nullptr, false, true); }, [&] { p.EndDraw(); });
}

// ---- erase to reveal ----

void Earse2Controller::update() { erase_frame(painter.get(), proChecker.get(), proBar.get(), proTex.get()); }

// The shared reset turns erasing off while the full source is shown, then on again, so the next
// stroke erases.
void Earse2Controller::OnClickReset() { erase_reset(painter.get(), proChecker.get(), proBar.get(), proTex.get()); }

// ---- layer painting ----

void PainterCanva2Controller2::start() {
    Painter* p = painterCanvas.get();
    if (!p) return;
    p->object().set_active(true);
    p->Init();
    // Merged strokes go into this separate texture, sized like the painter's canvas. The layer
    // image itself is not drawn on, so it can go on serving as the mask.
    _rt = std::make_shared<Texture>(p->renderTexWidth(), p->renderTexHeight());
    RawImage* img = rawImg.get();
    // Texture data already set on the image wins over the texture it names.
    const TexturePtr layer = !img ? nullptr : img->texture_data ? img->texture_data : textures().get(img->texture);
    if (layer) {
        raster::copy(*layer, *_rt);
        Graphics::active = nullptr;
        // Strokes show and merge only where the layer's own shape is.
        if (drawOtherRtMat) drawOtherRtMat->set_texture("_MaskTex", layer);
        if (p->canvasMat) p->canvasMat->set_texture("_MaskTex", layer);
    }
    // The image and this controller share one texture from here on, so a merge shows without
    // assigning it again. This happens even when no layer was found to copy.
    if (img) img->texture_data = _rt;
}

void PainterCanva2Controller2::update() {
    Painter* p = painterCanvas.get();
    if (!p) return;
    // The pen stamps at full alpha and penAlpha is applied to the stroke as a whole: by the canvas
    // material while it is drawn, by drawOtherRtMat when it is merged. With penAlpha 0.5 the pen
    // still gets 1 and both others get 0.5, so overlapping stamps do not add up their
    // transparency.
    if (p->penMat) p->penMat->set_float("_Alpha", 1);
    const auto& in = world().input();
    // A press counts wherever it lands, so a stroke may begin outside the rectangle and start
    // painting once the pointer enters it.
    if (in.button_down(0)) _mouseIsDown = true;
    if (in.button(0) && _mouseIsDown) {
        const Vec2 local = p->ScreenToLocal(in.mouse_position());
        // Outside the rectangle the frame is skipped without ending the stroke; EndDraw waits for
        // the release.
        if (p->InRectangle(local)) {
            if (p->canvasMat) p->canvasMat->set_float("_Alpha", penAlpha);
            p->set_penColor(penColor);
            p->Drawing(local, nullptr, nullptr, false, true);
        }
    } else if (in.button_up(0) && _mouseIsDown) {
        // The release merges even when it happens outside the rectangle. The order matters: the
        // material gets its alpha and colour, the stroke canvas is merged into _rt, and then it is
        // cleared, since clearing first would lose the stroke.
        _mouseIsDown = false;
        if (drawOtherRtMat) {
            drawOtherRtMat->set_float("_Alpha", penAlpha);
            drawOtherRtMat->set_color("_Color", penColor);
        }
        p->DrawRT2OtherRT(p->renderTexture(), _rt, drawOtherRtMat);
        p->ClearCanvas(p->renderTexture());
        p->EndDraw();
    }
}

// ---- scribble overlay ----

void ScribbleImage2Controller::start() { _targetCamera = &world().camera(); }

void ScribbleImage2Controller::update() {
    Painter* p = painter.get();
    if (!p) return;
    const auto& in = world().input();
    if (in.button_down(0)) _mouseIsDown = true;
    if (in.button(0) && _mouseIsDown) {
        // The second texture holds just this frame's part of the stroke. Clearing it after the
        // merge keeps the next frame from laying the same paint over the main canvas again, which
        // would thicken translucent strokes.
        p->Drawing(in.mouse_position(), _targetCamera, p->renderTexture2());
        p->DrawRT2OtherRT(p->renderTexture2(), p->renderTexture(), p->canvasMat2);
        p->ClearCanvas(p->renderTexture2());
    } else if (in.button_up(0) && _mouseIsDown) {
        _mouseIsDown = false;
        // Nothing is left to merge here, as each held frame has already done so.
        p->EndDraw();
    }
}

void ScribbleImage2Controller::ChangeScribbleTexture(const std::string& texture) {
    if (auto* p = painter.get()) p->set_sourceTex(textures().get(texture));
}

namespace {
// pen_control_fields takes the builder by non-const reference, so it needs a named variable rather
// than a temporary. Variables in one file are initialised in order, so the builder must stay above
// its use.
auto reg_canvas_builder = register_type<PaintCanvas2Controller>("PaintCanvas2Controller");
const auto reg_canvas = pen_control_fields(reg_canvas_builder)
                            .field("painterCanvas", &PaintCanvas2Controller::painterCanvas)
                            .method("OnClickClearCanvas", &PaintCanvas2Controller::OnClickClearCanvas);
auto reg_ugui_builder = register_type<PaintCanvas2UGUIController>("PaintCanvas2UGUIController");
const auto reg_ugui = pen_control_fields(reg_ugui_builder)
                          .field("painterCanvas", &PaintCanvas2UGUIController::painterCanvas)
                          .method("OnClickClearCanvas", &PaintCanvas2UGUIController::OnClickClearCanvas);
const auto reg_erase2 = register_type<Earse2Controller>("Earse2Controller")
                            .field("proBar", &Earse2Controller::proBar)
                            .field("proTex", &Earse2Controller::proTex)
                            .field("painter", &Earse2Controller::painter)
                            .field("proChecker", &Earse2Controller::proChecker)
                            .method("OnClickReset", &Earse2Controller::OnClickReset);
// _rt and _mouseIsDown are left out because they are run-time state that start and update fill.
const auto reg_layer = register_type<PainterCanva2Controller2>("PainterCanva2Controller2")
                           .field("rawImg", &PainterCanva2Controller2::rawImg)
                           .field("painterCanvas", &PainterCanva2Controller2::painterCanvas)
                           .field("drawOtherRtMat", &PainterCanva2Controller2::drawOtherRtMat)
                           .field("penAlpha", &PainterCanva2Controller2::penAlpha)
                           .field("penColor", &PainterCanva2Controller2::penColor);
const auto reg_scribble = register_type<ScribbleImage2Controller>("ScribbleImage2Controller")
                              .field("painter", &ScribbleImage2Controller::painter)
                              .method("ChangeScribbleTexture", &ScribbleImage2Controller::ChangeScribbleTexture);
}  // namespace
