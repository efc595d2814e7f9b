#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Nail polish: the chocolate is tapped open, a right swipe clears the first piece, the second piece is dragged
// onto the nail paint, and five taps on the glitter cloud cross-fade the glitter paint in.
class L2_scene20 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;

    void Chocolate();
    void Chocolate1();
    void Nailpaint_cover();
    void Glitter_clouds();

    SwipeReader swipe;    // `firstPressPos`, `secondPressPos`, `currentSwipe`
    bool check1 = false;  // the swipe is armed
    int count = 0;        // taps on the glitter cloud; the fifth (found at 4) ends the tapping

private:
    eng::Steps start_list();
    eng::Steps chocolate_wait();
    eng::Steps chocolate_wait1();
    eng::Steps Nailpaint_wait();
    void glitter_step();
    eng::Steps wait();
    eng::Steps wait1();
};

class L2_scene20_Drag : public Companion<L2_scene20> {
public:
    const Rows& rows() const override;
};
