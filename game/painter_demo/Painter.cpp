// The second painter core Painter and its quad helper ResizePainterQuad, used by the scenes "Painter2Demo_Draw",
// "Painter2Demo_Erase", "Painter2Demo_Layer", "Painter2Demo_Scribble" and "Painter2Demo_UGUI".
#include "game/painter_demo/Painter.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/material_data.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "engine/world.h"

using namespace eng;
using painter2::PaintType;

namespace {
constexpr Vec2 kPivot{0.5f, 0.5f};  // UI painters are centred on their object
}  // namespace

// paintType is a plain int from scene data and may hold a value outside the enum, hence the casts
// on the enum side.
bool Painter::line_type() const {
    return paintType == int(PaintType::DrawLine) || paintType == int(PaintType::DrawColorfulLine);
}

// One set collider is enough; a list of empty references still counts as a flat painter.
bool Painter::mesh_painter() const {
    return std::any_of(m_colliders.begin(), m_colliders.end(), [](const auto& c) { return bool(c); });
}

// Null without a pen material or a texture on it. LerpDraw then draws nothing, while
// VectorGraphicDraw falls back to brushScale as its radius.
TexturePtr Painter::penTexture() const { return penMat ? penMat->get_texture("_MainTex") : nullptr; }

// The active target comes first, which is how Drawing redirects the two segment methods to the
// canvas it was given.
Texture* Painter::target() const { return Graphics::active ? Graphics::active : m_rt.get(); }

// ---- properties ----

void Painter::set_sourceTex(TexturePtr t) {
    m_sourceTex = std::move(t);
    // The choice goes by whether canvasMat2 is present, not by paintType.
    if (canvasMat2) canvasMat2->set_texture("_SourceTex", m_sourceTex);
    else if (canvasMat) canvasMat->set_texture("_SourceTex", m_sourceTex);
}

void Painter::set_renderTexture(TexturePtr t) {
    // A canvas set before Init is kept by it instead of a new one being made.
    m_rt = std::move(t);
    if (canvasMat) canvasMat->set_texture("_RenderTex", m_rt);
}

void Painter::set_renderTexture2(TexturePtr t) {
    m_rt2 = std::move(t);
    if (canvasMat2) canvasMat2->set_texture("_RenderTex", m_rt2);
}

// Before Init only the flag changes; Init then writes the matching factors to the pen material. A
// call with the present value does nothing.
void Painter::set_isErase(bool v) {
    if (v == m_isEraser) return;
    m_isEraser = v;
    if (!m_inited || !penMat) return;
    paint::set_pen_mode(*penMat, v, paint::pen_kind(line_type(), paintType));
}

// ---- set-up ----

void Painter::start() {
    if (isAutoInit) Init();
}

void Painter::on_destroy() {
    if (isAutoDestroy) Dispose();
}

void Painter::SetMat(Material& m, Color c, float src, float dst, float alpha, float cutoff) {
    paint::write_mat(m, c, src, dst, alpha, cutoff);
}

// A missing material leaves m_inited false, so Init can be called again once the materials are
// there. Until it succeeds, Drawing and ClickDraw return at once.
void Painter::Init() {
    if (m_inited) return;
    if (!penMat || !canvasMat) {
        log_error("Pen And CanvasMat is Null.");
        return;
    }
    if (paintType == int(PaintType::ScribbleOverlay) && !canvasMat2) {
        log_error("canvasMat2 is Null.");
        return;
    }
    // Must be set before the set_isErase calls below, which would otherwise return before touching
    // the pen material.
    m_inited = true;
    // Canvases given by the scene are kept; the others are made at the painter's size.
    const int w = std::max(2, m_renderTexWidth), h = std::max(2, m_renderTexHeight);
    if (!m_rt) m_rt = std::make_shared<Texture>(w, h);
    if (!m_rt2) m_rt2 = std::make_shared<Texture>(w, h);
    // Read before the canvas is first filled, because ResetCanvas at the end passes this colour
    // on.
    if (canvasMat->has_property("_Color")) m_canvasColor = canvasMat->get_color("_Color");

    // The overlay uses both canvases: canvasMat shows m_rt, while canvasMat2 receives the source
    // picture together with m_rt2, which is cleared in case it was supplied with content.
    if (paintType == int(PaintType::ScribbleOverlay)) {
        canvasMat->set_texture("_MainTex", m_rt);
        raster::clear(*m_rt2, {0, 0, 0, 0});
        canvasMat2->set_texture("_SourceTex", m_sourceTex);
        canvasMat2->set_texture("_RenderTex", m_rt2);
        // One and Zero replace what lies underneath, while the pen's pair mixes by alpha: at alpha
        // 0.25 a pixel becomes a quarter pen and three quarters canvas.
        canvasMat2->set_float("_BlendSrc", blend_factor::One);
        canvasMat2->set_float("_BlendDst", blend_factor::Zero);
        penMat->set_float("_BlendSrc", blend_factor::SrcAlpha);
        penMat->set_float("_BlendDst", blend_factor::OneMinusSrcAlpha);
    } else {
        // A scribble needs the source beside the stroke canvas, so the canvas goes in as
        // _RenderTex. The other types show the canvas itself as the main texture.
        if (paintType == int(PaintType::Scribble)) {
            canvasMat->set_texture("_SourceTex", m_sourceTex);
            canvasMat->set_texture("_RenderTex", m_rt);
        } else {
            canvasMat->set_texture("_MainTex", m_rt);
        }
        // Switching the pen away and back gives the pen material the factors of its present mode.
        set_isErase(!m_isEraser);
        // Two calls are needed because set_isErase ignores the value it already has; the second
        // restores the original mode.
        set_isErase(!m_isEraser);
    }
    // A mesh holder without a material of its own shows the canvas material.
    if (auto* r = object().get<MeshRenderer>(); r && !r->material) r->material = canvasMat;
    if (m_isUGUI)
        if (auto* img = object().get<RawImage>()) img->texture_data = m_rt;
    // The canvas starts either as a copy of the source or as the reset colour. With isShowSource
    // set but no source, it is left as it is.
    if (isShowSource) ShowTexture(m_sourceTex);
    else ResetCanvas();
}

