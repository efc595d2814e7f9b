#pragma once
#include "game/crafting/common/CraftScene.h"

// Nail hearts: eleven taps cross-fade "1" into "5", eleven more cross-fade "1 (1)" into the heart, and the heart
// is dragged onto the nail (with scene 18's companion), where a heart grows.
class L2_scene19 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override;

    void Ball();
    void Heart();
    void Heart_Drag();

    int count = 0;   // taps of the first stage; the eleventh (found at 10) ends it
    int count1 = 0;  // taps of the second stage; the eleventh (found at 10) ends it

private:
    eng::Steps wait();
    eng::Steps wait1();
    eng::Steps finish_wait();
};
