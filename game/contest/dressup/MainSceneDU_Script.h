#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/steps.h"
#include "game/contest/dressup/MakeupTasks.h"

struct WardrobeCategory;
struct MakeupSelector;

// The dress-up scene "MainScene_DressUp": opening sequence, theme set-up, the three modes, category tabs, exit
// confirmation, the wardrobe handlers and the gem purchases. The contest stage is RandomScene_Script.
class MainSceneDU_Script : public eng::Component, public MakeupTaskFlags {
public:
    using Obj = eng::Ref<eng::GameObject>;
    std::vector<Obj> MainPanel_Array, MakeupPanel_ArrayMain, Main_Panelscroll, MakeupScroll;
    Obj MainBottomScroll, BG_Object, DimScreen, StartPU_Object, CharObj, DressUp_Panel, ParticlesObject, PricePanel,
        GemsBar, MUPricePanel, ObjectMasking, WhiteScreen, DimSM, ExitBtn, SettingBar, SoundsObject, MakeupBtn,
        DressupBtn, BGBtn, Comp_Btn, SidePanels, MakeupPanels, BrushesPanel, BG_Panels, MainPanelIcon, ExitPU;
    Obj MakeupBtnIn_Dummy, DressupBtnIn_Dummy, BGBtnIn_Dummy, SidePanelIn_Dummy, SidePanelOut_Dummy, MakeupBtnOut_Dummy,
        DressupBtnOut_Dummy, BGBtnOut_Dummy, MainSP_INDummy, MainSP_OutDummy, BPMain_InDummy, BPMain_OutDummy,
        Bottom_InDummy, Bottom_OutDummy, BrushPanel_InDummy, BrushPanel_OutDummy, CompIn_Dummy, CompOut_Dummy,
        PP_InDummy, PP_OutDummy;
    bool BlinkHelper = true;
    Obj Selected_Save;
    Obj BPCanvas, BarsCanvas;
    Obj obj;
    int a = 0, c_t = 0, b1 = 0, b_t = 0, Brace1 = 0, Brace_t = 0, BV1 = 0, BV_t = 0, N1 = 0, N_T = 0, t1 = 0,
        t_task = 0, g1 = 0, g1_t = 0;

    void start() override { Opening(); }
    void update() override;

    void Tap_Items();
    void ThemeLoad_fun();
    void DressupBtn_fun() { DressupBtn_Wait(); }
    void MakeupBtn_fun() { MakeupBtn_Wait(); }
    void BGBtn_fun() { BGBtn_Wait(); }
    void DU_DoneBtn() { DU_DoneWait(); }
    void BottomPanel_Done() { BottomPanel_DoneWait(); }
    void BG_DoneBtn() { BGDone_Wait(); }
    void MainPanel_Btn();
    void MakeupMainPanel_Btn();
    void ExitPU_fun();
    void Cross_Exitfun() { Cross_ExitWait(); }
    void ExitOk();
    void Rateus();
    eng::Steps MUAutoScroll(Obj srollRect, float startPosition, float endPosition, float duration);
    eng::Steps VerticalAutoScroll(Obj srollRect, float startPosition, float endPosition, float duration);

    // Wardrobe handlers: one per category, each bound to its category's item buttons and clear button.
    void PartyDress_fun();
    void WeddingDress_fun();
    void CoffeDress_fun();
    void GymDress_fun();
    void BeachDress_fun();
    void CasualDress_fun();
    void Shirts_fun();
    void Bottoms_fun();
    void Hair_fun();
    void Shoes_fun();
    void Necklace_fun();
    void Earrings_fun();
    void Bracelet_fun();
    void BrideVeil_fun();
    void Bag_fun();
    void Glasses_fun();
    void Belt_fun();

    // Makeup selectors and lenses. The colour buttons' handler of the brush controller calls the four selectors with
    // the pressed button, its icon's sprite name and the button's name; the lens and reset buttons are bound.
    void Lense_fun();
    void LipstickFun(eng::GameObject* click, const std::string& select, const std::string& c);
    void blushFun(eng::GameObject* click, const std::string& select, const std::string& c);
    void EyeShadeFun(eng::GameObject* click, const std::string& select, const std::string& c);
    void EyelashFun(eng::GameObject* click, const std::string& select, const std::string& c);
    void MUPurchaseItems_fun(eng::GameObject* click);

    // Gem purchases and the preview revert.
    void PurchaseItems_fun(eng::GameObject* click);
    void buy_item();
    void DoneBtn_fun();
    void Check_Wait();
    void CloseMU_Panel();
    void LipstickApply(const std::string& select);
    void BlushOnApply();
    void EyeShadeApply();
    void EyelashApply();
    void LenseApply(const std::string& select);
    void ShowRewardedVideo();
    void CompleteMethod();
    // The rewarded-unlock button: remembers the item, and the ad's reward runs the grant.
    void RewardedUnlock();

    void sound(int k);
    void hide_price_panel();
    // Buttons out and in of the mode transitions (also the start pop-up's and the stage's slides use the markers).
    void buttons_out(float d);
    void buttons_in();

private:
    eng::Steps Opening();
    eng::Steps DressupBtn_Wait();
    eng::Steps MakeupBtn_Wait();
    eng::Steps BGBtn_Wait();
    eng::Steps DU_DoneWait();
    eng::Steps BottomPanel_DoneWait();
    eng::Steps BGDone_Wait();
    eng::Steps Cross_ExitWait();
    eng::Steps Check_Timefun(Obj item);
    eng::Steps auto_scroll(Obj scroll, bool horizontal, float from, float to, float duration);
    void wardrobe(const WardrobeCategory& c);
    void count_pick(const WardrobeCategory& c);
    void uncount(const WardrobeCategory& c);
    void apply_makeup(int kind, std::size_t group);
    // The makeup preview's spotlight: canvases, overlays and the model's mask interaction.
    void spotlight(bool on);
    void makeup_selector(const MakeupSelector& s, eng::GameObject* click, const std::string& select,
                         const std::string& c);
    // The preview's eyes: no blink, the eyelid shown or hidden, and the eyelash and eye-shade orders.
    void preview_eyes(bool eyelid_shown, std::initializer_list<std::pair<int, int>> orders);

    Obj price_item_;     // the item the wardrobe price panel was opened for
    Obj mu_price_item_;  // the item the makeup price panel was opened for
};
