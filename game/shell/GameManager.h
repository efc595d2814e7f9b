#pragma once
#include <optional>
#include <string>

// The shared state of all three games: one plain object for the whole run. Strings start empty (unset).
class GameManager {
public:
    static GameManager& Instance();
    // A fresh process starts with every field unset; tests and the runner's restart use this.
    static void Reset();

    int Raycast = 0;
    int CountRay = 0;
    int val = 0;
    int adsCounter = 0;
    std::string candy_name;
    std::optional<std::string> DressWear;  // no value: no outfit chosen
    std::string bottomName;
    std::string ThemeName;
    std::string lipStickName;
    std::string hairName;
    std::string Scene_Name;
    std::string Char1_Score;
    std::string Char2_Score;
    std::string candy_name1;
    std::string FlavorName;
    std::string eyeshadeName;
    std::string lensName;
    std::string upperName;
    std::string blushName;
    std::string scenename;
    std::string RandomChar_Name;
    std::string candy_name2;
    std::string Frontkit_name;
    std::string Lipstick_name;
    std::string Try_name;
    std::string Brush_name;
    std::string NailPolish_name;
    std::string Kit_name;
    int count = 0;
    std::string stone_name;
    std::string mascara_name;
    std::string Level_name;
};
