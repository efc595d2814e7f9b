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
    if (j == "paint") v = Shader::Paint;
    else if (j == "scribble") v = Shader::Scribble;
    else throw std::runtime_error("expected \"paint\" or \"scribble\"");
}
}  // namespace eng

namespace {
bool line_type(int t) { return t == int(PaintType::DrawLine) || t == int(PaintType::DrawColorfulLine); }
}  // namespace

// ---- properties ----

void RenderTexturePainter::set_sortingLayerName(const std::string& v) {
    m_SortingLayerName = v;
    if (auto* r = object().get<MeshRenderer>()) r->sorting_layer = v;
}

void RenderTexturePainter::set_sortingOrder(int v) {
    m_SortingOrder = v;
    if (auto* r = object().get<MeshRenderer>()) r->sorting_order = v;
}

void RenderTexturePainter::set_isErase(bool v) {
    if (v == m_isEraser) return;
    m_isEraser = v;
    if (!m_inited || !m_penMat) return;
    m_penMat->set_float("_Cutoff", 0);
    if (v) {
        m_penMat->set_float("_BlendSrc", blend_factor::Zero);
        m_penMat->set_float("_BlendDst", blend_factor::OneMinusSrcAlpha);
        if (line_type(paintType)) m_penMat->set_float("_FactorA", 0);
        return;
    }
    m_penMat->set_float("_BlendSrc", blend_factor::SrcAlpha);
    if (line_type(paintType)) {
        m_penMat->set_float("_BlendDst", blend_factor::OneMinusSrcAlpha);
        m_penMat->set_float("_FactorA", 1);
    } else if (paintType == kMakeupPaintType) {
        m_penMat->set_float("_BlendDst", blend_factor::SrcAlpha);
    } else {
        m_penMat->set_float("_BlendDst", blend_factor::One);
    }
}

void RenderTexturePainter::set_canvasColor(Color c) {
    m_canvasColor = c;
    if (m_canvasMat) m_canvasMat->set_color("_Color", c);
}

void RenderTexturePainter::set_canvasAlpha(float a) {
    m_canvasColor.a = a;
    if (m_canvasMat) m_canvasMat->set_float("_Alpha", a);
}

void RenderTexturePainter::set_sourceTexture(TexturePtr t) {
    m_sourceTex = std::move(t);
    if (m_canvasMat) m_canvasMat->set_texture("_SourceTex", m_sourceTex);
}

void RenderTexturePainter::set_maskTexture(TexturePtr t) {
    m_maskTex = std::move(t);
    if (m_canvasMat) m_canvasMat->set_texture("_MaskTex", m_maskTex);
}

void RenderTexturePainter::set_canvasWidth(int w) {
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
    m->set_float("_BlendSrc", src);
    m->set_float("_BlendDst", dst);
    m->set_color("_Color", c);
    m->set_float("_Cutoff", cutoff);
    m->set_float("_Alpha", alpha);
    m->set_float("_CullMode", float(m_cullMode));
    return m;
}

void RenderTexturePainter::CreateQuad(const std::shared_ptr<Material>& mat) {
    const float w = 0.005f * float(m_canvasWidth), h = 0.005f * float(m_canvasHeight);
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{w, h, 0}, {w, -h, 0}, {-w, -h, 0}, {-w, h, 0}};
    mesh->uv = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    mesh->triangles = {0, 1, 2, 2, 3, 0};
    mesh->recalculate_bounds();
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
    if (m_inited) return;
    m_inited = true;
    if (useSourceTexSize && m_sourceTex) {
        m_canvasWidth = m_sourceTex->width;
        m_canvasHeight = m_sourceTex->height;
    }
    m_rt = std::make_shared<Texture>(m_canvasWidth, m_canvasHeight);

    if (line_type(paintType)) {
        m_canvasColor = {1, 1, 1, 1};
        m_canvasMat = CreateMat(m_paintShader, m_canvasColor, blend_factor::One, blend_factor::OneMinusSrcAlpha, 1, 0);
        CreateQuad(m_canvasMat);
        m_canvasMat->set_texture("_MainTex", m_rt);
    } else if (paintType == int(PaintType::Scribble)) {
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
        m_penMat = CreateMat(m_paintShader, m_penColor, blend_factor::Zero, blend_factor::OneMinusSrcAlpha, 1, 0.01f);
        m_canvasColor.a = 1;
    } else if (line_type(paintType)) {
        m_penMat = CreateMat(m_paintShader, m_penColor, blend_factor::SrcAlpha, blend_factor::OneMinusSrcAlpha,
                             m_penColor.a, 0);
    } else if (paintType == kMakeupPaintType) {
        m_penMat =
            CreateMat(m_paintShader, m_penColor, blend_factor::SrcAlpha, blend_factor::OneMinusSrcAlpha, 1, 0.01f);
    } else if (paintType == int(PaintType::Scribble)) {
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
    const Vec3 p = object().inverse_transform_point(hitPoint);
    const float W = float(m_canvasWidth), H = float(m_canvasHeight);
    return {(p.x * 100.f + W / 2) / W, (p.y * 100.f + H / 2) / H};
}

