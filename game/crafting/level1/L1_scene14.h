#pragma once
#include <string>

#include "game/crafting/common/CraftScene.h"

// The kit designer: seven pages of item buttons dress the kit's parts; the dressed kit "FinalKit" is kept
// alive into the final showcase.
class L1_scene14 : public CraftScene {
public:
    const SceneInfo& info() const override;
    void awake() override;
    void start() override { start_list(); }
    void update() override;
    void Next_btn() override;

    // Item buttons, one method per category.
    void KitFront_fun() { place(0); }
    void Mascara_fun() { place(1); }
    void Lipstick_fun() { place(2); }
    void Brush_fun() { place(3); }
    void Kit_fun() { place(4); }
    void Try_fun() { place(5); }
    void CakeDecor_fun() { place(6); }
    // The pager.
    void Next();
    void Back();

    // Templates of the seven parts.
    eng::Ref<eng::GameObject> kit_prefab, mascara_prefab, lipstick_prefab, brush_prefab, kit1_prefab, try_prefab, stone_prefab;
    // The seven category panels; the parent of `decor` is the panel group.
    eng::Ref<eng::GameObject> kitfront, Mascara, lipstick, brush, kit, Try, decor;
    eng::Ref<eng::GameObject> next;  // the pager's Next button
    eng::Ref<eng::GameObject> back;  // the pager's Back button

    int count1 = 0;  // page shown; 7 once the design is done
    bool main_helper = false;
    eng::Ref<eng::GameObject> Obj_1;  // the copy made by the last item tap

private:
    eng::Ref<eng::GameObject>& panel(int page);
    eng::Ref<eng::GameObject>& prefab(int category);
    void place(int category);
    // The follow-up step lists of the seven categories (box_wait, box_wait7, box_wait1 ...).
    eng::Steps box_wait(int category, eng::Ref<eng::GameObject> copy);
    eng::Steps start_list();
    eng::Steps Finsih_wait();

    eng::Vec3 screenPoint{}, offset{};  // never written: the pointer is converted at depth 0 with no offset
    eng::Vec3 curScreenPoint{};
};
