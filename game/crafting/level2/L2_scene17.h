#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Wand: the ball is dragged onto the stick and tapped seven times while it fades into the stick's cover, then
// the two side pieces are dragged onto the stick, which turns over with them.
class L2_scene17 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;

    void Ball_Drag();
    void Ball();
    void left_ball() { side(0); }
    void Right_ball() { side(1); }

    int count = 0;             // taps on the ball; the seventh (found at 6) ends the tapping
    int count1 = 0;            // side pieces attached
    bool main_helper = false;  // the finish has started

private:
    eng::Steps start_list();
    eng::Steps wait1();
    eng::Steps wait();
    void side(int s);
    eng::Steps side_wait(int s);  // `left_wait`, `right_wait`
    eng::Steps finish_wait();
};

class L2_scene17_Drag : public Companion<L2_scene17> {
public:
    const Rows& rows() const override;
};
