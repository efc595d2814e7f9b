// Used by the scene "SelectionScreen".
#include "game/contest/dressup/Selection_Script.h"

#include "engine/animator.h"
#include "engine/registry.h"
#include "engine/store.h"
#include "game/contest/dressup/DressUp.h"
#include "game/contest/dressup/TaskScript.h"
#include "game/shell/FirebaseAnalytics.h"
#include "game/shell/GameManager.h"
#include "game/shell/Links.h"
#include "game/shell/SoundsOnOff_Script.h"

using du::kid;
using du::tweens;
using eng::Ease;
using eng::store;

void Selection_Script::sound(int k) { du::play_sound(*Sounds, k); }

void Selection_Script::start() {
    eng::world().platform().multi_touch = false;
    du::show_keys(*KeyBar, store().get_int("KeyVal"));
    // Zero in "Name" stands for a player without a profile. The default avatar and name are stored
    // once and the flag is set to 1, so later starts keep the player's own choices. This must
    // precede the reads of "UserIcon" and "InputName" below.
    if (store().get_int("Name") == 0) {
        store().set_string("UserIcon", "Avatar_1");
        store().set_string("InputName", "Player1000");
        store().set_int("Name", 1);
    }
    // The sound switch script is optional; without one in the scene the step is skipped.
    if (auto* applier = eng::world().find_object_of_type<SoundsOnOff_Script>()) applier->Call_fun();
    SetValue_fun();
    // The sprite path is built from the bare avatar name that SelectAvatar_fun stores, so the
    // store holds "Avatar_1" and not the folder.
    du::face(kid(*Profile_Object, 3)) = du::resource("Avatars/" + store().get_string("UserIcon"));
    du::set_text(kid(*GemsBar, 1), std::to_string(store().get_int("GemsTotal")));
    EditField->require<eng::InputField>().text = store().get_string("InputName");
    du::set_text(kid(kid(*Profile_Object, 10), 1), du::float_text(store().get_float("Char1Score")));
    du::set_text(kid(kid(*Profile_Object, 9), 1), std::to_string(store().get_int("WinNo")));
}

// Dims the hub, then runs three tweens of equal length side by side, so the panel grows while it
// travels to the position of DummyIn_Task. Wait_CrossTask plays the way back to DummyOut_Task.
void Selection_Script::TaskPanel_Btn() {
    sound(3);
    DimScr->set_active(true);
    tweens().scale(*TaskPanel_Obj, {1, 1, 0}, 0.45f).ease(Ease::OutQuad);
    tweens().move_x(*TaskPanel_Obj, du::wx(*DummyIn_Task), 0.45f).ease(Ease::OutQuad);
    tweens().move_y(*TaskPanel_Obj, du::wy(*DummyIn_Task), 0.45f).ease(Ease::OutQuad);
}

eng::Steps Selection_Script::Wait_CrossTask() {
    // A claim's particle may still be flying when the board closes, so the particles are hidden
    // before the panel shrinks. The hub also works without a task board in the scene.
    if (auto* board = eng::world().find_object_of_type<TaskScript>()) board->hide_particles();
    sound(20);
    tweens().scale(*TaskPanel_Obj, {0, 0, 0}, 0.3f).ease(Ease::OutQuad);
    tweens().move_x(*TaskPanel_Obj, du::wx(*DummyOut_Task), 0.3f).ease(Ease::OutQuad);
    tweens().move_y(*TaskPanel_Obj, du::wy(*DummyOut_Task), 0.3f).ease(Ease::OutQuad);
    // As long as the tweens, so the dimming is lifted only when the panel has shrunk away.
    co_await eng::wait(0.3);
    DimScr->set_active(false);
}

void Selection_Script::Profile_Btn() {
    sound(3);
    DimScr->set_active(true);
    tweens().scale(*Profile_Object, {1, 1, 1}, 0.89f).ease(Ease::OutBounce);
}

eng::Steps Selection_Script::CloseProfile_Wait() {
    sound(20);
    tweens().scale(*Profile_Object, {0, 0, 0}, 0.8f).ease(Ease::InBack);
    // Shorter than the 0.8 s shrink: the dimming goes while the panel still has 0.3 s to play.
    co_await eng::wait(0.5);
    DimScr->set_active(false);
}

void Selection_Script::AvatarEdit_Btn() {
    sound(3);
    ScreenRT->set_active(true);
    auto& anim = AvatarObject->require<eng::Animator>();
    // AvatarClose_Wait leaves the animator switched off, so it is switched on again before the
    // clip is played.
    anim.set_enabled(true);
    anim.Play("AvatarAnimation");
}

