#include "engine/snapshot.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <optional>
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
    const std::string* text = nullptr;  // a text drawn in the box, its box no fill of its own
    std::string_view sprite = {};
    TexturePtr texture = {};  // a raw image's pixels, tinted by `c`
};

const Color kArmedColor{1, 0.9f, 0.1f, 1};
const Color kBackdrop{40 / 255.f, 40 / 255.f, 40 / 255.f, 1};
const Color kTextInk{0.08f, 0.08f, 0.1f, 1};
const Color kTextHalo{1, 1, 1, 0.9f};
const Color kDimName{0.62f, 0.62f, 0.62f, 1};
const Color kDimArmed{0.6f, 0.55f, 0.15f, 1};
constexpr int kAdvance = kGlyphWidth + 1;
constexpr int kLineAdvance = kGlyphHeight + 1;
constexpr int kLabelHeight = kGlyphHeight + 2;  // a pixel of backing above and below the glyphs
constexpr int kLegendPad = 4;
// Boxes narrower or lower than this on the picture get no name and no edge: a label would hide more than it tells.
constexpr int kMinLabelledBox = 4;
// A text's line height in world units at scale 1: about a UI label's size on a phone.
constexpr float kTextHeight = 0.18f;
// A box this much of the view wide and high, drawn over other boxes, is an overlay (a dim screen, a cover): it is
// washed in instead of filled, so what it lies over still shows.
constexpr float kOverlayWidth = 0.9f, kOverlayHeight = 0.5f;
constexpr float kOverlayAlpha = 0.3f;

struct Rect {
    int x0, y0, x1, y1;
    bool overlaps(const Rect& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : long(x1 - x0) * long(y1 - y0); }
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

// Each font pixel drawn as a `scale` x `scale` block.
void draw_text(Image8& img, int x, int y, std::string_view glyphs, Color c, int scale = 1) {
    for (unsigned char ch : glyphs) {
        const Glyph& g = glyph_for(ch);
        for (int col = 0; col < kGlyphWidth; ++col)
            for (int row = 0; row < kGlyphHeight; ++row)
                if (g[std::size_t(col)] >> row & 1)
                    fill(img, {x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale}, c);
        x += kAdvance * scale;
    }
}

// A word of glyphs in one colour; a line is the words placed on it.
struct Word {
    std::string glyphs;
    Color c;
};
using Line = std::vector<Word>;

// Greedy wrapping into lines of at most `max` glyphs, `gap` glyphs between two words of a line; a word longer
// than a line is cut over as many lines as it needs. Nothing fits in fewer than one glyph a line.
std::vector<Line> wrap(std::vector<Word> words, int gap, int max) {
    std::vector<Line> lines;
    if (max < 1) return lines;
    int used = 0;
    lines.emplace_back();
    for (Word& w : words) {
        while (!w.glyphs.empty()) {
            const int need = (lines.back().empty() ? 0 : gap) + int(w.glyphs.size());
            if (used + need <= max) {
                lines.back().push_back(std::move(w));
                used += need;
                break;
            }
            if (lines.back().empty()) {  // alone on its line and still too long
                lines.back().push_back({w.glyphs.substr(0, std::size_t(max)), w.c});
                w.glyphs.erase(0, std::size_t(max));
            }
            lines.emplace_back();
            used = 0;
        }
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

int glyph_count(const Line& l, int gap) {
    int n = 0;
    for (const Word& w : l) n += int(w.glyphs.size());
    return l.empty() ? 0 : n + gap * int(l.size() - 1);
}

void draw_line(Image8& img, int x, int y, const Line& l, int gap, int scale = 1) {
    for (const Word& w : l) {
        draw_text(img, x, y, w.glyphs, w.c, scale);
        x += (int(w.glyphs.size()) + gap) * kAdvance * scale;
    }
}

// A text's words, its own line breaks kept.
std::vector<Line> text_lines(std::string_view text, int max) {
    std::vector<Line> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::vector<Word> words;
        std::string_view para = text.substr(start, end - start);
        for (std::size_t i = 0; i < para.size();) {
            const std::size_t j = std::min(para.find(' ', i), para.size());
            if (j > i) words.push_back({glyphs_of(para.substr(i, j - i)), kTextInk});
            i = j + 1;
        }
        auto lines = wrap(std::move(words), 1, max);
        if (lines.empty()) lines.emplace_back();  // an empty line keeps its place
        out.insert(out.end(), lines.begin(), lines.end());
        start = end + 1;
    }
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

// A text component's pixels: dark glyphs on a light halo so they read on any fill. Inside the object's image, the
// text wraps to the image's width and centres in it, in a smaller font where it would not fit, its last lines left
// out where even the smallest does not; without an image, it centres on the object. Returns the rectangle it took
// (empty when nothing was drawn).
Rect draw_text_box(Image8& img, int view_width, const Rect& box, bool has_box, std::string_view text, int scale) {
    for (;; --scale) {
        const int room = (has_box ? box.x1 - box.x0 - 2 * scale : view_width - 4) / (kAdvance * scale);
        std::vector<Line> lines = text_lines(text, room);
        // Without an image, the view's height bounds it: a text of any length costs at most a screenful.
        const int fit = std::max(1, (has_box ? box.y1 - box.y0 : img.height) / (kLineAdvance * scale));
        if (scale > 1 && (lines.empty() || (has_box && int(lines.size()) > fit))) continue;
        if (lines.empty()) return {0, 0, 0, 0};
        if (int(lines.size()) > fit) lines.resize(std::size_t(fit));
        int widest = 0;
        for (const Line& l : lines) widest = std::max(widest, glyph_count(l, 1));
        const int h = int(lines.size()) * kLineAdvance * scale;
        const int cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
        const Rect took{cx - widest * kAdvance * scale / 2, cy - h / 2, cx + widest * kAdvance * scale / 2,
                        cy - h / 2 + h};
        int y = took.y0;
        for (const Line& l : lines) {
            const int x = cx - glyph_count(l, 1) * kAdvance * scale / 2;
            Line halo = l;
            for (Word& w : halo) w.c = kTextHalo;
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}})
                draw_line(img, x + dx, y + dy, halo, 1, scale);
            draw_line(img, x, y, l, 1, scale);
            y += kLineAdvance * scale;
        }
        return took;
    }
}

