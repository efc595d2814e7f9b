// Used by the scenes "MainScene_DressUp", "PainterDemo_Draw" and "PainterDemo_Erase".
#include "game/contest/dressup/RenderTexturePainter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/registry.h"
#include "engine/world.h"
#include "game/contest/dressup/MakeupTasks.h"

using namespace eng;

namespace eng {
// Scene data names a shader as "paint" or "scribble".
void json_to(const nlohmann::json& j, Shader& v, FieldContext&) {
    // A JSON value that is not a string equals neither name, so a number or null ends in the throw
    // just like an unknown name. The match is case-sensitive.
    if (j == "paint") v = Shader::Paint;
    else if (j == "scribble") v = Shader::Scribble;
    else throw std::runtime_error("expected \"paint\" or \"scribble\"");
}
}  // namespace eng

namespace {
// Takes the raw int because paintType may also hold kMakeupPaintType (100), which PaintType does
// not name. Types 0, 3 and 100 give false.
bool line_type(int t) { return t == int(PaintType::DrawLine) || t == int(PaintType::DrawColorfulLine); }
}  // namespace

// ---- properties ----

void RenderTexturePainter::set_sortingLayerName(const std::string& v) {
    // The field is stored even when there is no renderer yet, since CreateQuad copies it to the
    // renderer during Init.
    m_SortingLayerName = v;
    if (auto* r = object().get<MeshRenderer>()) r->sorting_layer = v;
}

void RenderTexturePainter::set_sortingOrder(int v) {
    m_SortingOrder = v;
    if (auto* r = object().get<MeshRenderer>()) r->sorting_order = v;
}

void RenderTexturePainter::set_isErase(bool v) {
    // Before Init only the flag changes, and Init then builds the matching pen. Later the existing
    // pen material is switched in place, which lets makeup_stroke_frame toggle it twice a frame
    // without making new materials.
    if (v == m_isEraser) return;
    m_isEraser = v;
    if (!m_inited || !m_penMat) return;
    paint::set_pen_mode(*m_penMat, v, paint::pen_kind(line_type(paintType), paintType));
}

void RenderTexturePainter::set_canvasColor(Color c) {
    // Only the tint changes at once. Pixels already on the canvas stay until ResetCanvas, which
    // derives its clear colour from this field.
    m_canvasColor = c;
    if (m_canvasMat) m_canvasMat->set_color("_Color", c);
}

void RenderTexturePainter::set_canvasAlpha(float a) {
    m_canvasColor.a = a;
    if (m_canvasMat) m_canvasMat->set_float("_Alpha", a);
}

void RenderTexturePainter::set_sourceTexture(TexturePtr t) {
    // t is empty after the move, so the material must be given the field. Neither the canvas size
    // nor its pixels follow the new picture here: the size is taken from it only in Init, the
    // pixels only by a copy.
    m_sourceTex = std::move(t);
    if (m_canvasMat) m_canvasMat->set_texture("_SourceTex", m_sourceTex);
}

void RenderTexturePainter::set_maskTexture(TexturePtr t) {
    m_maskTex = std::move(t);
    if (m_canvasMat) m_canvasMat->set_texture("_MaskTex", m_maskTex);
}

void RenderTexturePainter::set_canvasWidth(int w) {
    // A side below 2 is ignored, not clamped: set_canvasWidth(1) leaves a width of 512 at 512.
    // Before Init there is no m_rt to resize, and Init creates it from the stored size.
    if (w < 2) return;
    m_canvasWidth = w;
    if (m_rt) m_rt->resize(m_canvasWidth, m_canvasHeight);
}

void RenderTexturePainter::set_canvasHeight(int h) {
    if (h < 2) return;
    m_canvasHeight = h;
    if (m_rt) m_rt->resize(m_canvasWidth, m_canvasHeight);
}

// ---- set-up ----

void RenderTexturePainter::start() {
    if (isAutoInit) Init();
}

void RenderTexturePainter::on_destroy() {
    if (isAutoDestroy) Dispose();
}

std::shared_ptr<Material> RenderTexturePainter::CreateMat(Shader shader, Color c, float src, float dst, float alpha,
                                                          float cutoff) {
    auto m = std::make_shared<Material>(shader);
    paint::write_mat(*m, c, src, dst, alpha, cutoff);
    m->set_float("_CullMode", float(m_cullMode));
    return m;
}

