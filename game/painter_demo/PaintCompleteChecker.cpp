// The coverage checker over the makeup painter, PaintCompleteChecker, used by the scene "PainterDemo_Erase" (and,
// through PainterProgressChecker, by "Painter2Demo_Erase").
#include "game/painter_demo/PaintCompleteChecker.h"

#include <algorithm>
#include <cmath>

#include "engine/registry.h"
#include "engine/world.h"
#include "game/contest/dressup/PaintStroke.h"
#include "game/contest/dressup/RenderTexturePainter.h"

using namespace eng;

// The painter must be found before Reset, because pen_lerp_size reads the pen through it.
void PaintCompleteChecker::start() {
    m_painter = object().get_ref<RenderTexturePainter>();
    Reset();
}

// With canResetData set, strokes consume a private copy that Reset can refill. Otherwise they
// consume the stored list, and a later Reset takes its total from what is left there.
std::vector<Vec2>& PaintCompleteChecker::points() {
    return !canResetData && checkData ? checkData->checkPoints : m_checkPoints;
}

// With 200 points loaded and 50 left this gives 1 - 50/200 = 0.75. A reverse click that puts
// points back lowers it again.
float PaintCompleteChecker::Progress() const {
    if (m_totalCount <= 0) return 0.f;  // no points loaded: nothing to measure
    const auto& pts = !canResetData && checkData ? checkData->checkPoints : m_checkPoints;
    return 1.f - float(pts.size()) / float(m_totalCount);
}

void PaintCompleteChecker::Reset() {
    if (checkData) {
        m_totalCount = int(checkData->checkPoints.size());
        if (canResetData) m_checkPoints = checkData->checkPoints;
        m_removePoints.clear();
    }
    // Without a pen the earlier size stays. It starts at zero, which gives a zero radius, and then
    // no point counts as near.
    Vec2 size;
    if (pen_lerp_size(size)) m_lerpSize = size * unit_factor();
}

bool PaintCompleteChecker::pen_lerp_size(Vec2& size) const {
    const RenderTexturePainter* p = m_painter.get();
    if (!p || !p->penTex) return false;
    // A pen 64 pixels wide at brushScale 1 gives 0.32 units.
    size = {float(p->penTex->width) * p->brushScale * 0.005f, float(p->penTex->height) * p->brushScale * 0.005f};
    return true;
}

void fill_check_points(ScribbleCheckData& data, const Texture& texture, int gx, int gy, int minAlpha) {
    data.gridSize = {float(gx), float(gy)};
    // A grid step below 1 would make every pixel (or none) a multiple of it: such a pen yields no points.
    if (gx < 1 || gy < 1) return;
    // Rows come bottom first, so y grows upwards as it does in local units.
    const std::vector<std::uint8_t> raw = texture.raw_bottom_up();
    const int W = texture.width, H = texture.height;
    for (int i = 0; i < W * H; ++i) {
        const int x = i % W, y = i / W;
        // The fourth byte of a pixel is its alpha. Subtracting half the size moves the origin to
        // the centre: in a texture 256 wide, x 0 becomes -1.28 and x 128 becomes 0. Points are
        // appended, so the caller passes fresh data.
        if (raw[std::size_t(i) * 4 + 3] > minAlpha && x % gx == 0 && y % gy == 0)
            data.checkPoints.push_back({float(x - W / 2) * 0.01f, float(y - H / 2) * 0.01f});
    }
}

void PaintCompleteChecker::SetDataByTexture(const Texture& texture, const Texture& penTexture, float brushScale,
                                            int minAlpha) {
    const int k = int(unit_factor());
    // The quarter pen is cut to whole pixels before the factor is applied: a pen 50 wide at scale
    // 1 gives 12, and with a factor of 2 the step is 24, not 25.
    const int gx = int(float(penTexture.width) * brushScale * 0.25f) * k;
    const int gy = int(float(penTexture.height) * brushScale * 0.25f) * k;
    auto data = new_data();
    fill_check_points(*data, texture, gx, gy, minAlpha);
    checkData = data;
    // Reset takes the total and the working copy from the new data; without it Progress would
    // still measure the old shape.
    Reset();
}

