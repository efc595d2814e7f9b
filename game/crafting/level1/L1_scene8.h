#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Lipstick moulds: two covers on each mould (pink first), three stones onto the lipstick in any order, then the
// brush is dipped in glitter and brushed over both lipsticks (hold-to-fill, either order).
class L1_SCENE8 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;
    void cover_drag() { cover(0); }
    void cover2_drag() { cover(1); }
    void cover3_drag() { cover(2); }
    void cover4_drag() { cover(3); }
    void Blue_stone() { stone(0); }
    void Green_stone() { stone(1); }
    void Pink_stone() { stone(2); }
    void Brush_drag();
    void Brush_drag1();
    void brush_drag2();

    bool lipstick1_helper = false;  // the pink lipstick's glitter is complete
    bool lipstick2_helper = false;  // the blue lipstick's glitter is complete

private:
    eng::Steps start_list();
    void cover(int c);
    eng::Steps cover_wait(int c);  // `cover_wait` ... `cover4_wait`
    void stone(int s);
    eng::Steps wait();  // the brush phase
    eng::Steps brush_wait();
    eng::Steps finish_wait();

    int count = 0;  // stones placed
    bool main_helper1 = false;
    bool main_helper = false;
};

class L1_scene8_Drag : public Companion<L1_SCENE8> {
public:
    const Rows& rows() const override;
};
