#pragma once
#include "game/crafting/common/BatterScene.h"

// Batter and oven: seven ingredients dragged over the bowl one after another, the batter beaten to 130 strokes,
// poured onto the tray, baked through the oven door and two knobs, and taken out. The companion is `Drag`.
class L3_scene1 : public BatterScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;

    void Flour_drag();
    void Milk_drag();
    void Egg_drag();
    void Egg1_drag();
    void Butter_drag();
    void bowl_drag();
    void Sugar_drag();
    void mix_drag();
    void Bowl_drag();
    void oven_door();
    void try_move();
    void oven_door2();
    void oven_button1();
    void oven_button2();
    void oven_door3();

private:
    eng::Steps start_list();
    eng::Steps entry();
    eng::Steps pour_wait(int row);  // Flour_wait, Milk_wait, bowl_wait, Sugar_wait
    eng::Steps Egg_wait();
    eng::Steps Egg1_wait();
    eng::Steps Butter_wait();
    eng::Steps spoon_wait();
    eng::Steps Bowl_wait();
    eng::Steps wait();
    eng::Steps try_wait();
    eng::Steps button_wait();
    eng::Steps oven_animationwait();
    eng::Steps oven_wait();
    eng::Steps bring_in(const char* prop);  // the next prop slides in and is armed
};