void RenderTexturePainter::CreateQuad(const std::shared_ptr<Material>& mat) {
    // The mesh is built from the canvas size of this moment, so Init settles the size first. A
    // filter or renderer already on the object is reused, not doubled.
    auto mesh = paint::canvas_quad(m_canvasWidth, m_canvasHeight);
    auto* filter = object().get<MeshFilter>();
    if (!filter) filter = &object().add<MeshFilter>();
    filter->mesh = mesh;
    auto* renderer = object().get<MeshRenderer>();
    if (!renderer) renderer = &object().add<MeshRenderer>();
    renderer->material = mat;
    renderer->sorting_layer = m_SortingLayerName;
    renderer->sorting_order = m_SortingOrder;
}

void RenderTexturePainter::Init() {
    // A second call does nothing until Dispose clears the flag.
    if (m_inited) return;
    m_inited = true;
    // The source size must be taken before the texture and the quad are made, as both use it. A
    // 300 by 200 picture overrides a 512 by 512 setting.
    if (useSourceTexSize && m_sourceTex) {
        m_canvasWidth = m_sourceTex->width;
        m_canvasHeight = m_sourceTex->height;
    }
    m_rt = std::make_shared<Texture>(m_canvasWidth, m_canvasHeight);

    if (line_type(paintType)) {
        // Lines replace the scene's canvas colour with white. On a transparent canvas the pen's
        // SrcAlpha blend stores full red at alpha 0.5 as 0.5, so the canvas is shown with factor
        // One; SrcAlpha would multiply by alpha a second time and give 0.25.
        m_canvasColor = {1, 1, 1, 1};
        m_canvasMat = CreateMat(m_paintShader, m_canvasColor, blend_factor::One, blend_factor::OneMinusSrcAlpha, 1, 0);
        CreateQuad(m_canvasMat);
        m_canvasMat->set_texture("_MainTex", m_rt);
    } else if (paintType == int(PaintType::Scribble)) {
        // The scribble shader gets two textures, the picture and the painted canvas, whereas the
        // paint shader shows the canvas itself as its main texture.
        m_canvasMat = CreateMat(m_scribbleShader, m_canvasColor, blend_factor::SrcAlpha, blend_factor::OneMinusSrcAlpha,
                                1, 0.02f);
        CreateQuad(m_canvasMat);
        m_canvasMat->set_texture("_SourceTex", m_sourceTex);
        m_canvasMat->set_texture("_RenderTex", m_rt);
    } else {
        m_canvasMat =
            CreateMat(m_paintShader, m_canvasColor, blend_factor::SrcAlpha, blend_factor::OneMinusSrcAlpha, 1, 0.02f);
        CreateQuad(m_canvasMat);
        m_canvasMat->set_texture("_MainTex", m_rt);
    }
    if (m_maskTex) m_canvasMat->set_texture("_MaskTex", m_maskTex);

    // The pen's side effects change only the clear colour: the canvas material keeps the tint made above.
    if (m_isEraser) {
        // Erasing comes before the paint type in this choice. Factor Zero drops the pen's colour
        // and the canvas keeps the rest: a value of 0.8 under pen alpha 0.25 becomes 0.6. Type 3
        // without the eraser matches no branch, so m_penMat stays null.
        m_penMat = CreateMat(m_paintShader, m_penColor, blend_factor::Zero, blend_factor::OneMinusSrcAlpha, 1, 0.01f);
        m_canvasColor.a = 1;
    } else if (line_type(paintType)) {
        m_penMat = CreateMat(m_paintShader, m_penColor, blend_factor::SrcAlpha, blend_factor::OneMinusSrcAlpha,
                             m_penColor.a, 0);
    } else if (paintType == kMakeupPaintType) {
        m_penMat =
            CreateMat(m_paintShader, m_penColor, blend_factor::SrcAlpha, blend_factor::OneMinusSrcAlpha, 1, 0.01f);
    } else if (paintType == int(PaintType::Scribble)) {
        // Factor One for the canvas makes strokes add up: a channel at 0.3 painted with 1 at alpha
        // 0.5 becomes 0.8.
        m_penMat = CreateMat(m_paintShader, m_penColor, blend_factor::SrcAlpha, blend_factor::One, 1, 0.01f);
        m_canvasColor.a = 0;
    }

    if (isShowSource) {
        if (m_rt && m_sourceTex) {
            raster::copy(*m_sourceTex, *m_rt);
            Graphics::active = nullptr;
        } else {
            ResetCanvas();
        }
    } else {
        ResetCanvas();
    }
}

