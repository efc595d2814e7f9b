// ZEF_L3_scene4 runs this script, Level3_Scene4_script, with the companion of scene 3.
#pragma once
#include "game/crafting/common/CraftScene.h"

// Lipstick mould: the melted candy of the stored colour is poured into the mould, chilled in the fridge through
// four effect taps, taken out as a lipstick and glittered. The companion is the candy scene's `Level3_scene3_Drag`.
class Level3_Scene4_script : public CraftScene {
public:
    eng::Ref<eng::GameObject> effects;  // the parent of the four effect icons
    bool main_helper = false;
    int count = 0;  // effect taps counted

    const SceneInfo& info() const override;
    void start() override;
    void update() override;
    void try_drag();
    void ovendoor();
    void lipstick();
    void lipstick1();
    void effects1() { effect(0); }
    void effects2() { effect(1); }
    void effects3() { effect(2); }
    void effects4() { effect(3); }
    void ovendoor1();
    void glitters();
    void glitters_drag() { glitter(3); }
    void glitters_drag1() { glitter(2); }
    void glitters_drag2() { glitter(1); }

private:
    void effect(int i);
    void glitter(int colors);
    eng::Steps try_wait();
    eng::Steps door_wait();
    eng::Steps lipstick_wait();
    eng::Steps wait();
    eng::Steps door_wait1();
    eng::Steps glitters_wait1();
    eng::Steps glitter_wait(int colors);  // glitter_wait, glitter_wait1, glitter_wait2
};
