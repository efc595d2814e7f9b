#pragma once
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/steps.h"
#include "engine/ui.h"

// The cake contest's menu "MainMenu_Scene": coin bar, tab canvases, settings, the cake picker, the start into the
// selection screen, the rewarded theme unlocks and coin grant, the versus screen and three outside links.
class MainMenu_Script : public eng::Component {
public:
    eng::Ref<eng::Toggle> soundToggle, vibrationToggle, musicToggle;
    eng::Ref<eng::GameObject> selectedBtn;
    eng::Ref<eng::GameObject> canvasContainer;
    eng::Ref<eng::GameObject> SelectionScene_Object;
    eng::Ref<eng::GameObject> VSScene_Object;
    eng::Ref<eng::GameObject> Themeobject;
    eng::Ref<eng::GameObject> ScreenRT;
    eng::Ref<eng::GameObject> DummyMidPanel, DummyOutPanel;
    eng::Ref<eng::GameObject> lowerDummy;
    eng::Ref<eng::GameObject> selectionPanel;
    eng::Ref<eng::GameObject> cakeObj;
    eng::Ref<eng::GameObject> textObj;
    eng::Ref<eng::GameObject> coinBar;
    eng::Ref<eng::GameObject> SettingsPanel;
    std::vector<std::string> RandomChar_Name;
    std::vector<std::string> cakeSelection;
    std::vector<std::string> cakeNames;
    int cakeCount = 0;
    bool menuEnd = false;

    void start() override;

    // Settings.
    void SoundsSetting_fun();
    void MusicSetting_fun();
    void VibrationSetting_fun();
    void SoundToggle(bool isOn);
    void MusicToggle(bool isOn);
    void VibrationToggle(bool isOn);
    void SetValue_fun();

    // Menu.
    void Selected_Btn();
    void CakeLeft();
    void CakeRight();
    void Start_Wait();
    void SelectionDown();
    void Wedding_fun() { theme_unlock(0); }
    void Party_fun() { theme_unlock(1); }
    void GrandOpening_fun() { theme_unlock(2); }
    void Festival_fun() { theme_unlock(3); }
    void Birthday_fun() { theme_unlock(4); }
    void BabyShower_fun() { theme_unlock(5); }
    void DoRewardedStuff();
    void WatchAd();
    void StoreAdComplete();
    void VsSceneCall();
    void Rateus();
    void MoreGame();
    void PrivacyPolicy();

    // The name label's text: a name of exactly 9 or 10 characters shows its first 8 and "...".
    static std::string ShortName(const std::string& name);

private:
    eng::Steps SelectionDownCall();
    eng::Steps CompleteOpening();
    eng::Steps TabMove(eng::Ref<eng::GameObject> pressed);
    eng::Steps CakeChange(bool wait_after);
    eng::Steps StartSequence();
    eng::Steps VSScene_StartBtn();
    void picker_fades(float alpha, float dur, bool with_child4_image);
    void grow_picker_child4();
    void show_coins();
    void theme_unlock(int tile);
};

// The cake theme set, in tile order.
inline constexpr const char* kCakeThemes[] = {"Wedding", "Party", "GrandOpening", "Festival", "Birthday", "BabyShower"};

// Shows its object; scene data binds a tab button to it so that the tab's canvas is there to slide in.
class PanelShow : public eng::Component {
public:
    void Show() { object().set_active(true); }
};
