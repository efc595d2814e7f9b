// The way into both contests, used by the scenes "Contest_Splash" (SplashScript), "MainMenu" (ContestDoors, the
// contests' menu) and "ZEF_Level_selection" (ContestDoors, its contest entry).
#pragma once
#include "engine/object.h"
#include "engine/steps.h"

// The contest splash: writes the first-run defaults, drops its title in and loads "MainMenu" after 2.4 s.
class SplashScript : public eng::Component {
public:
    eng::Ref<eng::GameObject> TitleObject;
    void start() override { run(); }

private:
    eng::Steps run();
};

// The scene-data entries of the contests' menu "MainMenu" and of the level selection's contest entry.
class ContestDoors : public eng::Component {
public:
    void ContestSplash();   // the level selection's fifth entry
    void CakeContest();     // the first-run loading screen, then the cake contest's menu
    void DressUpContest();  // the dress-up hub through "Loading"
    void LevelSelection();
};

inline constexpr const char* kContestSplashScene = "Contest_Splash";
inline constexpr const char* kFirstRunLoadingScene = "Contest_FirstLoading";
