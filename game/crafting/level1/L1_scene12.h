/*
 * Declares the scene and its drag companion: the public handlers are entry points for drags and
 * taps, the private step lists carry the timed part, and count is public so that the registration
 * outside the class can name it.
 */
#pragma once
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/DragCompanion.h"

class L1_scene12 : public CraftScene {
public:
    int count = 0;  // taps on the ball; stops at 10

    const SceneInfo& info() const override;
    void start() override { start_list(); }

    void Blueball_drag();
    void circle_drag();
    void BlueBall_btn();
    void seasor_drag();
    void mascara();
    void cap_btn();

private:
    eng::Steps start_list();
    eng::Steps blue_wait();
    eng::Steps circle_wait();
    eng::Steps BlueBall_wait();
    eng::Steps seasor_wait();
    eng::Steps mascara_wait();
    eng::Steps cap_wait();
};

class L1_scene12_Drag : public Companion<L1_scene12> {
public:
    const Rows& rows() const override;
};
