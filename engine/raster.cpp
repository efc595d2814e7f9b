#include "engine/raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace eng {

Texture* Graphics::active = nullptr;

// ---- material properties ----

namespace {
template <class V>
V* find_prop(std::vector<std::pair<std::string, V>>& props, std::string_view name) {
    for (auto& [n, v] : props)
        if (n == name) return &v;
    return nullptr;
}
template <class V>
const V* find_prop(const std::vector<std::pair<std::string, V>>& props, std::string_view name) {
    for (auto& [n, v] : props)
        if (n == name) return &v;
    return nullptr;
}
template <class V>
void set_prop(std::vector<std::pair<std::string, V>>& props, std::string_view name, V v) {
    if (V* p = find_prop(props, name)) *p = std::move(v);
    else props.emplace_back(std::string(name), std::move(v));
}
}  // namespace

void Material::set_float(std::string_view name, float v) { set_prop(floats_, name, v); }
float Material::get_float(std::string_view name, float fallback) const {
    const float* p = find_prop(floats_, name);
    return p ? *p : fallback;
}
void Material::set_color(std::string_view name, Color c) { set_prop(colors_, name, c); }
Color Material::get_color(std::string_view name, Color fallback) const {
    const Color* p = find_prop(colors_, name);
    return p ? *p : fallback;
}
void Material::set_texture(std::string_view name, TexturePtr t) { set_prop(textures_, name, std::move(t)); }
TexturePtr Material::get_texture(std::string_view name) const {
    const TexturePtr* p = find_prop(textures_, name);
    return p ? *p : nullptr;
}
bool Material::has_property(std::string_view name) const {
    return find_prop(floats_, name) || find_prop(colors_, name) || find_prop(textures_, name);
}

// ---- shading and blending ----

namespace {

constexpr std::array<float, 256> kByte = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) t[std::size_t(i)] = float(i) / 255.f;
    return t;
}();

inline std::uint8_t out_byte(float v) {
    v = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
    return std::uint8_t(v * 255.f + 0.5f);
}

struct Rgba {
    float r, g, b, a;
};

// A material's properties, read once per draw call.
struct Shade {
    Shader shader = Shader::Paint;
    Color tint;
    float alpha = 1, cutoff = 0;
    int src = 1, dst = 0;
    const Texture* main = nullptr;
    const Texture* source = nullptr;
    const Texture* render = nullptr;
    const Texture* mask = nullptr;

    // Output that does not depend on the pixel (paint without textures): shaded once.
    bool constant() const { return shader == Shader::Paint && !main && !mask; }
};

const Texture* usable(const TexturePtr& t) { return t && t->width > 0 && t->height > 0 ? t.get() : nullptr; }

Shade read_material(const Material& m, const TexturePtr& main_override, bool use_override) {
    Shade s;
    s.shader = m.shader;
    s.tint = m.get_color("_Color");
    s.alpha = m.get_float("_Alpha", 1.f);
    s.cutoff = m.get_float("_Cutoff", 0.f);
    s.src = int(m.get_float("_BlendSrc", 1.f));
    s.dst = int(m.get_float("_BlendDst", 0.f));
    s.main = usable(use_override ? main_override : m.get_texture("_MainTex"));
    s.source = usable(m.get_texture("_SourceTex"));
    s.render = usable(m.get_texture("_RenderTex"));
    s.mask = usable(m.get_texture("_MaskTex"));
    if (s.shader == Shader::Scribble) s.main = nullptr;
    return s;
}

inline Rgba texel(const Texture* t, int x, int y) {
    if (!t) return {1, 1, 1, 1};
    const std::uint8_t* p = t->at(x, y);
    return {kByte[p[0]], kByte[p[1]], kByte[p[2]], kByte[p[3]]};
}

// Texel coordinates of one pixel in each texture the shader reads.
struct Texels {
    int mx = 0, my = 0, sx = 0, sy = 0, rx = 0, ry = 0, kx = 0, ky = 0;
};

