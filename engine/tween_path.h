#pragma once
#include <vector>

#include "engine/object.h"

namespace eng {

// A waypoint path of the tweening library with its controller: while the component is enabled its object
// runs along the path (from where it stood when the path first ran, through the world points), at constant
// speed over `duration` seconds; disabling pauses it where it is, enabling resumes it.
class TweenPath : public Component {
public:
    std::vector<Vec3> points;
    float duration = 1;
    bool loop = false;

    float elapsed() const { return elapsed_; }
    bool finished() const { return begun_ && !loop && elapsed_ >= duration; }

    void update() override;

private:
    Vec3 point_at(float f) const;
    Vec3 origin_{};
    float elapsed_ = 0;
    bool begun_ = false;
};

}  // namespace eng
