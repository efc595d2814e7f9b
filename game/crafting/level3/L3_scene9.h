#pragma once
#include "game/crafting/common/FinalShowcase.h"

// Level 3's final showcase: the kept kit is re-skinned and eaten in 30 bites.
class L3_scene9 : public FinalShowcase {
public:
    const SceneInfo& info() const override;
    const ShowcaseTable& table() const override;

    void KitFront_fun() { reskin(0); }
    void NailPolish_fun() { reskin(1); }
    void Try_fun() { reskin(2); }
    void Lipstick_fun() { reskin(3); }
    void Brush_fun() { reskin(4); }
    void Kit_fun() { reskin(5); }
};
