#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math.h"

namespace eng {

struct FieldContext;

// The largest side of a texture, a canvas or a grid that scene data may ask for: 4096 x 4096 RGBA pixels take 64 MiB.
inline constexpr int kMaxTextureSide = 4096;

// RGBA8 pixels, row 0 at the top: canvas pixel coordinates run x right and y down. Texture coordinates
// (u, v) run from the bottom-left corner, as on the graphics side, so v = 1 is row 0.
struct Texture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::string name;

    Texture() = default;
    Texture(int w, int h, Color fill = {0, 0, 0, 0});
    void resize(int w, int h, Color fill = {0, 0, 0, 0});
    void fill(Color c);
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    const std::uint8_t* at(int x, int y) const {
        return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    }
    std::uint8_t* at(int x, int y) { return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4]; }
    std::uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA
    Color color(int x, int y) const;
    void set(int x, int y, Color c);
    // Nearest texel at (u, v), clamped to the edges.
    Color sample(float u, float v) const;
    // The bytes as the graphics side stores them: bottom row first, four bytes a pixel, alpha last.
    std::vector<std::uint8_t> raw_bottom_up() const;
};
using TexturePtr = std::shared_ptr<Texture>;

std::uint8_t to_byte(float v);  // clamped to 0..1, rounded

// Textures named in scene data. Besides registered ones, two families are made on first use, so scenes need
// no image files: "solid/RRGGBB" or "solid/RRGGBBAA" with an optional "/WxH" (default 64x64), and
// "disc/WxH" (white, opaque inside the inscribed circle, transparent outside). Names holding ".." or starting
// with "/" find nothing.
class TextureRegistry {
public:
    TexturePtr get(std::string_view name);  // nullptr when unknown
    void add(std::string name, TexturePtr t);
    void clear() { textures_.clear(); }

private:
    std::map<std::string, TexturePtr, std::less<>> textures_;
};
TextureRegistry& textures();

// Scene-data field: a texture by name; null or "" is none.
void json_to(const nlohmann::json& j, TexturePtr& v, FieldContext&);

}  // namespace eng
