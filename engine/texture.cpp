/*
 * Holds images as flat RGBA8 byte arrays and finds or makes them by name. A name in scene data
 * goes through json_to to the shared registry, which returns the stored texture or builds one from
 * the name and stores it, so later lookups share the same pixels. Float colours become bytes
 * through to_byte and come back as byte / 255.
 */
#include "engine/texture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace eng {

// Clamping first keeps the cast in range; 0.5 gives 127.5, which lround takes to 128.
std::uint8_t to_byte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

Texture::Texture(int w, int h, Color fill_colour) { resize(w, h, fill_colour); }

void Texture::resize(int w, int h, Color c) {
    width = std::max(0, w);
    height = std::max(0, h);
    // The sides are widened before multiplying, so the product does not overflow int. A zero side
    // leaves an empty array, and fill then writes nothing.
    rgba.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    fill(c);
}

void Texture::fill(Color c) {
    const std::uint8_t px[4] = {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
    for (std::size_t i = 0; i < rgba.size(); i += 4) std::copy(px, px + 4, &rgba[i]);
}

// at() checks no bounds here, in color or in set: x and y must satisfy contains().
std::uint32_t Texture::pixel(int x, int y) const {
    const std::uint8_t* p = at(x, y);
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

Color Texture::color(int x, int y) const {
    const std::uint8_t* p = at(x, y);
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::set(int x, int y, Color c) {
    std::uint8_t* p = at(x, y);
    p[0] = to_byte(c.r), p[1] = to_byte(c.g), p[2] = to_byte(c.b), p[3] = to_byte(c.a);
}

Color Texture::sample(float u, float v) const {
    if (width <= 0 || height <= 0) return Color::white();
    int x = std::clamp(int(std::floor(u * float(width))), 0, width - 1);
    // v is flipped because row 0 is the top: with height 4, v = 1 gives row 0, and v = 0 gives 4,
    // clamped to 3.
    int y = std::clamp(int(std::floor((1.f - v) * float(height))), 0, height - 1);
    return color(x, y);
}

std::vector<std::uint8_t> Texture::raw_bottom_up() const {
    std::vector<std::uint8_t> out(rgba.size());
    const std::size_t row = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&rgba[std::size_t(height - 1 - y) * row], row, &out[std::size_t(y) * row]);
    return out;
}

namespace {

bool parse_int(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up: "64px" parses 64 but stops early and is refused.
    return ec == std::errc{} && p == s.data() + s.size();
}

// "WxH", both 1..kMaxTextureSide.
bool parse_size(std::string_view s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string_view::npos) return false;
    return parse_int(s.substr(0, x), w) && parse_int(s.substr(x + 1), h) && w >= 1 && h >= 1 && w <= kMaxTextureSide &&
           h <= kMaxTextureSide;
}

bool parse_hex(std::string_view s, Color& c) {
    if (s.size() != 6 && s.size() != 8) return false;
    // Alpha starts at 1, so six digits give an opaque colour.
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < s.size() / 2; ++i) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(s.data() + i * 2, s.data() + i * 2 + 2, v, 16);
        // Both characters must be hex digits: "4g" stops after one and fails.
        if (ec != std::errc{} || p != s.data() + i * 2 + 2) return false;
        ch[i] = float(v) / 255.f;
    }
    c = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

TexturePtr make_procedural(std::string_view name) {
    auto slash = name.find('/');
    if (slash == std::string_view::npos) return nullptr;
    std::string_view family = name.substr(0, slash), rest = name.substr(slash + 1);
    int w = 64, h = 64;
    if (family == "solid") {
        auto s2 = rest.find('/');
        Color c;
        // Without a second slash s2 is npos, and substr then takes all of rest.
        if (!parse_hex(rest.substr(0, s2), c)) return nullptr;
        if (s2 != std::string_view::npos && !parse_size(rest.substr(s2 + 1), w, h)) return nullptr;
        auto t = std::make_shared<Texture>(w, h, c);
        t->name = std::string(name);
        return t;
    }
    if (family == "disc") {
        if (!parse_size(rest, w, h)) return nullptr;
        auto t = std::make_shared<Texture>(w, h, Color{1, 1, 1, 0});
        const float cx = float(w) / 2, cy = float(h) / 2, r = float(std::min(w, h)) / 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
                // Pixel centres are tested, and only alpha changes. In a 4x4 disc r * r is 4: a
                // corner centre is at (1.5, 1.5), 4.5, and stays transparent; its neighbour at
                // (0.5, 1.5), 2.5, turns opaque.
                if (dx * dx + dy * dy <= r * r) t->at(x, y)[3] = 255;
            }
        t->name = std::string(name);
        return t;
    }
    return nullptr;
}

}  // namespace

TexturePtr TextureRegistry::get(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return nullptr;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    TexturePtr t = make_procedural(name);
    // Only a texture that was made is stored, so unknown names do not grow the map.
    if (t) textures_.emplace(std::string(name), t);
    return t;
}

void TextureRegistry::add(std::string name, TexturePtr t) {
    // The texture takes its copy of the name before the next line moves it. A null t is stored
    // too, and get() then returns null for that name without trying to build it.
    if (t) t->name = name;
    textures_[std::move(name)] = std::move(t);
}

TextureRegistry& textures() {
    static TextureRegistry r;
    return r;
}

void json_to(const nlohmann::json& j, TexturePtr& v, FieldContext&) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) throw std::runtime_error("expected a texture name");
    const auto& name = j.get_ref<const std::string&>();
    if (name.empty()) {
        v = nullptr;
        return;
    }
    v = textures().get(name);
    // A name that finds nothing is an error, unlike null or "", so a misspelt name in a scene does
    // not pass as no texture.
    if (!v) throw std::runtime_error("unknown texture \"" + name + "\"");
}

}  // namespace eng
