#pragma once
#include "game/crafting/common/KitDesigner.h"

// Level 2's kit designer: five pages of item buttons dress the kit from one folder; the start event is logged
// when the design is complete, and "FinalKit" is kept alive into the showcase.
class L2_scene23 : public KitDesigner {
public:
    const SceneInfo& info() const override;
    const DesignerTable& table() const override;

    void KitFront_fun() { place(0); }
    void NailPolish_fun() { place(1); }
    void Lipstick_fun() { place(2); }
    void Kit_fun() { place(3); }
    void Try_fun() { place(4); }

    eng::Ref<eng::GameObject> kit_prefab, nail_prefab, lipstick_prefab, kit1_prefab, try_prefab;
    eng::Ref<eng::GameObject> kitfront, Nailpolish, lipstick, kit, Try;

protected:
    eng::Ref<eng::GameObject>& prefab(int category) override;
    eng::Ref<eng::GameObject>& category_panel(int page) override;
};
