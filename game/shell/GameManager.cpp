/*
 * Holds the one shared state object and gives the engine's dumps a JSON view of it. The object is
 * made on first use, by game code or by a dump, whichever asks first.
 */
#include "game/shell/GameManager.h"

#include <nlohmann/json.hpp>

#include "engine/dump.h"

namespace {
GameManager* g_instance = nullptr;

// Unset strings (empty, or no value) show as null.
nlohmann::json text(const std::string& s) { return s.empty() ? nlohmann::json() : nlohmann::json(s); }
// An outfit set to an empty string shows as "", and only a missing value as null; the plain
// strings above cannot make that difference.
nlohmann::json text(const std::optional<std::string>& s) { return s ? nlohmann::json(*s) : nlohmann::json(); }

// Every field, for the dumps of the shared state.
nlohmann::json shared_state() {
    // The list is written by hand: a field added to GameManager appears in dumps only once it is
    // added here too.
    const GameManager& g = GameManager::Instance();
    return {
        {"Raycast", g.Raycast},
        {"CountRay", g.CountRay},
        {"val", g.val},
        {"adsCounter", g.adsCounter},
        {"candy_name", text(g.candy_name)},
        {"DressWear", text(g.DressWear)},
        {"bottomName", text(g.bottomName)},
        {"ThemeName", text(g.ThemeName)},
        {"lipStickName", text(g.lipStickName)},
        {"hairName", text(g.hairName)},
        {"Scene_Name", text(g.Scene_Name)},
        {"Char1_Score", text(g.Char1_Score)},
        {"Char2_Score", text(g.Char2_Score)},
        {"candy_name1", text(g.candy_name1)},
        {"FlavorName", text(g.FlavorName)},
        {"eyeshadeName", text(g.eyeshadeName)},
        {"lensName", text(g.lensName)},
        {"upperName", text(g.upperName)},
        {"blushName", text(g.blushName)},
        {"scenename", text(g.scenename)},
        {"RandomChar_Name", text(g.RandomChar_Name)},
        {"candy_name2", text(g.candy_name2)},
        {"Frontkit_name", text(g.Frontkit_name)},
        {"Lipstick_name", text(g.Lipstick_name)},
        {"Try_name", text(g.Try_name)},
        {"Brush_name", text(g.Brush_name)},
        {"NailPolish_name", text(g.NailPolish_name)},
        {"Kit_name", text(g.Kit_name)},
        {"count", g.count},
        {"stone_name", text(g.stone_name)},
        {"mascara_name", text(g.mascara_name)},
        {"Level_name", text(g.Level_name)},
    };
}

// The comma expression exists to run the registration during static initialization; the stored
// true has no other use.
const bool registered = (eng::set_shared_state(shared_state), true);
}  // namespace

GameManager& GameManager::Instance() {
    if (!g_instance) g_instance = new GameManager();  // lives until the process ends
    return *g_instance;
}

// Assigns fresh values into the same object, so references taken from Instance earlier stay valid
// and see the reset.
void GameManager::Reset() { Instance() = GameManager(); }
