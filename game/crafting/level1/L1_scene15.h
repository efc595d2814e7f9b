#pragma once
#include "game/crafting/common/FinalShowcase.h"

// The final showcase: the kit kept from the designer is re-skinned from the chosen sprite names and eaten in
// 30 bites.
class L1_scene15 : public FinalShowcase {
public:
    const SceneInfo& info() const override;
    const ShowcaseTable& table() const override;

    // Re-skin one part of the kit each, from the name its designer method chose.
    void KitFront_fun() { reskin(0); }
    void Lipstick_fun() { reskin(1); }
    void Brush_fun() { reskin(2); }
    void Try_fun() { reskin(3); }
    void Mascara_fun() { reskin(4); }
    void Kit_fun() { reskin(5); }
    void CakeDecor_fun() { reskin(6); }
};
