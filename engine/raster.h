#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/texture.h"

namespace eng {

// The two shaders painting needs, with our own arithmetic:
// - Paint: colour = _MainTex × _Color; alpha = _MainTex.a × _Color.a × _Alpha (× _MaskTex.a when set).
// - Scribble: colour = _SourceTex × _Color (rgb); alpha = _SourceTex.a × _RenderTex.a × _Alpha
//   (× _MaskTex.a), so it shows the source where the render texture holds paint.
// A fragment whose alpha is below _Cutoff is discarded; the rest is blended as
// result = src × F(_BlendSrc) + dst × F(_BlendDst) on all four channels, with the graphics side's factor
// numbers (0 Zero, 1 One, 2 DstColor, 3 SrcColor, 4 OneMinusDstColor, 5 SrcAlpha, 6 OneMinusSrcColor,
// 7 DstAlpha, 8 OneMinusDstAlpha, 10 OneMinusSrcAlpha). An unset texture samples white. Culling is not
// modelled: both windings draw.
enum class Shader { Paint, Scribble };

class Material {
public:
    explicit Material(Shader s = Shader::Paint) : shader(s) {}
    Shader shader;

    void set_float(std::string_view name, float v);
    float get_float(std::string_view name, float fallback = 0.f) const;
    void set_color(std::string_view name, Color c);
    Color get_color(std::string_view name, Color fallback = Color::white()) const;
    void set_texture(std::string_view name, TexturePtr t);
    TexturePtr get_texture(std::string_view name) const;
    bool has_property(std::string_view name) const;

    // How often a pass of this material was made active (the painter activates it before its triangles).
    int passes_set = 0;

private:
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, TexturePtr>> textures_;
};

struct Vertex {
    Vec2 pos;  // target pixels, x right, y down
    Vec2 uv;
};

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;  // left, top, width, height in target pixels
};

// Immediate drawing into textures. Coverage is by pixel centre: a pixel is drawn when (x + 0.5, y + 0.5) lies in
// the primitive, edges half-open (left and top in, right and bottom out), so two primitives sharing an edge draw
// each pixel once.
namespace raster {

void clear(Texture& target, Color c);
// Full-size copy; a source of another size is scaled with nearest sampling.
void copy(const Texture& src, Texture& dst);
// Triangle strip: triangle i is vertices i, i+1, i+2.
void triangle_strip(Texture& target, std::span<const Vertex> v, const Material& m);
// Quads: every four vertices, drawn as the triangles (0, 1, 2) and (2, 3, 0).
void quads(Texture& target, std::span<const Vertex> v, const Material& m);
// The texture into an axis-aligned rectangle, upright (its top row at the rectangle's top), as the material's
// main texture.
void texture_rect(Texture& target, const PixelRect& r, const TexturePtr& tex, const Material& m);

}  // namespace raster

// The render target last made active, as the graphics side keeps it; painting code sets and clears it so callers can
// see what a draw left behind.
struct Graphics {
    static Texture* active;
};

}  // namespace eng