void Selection_Script::SelectAvatar_fun() {
    eng::GameObject& button = du::pressed();
    sound(19);
    // The avatar's identity is the sprite name on the tile's child 1; child 0 is the frame that
    // shows the selection.
    std::string name = du::sprite_name(du::face(kid(button, 1)));
    eng::GameObject* holder = button.parent();
    // The other tiles are reached through the parent, so a button without one stops here, before
    // any picture or stored value has changed.
    if (!holder) throw eng::LookupError("parent of \"" + button.name() + "\"");
    // Children 0 and 1 of the holder are not touched; tiles start at index 2. Every frame is reset
    // first, the pressed one included, and the selected frame is set afterwards.
    for (std::size_t i = 2; i < holder->child_count(); ++i) du::face(kid(kid(*holder, i), 0)) = du::resource("R1");
    // A reference to the profile picture's sprite path, so the assignment below changes the
    // picture itself.
    std::string& avatar = du::face(kid(*Profile_Object, 3));
    avatar = du::resource("Avatars/" + name);
    du::face(kid(button, 0)) = du::resource("R1_Selected");
    // The name is read back from the picture just set, which keeps the stored icon and the shown
    // one in step. start(), StartBtn_fun and VSScene_Wait rebuild the path from it.
    store().set_string("UserIcon", du::sprite_name(avatar));
}

eng::Steps Selection_Script::AvatarClose_Wait() {
    sound(4);
    // Switched off before the tween starts, so the clip and the tween do not drive the panel at
    // the same time.
    du::set_animator_enabled(*AvatarObject, false);
    tweens().scale(*AvatarObject, {0, 0, 0}, 0.8f).ease(Ease::InQuart);
    co_await eng::wait(0.8);
    // Six children, 2 to 7, are shrunk once the panel itself has reached zero, so their change is
    // not seen. The range is fixed: a tile added to the panel needs a larger upper bound.
    for (std::size_t i = 2; i <= 7; ++i) tweens().scale(kid(*AvatarObject, i), {0, 0, 0}, 0.8f);
    ScreenRT->set_active(false);
}

void Selection_Script::Event_Btn() {
    EventObject->set_active(true);
    auto& anim = EventObject->require<eng::Animator>();
    anim.set_enabled(true);
    anim.Play("EventAnimation");
}

// Not in the registration table below, so scene data cannot bind it by name; it is reached from
// code. It slides the close arrow in, and EventCross_Btn puts it back.
void Selection_Script::Arrow_fun() { tweens().move_x(*ArrowCross, du::wx(*Arrow_DummyIn), 0.5f).ease(Ease::OutBack); }

void Selection_Script::EventCross_Btn() {
    // A duration of 0 puts the arrow back at its outer position without a slide, so the next
    // opening can slide it in again from there.
    tweens().move_x(*ArrowCross, du::wx(*Arrow_DummyOut), 0);
    sound(21);
    EventObject->set_active(false);
}

void Selection_Script::Setting_Btn() {
    sound(10);
    du::open_settings(*SettingsPanel, *SoundDM);
}

void Selection_Script::SettingClose_Btn() {
    sound(4);
    du::close_settings(*SettingsPanel);
    // Starts the delayed hiding of SoundDM and returns without waiting for it, so the panel's
    // closing and the 0.65 s delay run side by side.
    SettingClose_Wait();
}

eng::Steps Selection_Script::SettingClose_Wait() {
    co_await eng::wait(0.65);
    SoundDM->set_active(false);
}

void Selection_Script::EditName_btn() { EditField->require<eng::InputField>().set_enabled(true); }

// The component is enabled and its object shown before the field is asked to take the input,
// because EndEdit switches both off.
void Selection_Script::NameInput() {
    auto& field = EditField->require<eng::InputField>();
    field.set_enabled(true);
    EditField->set_active(true);
    field.ActivateInputField();
}

void Selection_Script::EndEdit() {
    EditField->require<eng::InputField>().set_enabled(false);
    EditField->set_active(false);
}

void Selection_Script::OnEndedit_fun() {
    auto& field = EditField->require<eng::InputField>();
    // An empty name is refused: the error panel opens and the field gets the last stored name
    // back, so "InputName" is never overwritten with an empty text here. Only a text of length
    // zero counts as empty.
    if (field.text.empty()) {
        ErrorDimScr->set_active(true);
        ErrorPanle->set_active(true);
        field.text = store().get_string("InputName");
    } else {
        store().set_string("InputName", field.text);
    }
}

void Selection_Script::OkError_Btn() {
    ErrorPanle->set_active(false);
    ErrorDimScr->set_active(false);
}

