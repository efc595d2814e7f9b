#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/mesh.h"
#include "engine/raster.h"

// The dress-up scene's own makeup pen, a paint type with no name.
constexpr int kMakeupPaintType = 100;

// Blend factor numbers as the materials store them.
namespace blend_factor {
constexpr float Zero = 0, One = 1, SrcAlpha = 5, OneMinusSrcAlpha = 10;
}

// A rectangle in canvas pixels (or, before anything was drawn, in canvas UV).
struct PixelArea {
    float x = 0, y = 0, width = 1, height = 1;
};

// The drawing steps both painters share, each on canvas pixels (origin top-left, y down).
namespace paint {

// Limits of the pen numbers scene data gives a painter: a stamp spacing below a thousandth of the pen would put
// thousands of stamps on one pixel, and a pen scaled past a thousand times is far beyond any canvas.
constexpr double kMinLerpDamp = 0.001, kMaxLerpDamp = 1000, kMaxBrushScale = 1000;

// Rectangles overlap when each starts strictly before the other ends on both axes.
bool intersect(const PixelArea& a, const PixelArea& b);

// One stroke segment of radius r: round caps around both ends (one strip of 33 passes) and one quad along it.
void capsule(eng::Texture& target, eng::Vec2 prev, eng::Vec2 current, float r, const eng::Material& pen);

// The stamps along a segment of length L every s, counted as a whole number: none when L or s is not positive,
// at most kMaxStampsPerSegment (then spread evenly over the segment), the k-th at k x spacing.
constexpr int kMaxStampsPerSegment = 20000;
struct StampRun {
    int count = 0;
    float spacing = 0;
};
StampRun stamp_run(float L, float s);

// Stamps of w x h pixels every `spacing` pixels from prev towards current (current is left to the next segment);
// with an area, only stamps that overlap it. A spacing that is not positive stamps nothing.
void stamps(eng::Texture& target, eng::Vec2 prev, eng::Vec2 current, float w, float h, float spacing,
            const eng::TexturePtr& pen, const eng::Material& mat, const PixelArea* area);

// One frame of the pen's colour cycle: the pen moves towards colour `index` and the index moves on once the
// cycle's time passes 1.
void colour_cycle(eng::Color& pen, const std::vector<eng::Color>& colours, int& index, float& time, float dt,
                  float rate);

// A segment's end may be drawn: the draw area becomes the canvas, and the point must lie within it, widened by
// the radius on the far sides.
bool segment_in_area(PixelArea& area, int W, int H, eng::Vec3 current, float r);

// The single stamp's rectangle for a point at canvas UV, or none: the point must lie in the draw area as it is
// (before anything was drawn, on the canvas), and the stamp must overlap the canvas. The area becomes the canvas.
std::optional<PixelArea> click_rect(PixelArea& area, eng::Vec2 uv, int W, int H, const eng::TexturePtr& pen,
                                    float penScale);
// The pen into a rectangle of rt with a material, leaving no target active.
void stamp_into(eng::Texture& rt, const PixelArea& r, const eng::TexturePtr& pen, const eng::Material& mat);

// What a canvas reset clears to: opaque canvas colour while erasing, transparent black for line types, else the
// canvas colour with no alpha.
eng::Color reset_colour(bool erasing, bool line, eng::Color canvas);

// The blend factors a pen gets when it switches between painting and erasing: line pens, the makeup pen (paint
// type 100 in either painter) and the others.
enum class PenKind { Line, Makeup, Other };
PenKind pen_kind(bool line, int paintType);
void set_pen_mode(eng::Material& pen, bool erase, PenKind kind);

// The five properties every painter material carries, in the order the graphics side expects them.
void write_mat(eng::Material& m, eng::Color c, float src, float dst, float alpha, float cutoff);

// The painter's quad for a W x H canvas: 100 canvas pixels per local unit, centred on its object, v up.
std::shared_ptr<eng::Mesh> canvas_quad(int W, int H);

// A local point of that quad as canvas UV, and a UV as a canvas pixel point.
eng::Vec2 local_to_uv(eng::Vec3 local, int W, int H);
eng::Vec3 uv_to_pixel(eng::Vec2 uv, int W, int H);

}  // namespace paint
