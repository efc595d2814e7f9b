/*
 * Declares a crafting scene that advances through public handlers and private eng::Steps
 * coroutines, while its private flags and counters hold progress between calls. The companion
 * class supplies a table of drag rows and is typed to this scene, so those rows can work on its
 * public members directly.
 */
#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

class L1_scene9 : public CraftScene {
public:
    eng::Ref<eng::GameObject> stick;  // the laid sticks, put away once the sheet is rolled

    const SceneInfo& info() const override;
    void start() override;
    void update() override;

    void swipe_right();
    void swipe_left();
    void belan();
    void belan1();
    void belan2();
    void press_drag();
    void press_btn();
    void kit_btn();
    void Finalkit_btn();

private:
    eng::Steps wait();
    eng::Steps belan_wait();
    eng::Steps belan_wait1();
    eng::Steps belan_wait2();
    eng::Steps press_wait();
    eng::Steps wait1();
    eng::Steps kit_wait();
    eng::Steps Finish_wait();

    SwipeReader swipe_;
    bool rightCheck = false;
    bool leftCheck = false;
    bool check = false;
    bool main_helper = false;
    int count = 0;
    int count1 = 0;
};

class L1_scene9_Drag : public Companion<L1_scene9> {
public:
    const Rows& rows() const override;
};
