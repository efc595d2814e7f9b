#pragma once
#include "game/crafting/common/CraftScene.h"

// The fridge: the door swings open, the tray goes in with two taps, the door shuts and the clock comes, four
// taps turn its needle once round while the candy sets, and the door, re-pointed, lets the chilled tray out.
class L2_scene5 : public CraftScene {
public:
    int count = 0;                     // tray presses (0 or 1)
    int count1 = 0;                    // clock presses (0 to 3)
    eng::Ref<eng::GameObject> clock1;  // the clock group: shown while the fridge is shut

    const SceneInfo& info() const override;
    void start() override { start_list(); }

    void Fridg_door();
    void Try_btn();
    void clock_btn();
    void Fridge_btn2();

private:
    eng::Steps start_list();
    eng::Steps Fridge_doorwait();
    eng::Steps Try_wait();
    eng::Steps clock_wait();
    eng::Steps Fridge_wait1();
};
