#pragma once
#include <string_view>

#include "engine/object.h"
#include "engine/steps.h"
#include "game/shell/ShellHelpers.h"

// The crafting game's loading scene: a medium rectangle and a loading bar for about 6 s, then the scene named
// by GameManager.Level_name, an interstitial over it, and the rectangle removed.
class ZEF_Loading : public shell::LoadingBarScreen {
public:
    void start() override;
    eng::Steps run();

    // The scene a level key opens; empty for a key outside the table (exact, case-sensitive match).
    static std::string_view SceneFor(std::string_view key);
};