inline Rgba shade(const Shade& s, const Texels& t) {
    Rgba o;
    if (s.shader == Shader::Paint) {
        Rgba m = texel(s.main, t.mx, t.my);
        o = {m.r * s.tint.r, m.g * s.tint.g, m.b * s.tint.b, m.a * s.tint.a * s.alpha};
    } else {
        Rgba src = texel(s.source, t.sx, t.sy);
        float ra = s.render ? kByte[s.render->at(t.rx, t.ry)[3]] : 1.f;
        o = {src.r * s.tint.r, src.g * s.tint.g, src.b * s.tint.b, src.a * ra * s.alpha};
    }
    if (s.mask) o.a *= kByte[s.mask->at(t.kx, t.ky)[3]];
    return o;
}

inline Rgba factor(int code, const Rgba& s, const Rgba& d) {
    switch (code) {
        case 0: return {0, 0, 0, 0};
        case 2: return d;
        case 3: return s;
        case 4: return {1 - d.r, 1 - d.g, 1 - d.b, 1 - d.a};
        case 5: return {s.a, s.a, s.a, s.a};
        case 6: return {1 - s.r, 1 - s.g, 1 - s.b, 1 - s.a};
        case 7: return {d.a, d.a, d.a, d.a};
        case 8: return {1 - d.a, 1 - d.a, 1 - d.a, 1 - d.a};
        case 9: {
            float f = std::min(s.a, 1 - d.a);
            return {f, f, f, 1};
        }
        case 10: return {1 - s.a, 1 - s.a, 1 - s.a, 1 - s.a};
        default: return {1, 1, 1, 1};
    }
}

// Factors that depend on the source alone can be computed once per fragment colour (or once per draw).
inline bool source_only(int code) { return code != 2 && code != 4 && code != 7 && code != 8 && code != 9; }

inline void blend(std::uint8_t* p, const Rgba& s, int src, int dst) {
    if (src == 1 && dst == 0) {  // replace: the common copy case needs no destination read
        p[0] = out_byte(s.r), p[1] = out_byte(s.g), p[2] = out_byte(s.b), p[3] = out_byte(s.a);
        return;
    }
    Rgba d{kByte[p[0]], kByte[p[1]], kByte[p[2]], kByte[p[3]]};
    Rgba fs = factor(src, s, d), fd = factor(dst, s, d);
    p[0] = out_byte(s.r * fs.r + d.r * fd.r);
    p[1] = out_byte(s.g * fs.g + d.g * fd.g);
    p[2] = out_byte(s.b * fs.b + d.b * fd.b);
    p[3] = out_byte(s.a * fs.a + d.a * fd.a);
}

