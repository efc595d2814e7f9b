// The spare batter script Level2_scene1_script, which no scene runs: the fixture Fixture_L2_spare plays it.
#pragma once
#include "game/crafting/common/BatterScene.h"
#include "game/crafting/common/Drag.h"

// The spare batter-and-oven script, which no scene of the level runs: the batter chain of the level-3 batter scene
// with a scale bar, an oven worked by taps on the tray and the door under one wandering hint hand, an exit pop-up,
// and an ending that brings in the object "next" (what it does is its scene's). It logs nothing.
class Level2_scene1_script : public BatterScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;

    void Flour_drag();
    void Milk_drag();
    void Egg_drag() { egg_drag(0); }
    void Egg1_drag() { egg_drag(1); }
    void Butter_drag();
    void bowl_drag();
    void Sugar_drag();
    void Bowl_drag();
    void oven_door();
    void try_move();
    void oven_door2();
    void oven_button1();
    void oven_button2();
    void oven_door3();
    void Exit_Button();
    void No_btn();
    void Yes_btn();

private:
    eng::Steps start_list();
    eng::Steps pour_wait(int row);  // Flour_wait, Milk_wait, bowl_wait, Sugar_wait
    void egg_drag(int row);
    eng::Steps egg_wait(int row);  // Egg_wait, Egg1_wait
    eng::Steps Butter_wait();
    eng::Steps spoon_wait();
    eng::Steps Bowl_wait();
    eng::Steps wait();
    eng::Steps button_wait();
    eng::Steps oven_animationwait();
    eng::Steps oven_wait();
    eng::Steps bring_in(const char* prop);  // the next prop slides in and is armed
    bool oven_shut_ = false;                // the tray is in and the door closed on it
};

// The template's rows, reaching this script; the beater has no flicker call of its own to make.
class Level2_scene1_Drag : public Drag {
public:
    const Rows& rows() const override;

protected:
    const char* script_type() const override { return "Level2_scene1_script"; }
};
