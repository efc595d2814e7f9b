/*
 * Turns JSON values into plain C++ values, checking kind first and range second, and throws before
 * a bad value gets out. Vectors go through read_float and so through read_number, so one range
 * test and one message serve all three; integers take a separate path that stays exact at 64 bits.
 * The remaining functions check structure: key names and nesting depth. No state is kept between
 * calls.
 */
#include "engine/scene_data.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace eng {

namespace {

std::string fmt(double v) {
    std::string s = std::to_string(v);
    // 1.500000 -> 1.5, 3.000000 -> 3
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

std::string range_text(double lo, double hi) {
    if (hi >= kMaxSceneFloat && lo <= -kMaxSceneFloat) return "within +-" + fmt(kMaxSceneFloat);
    if (hi >= kMaxSceneFloat) return "at least " + fmt(lo);
    return "from " + fmt(lo) + " to " + fmt(hi);
}

}  // namespace

double read_number(const nlohmann::json& v, double lo, double hi) {
    if (!v.is_number()) throw SceneDataError("expected a number");
    const double d = v.get<double>();
    // NaN compares false with both bounds, so only the isfinite test stops it.
    if (!std::isfinite(d) || d < lo || d > hi)
        throw SceneDataError("the number " + v.dump() + " is out of range (" + range_text(lo, hi) + ")");
    return d;
}

float read_float(const nlohmann::json& v, double lo, double hi) { return static_cast<float>(read_number(v, lo, hi)); }

int read_int(const nlohmann::json& v, int lo, int hi) {
    if (!v.is_number_integer()) throw SceneDataError("expected an integer");
    std::int64_t i = 0;
    bool fits = true;
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        // Checked before the cast: 18446744073709551615 would otherwise wrap to -1 and pass a
        // range that starts at -1.
        fits = u <= std::uint64_t(std::numeric_limits<std::int64_t>::max());
        if (fits) i = std::int64_t(u);
    } else {
        i = v.get<std::int64_t>();
    }
    if (!fits || i < lo || i > hi)
        throw SceneDataError("the integer " + v.dump() + " is out of range (from " + std::to_string(lo) + " to " +
                             std::to_string(hi) + ")");
    return int(i);
}

bool read_bool(const nlohmann::json& v) {
    if (!v.is_boolean()) throw SceneDataError("expected true or false");
    return v.get<bool>();
}

std::string read_string(const nlohmann::json& v) {
    if (!v.is_string()) throw SceneDataError("expected a string");
    return v.get<std::string>();
}

Vec3 read_vec3(const nlohmann::json& v, double lo, double hi) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) throw SceneDataError("expected [x, y] or [x, y, z]");
    // The third element is read only when present, since indexing a const array past its end is
    // undefined.
    return {read_float(v[0], lo, hi), read_float(v[1], lo, hi), v.size() == 3 ? read_float(v[2], lo, hi) : 0.f};
}

void only_known_keys(const nlohmann::json& obj, std::initializer_list<std::string_view> known) {
    if (!obj.is_object()) return;
    for (auto& [k, v] : obj.items()) {
        bool ok = false;
        for (auto n : known) ok = ok || k == n;
        if (!ok) throw SceneDataError(k + ": unknown key");
    }
}

int nesting_depth(const nlohmann::json& v, int limit) {
    int deepest = 0;
    std::vector<std::pair<const nlohmann::json*, int>> open{{&v, 1}};
    while (!open.empty()) {
        // Copied, not referenced, because pop_back destroys the entry.
        const auto [j, depth] = open.back();
        open.pop_back();
        if (!j->is_structured()) continue;
        if (depth > deepest) deepest = depth;
        // Children go one level below a counted parent, so the result is at most limit + 1. A
        // scalar gives 0, [] gives 1 and [[1]] gives 2.
        if (deepest > limit) return deepest;
        for (const auto& item : *j)
            if (item.is_structured()) open.push_back({&item, depth + 1});
    }
    return deepest;
}

}  // namespace eng