// A fragment colour fixed for the whole draw, with factors that do not read the destination:
// result = k + dst × fd, k = src × fs, in 16-bit fixed point so a span is plain integer work.
struct FlatBlend {
    std::uint32_t k[4], f[4];
    FlatBlend(const Rgba& s, int src, int dst) {
        const Rgba fs = factor(src, s, {}), fd = factor(dst, s, {});
        const float ks[4] = {s.r * fs.r, s.g * fs.g, s.b * fs.b, s.a * fs.a}, fds[4] = {fd.r, fd.g, fd.b, fd.a};
        for (int i = 0; i < 4; ++i) {
            k[i] = std::uint32_t(std::lround(std::clamp(ks[i], 0.f, 2.f) * 255.f * 65536.f));
            f[i] = std::uint32_t(std::lround(std::clamp(fds[i], 0.f, 1.f) * 65536.f));
        }
        replaces = f[0] == 0 && f[1] == 0 && f[2] == 0 && f[3] == 0;
        for (int i = 0; i < 4; ++i) pixel[i] = std::uint8_t(std::min<std::uint32_t>(255, (k[i] + 32768) >> 16));
    }
    // The destination is ignored on every channel: each pixel becomes `pixel`.
    bool replaces = false;
    std::uint8_t pixel[4];
    // Blending twice gives what blending once gave, on every channel: the destination is ignored (fd = 0), or kept
    // unchanged (k = 0, fd = 1), or saturated (k >= 1, fd = 1). Overlapping primitives may then be drawn as their
    // union.
    bool idempotent() const {
        for (int c = 0; c < 4; ++c)
            if (!(f[c] == 0 || (f[c] == 65536 && (k[c] == 0 || k[c] >= 255u * 65536u)))) return false;
        return true;
    }
    void span(std::uint8_t* p, int pixels) const {
        if (replaces) {
            std::uint32_t word;
            std::memcpy(&word, pixel, 4);
            for (int i = 0; i < pixels; ++i) std::memcpy(p + std::size_t(i) * 4, &word, 4);
            return;
        }
        // Locals: byte stores may alias anything, so members would be reloaded after every store.
        const std::uint32_t k0 = k[0], k1 = k[1], k2 = k[2], k3 = k[3], f0 = f[0], f1 = f[1], f2 = f[2], f3 = f[3];
        auto ch = [](std::uint32_t kc, std::uint32_t d, std::uint32_t fc) {
            return std::uint8_t(std::min<std::uint32_t>(255, (kc + d * fc + 32768) >> 16));
        };
        for (int i = 0; i < pixels; ++i, p += 4) {
            const std::uint32_t d0 = p[0], d1 = p[1], d2 = p[2], d3 = p[3];
            p[0] = ch(k0, d0, f0), p[1] = ch(k1, d1, f1), p[2] = ch(k2, d2, f2), p[3] = ch(k3, d3, f3);
        }
    }
};

// Floor and ceiling without a library call (the baseline instruction set has no rounding instruction), clamped so
// that far-off coordinates stay far off instead of overflowing the integer. Written without branches: texel and edge
// coordinates fall on either side of a whole number at random, and a mispredicted branch costs more than the maths.
inline float finite_range(float v) {
    v = v == v ? v : 0.f;  // not a number: 0
    return std::min(std::max(v, -1e9f), 1e9f);
}
inline int fast_floor(float v) {
    v = finite_range(v);
    const int i = int(v);
    return i - int(float(i) > v);
}
inline int fast_ceil(float v) {
    v = finite_range(v);
    const int i = int(v);
    return i + int(float(i) < v);
}

inline int texel_index(float t, int size) {
    int i = fast_floor(t * float(size));
    return i < 0 ? 0 : (i >= size ? size - 1 : i);
}

// First pixel whose centre lies at or after the coordinate.
inline int first_pixel(float c) { return fast_ceil(c - 0.5f); }

// Four rows at a time, in the compiler's portable vector types: each lane does exactly the scalar float operations
// (no fused multiply-add on the baseline instruction set), so the pixels are those of a row-by-row scan.
using F4 = float __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));

// m ? a : b per lane, m being a comparison's all-ones or all-zeros.
inline F4 pick(I4 m, F4 a, F4 b) { return m ? a : b; }

// Pixel columns [x0, x1) and rows [y0, y1) a scan may touch.
struct Clip {
    int x0, y0, x1, y1;
    static Clip of(const Texture& t) { return {0, 0, t.width, t.height}; }
};

