/*
 * Declares the diamond scene and its drag table. The public methods only turn a drop or tap into
 * an index from 0 to 2, so the shared private steps can look up their data by it.
 */
#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

class L1_scene4 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void Glass_drag() { pour(0); }
    void Glass_drag1() { pour(1); }
    void Glass_drag2() { pour(2); }
    void Effect_btn() { effect(0); }
    void Effect_btn1() { effect(1); }
    void Effect_btn2() { effect(2); }

private:
    eng::Steps start_list();
    void pour(int glass);
    eng::Steps Glass_wait(int glass);
    void effect(int tap);
    eng::Steps effect_wait(int tap);
};

class L1_scene4_drag : public Companion<L1_scene4> {
public:
    const Rows& rows() const override;
};
