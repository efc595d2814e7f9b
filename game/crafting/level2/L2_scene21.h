#pragma once
#include "game/crafting/common/CraftScene.h"

// Shells: after a short pop-up the four shells are tapped open in any order; each stone rises out of its shell
// and drops into the bowl, which moves down once all four have landed.
class L2_scene21 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;

    void shell1() { shell(0); }
    void shell_btn2() { shell(1); }
    void shell_btn3() { shell(2); }
    void shell_btn4() { shell(3); }

    int count = 0;             // stones landed in the bowl
    bool main_helper = false;  // the ending has started

private:
    eng::Steps start_list();
    void shell(int s);
    eng::Steps shell_wait(int s);  // `wait`, `wait1`, `wait2`, `wait4`
    eng::Steps finsish_wait();
};