// A placeholder's caption: the last part of its sprite's name, in a shade of its fill, centred in its box.
struct Caption {
    Rect r;
    std::string glyphs;
    Color ink;
};

// Names alike but for case and separators ("Exit_Button", "exit-button") tell the same.
bool same_name(std::string_view a, std::string_view b) {
    auto next = [](std::string_view s, std::size_t& i) {
        while (i < s.size() && !std::isalnum(static_cast<unsigned char>(s[i]))) ++i;
        return i < s.size() ? std::tolower(static_cast<unsigned char>(s[i++])) : -1;
    };
    std::size_t i = 0, j = 0;
    for (;;) {
        const int x = next(a, i), y = next(b, j);
        if (x != y) return false;
        if (x < 0) return true;
    }
}

// Empty where it does not fit or tells no more than the object's name does.
std::optional<Caption> caption_of(const Rect& shown, std::string_view sprite, std::string_view object, Color fill) {
    if (const auto slash = sprite.rfind('/'); slash != std::string_view::npos) sprite.remove_prefix(slash + 1);
    std::string glyphs = glyphs_of(sprite);
    const int w = int(glyphs.size()) * kAdvance - 1;
    if (glyphs.empty() || same_name(sprite, object) || w + 4 > shown.x1 - shown.x0 ||
        kGlyphHeight + 4 > shown.y1 - shown.y0)
        return std::nullopt;
    const float lum = 0.3f * fill.r + 0.59f * fill.g + 0.11f * fill.b;
    const Color ink = lum > 0.5f ? Color{fill.r * 0.5f, fill.g * 0.5f, fill.b * 0.5f, 1}
                                 : Color{0.5f + fill.r * 0.5f, 0.5f + fill.g * 0.5f, 0.5f + fill.b * 0.5f, 1};
    const int x = (shown.x0 + shown.x1 - w) / 2, y = (shown.y0 + shown.y1 - kGlyphHeight) / 2;
    return Caption{{x, y, x + w, y + kGlyphHeight}, std::move(glyphs), ink};
}

