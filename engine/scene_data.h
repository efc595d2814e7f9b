#pragma once
// Checked reading of scene-data values. Every reader throws SceneDataError saying what it expected; the scene
// loader turns that into one error line naming the file, the object and the field ("file: a/b: pos: ...") and
// refuses the load. The loader's own keys, the component field conversions (json_to) and any new scene-file
// key read their values through these, so a value of the wrong kind or out of range is refused the same way.
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math.h"

namespace eng {

struct SceneDataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Largest magnitude of a float read from scene data: far beyond any position, size or time of a scene, and
// small enough that sums and products of a few of them stay finite in single precision.
inline constexpr double kMaxSceneFloat = 1e9;

// A JSON number within [lo, hi] (finite, so never NaN).
double read_number(const nlohmann::json& v, double lo = -kMaxSceneFloat, double hi = kMaxSceneFloat);
float read_float(const nlohmann::json& v, double lo = -kMaxSceneFloat, double hi = kMaxSceneFloat);
// A JSON integer (no fraction, no exponent form such as 1e20) within [lo, hi].
int read_int(const nlohmann::json& v, int lo = std::numeric_limits<int>::min(),
             int hi = std::numeric_limits<int>::max());
bool read_bool(const nlohmann::json& v);
std::string read_string(const nlohmann::json& v);
// [x, y] or [x, y, z] (z = 0 when absent), each within [lo, hi].
Vec3 read_vec3(const nlohmann::json& v, double lo = -kMaxSceneFloat, double hi = kMaxSceneFloat);

// The value under key of an object, read by `read`; `def` when the key is absent. A SceneDataError from the
// reader comes out with the key in front ("duration: expected a number").
template <class T, class Read>
T read_field(const nlohmann::json& obj, std::string_view key, T def, Read&& read) {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    try {
        return read(*it);
    } catch (const SceneDataError& e) {
        throw SceneDataError(std::string(key) + ": " + e.what());
    }
}

// Refuses keys of an object outside `known` (a misspelt key would otherwise be ignored silently).
void only_known_keys(const nlohmann::json& obj, std::initializer_list<std::string_view> known);

// How deeply arrays and objects nest in v, counted without recursion (a hostile file may nest thousands deep);
// counting stops once it passes `limit`.
int nesting_depth(const nlohmann::json& v, int limit);

}  // namespace eng
