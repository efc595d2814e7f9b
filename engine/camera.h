#pragma once
#include "engine/math.h"

namespace eng {

// The largest side of a screen, from scene data or the runner.
inline constexpr int kMaxScreenPixels = 16384;

// The main orthographic camera and the screen it draws on.
struct CameraView {
    Vec3 position{0, 0, -10};
    float orthographic_size = 5.f;
    int screen_width = 1080, screen_height = 1920;  // portrait
    float aspect() const { return float(screen_width) / float(screen_height); }
    Vec3 screen_to_world(Vec2 s) const;  // at depth 0: z is the camera's
    Vec2 world_to_screen(Vec3 w) const;
    float half_width() const { return orthographic_size * aspect(); }
};

}  // namespace eng
