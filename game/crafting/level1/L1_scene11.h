/*
 * Declares a scene whose two tap handlers hand over to private step lists, with count tracking the
 * halfstick taps.
 */
#pragma once
#include "game/crafting/common/CraftScene.h"

class L1_scene11 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }

    void Line_button();
    void halfstick_btn();

private:
    eng::Steps start_list();
    eng::Steps wait();
    eng::Steps stick_wait();

    int count = 0;
};
