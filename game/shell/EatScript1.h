#pragma once
#include <memory>

#include "engine/object.h"

// Places one bite: a copy of the bite mask "DepthMask" at the point, crumbs and the bite sound, and one more
// on the shared bite count. Points outside the bite area are ignored.
class FinalScene1 {
public:
    void AddMask(float x, float y);
};

// On the kit's tap area: every press is handed to the bite placer at the pointer's world point.
class EatScript1 : public eng::Component {
public:
    eng::Vec3 screenPoint{};  // depth of the pointer conversion; never set
    eng::Vec3 offset{};       // world point of the last press
    std::unique_ptr<FinalScene1> fsScript = std::make_unique<FinalScene1>();

    void on_pointer_down() override;
};
