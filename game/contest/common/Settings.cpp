// The contests' player settings, used by the scenes "Contest_Splash" and "Contest_FirstLoading" (the first-run
// defaults) and "MainMenu_Scene" (the settings switches).
#include "game/contest/common/Settings.h"

#include "engine/store.h"
#include "engine/ui.h"

namespace contest {

// Keeps the contests' settings in the store, as defaults written once and as switches that flip
// them. A nonzero "StartVal" ends the call early, so later starts keep the player's choices.
void write_first_run_defaults() {
    eng::Store& s = eng::store();
    if (s.get_int("StartVal") != 0) return;
    s.set_int("StartVal", 1);
    s.set_int("Sound", 1);
    s.set_int("Vibartion", 1);
    s.set_int("Music", 1);
    s.set_string("MusicState", "on");
    s.set_string("SoundState", "on");
    s.set_string("VibrationState", "on");
}

SwitchResult settings_switch(const SwitchKeys& k, eng::GameObject& panel) {
    eng::Store& s = eng::store();
    // The defaults store 1 beside the text "on", while the code below reads 1 as off. Setting 0 on
    // first use reconciles them: 0 becomes 1 and "off", and the next press gives 0 and "on".
    if (s.get_int(k.first_use) == 0) {
        s.set_int(k.first_use, 1);
        s.set_int(k.value, 0);
    }
    const int v = s.get_int(k.value);
    if (v != 0 && v != 1) return SwitchResult::Unchanged;
    const bool turn_off = v == 0;
    s.set_int(k.value, turn_off ? 1 : 0);
    s.set_string(k.state, turn_off ? "off" : "on");
    eng::GameObject& look = panel.child(k.panel_child);
    look.require<eng::Image>().set_enabled(!turn_off);
    look.child(0).require<eng::Image>().set_enabled(turn_off);
    return turn_off ? SwitchResult::TurnedOff : SwitchResult::TurnedOn;
}

}  // namespace contest
