#pragma once
// Every setting the app reads, for refusing unknown keys and values of another form (given by --set, a settings
// file or the environment) and for masking the ids and keys among them wherever they are written.

#include <span>
#include <string>

#include "engine/settings.h"

std::span<const eng::SettingKey> known_settings();

// Registers the values of the secret settings that are set now (see eng::add_secret).
void register_secret_settings();

// The first SWEETKIT_* environment value of a known setting that does not have its setting's form, as
// "SWEETKIT_KEY: setting "key" takes FORM, not "V""; empty when every one has.
std::string bad_environment_setting();
