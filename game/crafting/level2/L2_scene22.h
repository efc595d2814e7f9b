#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Cake assembly: the bowl of stones, the kit and the nail paint are dragged onto the cake one after the other.
class L2_scene22 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }

    void Bowl_Drag();
    void Kit();
    void Nailpaint();

private:
    eng::Steps start_list();
    eng::Steps bowl_wait();
    eng::Steps kit_wait();
    eng::Steps Nailpaint_wait();
};

class L2_scene22_Drag : public Companion<L2_scene22> {
public:
    const Rows& rows() const override;
};
