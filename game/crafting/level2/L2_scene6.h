#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Stamp and knife: the stamp is laid on the tray and pressed twice to imprint the design, the knife is held over
// the imprint until the piece is cut out (a scale bar shows the cut), and a tap moves the piece into place.
class L2_scene6 : public CraftScene {
public:
    int count = 0;  // stamp presses (0 or 1)

    const SceneInfo& info() const override;
    void start() override { start_list(); }

    void Desing_Drag();
    void Desing_btn();
    void Knife_darg();
    void Mixturefinal_btn();

private:
    eng::Steps start_list();
    eng::Steps Desing_wait2();
    eng::Steps Desing_wait();
    eng::Steps Desing_wait1();
    eng::Steps knife_wait();
    eng::Steps wait();
};

class L2_Scene6_Drag : public Companion<L2_scene6> {
public:
    const Rows& rows() const override;
};
