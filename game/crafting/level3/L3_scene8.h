#pragma once
#include "game/crafting/common/KitDesigner.h"

// Level 3's kit designer: six pages of item buttons dress the kit; "FinalKit" is kept alive into the showcase.
class L3_scene8 : public KitDesigner {
public:
    const SceneInfo& info() const override;
    const DesignerTable& table() const override;

    void KitFront_fun() { place(0); }
    void Lipstick_fun() { place(1); }
    void Brush_fun() { place(2); }
    void Kit_fun() { place(3); }
    void NailPolish_fun() { place(4); }
    void Try_fun() { place(5); }

    eng::Ref<eng::GameObject> kit_prefab, lipstick_prefab, brush_prefab, kit1_prefab, nail_prefab, try_prefab;
    eng::Ref<eng::GameObject> kitfront, lipstick, brush, kit, Nailpolish, Try;

protected:
    eng::Ref<eng::GameObject>& prefab(int category) override;
    eng::Ref<eng::GameObject>& category_panel(int page) override;
};