// ---- points ----

Vec2 RenderTexturePainter::SpriteHitPoint2UV(Vec3 hitPoint) const {
    return paint::local_to_uv(object().inverse_transform_point(hitPoint), m_canvasWidth, m_canvasHeight);
}

Vec3 RenderTexturePainter::ScreenToCanvas(Vec2 screenPos, const CameraView* camera) const {
    // The point goes from screen to world, to the object's local space, to UV and then to pixels,
    // so moving, turning or scaling the object needs no change here.
    const CameraView& cam = camera ? *camera : world().camera();
    return paint::uv_to_pixel(SpriteHitPoint2UV(cam.screen_to_world(screenPos)), m_canvasWidth, m_canvasHeight);
}

bool RenderTexturePainter::Intersect(const PixelArea& a, const PixelArea& b) { return paint::intersect(a, b); }

// ---- drawing ----

void RenderTexturePainter::Drawing(Vec2 screenPos, const CameraView* camera, bool drawOutside) {
    const Vec3 c = ScreenToCanvas(screenPos, camera);
    // The first frame of a stroke starts and ends at the same point, so both draw methods return
    // without painting. A press at (10, 10) followed by (14, 10) paints from 10 to 14 in the
    // second frame. EndDraw must come between strokes, or the next one is joined to the last by a
    // line.
    if (!m_isDrawing) {
        m_isDrawing = true;
        m_prevMousePosition = c;
    }
    if (paintType == int(PaintType::DrawColorfulLine))
        paint::colour_cycle(m_penColor, paintColorful, m_colorfulIndex, m_colorfulTime, world().delta_time(),
                            colorChangeRate);
    // This follows the colour cycle so that the segment gets this frame's colour. Pens of other
    // types are not recoloured here and keep the colour from Init or the last ClickDraw.
    if (line_type(paintType) && m_penMat) m_penMat->set_color("_Color", m_penColor);
    if (m_rt) {
        Graphics::active = m_rt.get();
        if (useVectorGraphic) VectorGraphicDraw(c, m_prevMousePosition, drawOutside);
        else LerpDraw(c, m_prevMousePosition, drawOutside);
        Graphics::active = nullptr;
    }
    // Stored even when nothing was painted, so a pointer that comes back onto the canvas continues
    // from its latest outside point, not from where it left.
    m_prevMousePosition = c;
}

void RenderTexturePainter::VectorGraphicDraw(Vec3 current, Vec3 prev, bool drawOutside) {
    // Written as a negated comparison so that a NaN length also returns. A tool held still
    // silences the makeup sound.
    if (!((current - prev).length() > 0.f)) {
        if (paintType == kMakeupPaintType && _audiosource) _audiosource->stop();
        return;
    }
    if (!m_rt || !m_penMat) return;  // a painter without pen (type 3) draws nothing
    // With a pen texture the radius is half its scaled width: scale 0.5 and 64 pixels give 16.
    // Without one, brushScale itself is the radius in pixels.
    const float r = penTex ? brushScale * float(penTex->width) * 0.5f : brushScale;
    if (!paint::segment_in_area(m_uv, m_canvasWidth, m_canvasHeight, current, r) && !drawOutside) return;
    if (paintType == kMakeupPaintType && _audiosource && !_audiosource->is_playing()) _audiosource->play();
    // Reached once per painted segment, whatever the paint type. Frames without movement, without
    // a pen or turned away by the area test are not counted.
    m_penMat->passes_set += 1;
    count_makeup_stroke();

    paint::capsule(*m_rt, prev.xy(), current.xy(), r, *m_penMat);
}

