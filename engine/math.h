#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend bool operator==(Vec3, Vec3) = default;
    Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
    static Color white(float alpha = 1.f) { return {1, 1, 1, alpha}; }
};

// Axis-aligned box in world units (x and y matter; z is carried along).
struct Bounds {
    Vec3 center, extents;
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    // Strict on all four sides, ignoring z: a point on an edge is outside.
    bool strictly_contains_xy(Vec2 p) const {
        return center.x - extents.x < p.x && p.x < center.x + extents.x && center.y - extents.y < p.y &&
               p.y < center.y + extents.y;
    }
    // What pointer picking uses: nothing of zero width or height takes a point, and an edge is outside.
    bool takes_point_xy(Vec2 p) const { return extents.x > 0 && extents.y > 0 && strictly_contains_xy(p); }
    bool overlaps_xy(const Bounds& o) const {
        return std::fabs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::fabs(center.y - o.center.y) <= extents.y + o.extents.y;
    }
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    friend Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    Quat inverse() const { return {-x, -y, -z, w}; }
    Vec3 rotate(Vec3 v) const {
        Quat p{v.x, v.y, v.z, 0};
        Quat r = (*this) * p * inverse();
        return {r.x, r.y, r.z};
    }
    static Quat axis_angle(Vec3 axis, float deg);
    // Euler angles in degrees, applied z, then x, then y.
    static Quat euler(Vec3 deg);
    Vec3 to_euler() const;  // degrees, each in [0, 360)
};

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)}; }

// A sum that stops at the ends of the int range instead of wrapping: balances near the limit stay there.
inline int add_saturated(int a, int b) {
    const std::int64_t s = std::int64_t(a) + b;
    constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return int(s < lo ? lo : s > hi ? hi : s);
}

}  // namespace eng
