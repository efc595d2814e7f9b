/*
 * Reads a switch from its stored text, falling back to a stored integer.
 */
#include "game/shell/SoundSwitches.h"

#include "engine/store.h"

bool switch_on(std::string_view state_key, std::string_view int_key) {
    const std::string state = eng::store().get_string(state_key);
    if (state == "on") return true;
    if (state == "off") return false;
    // Reached for missing text and for text other than the two exact words, such as "ON".
    return eng::store().get_int(int_key, 1) != 0;
}
