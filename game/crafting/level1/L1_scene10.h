#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Brush head: the knife cuts the block along two lines, taps turn the disc into a new one, a second knife cuts it
// (hold-to-fill), the brush is dipped and paints the piece (hold-to-fill), and two taps mount the painted piece and
// the cut piece on the stick.
class L1_scene10 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;

    void knife_darg();
    void knife_darg1();
    void circle_btn();
    void knife2_drag();
    void brush_drag();
    void brush2_drag();
    void brush_btn();
    void pece_btn();

    int count = 0;             // taps on the disc; stops at 10
    bool main_helper = false;  // the second knife has been brought in
    bool k1_helper = false;    // the first cut is made
    bool k1_helper1 = false;   // the second cut is armed
    bool helper = false;       // the brush is dipped
    bool helper1 = false;      // painting is complete

private:
    eng::Steps start_list();
    eng::Steps knife_wait();
    eng::Steps knife_wait1();
    eng::Steps knife2_wait1();
    eng::Steps brush_wait();
    eng::Steps brush2_wait1();
    eng::Steps brush_btnwait();
    eng::Steps wait2();
};

class L1_scene10_Drag : public Companion<L1_scene10> {
public:
    const Rows& rows() const override;
};
