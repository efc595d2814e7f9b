/*
 * Holds the geometry, stamping and blend settings for painting on a canvas texture. Points go from
 * local units through canvas UV to pixels, where a segment is drawn either as a solid capsule or
 * as a row of pen stamps, and a single click as one stamp. The draw area, colour index and cycle
 * time belong to the caller and are changed in place, so the same objects must be passed from call
 * to call.
 */
#include "game/contest/dressup/PaintStroke.h"

#include <algorithm>
#include <cmath>

using namespace eng;

namespace paint {

bool intersect(const PixelArea& a, const PixelArea& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void capsule(Texture& target, Vec2 p, Vec2 q, float r, const Material& pen) {
    // Round caps: one strip of 33 passes around both end points.
    static thread_local std::vector<Vertex> strip;
    // The strip keeps its storage between calls, so it has to be emptied first.
    strip.clear();
    const Vec2 uv{0.5f, 0.5f};
    auto at = [&](Vec2 o, float a) { return Vertex{{o.x + r * std::sin(a), o.y + r * std::cos(a)}, uv}; };
    float a = -0.2f;
    // Each pass adds a wedge at p and the same wedge at q. The triangles joining them stay inside
    // the capsule because it is convex, so one strip can draw both caps. The angle runs from -0.2
    // to about 6.4, slightly past a full turn, which leaves no gap.
    do {
        strip.push_back({p, uv});
        strip.push_back(at(p, a));
        a += 0.2f;
        strip.push_back(at(p, a));
        strip.push_back({q, uv});
        strip.push_back(at(q, a - 0.2f));
        strip.push_back(at(q, a));
    } while (a < 6.28318f);
    raster::triangle_strip(target, strip, pen);

    // Body: one quad along the segment.
    Vec2 d = q - p;
    const float len = d.length();
    // A segment of no length gets a zero direction instead of a division by zero; the quad
    // collapses and the caps alone draw a dot.
    d = len > 1e-5f ? d * (1.f / len) : Vec2{};
    const Vec2 n{-d.y * r, d.x * r};
    const Vertex body[4] = {{p + n, uv}, {p - n, uv}, {q - n, uv}, {q + n, uv}};
    raster::quads(target, body, pen);
}

StampRun stamp_run(float L, float s) {
    // Counted, not stepped: a float position plus a tiny spacing stays where it is, and a spacing that is not
    // positive would stamp forever at one place.
    if (!(L > 0.f) || !(s > 0.f)) return {};
    // L = 10 and s = 3 give 4 stamps, at 0, 3, 6 and 9. The limit is checked while the number is
    // still a double, since a huge one would not fit an int.
    const double n = std::ceil(double(L) / double(s));
    if (n > kMaxStampsPerSegment) return {kMaxStampsPerSegment, L / float(kMaxStampsPerSegment)};
    return {int(n), s};
}

void stamps(Texture& target, Vec2 prev, Vec2 current, float w, float h, float s, const TexturePtr& pen,
            const Material& mat, const PixelArea* area) {
    const float L = (current - prev).length();
    const StampRun run = stamp_run(L, s);
    for (int k = 0; k < run.count; ++k) {
        // Dividing by L below is fine because a zero L gives a count of 0.
        const float t = float(k) * run.spacing;
        const float x = prev.x + (current.x - prev.x) * t / L - w / 2,
                    y = prev.y + (current.y - prev.y) * t / L - h / 2;
        if (!area || intersect({x, y, w, h}, *area)) raster::texture_rect(target, {x, y, w, h}, pen, mat);
    }
}

// The area is resized even when the answer is false, while its x and y stay. With an area at 0, a
// width of 100 and r = 5, x must lie strictly between 0 and 105.
bool segment_in_area(PixelArea& a, int W, int H, Vec3 c, float r) {
    a.width = float(W);
    a.height = float(H);
    return a.x < c.x && c.x < a.x + a.width + r && a.y < c.y && c.y < a.y + a.height + r;
}

std::optional<PixelArea> click_rect(PixelArea& a, Vec2 uv, int W, int H, const TexturePtr& pen, float penScale) {
    // Tested before the resize, because a fresh area is 1 x 1 and so covers exactly the UV range.
    if (!(a.x <= uv.x && uv.x < a.x + a.width && a.y <= uv.y && uv.y < a.y + a.height)) return std::nullopt;
    const float w = float(pen ? pen->width : 0) * penScale, h = float(pen ? pen->height : 0) * penScale;
    a.width = float(W);
    a.height = float(H);
    // The stamp is centred on the point and v is flipped: UV (0.25, 0.25) on a 200 x 100 canvas
    // with a 20 x 20 stamp gives x = 40, y = 65.
    const PixelArea stamp{uv.x * a.width - w / 2, (a.height - uv.y * a.height) - h / 2, w, h};
    if (!intersect(stamp, a)) return std::nullopt;
    return stamp;
}

void stamp_into(Texture& rt, const PixelArea& r, const TexturePtr& pen, const Material& mat) {
    Graphics::active = &rt;
    raster::texture_rect(rt, {r.x, r.y, r.width, r.height}, pen, mat);
    Graphics::active = nullptr;
}

Color reset_colour(bool erasing, bool line, Color c) {
    if (erasing) return {c.r, c.g, c.b, 1};
    if (line) return {0, 0, 0, 0};
    return {c.r, c.g, c.b, 0};
}

void colour_cycle(Color& pen, const std::vector<Color>& colours, int& index, float& time, float dt, float rate) {
    if (colours.empty()) return;
    index = std::clamp(index, 0, int(colours.size()) - 1);
    const Color target = colours[std::size_t(index)];
    // The pen closes a share of the remaining gap each frame. With dt = 0.1 and rate = 3 the share
    // is 0.3, and the index moves on in the fourth frame, with about 76% of the gap closed.
    const float f = std::clamp(dt * rate, 0.f, 1.f);
    pen = {lerp(pen.r, target.r, f), lerp(pen.g, target.g, f), lerp(pen.b, target.b, f), lerp(pen.a, target.a, f)};
    time += dt * rate;
    if (time > 1) {
        index = (index + 1) % int(colours.size());
        time = 0;
    }
}

PenKind pen_kind(bool line, int paintType) {
    return line ? PenKind::Line : paintType == kMakeupPaintType ? PenKind::Makeup : PenKind::Other;
}

void set_pen_mode(Material& pen, bool erase, PenKind kind) {
    pen.set_float("_Cutoff", 0);
    if (erase) {
        // The pen adds no colour of its own; the canvas is scaled down by the pen's alpha.
        pen.set_float("_BlendSrc", blend_factor::Zero);
        pen.set_float("_BlendDst", blend_factor::OneMinusSrcAlpha);
        if (kind == PenKind::Line) pen.set_float("_FactorA", 0);
        return;
    }
    pen.set_float("_BlendSrc", blend_factor::SrcAlpha);
    if (kind == PenKind::Line) {
        pen.set_float("_BlendDst", blend_factor::OneMinusSrcAlpha);
        // Puts back the factor that erasing with a line pen set to 0.
        pen.set_float("_FactorA", 1);
    } else if (kind == PenKind::Makeup) {
        pen.set_float("_BlendDst", blend_factor::SrcAlpha);
    } else {
        pen.set_float("_BlendDst", blend_factor::One);
    }
}

void write_mat(Material& m, Color c, float src, float dst, float alpha, float cutoff) {
    m.set_float("_BlendSrc", src);
    m.set_float("_BlendDst", dst);
    m.set_color("_Color", c);
    m.set_float("_Cutoff", cutoff);
    m.set_float("_Alpha", alpha);
}

std::shared_ptr<Mesh> canvas_quad(int W, int H) {
    // Half the size at 100 pixels a unit: a 400 x 200 canvas reaches 2 and 1 units from its
    // centre.
    const float w = 0.005f * float(W), h = 0.005f * float(H);
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{w, h, 0}, {w, -h, 0}, {-w, -h, 0}, {-w, h, 0}};
    mesh->uv = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    mesh->triangles = {0, 1, 2, 2, 3, 0};
    mesh->recalculate_bounds();
    return mesh;
}

// On a 400 x 200 canvas the local point (1, 0.5) becomes UV (0.75, 0.75), which uv_to_pixel turns
// into pixel (300, 50). W and H must not be zero.
Vec2 local_to_uv(Vec3 p, int W, int H) {
    const float w = float(W), h = float(H);
    return {(p.x * 100.f + w / 2) / w, (p.y * 100.f + h / 2) / h};
}

Vec3 uv_to_pixel(Vec2 uv, int W, int H) { return {uv.x * float(W), float(H) - uv.y * float(H), 0}; }

}  // namespace paint
