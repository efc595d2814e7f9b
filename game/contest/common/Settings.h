// The contests' player settings, used by the scenes "Contest_Splash" and "Contest_FirstLoading" (the first-run
// defaults) and "MainMenu_Scene" (the settings switches).
#pragma once
#include <string_view>

#include "engine/object.h"

// The contests' three player settings, each stored as an integer and as a state text ("on"/"off").
namespace contest {

// Written once per installation, behind "StartVal".
void write_first_run_defaults();

struct SwitchKeys {
    std::string_view first_use;  // F
    std::string_view value;      // I
    std::string_view state;      // S
    std::size_t panel_child;     // n
};
inline constexpr SwitchKeys kVibrationSwitch{"CheckOnce1", "Vibartion", "VibrationState", 1};
inline constexpr SwitchKeys kSoundSwitch{"CheckOnce", "Sound", "SoundState", 2};
inline constexpr SwitchKeys kMusicSwitch{"CheckOnce3", "Music", "MusicState", 3};

enum class SwitchResult { TurnedOff, TurnedOn, Unchanged };
// The settings switch: the first use sets the integer to 0 first, so it turns the setting off; afterwards the
// integer is 1 exactly while the setting is off. The switch's look is child n of `panel` ("on" image) and that
// child's child 0 ("off" image).
SwitchResult settings_switch(const SwitchKeys& k, eng::GameObject& panel);

}  // namespace contest
