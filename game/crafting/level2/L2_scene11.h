#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Cooling tray: the spray bottle sprays drops into the tray, the kettle pours the melted candy in, and three taps
// on the tray let the mixture set.
class L2_scene11 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }

    void spray();
    void Kittle_Drag();
    void Cake_trybtn();

private:
    eng::Steps start_list();
    eng::Steps Spray_wait();
    eng::Steps Kittle_wait();
    eng::Steps wait();
    eng::Steps wait1();
    int count = 0;  // tray taps (stays 2)
};

class L2_scene11_Drag : public Companion<L2_scene11> {
public:
    const Rows& rows() const override;
};
