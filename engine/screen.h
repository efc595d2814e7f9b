#pragma once
#include "engine/world.h"

namespace eng {

struct ScreenSize {
    int width = 0, height = 0;
};

// The device's screen in pixels: the runner's or a test's setting, else the scene camera's.
inline ScreenSize screen_size() {
    const Platform& p = world().platform();
    if (p.screen_width > 0 && p.screen_height > 0) return {p.screen_width, p.screen_height};
    const CameraView& c = world().camera();
    return {c.screen_width, c.screen_height};
}

}  // namespace eng
