#pragma once
#include "game/crafting/common/CraftScene.h"

// Diamond order: the pink, green and blue diamonds are tapped in turn and drop into the bowl. The order lies only
// in which tap button is enabled.
class L1_scene5 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void pinkdiamond() { colour(0); }
    void Green_diamond() { colour(1); }
    void Blue_diamond() { colour(2); }

private:
    eng::Steps start_list();
    void colour(int c);
    eng::Steps colour_wait(int c);  // the colour's list: `wait`, `wait1`, `wait2` (blue's goes on to the finish)
};
