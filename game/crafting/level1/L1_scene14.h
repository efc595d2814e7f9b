#pragma once
#include "game/crafting/common/KitDesigner.h"

// The kit designer: seven pages of item buttons dress the kit's parts; the dressed kit "FinalKit" is kept
// alive into the final showcase.
class L1_scene14 : public KitDesigner {
public:
    const SceneInfo& info() const override;
    const DesignerTable& table() const override;

    // Item buttons, one method per category.
    void KitFront_fun() { place(0); }
    void Mascara_fun() { place(1); }
    void Lipstick_fun() { place(2); }
    void Brush_fun() { place(3); }
    void Kit_fun() { place(4); }
    void Try_fun() { place(5); }
    void CakeDecor_fun() { place(6); }

    // Templates of the seven parts.
    eng::Ref<eng::GameObject> kit_prefab, mascara_prefab, lipstick_prefab, brush_prefab, kit1_prefab, try_prefab,
        stone_prefab;
    // The seven category panels.
    eng::Ref<eng::GameObject> kitfront, Mascara, lipstick, brush, kit, Try, decor;

protected:
    eng::Ref<eng::GameObject>& prefab(int category) override;
    eng::Ref<eng::GameObject>& category_panel(int page) override;
};