void Painter::ShowTexture(const TexturePtr& texture) {
    if (m_rt && texture) raster::copy(*texture, *m_rt);
    Graphics::active = nullptr;
}

// ---- points ----

Vec2 Painter::SpriteHitPoint2UV(Vec3 p, bool posIsInRectangle) const {
    // A point already in the rectangle is used as it is; any other is a world point and is first
    // brought into the object's space.
    const Vec3 local = posIsInRectangle ? p : object().inverse_transform_point(p);
    if (m_isUGUI) {
        const float w = float(m_renderTexWidth), h = float(m_renderTexHeight);
        // UI units are canvas pixels here: at width 256, local x -128 gives 0, x 0 gives 0.5 and x
        // 128 gives 1.
        return {(local.x + kPivot.x * w) / w, (local.y + kPivot.y * h) / h};
    }
    return paint::local_to_uv(local, m_renderTexWidth, m_renderTexHeight);
}

Vec2 Painter::ScreenToLocal(Vec2 screen, const CameraView* camera) const {
    const CameraView& cam = camera ? *camera : world().camera();
    return object().inverse_transform_point(cam.screen_to_world(screen)).xy();
}

bool Painter::InRectangle(Vec2 local) const {
    const Vec2 uv = SpriteHitPoint2UV({local.x, local.y, 0}, true);
    // The upper edges are excluded, so a UV of exactly 1, one step past the last pixel, is
    // outside.
    return uv.x >= 0 && uv.x < 1 && uv.y >= 0 && uv.y < 1;
}

// The UV comes from one of three places: directly from a rectangle point, from the flat canvas
// under the screen point, or from a ray's hit on a mesh. Only the mesh case can come back empty.
std::optional<Vec2> Painter::PointToUV(Vec2 point, const CameraView* camera, bool posIsInRectangle) const {
    if (posIsInRectangle) return SpriteHitPoint2UV({point.x, point.y, 0}, true);
    const CameraView& cam = camera ? *camera : world().camera();
    const Vec3 w = cam.screen_to_world(point);
    if (!mesh_painter()) return SpriteHitPoint2UV(w, false);
    // The ray starts at the camera's depth and runs straight along +z through the point's world x
    // and y.
    const auto hit = raycast_meshes(world(), {w.x, w.y, cam.position.z}, {0, 0, 1});
    if (!hit) return std::nullopt;
    // A hit on a collider that is not in m_colliders counts as a miss, so another object's UV is
    // never used for this canvas.
    for (const auto& c : m_colliders)
        if (c.get() == hit->collider) return hit->uv;
    return std::nullopt;
}

// ---- drawing ----

