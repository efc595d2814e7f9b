#pragma once
#include "game/crafting/common/CraftScene.h"

// Glitter stars: a swipe right lays the first row of stars on its dotted lines, then a swipe left the second.
class L2_scene7 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override;
    void update() override;

    void Swipe_right();
    void Swipe_Left();

    SwipeReader swipe;    // `firstPressPos`, `secondPressPos`, `currentSwipe`
    bool check = false;   // the left swipe is awaited
    bool check1 = false;  // the right swipe is awaited
    bool left = false;    // set by the right swipe
    bool right = false;   // set by the left swipe
    bool main_helper = false;

private:
    void lay_row(int row);
    eng::Steps Finsih_wait();
};
