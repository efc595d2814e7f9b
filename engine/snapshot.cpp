#include "engine/snapshot.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "engine/bitmap_font.h"
#include "engine/file_output.h"
#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/registry.h"
#include "engine/texture.h"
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
    const GameObject* object = nullptr;
};

const Color kArmedColor{1, 0.9f, 0.1f, 1};
constexpr int kAdvance = kGlyphWidth + 1;
constexpr int kLabelHeight = kGlyphHeight + 2;  // a pixel of backing above and below the glyphs
constexpr int kLegendHeight = kGlyphHeight + 8;
// Boxes narrower or lower than this on the picture get no name and no edge: a label would hide more than it tells.
constexpr int kMinLabelledBox = 4;

struct Rect {
    int x0, y0, x1, y1;
    bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    long area() const { return long(x1 - x0) * long(y1 - y0); }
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

void fill(Image8& img, const Rect& r, Color c) {
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) blend(img, x, y, c);
}

// The inner `width` pixels of `box` where it is shown; a `step` above 1 dots it.
void outline(Image8& img, const Rect& box, const Rect& shown, int width, Color c, int step = 1) {
    for (int t = 0; t < width; ++t) {
        for (int x = shown.x0; x < shown.x1; x += step) {
            if (box.y0 + t >= shown.y0) blend(img, x, box.y0 + t, c);
            if (box.y1 - 1 - t < shown.y1) blend(img, x, box.y1 - 1 - t, c);
        }
        for (int y = shown.y0; y < shown.y1; y += step) {
            if (box.x0 + t >= shown.x0) blend(img, box.x0 + t, y, c);
            if (box.x1 - 1 - t < shown.x1) blend(img, box.x1 - 1 - t, y, c);
        }
    }
}

// One glyph per character: ASCII as itself, anything beyond it (one UTF-8 sequence) as the placeholder.
std::string glyphs_of(std::string_view s) {
    std::string out;
    for (unsigned char b : s)
        if ((b & 0xC0) != 0x80) out.push_back(char(b));
    return out;
}

void draw_text(Image8& img, int x, int y, std::string_view glyphs, Color c) {
    for (unsigned char ch : glyphs) {
        const Glyph& g = glyph_for(ch);
        for (int col = 0; col < kGlyphWidth; ++col)
            for (int row = 0; row < kGlyphHeight; ++row)
                if (g[std::size_t(col)] >> row & 1) blend(img, x + col, y + row, c);
        x += kAdvance;
    }
}

struct Label {
    std::string glyphs;
    Rect box;  // the object's boxes on the picture, clipped to the view
    bool armed;
    bool invisible;  // drawn fully transparent: named after the boxes one can see
};

// Names each labelled box: armed props first, then visible ones, then the smaller boxes (a background's name
// matters least), each just above its box, else inside its top-left corner, else just below, kept in the view; a
// name that would cover one already placed is left out. Returns how many were left out.
int draw_labels(Image8& img, int view_height, std::vector<Label> labels) {
    if (img.width < kAdvance + 3 || view_height < kLabelHeight + 2) return int(labels.size());  // no room for one
    std::stable_sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) {
        if (a.armed != b.armed) return a.armed;
        if (a.invisible != b.invisible) return b.invisible;
        return a.box.area() < b.box.area();
    });
    const int max_glyphs = (img.width - 3) / kAdvance;
    std::vector<Rect> placed;
    int left_out = 0;
    for (Label& l : labels) {
        if (int(l.glyphs.size()) > max_glyphs) l.glyphs.resize(std::size_t(max_glyphs));
        const int tw = int(l.glyphs.size()) * kAdvance + 1;
        const Rect& b = l.box;
        const std::pair<int, int> tries[] = {{b.x0, b.y0 - kLabelHeight}, {b.x0 + 2, b.y0 + 2}, {b.x0, b.y1}};
        bool done = false;
        for (auto [x, y] : tries) {
            x = std::clamp(x, 1, img.width - 1 - tw);
            y = std::clamp(y, 1, view_height - 1 - kLabelHeight);
            Rect r{x, y, x + tw, y + kLabelHeight};
            if (std::any_of(placed.begin(), placed.end(), [&](const Rect& p) { return p.overlaps(r); })) continue;
            fill(img, r, {0, 0, 0, 0.7f});
            draw_text(img, x + 1, y + 1, l.glyphs, l.armed ? kArmedColor : Color::white());
            placed.push_back(r);
            done = true;
            break;
        }
        if (!done) ++left_out;
    }
    return left_out;
}

}  // namespace

