// ZEF_L3_scene2 runs this script, Level3_scene2, and it arms its companion Butter_Drag.
#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Butter and kit box: two knives spread butter on the cake layers (hold-to-fill), then eight kit-part icons are
// dropped onto their places in any order.
class Level3_scene2 : public CraftScene {
public:
    bool b1_helper = false, b2_helper = false;  // kept as the scene data knows them; nothing reads them
    int count = 0;                              // kit parts placed
    bool main_helper = false, main_helper1 = false;

    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;
    void Kinfe();
    void kinfe2();
    void kit_left_drag() { kit_part(0); }
    void kit_front_drag() { kit_part(1); }
    void kit_right_drag() { kit_part(2); }
    void kit_door_drag() { kit_part(3); }
    void kit_door2_drag() { kit_part(4); }
    void kit_mirror_drag() { kit_part(5); }
    void kit_inside_drag() { kit_part(6); }
    void kit_insidebar_drag() { kit_part(7); }

private:
    eng::Steps start_list();
    eng::Steps kinfe_wait();
    eng::Steps kinfe_wait1();
    eng::Steps wait();
    void kit_part(int i);
};

class Butter_Drag : public Companion<Level3_scene2> {
public:
    const Rows& rows() const override;
};
