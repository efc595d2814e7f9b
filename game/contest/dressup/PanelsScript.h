// Used by the scene "MainScene_DressUp".
#pragma once
#include <vector>

#include "engine/object.h"
#include "engine/steps.h"

// The dress-up scene's panels component: the item-unlock refresh of the 22 item panels and the settings panel.
class PanelsScript : public eng::Component {
public:
    using Items = std::vector<eng::Ref<eng::GameObject>>;
    Items WeddingDress_Panel1, Beach_Panel1, Casual_Panel, Gym_Panel1, Coffee_Panel1, Party_Panel1, Casual_Panel1,
        Tops_Panel1, Bottoms_Panel1, Hair_Panel1, Shoes_Panel1, Bags_Panel1, Necklace_Panel1, Earrings_Panel1,
        Glasses_Panel1, Bracelet_Panel1, BridalVeil_Panel1, EyeShade_Panel1, BlushOn_Panel1, Lisptick_Panel1,
        EyeLash_Panel1, Lense_Panel1;
    eng::Ref<eng::GameObject> SettingsPanel, SoundDM, SoundsPU;

    void AdsBuys_fun();
    void Setting_Btn();
    void SettingClose_Btn();
    void VibrationSetting_fun();
    void SoundsSetting_fun();
    void MusicSetting_fun();
    void SetValue_fun();
    void sound(int k);

private:
    eng::Steps SettingClose_Wait();
    void knob(int child, bool on, float duration);
};
