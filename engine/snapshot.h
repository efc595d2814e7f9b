#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Texture;
class World;

// A picture of the frame: every shown sprite and UI image drawn as its world bounds in sorting order, filled with
// its colour and alpha over a placeholder tint per sprite; texts in the built-in font in their box; an overlay (a box
// over most of the view, over smaller ones: a dim screen, a cover) washed in so what lies under it shows; armed props
// (a drag companion or an enabled tap button) outlined; the camera's view framed. With labels, each drawn object's
// name stands beside its box (armed ones in the outline's colour, those under an overlay dimmer), a box shows its
// sprite's name inside, and a legend below the view, wrapped to its width, names the scene, the game time and the
// frame.
struct Image8 {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;           // row 0 at the top
    std::uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA
};

enum class SnapshotLabels { On, Off };

Image8 render_snapshot(const World& w, int width = 540, SnapshotLabels labels = SnapshotLabels::On);
// Written whole or not at all; false (and a log line naming the system's reason, also put in `why`) when it cannot be.
bool write_png(const Image8& img, const std::string& path, std::string* why = nullptr);
// A texture's exact pixels at its own size (a painter's canvas), written as above.
bool write_png(const Texture& t, const std::string& path, std::string* why = nullptr);
// Whether a file name ends in .png (any case): the pictures are always PNGs, so another name is refused.
bool is_png_name(const std::string& path);

}  // namespace eng