Vec3 RenderTexturePainter::ScreenToCanvas(Vec2 screenPos, const CameraView* camera) const {
    const CameraView& cam = camera ? *camera : world().camera();
    const Vec2 uv = SpriteHitPoint2UV(cam.screen_to_world(screenPos));
    return {uv.x * float(m_canvasWidth), float(m_canvasHeight) - uv.y * float(m_canvasHeight), 0};
}

bool RenderTexturePainter::Intersect(const PixelArea& a, const PixelArea& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// ---- drawing ----

void RenderTexturePainter::Drawing(Vec2 screenPos, const CameraView* camera, bool drawOutside) {
    const Vec3 c = ScreenToCanvas(screenPos, camera);
    if (!m_isDrawing) {
        m_isDrawing = true;
        m_prevMousePosition = c;
    }
    if (paintType == int(PaintType::DrawColorfulLine) && !paintColorful.empty()) {
        const float dt = world().delta_time();
        m_colorfulIndex = std::clamp(m_colorfulIndex, 0, int(paintColorful.size()) - 1);
        const Color target = paintColorful[std::size_t(m_colorfulIndex)];
        const float f = std::clamp(dt * colorChangeRate, 0.f, 1.f);
        m_penColor = {lerp(m_penColor.r, target.r, f), lerp(m_penColor.g, target.g, f), lerp(m_penColor.b, target.b, f),
                      lerp(m_penColor.a, target.a, f)};
        m_colorfulTime += dt * colorChangeRate;
        if (m_colorfulTime > 1) {
            m_colorfulIndex = (m_colorfulIndex + 1) % int(paintColorful.size());
            m_colorfulTime = 0;
        }
    }
    if (line_type(paintType) && m_penMat) m_penMat->set_color("_Color", m_penColor);
    if (m_rt) {
        Graphics::active = m_rt.get();
        if (useVectorGraphic) VectorGraphicDraw(c, m_prevMousePosition, drawOutside);
        else LerpDraw(c, m_prevMousePosition, drawOutside);
        Graphics::active = nullptr;
    }
    m_prevMousePosition = c;
}

void RenderTexturePainter::VectorGraphicDraw(Vec3 current, Vec3 prev, bool drawOutside) {
    if (!((current - prev).length() > 0.f)) {
        if (paintType == kMakeupPaintType && _audiosource) _audiosource->stop();
        return;
    }
    if (!m_rt || !m_penMat) return;  // a painter without pen (type 3) draws nothing
    const float r = penTex ? brushScale * float(penTex->width) * 0.5f : brushScale;
    m_uv.width = float(m_canvasWidth);
    m_uv.height = float(m_canvasHeight);
    if (!drawOutside && !(m_uv.x < current.x && current.x < m_uv.x + m_uv.width + r && m_uv.y < current.y &&
                          current.y < m_uv.y + m_uv.height + r))
        return;
    if (paintType == kMakeupPaintType && _audiosource && !_audiosource->is_playing()) _audiosource->play();
    m_penMat->passes_set += 1;
    count_makeup_stroke();

    // Round caps: one strip of 33 passes around both end points.
    static thread_local std::vector<Vertex> strip;
    strip.clear();
    const Vec2 uv{0.5f, 0.5f};
    const Vec2 p{prev.x, prev.y}, q{current.x, current.y};
    auto at = [&](Vec2 o, float a) { return Vertex{{o.x + r * std::sin(a), o.y + r * std::cos(a)}, uv}; };
    float a = -0.2f;
    do {
        strip.push_back({p, uv});
        strip.push_back(at(p, a));
        a += 0.2f;
        strip.push_back(at(p, a));
        strip.push_back({q, uv});
        strip.push_back(at(q, a - 0.2f));
        strip.push_back(at(q, a));
    } while (a < 6.28318f);
    raster::triangle_strip(*m_rt, strip, *m_penMat);

    // Body: one quad along the segment.
    Vec2 d = q - p;
    const float len = d.length();
    d = len > 1e-5f ? d * (1.f / len) : Vec2{};
    const Vec2 n{-d.y * r, d.x * r};
    const Vertex body[4] = {{p + n, uv}, {p - n, uv}, {q - n, uv}, {q + n, uv}};
    raster::quads(*m_rt, body, *m_penMat);
}

void RenderTexturePainter::LerpDraw(Vec3 current, Vec3 prev, bool drawOutside) {
    const float L = Vec2{current.x - prev.x, current.y - prev.y}.length();
    if (!(L > 0.f) || !m_rt || !m_penMat) return;
    const float w = brushScale * float(penTex ? penTex->width : 0), h = brushScale * float(penTex ? penTex->height : 0);
    m_uv.width = float(m_canvasWidth);
    m_uv.height = float(m_canvasHeight);
    const float s = drawLerpDamp * std::min(w, h);
    // A spacing that is not positive would stamp forever at one place.
    if (!(s > 0.f)) return;
    for (float t = 0; t < L; t += s) {
        const float x = prev.x + (current.x - prev.x) * t / L - w / 2,
                    y = prev.y + (current.y - prev.y) * t / L - h / 2;
        if (drawOutside || Intersect({x, y, w, h}, m_uv)) raster::texture_rect(*m_rt, {x, y, w, h}, penTex, *m_penMat);
    }
}

void RenderTexturePainter::ClickDraw(Vec2 screenPos, const CameraView* camera, TexturePtr pen, float penScale,
                                     std::shared_ptr<Material> drawMat, TexturePtr rt) {
    if (!pen) pen = penTex;
    if (!drawMat) drawMat = m_penMat;
    if (!rt) rt = m_rt;
    const CameraView& cam = camera ? *camera : world().camera();
    const Vec2 uv = SpriteHitPoint2UV(cam.screen_to_world(screenPos));
    if (!(m_uv.x <= uv.x && uv.x < m_uv.x + m_uv.width && m_uv.y <= uv.y && uv.y < m_uv.y + m_uv.height)) return;
    const float W = float(m_canvasWidth), H = float(m_canvasHeight);
    m_uv.width = W;
    m_uv.height = H;
    const float w = float(pen ? pen->width : 0) * penScale, h = float(pen ? pen->height : 0) * penScale;
    const PixelArea stamp{uv.x * W - w / 2, (H - uv.y * H) - h / 2, w, h};
    if (!Intersect(stamp, m_uv)) return;
    if (m_penMat) m_penMat->set_color("_Color", m_penColor);
    if (!rt || !drawMat) return;
    Graphics::active = rt.get();
    raster::texture_rect(*rt, {stamp.x, stamp.y, stamp.width, stamp.height}, pen, *drawMat);
    Graphics::active = nullptr;
}

// ---- resets ----

void RenderTexturePainter::clear_to(Color c) {
    raster::clear(*m_rt, c);
    Graphics::active = nullptr;
}

void RenderTexturePainter::copy_source() {
    if (m_sourceTex) raster::copy(*m_sourceTex, *m_rt);
    Graphics::active = nullptr;
}

void RenderTexturePainter::ResetCanvas() {
    if (!m_rt) return;
    if (m_isEraser) clear_to({m_canvasColor.r, m_canvasColor.g, m_canvasColor.b, 1});
    else if (line_type(paintType)) clear_to({0, 0, 0, 0});
    else clear_to({m_canvasColor.r, m_canvasColor.g, m_canvasColor.b, 0});
}

void RenderTexturePainter::ClearCanvas() {
    if (m_rt) clear_to({0, 0, 0, 0});
}

void RenderTexturePainter::ResetImage_fun() {
    if (!m_rt) return;
    clear_to({0, 0, 0, 0});
    copy_source();
}

void RenderTexturePainter::ResetImage1_fun() { ResetImage_fun(); }

void RenderTexturePainter::ShowScribbleComplete() {
    if (!m_rt || (paintType != int(PaintType::Scribble) && paintType != kMakeupPaintType)) return;
    if (m_isEraser) {
        raster::clear(*m_rt, {m_canvasColor.r, m_canvasColor.g, m_canvasColor.b, 0});
        Graphics::active = m_rt.get();  // left active, as the graphics side would
    } else if (m_sourceTex) {
        copy_source();
    }
}

void RenderTexturePainter::Dispose() {
    m_inited = false;
    if (m_rt) {
        ResetCanvas();
        if (Graphics::active == m_rt.get()) Graphics::active = nullptr;
        m_rt.reset();
    }
    auto& w = world();
    if (auto* f = object().get<MeshFilter>()) w.destroy(*f);
    if (auto* r = object().get<MeshRenderer>()) w.destroy(*r);
    m_canvasMat.reset();
    m_penMat.reset();
}

namespace {
const auto reg = register_type<RenderTexturePainter>("RenderTexturePainter")
                     .field("m_SortingLayerName", &RenderTexturePainter::m_SortingLayerName)
                     .field("m_SortingOrder", &RenderTexturePainter::m_SortingOrder)
                     .field("useSourceTexSize", &RenderTexturePainter::useSourceTexSize)
                     .field("m_canvasWidth", &RenderTexturePainter::m_canvasWidth)
                     .field("m_canvasHeight", &RenderTexturePainter::m_canvasHeight)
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
                     .field("brushScale", &RenderTexturePainter::brushScale)
                     .field("drawLerpDamp", &RenderTexturePainter::drawLerpDamp)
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
    main.set_isErase(true);
    if (temp.canvasMat()) {
        temp.canvasMat()->set_float("_BlendSrc", blend_factor::SrcAlpha);
        temp.canvasMat()->set_float("_BlendDst", blend_factor::OneMinusSrcAlpha);
    }
    temp.Drawing(toolScreen);
    main.Drawing(toolScreen);
    if (temp.canvasMat()) {
        temp.canvasMat()->set_float("_BlendSrc", blend_factor::One);
        temp.canvasMat()->set_float("_BlendDst", blend_factor::Zero);
    }
    main.set_isErase(false);
    main.ClickDraw(tempScreen, nullptr, main.renderTexture(), 1.f, temp.canvasMat(), main.renderTexture());
    temp.ClearCanvas();
}