Image8 render_snapshot(const World& w, int width, SnapshotLabels labels) {
    const CameraView& cam = w.camera();
    Image8 img;
    img.width = width;
    const int view_height = std::max(1, int(std::lround(width / cam.aspect())));
    img.height = view_height + (labels == SnapshotLabels::On ? kLegendHeight : 0);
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
                             armed(o),
                             nullptr,
                             &o});
        }
        if (auto* i = o.get<Image>(); i && i->enabled()) {
            Color t = i->sprite.empty() ? Color{0.9f, 0.9f, 0.9f, 1} : sprites().get_or_default(i->sprite).tint;
            quads.push_back({i->bounds(),
                             {t.r * i->color.r, t.g * i->color.g, t.b * i->color.b, i->color.a},
                             i->sorting_order,
                             seq,
                             false,
                             nullptr,
                             &o});
        }
        if (auto* m = o.get<MeshRenderer>(); m && m->enabled() && m->material)
            quads.push_back({m->world_bounds(), {}, m->sorting_order, seq, false, m->material.get(), &o});
        return true;
    });
    std::stable_sort(quads.begin(), quads.end(), [](const Quad& a, const Quad& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    const float hw = cam.half_width(), hh = cam.orthographic_size;
    auto to_px = [&](float x, float y) {
        return std::pair<float, float>{(x - cam.position.x + hw) / (2 * hw) * float(img.width),
                                       (1 - (y - cam.position.y + hh) / (2 * hh)) * float(view_height)};
    };
    std::vector<Label> names;
    std::unordered_map<int, std::size_t> name_of_seq;  // an object drawn twice (a sprite and an image) named once
    for (const Quad& q : quads) {
        auto [x0, y1] = to_px(q.b.center.x - q.b.extents.x, q.b.center.y - q.b.extents.y);
        auto [x1, y0] = to_px(q.b.center.x + q.b.extents.x, q.b.center.y + q.b.extents.y);
        int ix0 = int(std::floor(x0)), ix1 = int(std::ceil(x1)), iy0 = int(std::floor(y0)), iy1 = int(std::ceil(y1));
        const bool invisible = !q.canvas && q.c.a <= 0.01f;
        const Rect shown{std::max(0, ix0), std::max(0, iy0), std::min(img.width, ix1), std::min(view_height, iy1)};
        const bool named = labels == SnapshotLabels::On && shown.x1 - shown.x0 >= kMinLabelledBox &&
                           shown.y1 - shown.y0 >= kMinLabelledBox;
        if (named) {
            auto [at, fresh] = name_of_seq.try_emplace(q.seq, names.size());
            if (fresh) {
                names.push_back({glyphs_of(q.object->name()), shown, q.outline, invisible});
            } else {
                Label& same = names[at->second];
                same.box = {std::min(same.box.x0, shown.x0), std::min(same.box.y0, shown.y0),
                            std::max(same.box.x1, shown.x1), std::max(same.box.y1, shown.y1)};
                same.armed = same.armed || q.outline;
                same.invisible = same.invisible && invisible;
            }
        }
        for (int y = shown.y0; y < shown.y1; ++y)
            for (int x = shown.x0; x < shown.x1; ++x)
                blend(img, x, y,
                      q.canvas ? canvas_color(*q.canvas, (float(x) + 0.5f - x0) / (x1 - x0),
                                              1 - (float(y) + 0.5f - y0) / (y1 - y0))
                               : q.c);
        const Rect box{ix0, iy0, ix1, iy1};
        // With names, every box gets an edge: props of one colour, or invisible ones, then show apart.
        if (named) outline(img, box, shown, 1, {0.5f, 0.5f, 0.5f, 1}, invisible ? 3 : 1);
        if (q.outline) outline(img, box, shown, 2, kArmedColor);
    }
    const int left_out = labels == SnapshotLabels::On ? draw_labels(img, view_height, std::move(names)) : 0;
    // Frame the camera's view.
    const Color frame{1, 1, 1, 1};
    for (int x = 0; x < img.width; ++x) blend(img, x, 0, frame), blend(img, x, view_height - 1, frame);
    for (int y = 0; y < view_height; ++y) blend(img, 0, y, frame), blend(img, img.width - 1, y, frame);
    if (labels == SnapshotLabels::On) {
        char legend[160];
        std::snprintf(legend, sizeof legend, "%s  %.2f s  frame %lld", w.scene_name().c_str(), w.time(),
                      static_cast<long long>(w.frame()));
        std::string text = glyphs_of(legend);
        const int y = view_height + (kLegendHeight - kGlyphHeight) / 2;
        draw_text(img, 4, y, text, Color::white());
        std::string key = "  yellow: armed";
        if (left_out > 0) key += "  (" + std::to_string(left_out) + " names left out where they crowd)";
        draw_text(img, 4 + int(text.size()) * kAdvance, y, key, kArmedColor);
    }
    return img;
}

namespace {

// What libpng's writes report back: the errno of the first failed write.
struct PngSink {
    FILE* f;
    int error = 0;
};

void png_write_sink(png_structp png, png_bytep data, std::size_t n) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, n, sink->f) != n) {
        sink->error = errno;
        png_error(png, "write failed");
    }
}

