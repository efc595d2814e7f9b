#include "engine/snapshot.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace eng {

std::uint32_t Image8::pixel(int x, int y) const {
    const std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

namespace {

struct Quad {
    Bounds b;
    Color c;
    int order;
    int seq;
    bool outline;
    const Material* canvas = nullptr;  // a painted canvas drawn with its pixels
};

// A canvas pixel as its material shows it: the painted texture, or the source where a scribble canvas holds paint.
Color canvas_color(const Material& m, float u, float v) {
    if (m.shader == Shader::Scribble) {
        auto src = m.get_texture("_SourceTex"), rt = m.get_texture("_RenderTex");
        Color c = src && src->width > 0 ? src->sample(u, v) : Color::white();
        if (rt && rt->width > 0) c.a *= rt->sample(u, v).a;
        return c;
    }
    auto t = m.get_texture("_MainTex");
    return t && t->width > 0 ? t->sample(u, v) : Color::white(0);
}

bool armed(const GameObject& o) {
    for (auto& c : o.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        if (c->armed()) return true;
    }
    return false;
}

void blend(Image8& img, int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    std::uint8_t* p = &img.rgba[(std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4];
    float a = std::clamp(c.a, 0.f, 1.f);
    auto mix = [a](std::uint8_t d, float s) {
        return std::uint8_t(std::lround(d * (1 - a) + std::clamp(s, 0.f, 1.f) * 255 * a));
    };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
    p[3] = 255;
}

}  // namespace

Image8 render_snapshot(const World& w, int width) {
    const CameraView& cam = w.camera();
    Image8 img;
    img.width = width;
    img.height = std::max(1, int(std::lround(width / cam.aspect())));
    img.rgba.assign(std::size_t(img.width) * std::size_t(img.height) * 4, 0);
    for (std::size_t i = 0; i < img.rgba.size(); i += 4)
        img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 40, img.rgba[i + 3] = 255;

    std::vector<Quad> quads;
    int seq = 0;
    w.for_each_active([&](GameObject& o) {
        ++seq;
        if (auto* s = o.get<SpriteRenderer>(); s && s->enabled() && s->def()) {
            Color t = s->def()->tint;
            quads.push_back({s->bounds(),
                             {t.r * s->color.r, t.g * s->color.g, t.b * s->color.b, s->color.a},
                             s->sorting_order,
                             seq,
                             armed(o)});
        }
        if (auto* i = o.get<Image>(); i && i->enabled()) {
            Color t = i->sprite.empty() ? Color{0.9f, 0.9f, 0.9f, 1} : sprites().get_or_default(i->sprite).tint;
            quads.push_back({i->bounds(),
                             {t.r * i->color.r, t.g * i->color.g, t.b * i->color.b, i->color.a},
                             i->sorting_order,
                             seq,
                             false});
        }
        if (auto* m = o.get<MeshRenderer>(); m && m->enabled() && m->material)
            quads.push_back({m->world_bounds(), {}, m->sorting_order, seq, false, m->material.get()});
        return true;
    });
    std::stable_sort(quads.begin(), quads.end(), [](const Quad& a, const Quad& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    const float hw = cam.half_width(), hh = cam.orthographic_size;
    auto to_px = [&](float x, float y) {
        return std::pair<float, float>{(x - cam.position.x + hw) / (2 * hw) * float(img.width),
                                       (1 - (y - cam.position.y + hh) / (2 * hh)) * float(img.height)};
    };
    for (const Quad& q : quads) {
        auto [x0, y1] = to_px(q.b.center.x - q.b.extents.x, q.b.center.y - q.b.extents.y);
        auto [x1, y0] = to_px(q.b.center.x + q.b.extents.x, q.b.center.y + q.b.extents.y);
        int ix0 = int(std::floor(x0)), ix1 = int(std::ceil(x1)), iy0 = int(std::floor(y0)), iy1 = int(std::ceil(y1));
        for (int y = std::max(0, iy0); y < std::min(img.height, iy1); ++y)
            for (int x = std::max(0, ix0); x < std::min(img.width, ix1); ++x)
                blend(img, x, y,
                      q.canvas ? canvas_color(*q.canvas, (float(x) + 0.5f - x0) / (x1 - x0),
                                              1 - (float(y) + 0.5f - y0) / (y1 - y0))
                               : q.c);
        if (q.outline) {
            const Color yellow{1, 0.9f, 0.1f, 1};
            for (int t = 0; t < 2; ++t) {
                for (int x = ix0; x < ix1; ++x) blend(img, x, iy0 + t, yellow), blend(img, x, iy1 - 1 - t, yellow);
                for (int y = iy0; y < iy1; ++y) blend(img, ix0 + t, y, yellow), blend(img, ix1 - 1 - t, y, yellow);
            }
        }
    }
    // Frame the camera's view.
    const Color frame{1, 1, 1, 1};
    for (int x = 0; x < img.width; ++x) blend(img, x, 0, frame), blend(img, x, img.height - 1, frame);
    for (int y = 0; y < img.height; ++y) blend(img, 0, y, frame), blend(img, img.width - 1, y, frame);
    return img;
}

bool write_png(const Image8& img, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        log_error("Cannot write the snapshot \"" + path + "\"");
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        log_error("Cannot encode the snapshot \"" + path + "\"");
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(img.width), png_uint_32(img.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < img.height; ++y)
        png_write_row(png, const_cast<png_bytep>(&img.rgba[std::size_t(y) * std::size_t(img.width) * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

}  // namespace eng