// The switch's own image is its "on" look and child 0 its "off" look. They are set to opposite
// values, so exactly one of the two is enabled.
void Selection_Script::show_switch(int child, bool on) {
    eng::GameObject& sw = kid(*SettingsPanel, std::size_t(child));
    du::set_image_enabled(sw, on);
    du::set_image_enabled(kid(sw, 0), !on);
}

void Selection_Script::VibrationSetting_fun() {
    // press_switch gives back the new state, or nothing, in which case the picture stays as it
    // was. The click sound is passed as a callback, so press_switch decides whether and when it
    // plays.
    if (auto on = du::press_switch(du::kVibrationSwitch, [&] { sound(9); }))
        show_switch(du::kVibrationSwitch.child, *on);
}

void Selection_Script::SoundsSetting_fun() {
    if (auto on = du::press_switch(du::kSoundSwitch, [&] { sound(9); })) {
        show_switch(du::kSoundSwitch.child, *on);
        // The effects are changed only after a switch that took place, with the same state the
        // picture shows.
        du::effects_follow(*on, "BG_Sound1");
    }
}

void Selection_Script::MusicSetting_fun() {
    if (auto on = du::press_switch(du::kMusicSwitch, [&] { sound(9); })) {
        show_switch(du::kMusicSwitch.child, *on);
        du::music_follows(*on, "BG_Sound1");
    }
}

void Selection_Script::SetValue_fun() {
    for (const du::SwitchKeys* k : {&du::kVibrationSwitch, &du::kSoundSwitch, &du::kMusicSwitch}) {
        std::string state = store().get_string(k->state_key);
        // A state that is neither "on" nor "off", such as a setting not yet stored, leaves the
        // switch as the scene drew it.
        if (state == "on" || state == "off") show_switch(k->child, state == "on");
    }
}

// Logs the event first, then starts StartBtn_fun without waiting for its steps.
void Selection_Script::Start_Wait() {
    FirebaseAnalytics::LogEvent("level_started");
    StartBtn_fun();
}

eng::Steps Selection_Script::StartBtn_fun() {
    sound(5);
    eng::GameObject& card = kid(*SelectionScene_Object, 2);
    du::set_text(kid(kid(card, 0), 0), du::display_name(store().get_string("InputName"), "..."));
    ScreenRT->set_active(true);
    du::face(kid(card, 0)) = du::resource("Avatars/" + store().get_string("UserIcon"));
    // Name and avatar are already on the card when the pause begins, so the animation that follows
    // shows the filled card.
    co_await eng::wait(0.17);
    du::set_animator_enabled(*SelectionScene_Object, true);
}

// Fills the versus screen before its animation starts. The theme's logo and the opponent's name
// come from GameManager, while both avatars and the player's name come from the store, so the
// opponent must have been chosen in both places before this runs.
eng::Steps Selection_Script::VSScene_Wait() {
    sound(7);
    auto& gm = GameManager::Instance();
    eng::GameObject& player = kid(*VSScene_Object, 1);
    eng::GameObject& opponent = kid(*VSScene_Object, 2);
    du::face(kid(kid(*VSScene_Object, 3), 0)) = du::resource("LogoFolder/" + gm.ThemeName);
    du::face(kid(kid(player, 1), 1)) = du::resource("Avatars/" + store().get_string("UserIcon"));
    du::face(kid(kid(opponent, 1), 1)) = du::resource("Avatars/" + store().get_string("RandomCharIcon"));
    du::set_text(kid(kid(opponent, 1), 2), gm.RandomChar_Name);
    du::set_text(kid(kid(player, 1), 2), du::display_name(store().get_string("InputName"), ".."));
    // The theme tiles' buttons and the one on the selection scene's child 4 are disabled before
    // the wait, so a tap during the pause or the animation does not start anything else.
    for (auto& tile : Themeobject->children()) kid(*tile, 2).require<eng::TapButton>().set_enabled(false);
    kid(*SelectionScene_Object, 4).require<eng::TapButton>().set_enabled(false);
    co_await eng::wait(0.14);
    du::set_animator_enabled(*VSScene_Object, true);
}

void Selection_Script::Rateus() {
    // The address is the listing prefix followed by the running app's own id, so nothing here
    // changes for another app id.
    eng::world().platform().open_url(std::string(links::kStoreListingPrefix) + eng::world().platform().app_id);
}

void Selection_Script::DoRewardedStuff() {
    // Activates the objects on child 2 of the theme tiles, the same objects whose TapButton
    // VSScene_Wait disables. Active state and the button's enabled flag are separate, and this
    // touches only the first.
    for (auto& tile : Themeobject->children()) kid(*tile, 2).set_active(true);
}

