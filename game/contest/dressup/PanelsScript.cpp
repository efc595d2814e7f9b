// Used by the scene "MainScene_DressUp".
#include "game/contest/dressup/PanelsScript.h"

#include "engine/registry.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "game/contest/dressup/DressUp.h"

using du::kid;
using du::tweens;
using eng::Ease;
using eng::store;

void PanelsScript::sound(int k) { du::play_sound(*SoundsPU, k); }

// Walks the 22 panel lists and brings each item in line with two flags in the store, both keyed by
// the item object's name. It only hides price tags and enables buttons, so an item with neither
// flag at 1 keeps the state it already has. Renaming an item object cuts it off from its saved
// flags.
void PanelsScript::AdsBuys_fun() {
    const Items* panels[] = {
        &WeddingDress_Panel1, &Beach_Panel1,    &Casual_Panel,   &Gym_Panel1,      &Coffee_Panel1,     &Party_Panel1,
        &Casual_Panel1,       &Tops_Panel1,     &Bottoms_Panel1, &Hair_Panel1,     &Shoes_Panel1,      &Bags_Panel1,
        &Necklace_Panel1,     &Earrings_Panel1, &Glasses_Panel1, &Bracelet_Panel1, &BridalVeil_Panel1, &EyeShade_Panel1,
        &BlushOn_Panel1,      &Lisptick_Panel1, &EyeLash_Panel1, &Lense_Panel1};
    for (const Items* panel : panels)
        for (auto& ref : *panel) {
            eng::GameObject& item = *ref;
            if (store().get_int(item.name() + "_buy") == 1) du::hide_price_tag(item);
            // The two flags are independent. For an item named Hair_3, Hair_3_buy at 1 hides the
            // tag but leaves the button as it was, while Hair_3 at 1 hides the tag and enables the
            // button.
            if (store().get_int(item.name()) == 1) {
                du::hide_price_tag(item);
                item.require<eng::Button>().set_enabled(true);
            }
        }
}

void PanelsScript::Setting_Btn() {
    sound(4);
    du::open_settings(*SettingsPanel, *SoundDM);
}

void PanelsScript::SettingClose_Btn() {
    sound(0);
    du::close_settings(*SettingsPanel);
    SettingClose_Wait();
}

// SettingClose_Btn doesn't await this, so SoundDM stays active for 0.65 s after close_settings is
// called and goes inactive afterwards.
eng::Steps PanelsScript::SettingClose_Wait() {
    co_await eng::wait(0.65);
    SoundDM->set_active(false);
}

// The child argument picks a row under SettingsPanel, and the row's child 2 is the knob. It slides
// to x = 122.6 for on and -122.6 for off, and just one of its first two children is left active: 1
// for on, 0 for off.
void PanelsScript::knob(int child, bool on, float duration) {
    eng::GameObject& k = kid(kid(*SettingsPanel, std::size_t(child)), 2);
    tweens().move_local_x(k, on ? 122.6f : -122.6f, duration).ease(Ease::Linear);
    kid(k, 1).set_active(on);
    kid(k, 0).set_active(!on);
}

void PanelsScript::VibrationSetting_fun() {
    // The if tests whether press_switch returned a value, not whether the switch is on: a result
    // holding false still enters and slides the knob to off. The sound goes in as a callback, so
    // press_switch decides when it plays.
    if (auto on = du::press_switch(du::kVibrationSwitch, [&] { sound(3); }))
        knob(du::kVibrationSwitch.child, *on, 0.35f);
}

void PanelsScript::SoundsSetting_fun() {
    if (auto on = du::press_switch(du::kSoundSwitch, [&] { sound(3); })) {
        knob(du::kSoundSwitch.child, *on, 0.35f);
        du::effects_follow(*on, "BG_Sound2");
    }
}

void PanelsScript::MusicSetting_fun() {
    if (auto on = du::press_switch(du::kMusicSwitch, [&] { sound(3); })) {
        knob(du::kMusicSwitch.child, *on, 0.35f);
        du::music_follows(*on, "BG_Sound2");
    }
}

// Places the knobs from the saved states with a duration of 0, so nothing slides and no sound
// plays.
void PanelsScript::SetValue_fun() {
    for (const du::SwitchKeys* k : {&du::kVibrationSwitch, &du::kSoundSwitch, &du::kMusicSwitch}) {
        std::string state = store().get_string(k->state_key);
        // A state that is neither on nor off, such as one not saved yet, leaves its knob where it
        // is.
        if (state == "on" || state == "off") knob(k->child, state == "on", 0);
    }
}

namespace {
using P = PanelsScript;
// The strings are the names the members are registered under; changing one breaks whatever refers
// to the member by that name.
const auto reg = eng::register_type<P>("PanelsScript")
                     .field("WeddingDress_Panel1", &P::WeddingDress_Panel1)
                     .field("Beach_Panel1", &P::Beach_Panel1)
                     .field("Casual_Panel", &P::Casual_Panel)
                     .field("Gym_Panel1", &P::Gym_Panel1)
                     .field("Coffee_Panel1", &P::Coffee_Panel1)
                     .field("Party_Panel1", &P::Party_Panel1)
                     .field("Casual_Panel1", &P::Casual_Panel1)
                     .field("Tops_Panel1", &P::Tops_Panel1)
                     .field("Bottoms_Panel1", &P::Bottoms_Panel1)
                     .field("Hair_Panel1", &P::Hair_Panel1)
                     .field("Shoes_Panel1", &P::Shoes_Panel1)
                     .field("Bags_Panel1", &P::Bags_Panel1)
                     .field("Necklace_Panel1", &P::Necklace_Panel1)
                     .field("Earrings_Panel1", &P::Earrings_Panel1)
                     .field("Glasses_Panel1", &P::Glasses_Panel1)
                     .field("Bracelet_Panel1", &P::Bracelet_Panel1)
                     .field("BridalVeil_Panel1", &P::BridalVeil_Panel1)
                     .field("EyeShade_Panel1", &P::EyeShade_Panel1)
                     .field("BlushOn_Panel1", &P::BlushOn_Panel1)
                     .field("Lisptick_Panel1", &P::Lisptick_Panel1)
                     .field("EyeLash_Panel1", &P::EyeLash_Panel1)
                     .field("Lense_Panel1", &P::Lense_Panel1)
                     .field("SettingsPanel", &P::SettingsPanel)
                     .field("SoundDM", &P::SoundDM)
                     .field("SoundsPU", &P::SoundsPU)
                     .method("AdsBuys_fun", &P::AdsBuys_fun)
                     .method("Setting_Btn", &P::Setting_Btn)
                     .method("SettingClose_Btn", &P::SettingClose_Btn)
                     .method("VibrationSetting_fun", &P::VibrationSetting_fun)
                     .method("SoundsSetting_fun", &P::SoundsSetting_fun)
                     .method("MusicSetting_fun", &P::MusicSetting_fun)
                     .method("SetValue_fun", &P::SetValue_fun);
}  // namespace
