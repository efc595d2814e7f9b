#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Colour mixture: the bowl of the colour stored under "color" is heated in the oven through four effect taps,
// beaten, poured into the kit and beaten again.
class L3_scene7 : public CraftScene {
public:
    eng::Ref<eng::GameObject> obj, obj1;           // the first and second beaters, whose world x the counters read
    bool bit_helper = false, bit_helper1 = false;  // the stir counters run
    bool mix_helper1 = false;                      // stop flag of the second stir's flickers
    int count = 0;                                 // effect taps so far
    bool r1_helper = false;                        // the bowl may be dropped onto the kit
    bool main_helper1 = false;

    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;
    void oven_door();
    void bowl_fun();
    void bowl_fun1();
    void Effect() { effect(0); }
    void Effect1() { effect(1); }
    void Effect2() { effect(2); }
    void Effect3() { effect(3); }
    void ovendoor1();
    void bowl_drag();
    void pink_drag1() { mix1(0); }
    void Blue_drag1() { mix1(1); }
    void Green_drag1() { mix1(2); }
    void pink_drag2() { mix2(0); }
    void Blue_drag2() { mix2(1); }
    void Green_drag2() { mix2(2); }
    void More_Gamesbtn() {}

    int strokes() const { return stir_.a; }

private:
    void effect(int i);
    void mix1(int c);
    void mix2(int c);
    eng::Steps start_list();
    eng::Steps door_wait();
    eng::Steps bowl_wait();
    eng::Steps bowl_wait1();
    eng::Steps wait();
    eng::Steps door_wait1();
    eng::Steps bit_wait();
    eng::Steps bowl_wait2();
    eng::Steps bit1_wait();
    StirCounter stir_, stir1_;
    bool effects_shown_ = false;  // the effect icons count only once the oven has shown them
};

class L3_scene7_Drag : public Companion<L3_scene7> {
public:
    const Rows& rows() const override;

protected:
    bool plays_sounds() const override { return false; }
};