struct Label {
    std::string glyphs;
    Rect box;  // the object's boxes on the picture, clipped to the view
    bool armed;
    bool invisible;  // drawn fully transparent: named after the boxes one can see
    bool under;      // under an overlay: what the player cannot reach, named after the rest, dimmer
};

// Names each labelled box: armed props first, then those above any overlay, then visible ones, then the smaller
// boxes (a background's name matters least), each just above its box, else inside its top-left corner, else just
// below, kept in the view; a name that would cover one already placed, or a drawn text, is left out. Returns how
// many were left out.
int draw_labels(Image8& img, int view_height, std::vector<Label> labels, std::vector<Rect> placed) {
    if (img.width < kAdvance + 3 || view_height < kLabelHeight + 2) return int(labels.size());  // no room for one
    std::stable_sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) {
        if (a.armed != b.armed) return a.armed;
        if (a.under != b.under) return b.under;
        if (a.invisible != b.invisible) return b.invisible;
        return a.box.area() < b.box.area();
    });
    const int max_glyphs = (img.width - 3) / kAdvance;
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
            fill(img, r, {0, 0, 0, l.under ? 0.6f : 0.7f});
            const Color ink = l.armed ? (l.under ? kDimArmed : kArmedColor) : (l.under ? kDimName : Color::white());
            draw_text(img, x + 1, y + 1, l.glyphs, ink);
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
    img.height = view_height;  // the legend's rows are added once its lines are known
    img.rgba.assign(std::size_t(img.width) * std::size_t(img.height) * 4, 0);
    fill(img, {0, 0, img.width, img.height}, kBackdrop);

    const float hw = cam.half_width(), hh = cam.orthographic_size;
    const float px_per_unit = float(img.width) / (2 * hw);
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
                             &o,
                             nullptr,
                             s->sprite});
        }
        auto* i = o.get<Image>();
        if (i && i->enabled()) {
            Color t = i->sprite.empty() ? Color{0.9f, 0.9f, 0.9f, 1} : sprites().get_or_default(i->sprite).tint;
            quads.push_back({i->bounds(),
                             {t.r * i->color.r, t.g * i->color.g, t.b * i->color.b, i->color.a},
                             i->sorting_order,
                             seq,
                             false,
                             nullptr,
                             &o,
                             nullptr,
                             i->sprite});
        }
        if (auto* r = o.get<RawImage>(); r && r->enabled()) {
            const Vec3 s = o.lossy_scale();
            TexturePtr t = r->texture_data ? r->texture_data : textures().get(r->texture);
            const Color tint = t && t->width > 0 ? Color::white() : sprites().get_or_default(r->texture).tint;
            quads.push_back({{o.position(), {r->size.x * 0.5f * std::fabs(s.x), r->size.y * 0.5f * std::fabs(s.y), 0}},
                             {tint.r * r->color.r, tint.g * r->color.g, tint.b * r->color.b, r->color.a},
                             i ? i->sorting_order : 100,
                             seq,
                             false,
                             nullptr,
                             &o,
                             nullptr,
                             r->texture,
                             t && t->width > 0 ? t : nullptr});
        }
        if (auto* m = o.get<MeshRenderer>(); m && m->enabled() && m->material)
            quads.push_back({m->world_bounds(), {}, m->sorting_order, seq, false, m->material.get(), &o});
        // A text sits in its object's image when it has one, else on the object; after the image, over it.
        const std::string* text = nullptr;
        if (auto* t = o.get<Text>(); t && t->enabled()) text = &t->text;
        else if (auto* f = o.get<InputField>(); f && f->enabled()) text = &f->text;
        if (text && !text->empty()) {
            const bool in_image = i && i->enabled();
            quads.push_back({in_image ? i->bounds() : Bounds{o.position(), {}},
                             {},
                             in_image ? i->sorting_order : 100,
                             seq,
                             false,
                             nullptr,
                             &o,
                             text});
        }
        return true;
    });
    std::stable_sort(quads.begin(), quads.end(), [](const Quad& a, const Quad& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    auto to_px = [&](float x, float y) {
        return std::pair<float, float>{(x - cam.position.x + hw) / (2 * hw) * float(img.width),
                                       (1 - (y - cam.position.y + hh) / (2 * hh)) * float(view_height)};
    };
    struct Placed {
        Rect box, shown;
        float x0, y0, x1, y1;
        bool invisible, overlay = false;
    };
    std::vector<Placed> at(quads.size());
    for (std::size_t k = 0; k < quads.size(); ++k) {
        const Quad& q = quads[k];
        auto [x0, y1] = to_px(q.b.center.x - q.b.extents.x, q.b.center.y - q.b.extents.y);
        auto [x1, y0] = to_px(q.b.center.x + q.b.extents.x, q.b.center.y + q.b.extents.y);
        const Rect box{int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1)), int(std::ceil(y1))};
        const Rect shown{std::max(0, box.x0), std::max(0, box.y0), std::min(img.width, box.x1),
                         std::min(view_height, box.y1)};
        at[k] = {box, shown, x0, y0, x1, y1, !q.canvas && !q.text && q.c.a <= 0.01f};
    }
    // The last overlay drawn over something one can see is what the player faces: all drawn before it lies under.
    std::size_t top_overlay = quads.size();
    for (std::size_t k = 0; k < quads.size(); ++k) {
        const Placed& p = at[k];
        if (quads[k].canvas || quads[k].texture || quads[k].text || p.invisible) continue;
        if (p.shown.x1 - p.shown.x0 < kOverlayWidth * float(img.width) ||
            p.shown.y1 - p.shown.y0 < kOverlayHeight * float(view_height))
            continue;
        for (std::size_t j = 0; j < k; ++j)
            if (!at[j].invisible && at[j].shown.overlaps(p.shown) && at[j].shown.area() < p.shown.area()) {
                at[k].overlay = true;
                top_overlay = k;
                break;
            }
    }

    std::vector<Label> names;
    std::vector<Rect> texts;
    std::vector<std::pair<std::size_t, Caption>> captions;  // drawn once every box is, where none covers them
    // Per pixel of the view, the last box or text that covers it (an overlay does not): what hides a caption.
    std::vector<std::size_t> top(std::size_t(img.width) * std::size_t(view_height), quads.size());
    auto cover = [&](const Rect& r, std::size_t k) {
        for (int y = std::max(0, r.y0); y < std::min(view_height, r.y1); ++y)
            for (int x = std::max(0, r.x0); x < std::min(img.width, r.x1); ++x)
                top[std::size_t(y) * std::size_t(img.width) + std::size_t(x)] = k;
    };
    std::unordered_map<int, std::size_t> name_of_seq;  // an object drawn twice (a sprite and an image) named once
    for (std::size_t k = 0; k < quads.size(); ++k) {
        const Quad& q = quads[k];
        const Placed& p = at[k];
        const bool under = k < top_overlay && top_overlay < quads.size();
        if (q.text) {
            const Vec3 s = q.object->lossy_scale();
            if (std::fabs(s.x) < 0.05f || std::fabs(s.y) < 0.05f) continue;  // scaled away, as a pop-in starts
            const int scale =
                std::clamp(int(std::lround(kTextHeight * px_per_unit * std::fabs(s.y) / kGlyphHeight)), 1, 4);
            const Rect took = draw_text_box(img, img.width, p.box, q.b.extents.x > 0, *q.text, scale);
            if (!took.empty()) texts.push_back(took), cover(took, k);
            continue;
        }
        const bool named = labels == SnapshotLabels::On && p.shown.x1 - p.shown.x0 >= kMinLabelledBox &&
                           p.shown.y1 - p.shown.y0 >= kMinLabelledBox;
        if (named) {
            auto [found, fresh] = name_of_seq.try_emplace(q.seq, names.size());
            if (fresh) {
                names.push_back({glyphs_of(q.object->name()), p.shown, q.outline, p.invisible, under});
            } else {
                Label& same = names[found->second];
                same.box = {std::min(same.box.x0, p.shown.x0), std::min(same.box.y0, p.shown.y0),
                            std::max(same.box.x1, p.shown.x1), std::max(same.box.y1, p.shown.y1)};
                same.armed = same.armed || q.outline;
                same.invisible = same.invisible && p.invisible;
                same.under = same.under && under;
            }
        }
        Color c = q.c;
        if (p.overlay) c.a = std::min(c.a, kOverlayAlpha);
        for (int y = p.shown.y0; y < p.shown.y1; ++y)
            for (int x = p.shown.x0; x < p.shown.x1; ++x) {
                const float u = (float(x) + 0.5f - p.x0) / (p.x1 - p.x0),
                            v = 1 - (float(y) + 0.5f - p.y0) / (p.y1 - p.y0);
                if (q.canvas) {
                    blend(img, x, y, canvas_color(*q.canvas, u, v));
                } else if (q.texture) {
                    const Color t = q.texture->sample(u, v);
                    blend(img, x, y, {t.r * c.r, t.g * c.g, t.b * c.b, t.a * c.a});
                } else {
                    blend(img, x, y, c);
                }
            }
        if (!p.overlay && !p.invisible) cover(p.shown, k);
        if (labels == SnapshotLabels::On && !p.overlay && !p.invisible && !q.canvas && !q.texture)
            if (auto cap = caption_of(p.shown, q.sprite, q.object->name(), q.c)) {
                if (under) cap->ink.a = 0.6f;
                captions.push_back({k, std::move(*cap)});
            }
        // An overlay keeps its colour on a broad edge, so it reads as a sheet over the rest.
        if (p.overlay) outline(img, p.box, p.shown, 3, {q.c.r, q.c.g, q.c.b, 1});
        // With names, every box gets an edge: props of one colour, or invisible ones, then show apart.
        if (named) outline(img, p.box, p.shown, 1, {0.5f, 0.5f, 0.5f, 1}, p.invisible ? 3 : 1);
        if (q.outline) outline(img, p.box, p.shown, 2, kArmedColor);
    }
    for (const auto& [k, cap] : captions) {
        bool covered = false;
        for (int y = cap.r.y0; y < cap.r.y1 && !covered; ++y)
            for (int x = cap.r.x0; x < cap.r.x1 && !covered; ++x) {
                const std::size_t t = top[std::size_t(y) * std::size_t(img.width) + std::size_t(x)];
                covered = t != k && t < quads.size();
            }
        if (!covered) draw_text(img, cap.r.x0, cap.r.y0, cap.glyphs, cap.ink);
    }
    const int left_out =
        labels == SnapshotLabels::On ? draw_labels(img, view_height, std::move(names), std::move(texts)) : 0;
    // Frame the camera's view.
    const Color frame{1, 1, 1, 1};
    for (int x = 0; x < img.width; ++x) blend(img, x, 0, frame), blend(img, x, view_height - 1, frame);
    for (int y = 0; y < view_height; ++y) blend(img, 0, y, frame), blend(img, img.width - 1, y, frame);
    if (labels == SnapshotLabels::Off) return img;

    // The legend wraps below the view, as many lines as it needs.
    char when[64];
    std::snprintf(when, sizeof when, "%.2f s", w.time());
    std::vector<Word> legend = {{glyphs_of(w.scene_name()), Color::white()},
                                {when, Color::white()},
                                {"frame " + std::to_string(w.frame()), Color::white()},
                                {"yellow: armed", kArmedColor}};
    if (top_overlay < quads.size())
        legend.push_back(
            {glyphs_of("see-through: " + quads[top_overlay].object->name() + ", dimmer names under it"), kDimName});
    if (left_out > 0)
        legend.push_back({"(" + std::to_string(left_out) + " names left out where they crowd)", kArmedColor});
    const std::vector<Line> lines = wrap(std::move(legend), 2, (img.width - 2 * kLegendPad) / kAdvance);
    const int legend_height = std::max(1, int(lines.size())) * kLineAdvance - 1 + 2 * kLegendPad;
    img.height = view_height + legend_height;
    img.rgba.resize(std::size_t(img.width) * std::size_t(img.height) * 4);
    fill(img, {0, view_height, img.width, img.height}, kBackdrop);
    int y = view_height + kLegendPad;
    for (const Line& l : lines) {
        draw_line(img, kLegendPad, y, l, 2);
        y += kLineAdvance;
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

bool is_png_name(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

bool write_png(const Texture& t, const std::string& path, std::string* why) {
    return write_rgba_png(t.width, t.height, t.rgba, path, "canvas", why);
}

}  // namespace eng
