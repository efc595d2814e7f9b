#pragma once
#include "game/crafting/common/CraftScene.h"

// The oven: the door opens, the bowl goes in with two taps, two knobs are turned, the start button brings the four
// baking stars, each tapped once in any order, then the door, re-pointed, lets the baked cake out.
class L2_scene3 : public CraftScene {
public:
    int count = 0;                    // bowl presses (0 or 1)
    eng::Ref<eng::GameObject> stars;  // the four star tap buttons, inactive until the start button
    int count1 = 0;                   // stars taken
    bool main_helper = false;         // once-guard of the finish

    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;

    void oven_door();
    void Bowl_btn();
    void oven_button1();
    void oven_button2();
    void oven_button();
    void star1() { star(0); }
    void star2() { star(1); }
    void star3() { star(2); }
    void star4() { star(3); }
    void oven_doorbtn2();

private:
    eng::Steps start_list();
    eng::Steps oven_wait();
    eng::Steps bowl_wait();
    eng::Steps oven_buttonwait();
    eng::Steps oven_buttonwait1();
    void star(int i);
    eng::Steps finsish_wait();
    eng::Steps finsih();
    AnyOrder<4> taken_;
};
