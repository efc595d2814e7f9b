#pragma once
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/steps.h"

// Cycles sprite frames on its own renderer, one change every `time` seconds. The forward sequence starts once,
// the first time the component runs; disabling the component later does not stop it, enabling it again does
// not restart it, and destroying it leaves the frame shown.
class BlinkAnimation : public eng::Component {
public:
    std::vector<std::string> animArray;
    float time = 0.5f;
    bool loop = false;

    void start() override;
    void statCardAnimation();                       // one more forward sequence beside any running one
    void repeatAnimation(const std::string& name);  // the frames backwards on the named object's renderer

    eng::Steps waitforAnim();
    eng::Steps repeatAnimation2(std::string name);
};

// Steps once through its frames on the renderer of the object `NameOfSprite`, with a short horizontal flip
// after each frame; at the end the finished bowl can move out and another object in.
class BowlMixingAnimation : public eng::Component {
public:
    std::vector<std::string> animArray;
    int limit = 0;
    bool Flag = false;
    int counterOfLimit = 0;
    float waitInSeconds = 0;
    std::string NameOfSprite;

    void start() override;
    void StartAnimation();
    void Animate();
    void StopAnimation();
    void CompleteAnimation(const std::string& outObj, const std::string& inObj, float inObjPosX, float inObjPosY,
                           float moveDuration);
    void ShakeLayer();
    eng::Steps layerFlip();
};
