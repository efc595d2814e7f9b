#pragma once
#include "game/crafting/common/CraftScene.h"

// The final showcase: the kit kept from the designer is re-skinned from the chosen sprite names and eaten in
// 30 bites (the bite component on the kit's tap area counts them).
class L1_scene15 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void start() override { start_list(); }
    void update() override;
    void Next_btn() override;
    void eatagain();
    void Exit_btn();
    void No_btn();
    void Yes_btn();

    bool main_helper = false;
    eng::Ref<eng::GameObject> popup;  // the exit pop-up panel

    // Re-skin one part of the kit each, from the name its designer method chose.
    void KitFront_fun() { reskin(0); }
    void Lipstick_fun() { reskin(1); }
    void Brush_fun() { reskin(2); }
    void Try_fun() { reskin(3); }
    void Mascara_fun() { reskin(4); }
    void Kit_fun() { reskin(5); }
    void CakeDecor_fun() { reskin(6); }

private:
    eng::Steps start_list();
    void reskin(int part);
    void discard_kit();
};