void png_flush_sink(png_structp png) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    if (std::fflush(sink->f) != 0) {
        sink->error = errno;
        png_error(png, "write failed");
    }
}

// The failure is reported by the caller with the system's reason; libpng's own message would go to stderr.
[[noreturn]] void png_quiet_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Encodes into the sink's file; the errno of a failed write (EIO when the encoder itself failed), or 0. The sink is
// the caller's: what the write callback sets before the long jump must not be a local of this frame.
int encode_png(PngSink& sink, int width, int height, const std::vector<std::uint8_t>& rgba) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_quiet_error, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return sink.error ? sink.error : EIO;
    }
    png_set_write_fn(png, &sink, png_write_sink, png_flush_sink);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(&rgba[std::size_t(y) * std::size_t(width) * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return 0;
}

// RGBA8 rows, row 0 at the top, written whole or not at all. `what` names the picture in the log ("snapshot",
// "canvas"); `why` gets the system's reason of a failure.
bool write_rgba_png(int width, int height, const std::vector<std::uint8_t>& rgba, const std::string& path,
                    const char* what, std::string* why) {
    FileOutput out(path);
    bool written = out.open();
    if (written) {
        FILE* f = std::fopen(out.write_path().c_str(), "wb");
        PngSink sink{f};
        int error = f ? encode_png(sink, width, height, rgba) : errno;
        // The last buffered bytes reach the file only here: a full disk or a file-size limit shows at the close.
        if (f && std::fflush(f) != 0 && !error) error = errno;
        if (f && std::fclose(f) != 0 && !error) error = errno;
        if (error) out.fail(error);
        written = !error && out.commit();
    }
    if (!written) {
        log_error(std::string("Cannot write the ") + what + " \"" + path + "\": " + out.why());
        if (why) *why = out.why();
    }
    return written;
}

}  // namespace

bool write_png(const Image8& img, const std::string& path, std::string* why) {
    return write_rgba_png(img.width, img.height, img.rgba, path, "snapshot", why);
}

bool write_png(const Texture& t, const std::string& path, std::string* why) {
    return write_rgba_png(t.width, t.height, t.rgba, path, "canvas", why);
}

}  // namespace eng