// Calls span(y, x0, x1) for every row of pixels whose centres lie in the triangle, clipped to `clip`. With
// kPadded the caller takes every row of the triangle's height in groups of four, x0 >= x1 for a row without pixels,
// up to three rows past the clip's bottom (always empty): its rows then need no branch.
// The vertices are sorted by y once; each row then needs one point on the long edge and one on the upper or lower
// short edge. An edge point is clamped to just outside the clip before it is rounded: the first pixel is monotone in
// the point, so the clipped span is the same as rounding first, and the row needs no test for far-off or missing
// points. The clamp bounds are the half-pixel marks whose first pixels are the clip's own columns.
template <bool kPadded = false, class Span>
void scan_triangle(const Clip& clip, Vec2 a, Vec2 b, Vec2 c, Span&& span) {
    if (a.y > b.y) std::swap(a, b);
    if (b.y > c.y) std::swap(b, c);
    if (a.y > b.y) std::swap(a, b);
    if (!(c.y > a.y) || b.y != b.y) return;  // no height (or not a number)
    const float s_ac = (c.x - a.x) / (c.y - a.y);
    // A short edge of no height has no rows.
    const float s_up = b.y > a.y ? (b.x - a.x) / (b.y - a.y) : 0.f,
                s_down = c.y > b.y ? (c.x - b.x) / (c.y - b.y) : 0.f;
    const F4 lo = F4{} + (float(clip.x0) + 0.5f), hi = F4{} + (float(clip.x1) + 0.5f);
    auto column = [&](F4 x) {     // first_pixel(x) clamped to the clip's columns
        x = pick(x > lo, x, lo);  // not a number: lo
        x = pick(x < hi, x, hi);
        const F4 m = x - 0.5f;  // within the clip: no range or number checks
        const I4 i = __builtin_convertvector(m, I4);
        return i - I4(__builtin_convertvector(i, F4) < m);  // a true comparison is -1
    };
    const int y0 = std::max(clip.y0, first_pixel(a.y)), y1 = std::min(clip.y1, first_pixel(c.y));
    const int y_lower = first_pixel(b.y);
    const I4 lanes{0, 1, 2, 3};
    for (int y = y0; y < y1; y += 4) {
        const I4 rows = y + lanes;
        const F4 yc = __builtin_convertvector(rows, F4) + 0.5f;
        const F4 xa = a.x + (yc - a.y) * s_ac;
        const F4 xb = pick(rows < y_lower, a.x + (yc - a.y) * s_up, b.x + (yc - b.y) * s_down);
        const I4 x0 = column(pick(xb < xa, xb, xa)), x1 = column(pick(xa < xb, xb, xa));  // std::min, std::max
        if constexpr (kPadded) {
            const I4 inside = rows < y1, x1_or_empty = (x1 & inside) | (x0 & ~inside);
            span(y, x0[0], x1_or_empty[0]), span(y + 1, x0[1], x1_or_empty[1]);
            span(y + 2, x0[2], x1_or_empty[2]), span(y + 3, x0[3], x1_or_empty[3]);
        } else {
            const int n = std::min(4, y1 - y);
            for (int k = 0; k < n; ++k)
                if (x0[k] < x1[k]) span(y + k, x0[k], x1[k]);
        }
    }
}

