#pragma once
#include "engine/object.h"
#include "engine/ui.h"

// Glides its object toward the held pointer, covering `moveSpeed` of the remaining distance each frame.
class FollowMouse : public eng::Component {
public:
    float moveSpeed = 0.3f;
    eng::Vec3 mousePosition{};
    void update() override;
};

// Stamps a cream mark "DPM" under "GameObject" at the pointer every frame it is held over any collider.
class RaycastCheck6 : public eng::Component {
public:
    eng::Vec3 screenPoint{};
    eng::Vec3 offset{};
    void update() override;
};

// Counts the hidden "bee" targets the held pointer touches; the 14th ends the cream step.
class RayCastCount : public eng::Component {
public:
    void start() override;
    void update() override;

private:
    void finish();
};

// Turn their object once as they start.
class Rotation : public eng::Component {
public:
    void start() override;
};
class ButtonEffect : public eng::Component {
public:
    void start() override;
};
class Rotstion : public eng::Component {
public:
    float rotationvalue = 0;
    void start() override;
};

// Nudges the scroll view on its object once as it starts.
class AutoScroll : public eng::Component {
public:
    float speed = 10;
    eng::Ref<eng::ScrollRect> scrollRect;
    void start() override;
};
