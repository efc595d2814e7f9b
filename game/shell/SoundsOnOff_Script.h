#pragma once
#include "engine/object.h"

// Applies the stored "SoundState" and "MusicState" to the global listener pause and the scene's music
// ("BG_Sound1", else "BG_Sound2"). Scenes find it by type and call Call_fun when they start.
class SoundsOnOff_Script : public eng::Component {
public:
    void Call_fun();

private:
    static void apply_sound_state();
    static void apply_music_state();
};