void triangle(Texture& target, const Vertex& a, const Vertex& b, const Vertex& c, const Shade& s) {
    const float area = (b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) - (c.pos.x - a.pos.x) * (b.pos.y - a.pos.y);
    if (area == 0.f || !std::isfinite(area)) return;
    if (s.constant()) {
        const Rgba o = shade(s, {});
        if (o.a < s.cutoff) return;
        if (source_only(s.src) && source_only(s.dst)) {
            const FlatBlend fb(o, s.src, s.dst);
            scan_triangle(Clip::of(target), a.pos, b.pos, c.pos,
                          [&](int y, int x0, int x1) { fb.span(target.at(x0, y), x1 - x0); });
        } else {
            scan_triangle(Clip::of(target), a.pos, b.pos, c.pos, [&](int y, int x0, int x1) {
                std::uint8_t* p = target.at(x0, y);
                for (int x = x0; x < x1; ++x, p += 4) blend(p, o, s.src, s.dst);
            });
        }
        return;
    }
    // Texture coordinates as affine functions of the pixel position: u = u0 + ux·x + uy·y.
    const float inv = 1.f / area;
    auto plane = [&](float fa, float fb, float fc, float& f0, float& fx, float& fy) {
        fx = ((fb - fa) * (c.pos.y - a.pos.y) - (fc - fa) * (b.pos.y - a.pos.y)) * inv;
        fy = ((fc - fa) * (b.pos.x - a.pos.x) - (fb - fa) * (c.pos.x - a.pos.x)) * inv;
        f0 = fa - fx * a.pos.x - fy * a.pos.y;
    };
    float u0, ux, uy, v0, vx, vy;
    plane(a.uv.x, b.uv.x, c.uv.x, u0, ux, uy);
    plane(a.uv.y, b.uv.y, c.uv.y, v0, vx, vy);
    scan_triangle(Clip::of(target), a.pos, b.pos, c.pos, [&](int y, int x0, int x1) {
        const float yc = float(y) + 0.5f;
        std::uint8_t* p = target.at(x0, y);
        for (int x = x0; x < x1; ++x, p += 4) {
            const float xc = float(x) + 0.5f;
            // Rows are counted from the top, texture coordinates from the bottom.
            const float u = u0 + ux * xc + uy * yc, down = 1.f - (v0 + vx * xc + vy * yc);
            Texels t;
            if (s.main) t.mx = texel_index(u, s.main->width), t.my = texel_index(down, s.main->height);
            if (s.source) t.sx = texel_index(u, s.source->width), t.sy = texel_index(down, s.source->height);
            if (s.render) t.rx = texel_index(u, s.render->width), t.ry = texel_index(down, s.render->height);
            if (s.mask) t.kx = texel_index(u, s.mask->width), t.ky = texel_index(down, s.mask->height);
            const Rgba o = shade(s, t);
            if (o.a < s.cutoff) continue;
            blend(p, o, s.src, s.dst);
        }
    });
}

}  // namespace

namespace raster {

void clear(Texture& target, Color c) { target.fill(c); }

void copy(const Texture& src, Texture& dst) {
    if (src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) return;
    if (src.width == dst.width && src.height == dst.height) {
        dst.rgba = src.rgba;
        return;
    }
    for (int y = 0; y < dst.height; ++y) {
        const int sy = texel_index((float(y) + 0.5f) / float(dst.height), src.height);
        for (int x = 0; x < dst.width; ++x) {
            const int sx = texel_index((float(x) + 0.5f) / float(dst.width), src.width);
            std::copy_n(src.at(sx, sy), 4, dst.at(x, y));
        }
    }
}

namespace {

// Pixels covered by a set of triangles within their bounding box, so a flat idempotent fill touches each pixel once
// however often the triangles overlap (a stroke's strip covers most of its pixels several times). One bit a pixel:
// a row's run is set with a few word operations, and the runs are read back a word at a time.
struct Coverage {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::size_t words = 0;  // per row
    std::vector<std::uint64_t> bits;

