#pragma once
// Every setting the app reads, for refusing unknown keys given by --set or a settings file and for masking
// the ids and keys among them wherever they are written.

#include <span>

#include "engine/settings.h"

std::span<const eng::SettingKey> known_settings();

// Registers the values of the secret settings that are set now (see eng::add_secret).
void register_secret_settings();
