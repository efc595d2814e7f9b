/*
 * Moves an object along a polyline at constant speed. update() takes the object's place as the
 * start on its first run, adds frame time to elapsed_ and turns it into a fraction, which
 * point_at() maps to a point by length. Lengths are summed afresh on each call, so points may
 * change between frames.
 */
#include "engine/tween_path.h"

#include <algorithm>
#include <cmath>

#include "engine/registry.h"
#include "engine/world.h"

namespace eng {

namespace {
const auto reg = register_type<TweenPath>("TweenPath")
                     .field("points", &TweenPath::points)
                     .field("duration", &TweenPath::duration)
                     .field("loop", &TweenPath::loop);
}  // namespace

Vec3 TweenPath::point_at(float f) const {
    std::vector<Vec3> pts{origin_};
    pts.insert(pts.end(), points.begin(), points.end());
    float total = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) total += (pts[i] - pts[i - 1]).length();
    if (total <= 0) return pts.back();
    // From (0,0,0) through (3,0,0) and (3,1,0) the total is 4, so f = 0.875 wants 3.5: the first
    // segment takes 3 and the other 0.5 ends halfway up the second.
    float want = std::clamp(f, 0.f, 1.f) * total;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        float seg = (pts[i] - pts[i - 1]).length();
        if (want <= seg && seg > 0) return lerp(pts[i - 1], pts[i], want / seg);
        want -= seg;
    }
    return pts.back();
}

void TweenPath::update() {
    if (!begun_) {
        begun_ = true;
        origin_ = object().position();
    }
    if (points.empty()) return;
    if (!loop && elapsed_ >= duration) return;
    elapsed_ += World::current().delta_time();
    float f = duration > 0 ? elapsed_ / duration : 1.f;
    if (loop && duration > 0) {
        // The overshoot carries over: with a duration of 2, an elapsed time of 2.1 becomes 0.1.
        elapsed_ = std::fmod(elapsed_, duration);
        f = elapsed_ / duration;
    }
    object().set_position(point_at(std::min(f, 1.f)));
}

}  // namespace eng
