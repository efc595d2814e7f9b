/*
 * Builds quaternions from angles in degrees and turns them back. euler() and to_euler() share one
 * multiplication order, y * x * z, so neither can change alone.
 */
#include "engine/math.h"

#include <numbers>

namespace eng {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.f;
float wrap360(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0) a += 360.f;
    // A tiny negative angle plus 360 can round to 360 itself, outside [0, 360), so the top sliver
    // becomes 0.
    if (a >= 359.9995f) a = 0.f;
    return a;
}
}  // namespace

Quat Quat::axis_angle(Vec3 axis, float deg) {
    float h = deg * kDeg * 0.5f, s = std::sin(h);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

Quat Quat::euler(Vec3 deg) {
    return axis_angle({0, 1, 0}, deg.y) * axis_angle({1, 0, 0}, deg.x) * axis_angle({0, 0, 1}, deg.z);
}

Vec3 Quat::to_euler() const {
    // Inverse of euler() above (y * x * z order).
    float sinx = 2.f * (w * x - y * z);
    float ex, ey, ez;
    // Near ±90 degrees of x, y and z turn about one axis; this also keeps asin within its domain.
    if (std::fabs(sinx) >= 0.99999f) {
        ex = std::copysign(90.f, sinx);
        ey = std::atan2(2.f * (w * y - x * z), 1.f - 2.f * (y * y + z * z)) / kDeg;
        ez = 0.f;
        // gimbal: fold z into y
        ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z)) / kDeg;
    } else {
        ex = std::asin(sinx) / kDeg;
        ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y)) / kDeg;
        ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z)) / kDeg;
    }
    return {wrap360(ex), wrap360(ey), wrap360(ez)};
}

}  // namespace eng
