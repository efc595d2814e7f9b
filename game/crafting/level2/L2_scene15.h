#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Fruit shadows: after a 3 s pop-up the four fruits are dragged onto their shadows in any order; each one that
// lands vanishes and its picture grows in its place.
class L2_scene15 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;

    void Grapes_Drag() { fruit(0); }
    void Strawberry_Drag() { fruit(1); }
    void kiwi_Drag() { fruit(2); }
    void Bluebery_Drag() { fruit(3); }

    int count = 0;             // fruits placed
    bool main_helper = false;  // the finish has started

private:
    eng::Steps start_list();
    void fruit(int f);
    eng::Steps Finsih_wait();
};

class L2_scene15_Drag : public Companion<L2_scene15> {
public:
    const Rows& rows() const override;
};
