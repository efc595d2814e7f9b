// ZEF_L2_scene8 runs this script; the class keeps the name its scene data binds, L2_Scene8.
#pragma once
#include "game/crafting/common/CraftScene.h"

// The mortar: three taps on the clouds drop the eleven stars into the mortar, three taps on the pestle crush
// them into glitter.
class L2_Scene8 : public CraftScene {
public:
    int count = 0;   // cloud taps (stays 2)
    int count1 = 0;  // pestle taps (stays 2)

    const SceneInfo& info() const override;
    void start() override { start_list(); }

    void clouds();
    void Moetor();

private:
    eng::Steps start_list();
    eng::Steps wait();
    eng::Steps wait1();
    eng::Steps wait3();
    eng::Steps wait4();
};
