#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Kit cutting: the outline is rubbed over "1" until "kit-circle" shows (a scale bar follows), then the knife is
// drawn over the result twice, each pass a hold-to-fill.
class L2_scene13 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }

    void Arround_Drag();
    void knife_Drag();
    void knife_Drag1();

    int count = 0;  // knife passes done; the companion reads it to pick its pass

private:
    eng::Steps start_list();
    eng::Steps Arround_wait();
    eng::Steps Knife_wait();
    eng::Steps Knife_wait1();
};

class L2_scene13_Drag : public Companion<L2_scene13> {
public:
    const Rows& rows() const override;
};