void RenderTexturePainter::LerpDraw(Vec3 current, Vec3 prev, bool drawOutside) {
    const float L = Vec2{current.x - prev.x, current.y - prev.y}.length();
    if (!(L > 0.f) || !m_rt || !m_penMat) return;
    const float w = brushScale * float(penTex ? penTex->width : 0), h = brushScale * float(penTex ? penTex->height : 0);
    // m_uv starts as 1 by 1, so it is set to the canvas size before it serves as the bounds. Doing
    // this on each call also picks up a resize.
    m_uv.width = float(m_canvasWidth);
    m_uv.height = float(m_canvasHeight);
    // The spacing follows the smaller side of the pen: a damp of 0.02 with a 64 by 32 pen at scale
    // 1 puts stamps 0.64 pixels apart.
    paint::stamps(*m_rt, prev.xy(), current.xy(), w, h, drawLerpDamp * std::min(w, h), penTex, *m_penMat,
                  drawOutside ? nullptr : &m_uv);
}

void RenderTexturePainter::ClickDraw(Vec2 screenPos, const CameraView* camera, TexturePtr pen, float penScale,
                                     std::shared_ptr<Material> drawMat, TexturePtr rt) {
    // The defaults are filled in before click_rect, which needs the pen. This single stamp leaves
    // m_prevMousePosition alone, so it does not disturb a stroke in progress.
    if (!pen) pen = penTex;
    if (!drawMat) drawMat = m_penMat;
    if (!rt) rt = m_rt;
    const CameraView& cam = camera ? *camera : world().camera();
    const auto stamp = paint::click_rect(m_uv, SpriteHitPoint2UV(cam.screen_to_world(screenPos)), m_canvasWidth,
                                         m_canvasHeight, pen, penScale);
    if (!stamp) return;
    if (m_penMat) m_penMat->set_color("_Color", m_penColor);
    if (rt && drawMat) paint::stamp_into(*rt, *stamp, pen, *drawMat);
}

// ---- resets ----

void RenderTexturePainter::clear_to(Color c) {
    // Needs a canvas: callers check m_rt first, and the same holds for copy_source.
    raster::clear(*m_rt, c);
    Graphics::active = nullptr;
}

void RenderTexturePainter::copy_source() {
    if (m_sourceTex) raster::copy(*m_sourceTex, *m_rt);
    Graphics::active = nullptr;
}

void RenderTexturePainter::ResetCanvas() {
    if (m_rt) clear_to(paint::reset_colour(m_isEraser, line_type(paintType), m_canvasColor));
}

void RenderTexturePainter::ClearCanvas() {
    if (m_rt) clear_to({0, 0, 0, 0});
}

void RenderTexturePainter::ResetImage_fun() {
    if (!m_rt) return;
    // Clearing first means a painter without a source picture ends up transparent instead of
    // keeping its old strokes.
    clear_to({0, 0, 0, 0});
    copy_source();
}

void RenderTexturePainter::ResetImage1_fun() { ResetImage_fun(); }

void RenderTexturePainter::ShowScribbleComplete() {
    if (!m_rt || (paintType != int(PaintType::Scribble) && paintType != kMakeupPaintType)) return;
    if (m_isEraser) {
        // For an eraser, complete means everything is rubbed out, so alpha becomes 0 while the
        // canvas colour's RGB is kept. For a painting pen it means the whole source picture is on
        // the canvas.
        raster::clear(*m_rt, {m_canvasColor.r, m_canvasColor.g, m_canvasColor.b, 0});
        Graphics::active = m_rt.get();  // left active, as the graphics side would
    } else if (m_sourceTex) {
        copy_source();
    }
}

void RenderTexturePainter::Dispose() {
    // Allows Init to build everything again.
    m_inited = false;
    if (m_rt) {
        ResetCanvas();
        // Graphics::active is a raw pointer and would dangle if it still named this texture once
        // the last owner lets go.
        if (Graphics::active == m_rt.get()) Graphics::active = nullptr;
        m_rt.reset();
    }
    auto& w = world();
    // Removes the object's filter and renderer even if CreateQuad found them there and did not add
    // them.
    if (auto* f = object().get<MeshFilter>()) w.destroy(*f);
    if (auto* r = object().get<MeshRenderer>()) w.destroy(*r);
    m_canvasMat.reset();
    m_penMat.reset();
}

