#pragma once
#include "game/crafting/common/FinalShowcase.h"

// Level 2's final showcase: the kept kit is re-skinned from one folder, greeted by two confetti systems, and
// eaten in 30 bites.
class L2_scene24 : public FinalShowcase {
public:
    const SceneInfo& info() const override;
    const ShowcaseTable& table() const override;

    void KitFront_fun() { reskin(0); }
    void NailPolish_fun() { reskin(1); }
    void Try_fun() { reskin(2); }
    void Lipstick_fun() { reskin(3); }
    void Kit_fun() { reskin(4); }
};
