#include "game/scene_list.h"

const std::vector<std::string>& app_scene_list() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> v{"ZEF_Splash", "ZEF_MainMenu", "ZEF_Loading", "ZEF_Level_selection"};
        for (int i = 1; i <= 15; ++i) v.push_back("ZEF_L1_scene" + std::to_string(i));
        for (int i = 1; i <= 24; ++i) v.push_back("ZEF_L2_scene" + std::to_string(i));
        for (int i = 1; i <= 9; ++i) v.push_back("ZEF_L3_scene" + std::to_string(i));
        for (const char* s :
             {"MainMenu", "MainMenu_Scene", "SelectionScreen", "MainScene_DressUp", "Loading", "Loading1",
              "CookingScene", "VS_Scene", "FinalScene", "Contest_Splash", "Contest_FirstLoading"})
            v.push_back(s);
        // The painter's demo screens: started alone with --scene, on no road of the game.
        for (const char* s : {"PainterDemo_Erase", "PainterDemo_Draw", "PainterDemo_Mesh", "Painter2Demo_Erase",
                              "Painter2Demo_Draw", "Painter2Demo_UGUI", "Painter2Demo_Layer", "Painter2Demo_Scribble"})
            v.push_back(s);
        return v;
    }();
    return list;
}

std::string entry_services_for(const std::string& start_scene) {
    const auto& list = app_scene_list();
    if (start_scene.empty() || (!list.empty() && list.front() == start_scene)) return {};
    return "pieces/entry_services.json";
}