// The near points are copied out before remove_if, which leaves the tail of the list unspecified.
// The two lists must be different ones, since adding to the list being walked would invalidate the
// loop.
void PaintCompleteChecker::take_near(std::vector<Vec2>& from, std::vector<Vec2>* to, Vec2 p, float radius) {
    auto near = [&](Vec2 q) { return (q - p).length() < radius; };
    if (to)
        for (Vec2 q : from)
            if (near(q)) to->push_back(q);
    from.erase(std::remove_if(from.begin(), from.end(), near), from.end());
}

Vec3 PaintCompleteChecker::local_point(Vec2 screenPos, const CameraView* camera) const {
    const CameraView& cam = camera ? *camera : world().camera();
    return object().inverse_transform_point(cam.screen_to_world(screenPos));
}

// The points a click takes are kept in m_removePoints, and a reverse click moves those near it
// back. For a pen size of 0.32 by 0.64 the radius is 0.75 * 0.32 = 0.24.
void PaintCompleteChecker::ClickDraw(Vec2 screenPos, const CameraView* camera, bool isReverse) {
    const Vec3 p = local_point(screenPos, camera);
    const float radius = 0.75f * std::min(m_lerpSize.x, m_lerpSize.y);
    if (!isReverse) take_near(points(), &m_removePoints, p.xy(), radius);
    else take_near(m_removePoints, &points(), p.xy(), radius);
}

void PaintCompleteChecker::Drawing(Vec2 screenPos, const CameraView* camera) {
    const Vec3 p = local_point(screenPos, camera);
    // The first sample of a stroke is its own previous point, so nothing joins it to where the
    // last stroke ended. EndDraw clears the flag.
    if (!m_isDown) {
        m_isDown = true;
        m_prevMousePosition = p;
    }
    LerpDraw(p, m_prevMousePosition);
    m_prevMousePosition = p;
}

void PaintCompleteChecker::LerpDraw(Vec3 current, Vec3 prev) {
    const float L = Vec2{current.x - prev.x, current.y - prev.y}.length();
    const float step = std::min(m_lerpSize.x, m_lerpSize.y);
    const float radius = 0.75f * step;
    const paint::StampRun run = paint::stamp_run(L, step);
    for (int k = 0; k < run.count; ++k) {
        const float t = float(k) * run.spacing;
        // Dividing t by L turns a distance into a share of the segment: 0.5 along a length of 2 is
        // a quarter of the way.
        const Vec2 q{prev.x + (current.x - prev.x) * t / L, prev.y + (current.y - prev.y) * t / L};
        // Points taken by a stroke are dropped, not stored, so a reverse click cannot restore
        // them.
        take_near(points(), nullptr, q, radius);
    }
}

// The field is assigned only at the end, so input that throws leaves its earlier value in place.
void json_to(const nlohmann::json& j, std::shared_ptr<ScribbleCheckData>& v, FieldContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_object()) throw std::runtime_error("expected check data as an object");
    auto data = std::make_shared<ScribbleCheckData>();
    if (j.contains("texture")) {
        auto tex = textures().get(read_field(j, "texture", std::string{}, read_string));
        auto pen = textures().get(read_field(j, "pen", std::string{}, read_string));
        if (!tex || !pen) throw std::runtime_error("check data: unknown texture or pen");
        // The grid step is the scaled pen cast to whole pixels.
        const float scale = read_field(j, "brushScale", 1.f,
                                       [](const nlohmann::json& v) { return read_float(v, 0, paint::kMaxBrushScale); });
        fill_check_points(*data, *tex, int(float(pen->width) * scale * 0.25f), int(float(pen->height) * scale * 0.25f),
                          read_field(j, "minAlpha", 0, [](const nlohmann::json& v) { return read_int(v, 0, 255); }));
    } else {
        if (j.contains("gridSize")) json_to(j.at("gridSize"), data->gridSize, ctx);
        if (j.contains("checkPoints")) json_to(j.at("checkPoints"), data->checkPoints, ctx);
    }
    v = data;
}

namespace {
const auto reg = register_type<PaintCompleteChecker>("PaintCompleteChecker")
                     .field("checkData", &PaintCompleteChecker::checkData)
                     .field("canResetData", &PaintCompleteChecker::canResetData);
}  // namespace