namespace {
const auto reg =
    register_type<RenderTexturePainter>("RenderTexturePainter")
        .field("m_SortingLayerName", &RenderTexturePainter::m_SortingLayerName)
        .field("m_SortingOrder", &RenderTexturePainter::m_SortingOrder)
        .field("useSourceTexSize", &RenderTexturePainter::useSourceTexSize)
        .field("m_canvasWidth", &RenderTexturePainter::m_canvasWidth, 1, kMaxTextureSide)
        .field("m_canvasHeight", &RenderTexturePainter::m_canvasHeight, 1, kMaxTextureSide)
        .field("m_canvasColor", &RenderTexturePainter::m_canvasColor)
        .field("paintType", &RenderTexturePainter::paintType)
        .field("useVectorGraphic", &RenderTexturePainter::useVectorGraphic)
        .field("penTex", &RenderTexturePainter::penTex)
        .field("m_sourceTex", &RenderTexturePainter::m_sourceTex)
        .field("m_maskTex", &RenderTexturePainter::m_maskTex)
        .field("m_paintShader", &RenderTexturePainter::m_paintShader)
        .field("m_scribbleShader", &RenderTexturePainter::m_scribbleShader)
        .field("m_cullMode", &RenderTexturePainter::m_cullMode)
        .field("m_penColor", &RenderTexturePainter::m_penColor)
        .field("brushScale", &RenderTexturePainter::brushScale, 0, paint::kMaxBrushScale)
        .field("drawLerpDamp", &RenderTexturePainter::drawLerpDamp, paint::kMinLerpDamp, paint::kMaxLerpDamp)
        .field("m_isEraser", &RenderTexturePainter::m_isEraser)
        .field("paintColorful", &RenderTexturePainter::paintColorful)
        .field("colorChangeRate", &RenderTexturePainter::colorChangeRate)
        .field("isAutoInit", &RenderTexturePainter::isAutoInit)
        .field("isAutoDestroy", &RenderTexturePainter::isAutoDestroy)
        .field("isShowSource", &RenderTexturePainter::isShowSource)
        .field("_audiosource", &RenderTexturePainter::_audiosource)
        .method("ResetCanvas", &RenderTexturePainter::ResetCanvas)
        .method("ClearCanvas", &RenderTexturePainter::ClearCanvas)
        .method("ShowScribbleComplete", &RenderTexturePainter::ShowScribbleComplete)
        .method("ResetImage_fun", &RenderTexturePainter::ResetImage_fun)
        .method("ResetImage1_fun", &RenderTexturePainter::ResetImage1_fun);
}  // namespace

void makeup_stroke_frame(RenderTexturePainter& main, RenderTexturePainter& temp, Vec2 toolScreen, Vec2 tempScreen) {
    // Both painters get the same tool point, so their previous points stay in step and they cover
    // the same segment. Call EndDraw on both when the stroke ends.
    main.set_isErase(true);
    if (temp.canvasMat()) {
        temp.canvasMat()->set_float("_BlendSrc", blend_factor::SrcAlpha);
        temp.canvasMat()->set_float("_BlendDst", blend_factor::OneMinusSrcAlpha);
    }
    temp.Drawing(toolScreen);
    main.Drawing(toolScreen);
    if (temp.canvasMat()) {
        // One and Zero make the stamp replace what lies below. With the blend set above, a second
        // pass at alpha 0.5 would raise coverage from 0.5 to 0.75.
        temp.canvasMat()->set_float("_BlendSrc", blend_factor::One);
        temp.canvasMat()->set_float("_BlendDst", blend_factor::Zero);
    }
    // The main painter leaves in painting mode, whatever mode it had on entry.
    main.set_isErase(false);
    // The main canvas is passed as the pen at scale 1 to give the stamp the size of the whole
    // canvas. If temp has no canvas material, ClickDraw falls back to the main painter's own pen.
    main.ClickDraw(tempScreen, nullptr, main.renderTexture(), 1.f, temp.canvasMat(), main.renderTexture());
    // Without this, the next frame would stamp this segment again along with its own.
    temp.ClearCanvas();
}