namespace {
// Six theme names, from "Wedding_fun" to "BusyBee_fun", lead to the one PlayBtnSound, so the
// scene's buttons keep their own bindings while the code behind them is shared. A theme that needs
// its own action gets its own method under the existing string.
const auto reg = eng::register_type<Selection_Script>("Selection_Script")
                     .field("VSScene_Object", &Selection_Script::VSScene_Object)
                     .field("Profile_Object", &Selection_Script::Profile_Object)
                     .field("DimScr", &Selection_Script::DimScr)
                     .field("AvatarObject", &Selection_Script::AvatarObject)
                     .field("EventObject", &Selection_Script::EventObject)
                     .field("GemsBar", &Selection_Script::GemsBar)
                     .field("KeyBar", &Selection_Script::KeyBar)
                     .field("ArrowCross", &Selection_Script::ArrowCross)
                     .field("Themeobject", &Selection_Script::Themeobject)
                     .field("ErrorPanle", &Selection_Script::ErrorPanle)
                     .field("ErrorDimScr", &Selection_Script::ErrorDimScr)
                     .field("SettingsPanel", &Selection_Script::SettingsPanel)
                     .field("SoundDM", &Selection_Script::SoundDM)
                     .field("Sounds", &Selection_Script::Sounds)
                     .field("ScreenRT", &Selection_Script::ScreenRT)
                     .field("SelectionScene_Object", &Selection_Script::SelectionScene_Object)
                     .field("TaskPanel_Obj", &Selection_Script::TaskPanel_Obj)
                     .field("Arrow_DummyIn", &Selection_Script::Arrow_DummyIn)
                     .field("Arrow_DummyOut", &Selection_Script::Arrow_DummyOut)
                     .field("DummyIn_Task", &Selection_Script::DummyIn_Task)
                     .field("DummyOut_Task", &Selection_Script::DummyOut_Task)
                     .field("EditField", &Selection_Script::EditField)
                     .method("TaskPanel_Btn", &Selection_Script::TaskPanel_Btn)
                     .method("Cross_TaskPanel", &Selection_Script::Cross_TaskPanel)
                     .method("Profile_Btn", &Selection_Script::Profile_Btn)
                     .method("CloseProfile_Btn", &Selection_Script::CloseProfile_Btn)
                     .method("AvatarEdit_Btn", &Selection_Script::AvatarEdit_Btn)
                     .method("SelectAvatar_fun", &Selection_Script::SelectAvatar_fun)
                     .method("AvatarClose_Btn", &Selection_Script::AvatarClose_Btn)
                     .method("Event_Btn", &Selection_Script::Event_Btn)
                     .method("EventCross_Btn", &Selection_Script::EventCross_Btn)
                     .method("Setting_Btn", &Selection_Script::Setting_Btn)
                     .method("SettingClose_Btn", &Selection_Script::SettingClose_Btn)
                     .method("EditName_btn", &Selection_Script::EditName_btn)
                     .method("NameInput", &Selection_Script::NameInput)
                     .method("EndEdit", &Selection_Script::EndEdit)
                     .method("OnEndedit_fun", &Selection_Script::OnEndedit_fun)
                     .method("OkError_Btn", &Selection_Script::OkError_Btn)
                     .method("VibrationSetting_fun", &Selection_Script::VibrationSetting_fun)
                     .method("SoundsSetting_fun", &Selection_Script::SoundsSetting_fun)
                     .method("MusicSetting_fun", &Selection_Script::MusicSetting_fun)
                     .method("SetValue_fun", &Selection_Script::SetValue_fun)
                     .method("Start_Wait", &Selection_Script::Start_Wait)
                     .method("VSScene_StartBtn", &Selection_Script::VSScene_StartBtn)
                     .method("Wedding_fun", &Selection_Script::PlayBtnSound)
                     .method("Hippie_fun", &Selection_Script::PlayBtnSound)
                     .method("CoffeeParty_fun", &Selection_Script::PlayBtnSound)
                     .method("GymBunny_fun", &Selection_Script::PlayBtnSound)
                     .method("PartyMonster_fun", &Selection_Script::PlayBtnSound)
                     .method("BusyBee_fun", &Selection_Script::PlayBtnSound)
                     .method("PlayBtnSound", &Selection_Script::PlayBtnSound)
                     .method("Rateus", &Selection_Script::Rateus)
                     .method("DoRewardedStuff", &Selection_Script::DoRewardedStuff);
}  // namespace