    std::uint64_t* row(int y) { return &bits[std::size_t(y) * words]; }
    // Pixels [a, b) of a row, 0 <= a < b <= w.
    static void set(std::uint64_t* r, int a, int b) {
        const int wa = a >> 6, wb = (b - 1) >> 6;
        const std::uint64_t first = ~std::uint64_t(0) << (a & 63), last = ~std::uint64_t(0) >> (63 - ((b - 1) & 63));
        if (wa == wb) {
            r[wa] |= first & last;
            return;
        }
        r[wa] |= first;
        for (int i = wa + 1; i < wb; ++i) r[i] = ~std::uint64_t(0);
        r[wb] |= last;
    }
    // Bits [a, b) of a one-word row, 0 <= a <= 64 and 0 <= b <= 64; none when b <= a.
    static std::uint64_t between(int a, int b) { return kBelow[std::size_t(b)] & ~kBelow[std::size_t(a)]; }
    static constexpr std::array<std::uint64_t, 65> kBelow = [] {  // bits [0, n)
        std::array<std::uint64_t, 65> t{};
        for (int n = 0; n < 64; ++n) t[std::size_t(n)] = (std::uint64_t(1) << n) - 1;
        t[64] = ~std::uint64_t(0);
        return t;
    }();
    // Calls run(x, n) for every run of set pixels of row r, left to right.
    template <class Run>
    void runs(const std::uint64_t* r, Run&& run) const {
        int start = -1;  // of the run being read, or -1 between runs
        for (std::size_t i = 0; i < words; ++i) {
            const std::uint64_t m = r[i];
            const int base = int(i) * 64;
            int bit = 0;
            while (bit < 64) {
                if (start < 0) {
                    const std::uint64_t set_bits = m & (~std::uint64_t(0) << bit);
                    if (!set_bits) break;
                    bit = __builtin_ctzll(set_bits);
                    start = base + bit;
                }
                const std::uint64_t gaps = ~m & (~std::uint64_t(0) << bit);
                if (!gaps) break;  // the run goes on into the next word
                bit = __builtin_ctzll(gaps);
                run(start, base + bit - start);
                start = -1;
            }
        }
        if (start >= 0) run(start, w - start);
    }
};

template <class Triangles>
bool draw_union(Texture& target, std::span<const Vertex> v, const Shade& s, Triangles&& each_triangle) {
    if (!s.constant() || v.empty()) return false;
    const Rgba o = shade(s, {});
    if (!source_only(s.src) || !source_only(s.dst)) return false;
    const FlatBlend fb(o, s.src, s.dst);
    if (!fb.idempotent()) return false;
    if (o.a < s.cutoff) return true;
    float lx = v[0].pos.x, hx = lx, ly = v[0].pos.y, hy = ly;
    for (const Vertex& p : v)
        lx = std::min(lx, p.pos.x), hx = std::max(hx, p.pos.x), ly = std::min(ly, p.pos.y), hy = std::max(hy, p.pos.y);
    if (!std::isfinite(lx + hx + ly + hy)) return false;
    static thread_local Coverage cov;
    // One pixel of margin each way: edge points computed in floats may fall a hair outside the vertices' box.
    cov.x0 = std::max(0, first_pixel(lx) - 1);
    cov.y0 = std::max(0, first_pixel(ly) - 1);
    cov.w = std::min(target.width, first_pixel(hx) + 1) - cov.x0;
    cov.h = std::min(target.height, first_pixel(hy) + 1) - cov.y0;
    if (cov.w <= 0 || cov.h <= 0) return true;
    cov.words = (std::size_t(cov.w) + 63) / 64;
    cov.bits.assign(cov.words * std::size_t(cov.h + 3), 0);  // a one-word scan's three rows of padding
    const Clip clip{cov.x0, cov.y0, cov.x0 + cov.w, cov.y0 + cov.h};
    // Locals: the mask's words have the type of its size fields, so a store through them would reload those.
    std::uint64_t* const bits = cov.bits.data();
    const std::size_t words = cov.words;
    const int bx = cov.x0, by = cov.y0;
    each_triangle([&](const Vertex& a, const Vertex& b, const Vertex& c) {
        const float area = (b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) - (c.pos.x - a.pos.x) * (b.pos.y - a.pos.y);
        if (area == 0.f || !std::isfinite(area)) return;
        if (words == 1)
            scan_triangle<true>(clip, a.pos, b.pos, c.pos,
                                [&](int y, int x0, int x1) { bits[y - by] |= Coverage::between(x0 - bx, x1 - bx); });
        else
            scan_triangle(clip, a.pos, b.pos, c.pos, [&](int y, int x0, int x1) {
                Coverage::set(bits + std::size_t(y - by) * words, x0 - bx, x1 - bx);
            });
    });
    for (int y = 0; y < cov.h; ++y)
        cov.runs(cov.row(y), [&](int x, int n) { fb.span(target.at(cov.x0 + x, cov.y0 + y), n); });
    return true;
}

}  // namespace

void triangle_strip(Texture& target, std::span<const Vertex> v, const Material& m) {
    const Shade s = read_material(m, nullptr, false);
    auto each = [&](auto&& tri) {
        for (std::size_t i = 0; i + 2 < v.size(); ++i) tri(v[i], v[i + 1], v[i + 2]);
    };
    if (draw_union(target, v, s, each)) return;
    each([&](const Vertex& a, const Vertex& b, const Vertex& c) { triangle(target, a, b, c, s); });
}

void quads(Texture& target, std::span<const Vertex> v, const Material& m) {
    const Shade s = read_material(m, nullptr, false);
    auto each = [&](auto&& tri) {
        for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
            tri(v[i], v[i + 1], v[i + 2]);
            tri(v[i + 2], v[i + 3], v[i]);
        }
    };
    if (draw_union(target, v, s, each)) return;
    each([&](const Vertex& a, const Vertex& b, const Vertex& c) { triangle(target, a, b, c, s); });
}