void Painter::Drawing(Vec2 point, const CameraView* camera, TexturePtr rt, bool drawOutside, bool posIsInRectangle) {
    if (!m_inited) return;
    const auto uv = PointToUV(point, camera, posIsInRectangle);
    // Off the painted mesh the stroke ends, so coming back does not join the two places across the texture.
    if (!uv) {
        m_isDrawing = false;
        return;
    }
    const Vec3 c = paint::uv_to_pixel(*uv, m_renderTexWidth, m_renderTexHeight);
    // The first sample becomes its own previous point, so a new stroke is not joined to the last
    // one. EndDraw or leaving the mesh brings the next sample back here.
    if (!m_isDrawing) {
        m_isDrawing = true;
        m_prevMousePosition = c;
    }
    // The cycle advances by the frame time on each call, so the colour changes only while drawing
    // goes on.
    if (paintType == int(PaintType::DrawColorfulLine))
        paint::colour_cycle(m_penColor, paintColorful, m_colorfulIndex, m_colorfulTime, world().delta_time(),
                            colorChangeRate);
    if (line_type() && penMat) penMat->set_color("_Color", m_penColor);
    if (!rt) rt = m_rt;
    if (rt) {
        // The segment methods take no target and find this one through target(). It is cleared
        // afterwards so that later direct calls fall back to the main canvas.
        Graphics::active = rt.get();
        if (useVectorGraphic) VectorGraphicDraw(c, m_prevMousePosition, drawOutside);
        else LerpDraw(c, m_prevMousePosition, drawOutside);
        Graphics::active = nullptr;
    }
    m_prevMousePosition = c;
}

void Painter::VectorGraphicDraw(Vec3 current, Vec3 prev, bool drawOutside) {
    // A segment without length draws nothing, so with this method the first sample of a stroke
    // only sets its start. The negated test also rejects a NaN length.
    if (!((current - prev).length() > 0.f)) return;
    Texture* t = target();
    if (!t || !penMat) return;
    const TexturePtr pen = penTexture();
    // The radius is half the scaled pen width: 64 pixels at brushScale 0.5 give 16.
    const float r = pen ? brushScale * float(pen->width) * 0.5f : brushScale;
    // segment_in_area comes first in the test, so it runs even when drawOutside is set.
    if (!paint::segment_in_area(m_uv, m_renderTexWidth, m_renderTexHeight, current, r) && !drawOutside) return;
    penMat->passes_set += 1;
    paint::capsule(*t, prev.xy(), current.xy(), r, *penMat);
}

void Painter::LerpDraw(Vec3 current, Vec3 prev, bool drawOutside) {
    Texture* t = target();
    const TexturePtr pen = penTexture();
    if (!t || !penMat || !pen) return;
    const float w = brushScale * float(pen->width), h = brushScale * float(pen->height);
    // m_uv starts as a 1 by 1 area and must span the canvas in pixels before it can serve as the
    // limit for the stamps.
    m_uv.width = float(m_renderTexWidth);
    m_uv.height = float(m_renderTexHeight);
    // Stamps are spaced by a share of the pen's smaller side: 0.02 of 50 pixels is 1 pixel. A null
    // area lifts the limit for drawOutside.
    paint::stamps(*t, prev.xy(), current.xy(), w, h, drawLerpDamp * std::min(w, h), pen, *penMat,
                  drawOutside ? nullptr : &m_uv);
}

void Painter::ClickDraw(Vec2 point, const CameraView* camera, TexturePtr pen, float penScale,
                        std::shared_ptr<Material> drawMat, TexturePtr rt, bool posIsInRectangle) {
    // Draws a single stamp and leaves the stroke state alone, so a click does not disturb a stroke
    // in progress. Its size comes from penScale, not brushScale.
    if (!m_inited) return;
    if (!pen) pen = penTexture();
    if (!drawMat) drawMat = penMat;
    if (!rt) rt = m_rt;
    const auto found = PointToUV(point, camera, posIsInRectangle);
    if (!found) return;
    const auto stamp = paint::click_rect(m_uv, *found, m_renderTexWidth, m_renderTexHeight, pen, penScale);
    if (!stamp) return;
    // The colour goes to the painter's own pen material, so a different drawMat keeps the colour
    // it came with.
    if (penMat) penMat->set_color("_Color", m_penColor);
    if (rt && drawMat) paint::stamp_into(*rt, *stamp, pen, *drawMat);
}

void Painter::DrawRT2OtherRT(const TexturePtr& rt, const TexturePtr& otherRt, std::shared_ptr<Material> drawMat) {
    if (!rt || !otherRt) return;
    if (!drawMat) drawMat = penMat;
    if (!drawMat) return;
    // Under the projection of rt's size, its full rectangle covers the whole other target.
    Graphics::active = otherRt.get();
    raster::texture_rect(*otherRt, {0, 0, float(otherRt->width), float(otherRt->height)}, rt, *drawMat);
    Graphics::active = nullptr;
}

// ---- resets ----

