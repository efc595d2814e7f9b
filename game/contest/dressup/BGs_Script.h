// The dress-up scene's background controller BGs_Script and the hooks of its start pop-up, PUStart_Script.
// Used by the scene "MainScene_DressUp".
#pragma once
#include "engine/object.h"
#include "engine/steps.h"

// The dress-up scene's background: screen fit, the no-repeat random background per theme, the background pickers,
// and the markers of the background panel, exit button, settings bar and gem bar.
class BGs_Script : public eng::Component {
public:
    eng::Ref<eng::GameObject> DummyIn_BG, DummyOut_BG, ExitIn, ExitOut, Setting_DummyOut, Setting_InDummy, Dummy_GemBar;

    void start() override;
    void RandomWeddingBg_fun() { random_bg(0); }
    void RandomBeachBg_fun() { random_bg(1); }
    void RandomCasualBg_fun() { random_bg(2); }
    void RandomGym_Bg_fun() { random_bg(3); }
    void RandomCoffeeBg_fun() { random_bg(4); }
    void RandomParty_Bg_fun() { random_bg(5); }
    void random_bg(int theme);
    void WeddingBG_fun() { pick("BGs_Folder/WeddingBG/"); }
    void BeachBG_fun() { pick("BGs_Folder/BeachBG/"); }
    void BusyBee_fun() { pick("BGs_Folder/BusyBeeBG/"); }
    void GymBG_fun() { pick("BGs_Folder/GymBG/"); }
    void CoffeeBG_fun() { pick("BGs_Folder/CoffeeBG/"); }
    void PartyBG_fun() { pick("BGs_Folder/MonsterPartyBG/"); }

    struct MaskFit {
        float x, scale_x;
    };
    // The spotlight mask's place for a screen size: the first row listing it, else the last row.
    static MaskFit mask_fit(int width, int height);

private:
    void pick(const char* folder);
};

// Hooks of the dress-up scene's start pop-up animation.
class PUStart_Script : public eng::Component {
public:
    eng::Ref<eng::GameObject> MakeupBtn, DressupBtn, BGBtn, Comp_Btn, DimScreen, MakeupBtnIn_Dummy, DressupBtnIn_Dummy,
        BGBtnIn_Dummy, CompIn_Dummy;
    void BtnMove_Fun() { Btn_Wait(); }
    void iconSound();
    void slideSound();
    eng::Steps PUAnimationEnd_fun();
    void PUAnimationEnd() { PUAnimationEnd_fun(); }

private:
    eng::Steps Btn_Wait();
};