void texture_rect(Texture& target, const PixelRect& r, const TexturePtr& tex, const Material& m) {
    if (!(r.w > 0.f) || !(r.h > 0.f) || !std::isfinite(r.x) || !std::isfinite(r.y)) return;
    const Shade s = read_material(m, tex, true);
    const int x0 = std::max(0, first_pixel(r.x)), x1 = std::min(target.width, first_pixel(r.x + r.w));
    const int y0 = std::max(0, first_pixel(r.y)), y1 = std::min(target.height, first_pixel(r.y + r.h));
    if (x0 >= x1 || y0 >= y1) return;
    if (s.constant()) {
        const Rgba o = shade(s, {});
        if (o.a < s.cutoff) return;
        const bool flat = source_only(s.src) && source_only(s.dst);
        const FlatBlend fb(o, s.src, s.dst);
        for (int y = y0; y < y1; ++y) {
            std::uint8_t* p = target.at(x0, y);
            if (flat) fb.span(p, x1 - x0);
            else
                for (int x = x0; x < x1; ++x, p += 4) blend(p, o, s.src, s.dst);
        }
        return;
    }
    // Texel columns per pixel column, once per texture: the inner loop only indexes.
    const int n = x1 - x0;
    auto columns = [&](const Texture* t) {
        std::vector<int> c(t ? std::size_t(n) : 0);
        for (int i = 0; t && i < n; ++i) c[std::size_t(i)] = texel_index((float(x0 + i) + 0.5f - r.x) / r.w, t->width);
        return c;
    };
    const std::vector<int> mc = columns(s.main), sc = columns(s.source), rc = columns(s.render), kc = columns(s.mask);
    // The makeup composite: a whole canvas drawn through a scribble material, most of it outside the stroke, where the
    // render texture is empty and the fragment is discarded before anything else is read.
    const bool skip_unpainted = s.shader == Shader::Scribble && s.render && s.cutoff > 0.f;
    for (int y = y0; y < y1; ++y) {
        const float down = (float(y) + 0.5f - r.y) / r.h;  // 0 at the rectangle's top, where the texture's top row goes
        Texels t;
        if (s.main) t.my = texel_index(down, s.main->height);
        if (s.source) t.sy = texel_index(down, s.source->height);
        if (s.render) t.ry = texel_index(down, s.render->height);
        if (s.mask) t.ky = texel_index(down, s.mask->height);
        std::uint8_t* p = target.at(x0, y);
        const std::uint8_t* render_row = s.render ? s.render->at(0, t.ry) : nullptr;
        for (int i = 0; i < n; ++i, p += 4) {
            const std::size_t k = std::size_t(i);
            if (skip_unpainted && render_row[std::size_t(rc[k]) * 4 + 3] == 0) continue;
            if (s.main) t.mx = mc[k];
            if (s.source) t.sx = sc[k];
            if (s.render) t.rx = rc[k];
            if (s.mask) t.kx = kc[k];
            const Rgba o = shade(s, t);
            if (o.a < s.cutoff) continue;
            blend(p, o, s.src, s.dst);
        }
    }
}

}  // namespace raster

}  // namespace eng
