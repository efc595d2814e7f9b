/*
 * Declares the component whose public methods answer the hub's buttons. Where a panel needs a
 * delay, the public method starts a private step sequence and returns without waiting for it. The
 * class holds only references to scene objects: the player's name, avatar, scores and settings
 * live in the shared store, which start() reads to fill the screen and the button methods update.
 * The sequences for the start and versus screens read the store again, so they show choices made
 * since the hub opened.
 */
#pragma once
#include "engine/object.h"
#include "engine/steps.h"

// The dress-up contest's hub "SelectionScreen": profile, avatar picker, name edit, event panel, settings, the task
// board's panel, and the start and versus screens before a contest.
class Selection_Script : public eng::Component {
public:
    eng::Ref<eng::GameObject> VSScene_Object, Profile_Object, DimScr, AvatarObject, EventObject, GemsBar, KeyBar,
        ArrowCross, Themeobject, ErrorPanle, ErrorDimScr, SettingsPanel, SoundDM, Sounds, ScreenRT,
        SelectionScene_Object, TaskPanel_Obj, Arrow_DummyIn, Arrow_DummyOut, DummyIn_Task, DummyOut_Task, EditField;

    void start() override;

    void TaskPanel_Btn();
    void Cross_TaskPanel() { Wait_CrossTask(); }
    void Profile_Btn();
    void CloseProfile_Btn() { CloseProfile_Wait(); }
    void AvatarEdit_Btn();
    void SelectAvatar_fun();
    void AvatarClose_Btn() { AvatarClose_Wait(); }
    void Event_Btn();
    void EventCross_Btn();
    void Setting_Btn();
    void SettingClose_Btn();
    void EditName_btn();
    void NameInput();
    void EndEdit();
    void OnEndedit_fun();
    void OkError_Btn();
    void VibrationSetting_fun();
    void SoundsSetting_fun();
    void MusicSetting_fun();
    void SetValue_fun();
    void Start_Wait();
    void VSScene_StartBtn() { VSScene_Wait(); }
    void PlayBtnSound() { sound(8); }
    void Rateus();
    void DoRewardedStuff();

    // The hooks' sounds (Event_Script, AvatarSound).
    void sound(int k);
    void Arrow_fun();

private:
    eng::Steps Wait_CrossTask();
    eng::Steps CloseProfile_Wait();
    eng::Steps AvatarClose_Wait();
    eng::Steps SettingClose_Wait();
    eng::Steps StartBtn_fun();
    eng::Steps VSScene_Wait();
    void show_switch(int child, bool on);
};
