#pragma once
#include <string_view>

// Whether a stored sound switch is on. The settings screens write the state text ("on"/"off") and an integer
// that reads inverted after their first use, so the text decides whenever it is set; the integer (not 0 = on,
// missing = on) decides only when no text was stored.
bool switch_on(std::string_view state_key, std::string_view int_key);

inline bool sound_switch_on() { return switch_on("SoundState", "Sound"); }
inline bool music_switch_on() { return switch_on("MusicState", "Music"); }