void Painter::ResetCanvas(const TexturePtr& rt) {
    // Without an argument the main canvas is meant. The fill depends on the erase mode and on
    // whether this is a line type, unlike ClearCanvas, which fills with zeros in every mode.
    Texture* t = rt ? rt.get() : m_rt.get();
    if (!t) return;
    raster::clear(*t, paint::reset_colour(m_isEraser, line_type(), m_canvasColor));
    Graphics::active = nullptr;
}

void Painter::ClearCanvas(const TexturePtr& rt) {
    Texture* t = rt ? rt.get() : m_rt.get();
    if (!t) return;
    raster::clear(*t, {0, 0, 0, 0});
    Graphics::active = nullptr;
}

void Painter::ShowScribbleComplete() {
    // Line types have no finished picture to show, so they leave here with the canvas unchanged.
    if (!m_rt || (paintType != int(PaintType::Scribble) && paintType != int(PaintType::ScribbleOverlay) &&
                  paintType != kMakeupPaintType))
        return;
    if (m_isEraser) {
        // A finished erase is a canvas with alpha 0 throughout; the colour channels keep the
        // canvas colour.
        raster::clear(*m_rt, {m_canvasColor.r, m_canvasColor.g, m_canvasColor.b, 0});
        Graphics::active = m_rt.get();  // left active, as the graphics side would
    } else if (m_sourceTex) {
        ShowTexture(m_sourceTex);
    }
}

void Painter::Dispose() {
    m_inited = false;
    // Graphics::active is a plain pointer and does not keep a texture alive, so it must be let go
    // before the canvases are released or it could dangle. With m_inited false, Init can run again
    // and make new canvases.
    if (Graphics::active && (Graphics::active == m_rt.get() || Graphics::active == m_rt2.get()))
        Graphics::active = nullptr;
    m_rt.reset();
    m_rt2.reset();
}

// ---- quad ----

std::shared_ptr<Mesh> ResizePainterQuad::CreateQuad(int canvasWidth, int canvasHeight) {
    return paint::canvas_quad(canvasWidth, canvasHeight);
}

void ResizePainterQuad::ReiszeMesh() {
    auto* painter = object().get<Painter>();
    auto* filter = object().get<MeshFilter>();
    // Once _mesh is set, further calls do nothing, so a canvas size changed later does not alter
    // the quad.
    if (!painter || !filter || _mesh) return;
    _mesh = CreateQuad(painter->renderTexWidth(), painter->renderTexHeight());
    filter->mesh = _mesh;
    // The collider shares the displayed mesh, so the UV of a ray's hit matches the picture at that
    // place.
    if (auto* c = object().get<MeshCollider>()) c->mesh = _mesh;
}

namespace {
// The lower limit of 1 on width and height also keeps the divisions in SpriteHitPoint2UV away from
// zero.
const auto reg = register_type<Painter>("Painter")
                     .field("paintType", &Painter::paintType)
                     .field("useVectorGraphic", &Painter::useVectorGraphic)
                     .field("m_renderTexMipmap", &Painter::m_renderTexMipmap)
                     .field("m_sourceTex", &Painter::m_sourceTex)
                     .field("m_renderTexWidth", &Painter::m_renderTexWidth, 1, kMaxTextureSide)
                     .field("m_renderTexHeight", &Painter::m_renderTexHeight, 1, kMaxTextureSide)
                     .field("m_penColor", &Painter::m_penColor)
                     .field("brushScale", &Painter::brushScale, 0, paint::kMaxBrushScale)
                     .field("drawLerpDamp", &Painter::drawLerpDamp, paint::kMinLerpDamp, paint::kMaxLerpDamp)
                     .field("m_isEraser", &Painter::m_isEraser)
                     .field("m_isUGUI", &Painter::m_isUGUI)
                     .field("paintColorful", &Painter::paintColorful)
                     .field("colorChangeRate", &Painter::colorChangeRate)
                     .field("isAutoInit", &Painter::isAutoInit)
                     .field("isAutoDestroy", &Painter::isAutoDestroy)
                     .field("isShowSource", &Painter::isShowSource)
                     .field("penMat", &Painter::penMat)
                     .field("canvasMat", &Painter::canvasMat)
                     .field("canvasMat2", &Painter::canvasMat2)
                     .field("m_colliders", &Painter::m_colliders)
                     .method("ShowScribbleComplete", &Painter::ShowScribbleComplete)
                     .method("EndDraw", &Painter::EndDraw);
const auto reg_quad =
    register_type<ResizePainterQuad>("ResizePainterQuad").method("ReiszeMesh", &ResizePainterQuad::ReiszeMesh);
}  // namespace
