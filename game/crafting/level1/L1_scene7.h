#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

// Balls and kit buttons: the press flattens four balls in a fixed order, the knife cuts the four kits out of them
// (hold-to-fill), and tapping the kit pieces slides them into place; the yellow one ends the scene.
class L1_scene7 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override;
    void update() override;
    void white_ballpress() { ball(0); }
    void Pink_ballpress() { ball(1); }
    void purple_ballpress() { ball(2); }
    void yellow_ballpress() { ball(3); }
    void knife_drag() { kit_cut(0); }
    void knife_drag1() { kit_cut(1); }
    void knife_drag2() { kit_cut(2); }
    void knife_drag3() { kit_cut(3); }
    void white_kit() { kit_tap(0); }
    void pink_kit() { kit_tap(1); }
    void purple_kit() { kit_tap(2); }
    void yellow_kit() { kit_tap(3); }

    // Gates of the press over the balls and of the knife over the kits (1 white, 2 pink, 3 purple, 4 yellow).
    bool p_helper1 = false, p_helper2 = false, p_helper3 = false, p_helper4 = false;
    bool k_helper1 = false, k_helper2 = false, k_helper3 = false, k_helper4 = false;
    eng::Ref<eng::GameObject> white, pink, purple, yellow;  // the kit objects, made active as the knife reaches them
    bool kp_helper = false, kpur_helper = false, ky_helper = false, kw_helper = false;

private:
    void ball(int b);
    eng::Steps ball_wait(int b);  // `WhiteBall_wait`, `Pinkball_wait`, `purpleball_wait`, `yellowball_wait`
    void arm_knife(int kit);
    void kit_cut(int kit);
    eng::Steps knife_wait(int kit);  // `knife_wait` ... `knife_wait3`
    void kit_tap(int kit);
    eng::Steps finsih_wait();

    bool main_helper1 = false;
};

class L1_scene7_Drag : public Companion<L1_scene7> {
public:
    const Rows& rows() const override;
};
