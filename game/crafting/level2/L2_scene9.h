#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Blush brush: the brush is dipped into the glitter in the mortar, rubbed over the blush mixture until three
// pieces have formed, and the three pieces are dragged into the kit in any order.
class L2_scene9 : public CraftScene {
public:
    int count = 0;  // pieces placed
    bool main_helper = false;

    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;

    void Brush_Drag();
    void Brush_Drag2();
    void pece_drag() { piece(0); }
    void pece_drag1() { piece(1); }
    void pece_drag2() { piece(2); }

private:
    eng::Steps start_list();
    eng::Steps Brush_wait();
    eng::Steps Brush_wait1();
    void piece(int i);
    eng::Steps Finsih_wait();
};

class L2_scene9_Drag : public Companion<L2_scene9> {
public:
    const Rows& rows() const override;
};
