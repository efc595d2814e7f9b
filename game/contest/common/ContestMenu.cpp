// The way into both contests, used by the scenes "Contest_Splash" (SplashScript), "MainMenu" (ContestDoors, the
// contests' menu) and "ZEF_Level_selection" (ContestDoors, its contest entry).
#include "game/contest/common/ContestMenu.h"

#include "engine/components.h"
#include "engine/registry.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "game/contest/common/Settings.h"
#include "game/shell/GameManager.h"

// Leads from the splash to the contests' menu and from there to either contest by loading scenes
// by name. run stores the first-run defaults before it loads "MainMenu", so they exist when the
// menu opens. Its waits of 0.3 s and 0.4 s together cover the title's 0.7 s drop, and 1.5 s more
// keep it in view. The ContestDoors methods each load one scene at once.
eng::Steps SplashScript::run() {
    eng::world().platform().multi_touch = false;
    co_await eng::wait(0.2);
    contest::write_first_run_defaults();
    eng::world().find("BrushesSound").require<eng::AudioSource>().play();
    eng::world().tweens().move_y(*TitleObject, 0.6f, 0.7f).ease(eng::Ease::OutBounce);
    co_await eng::wait(0.3);
    co_await eng::wait(0.4);
    co_await eng::wait(1.5);
    eng::world().load_scene("MainMenu");
}

void ContestDoors::ContestSplash() { eng::world().load_scene(kContestSplashScene); }
void ContestDoors::CakeContest() { eng::world().load_scene(kFirstRunLoadingScene); }
void ContestDoors::DressUpContest() {
    // "Loading" is shared, so the destination is left in GameManager first; the other doors need
    // only the scene name.
    GameManager::Instance().Scene_Name = "SelectionScene";
    eng::world().load_scene("Loading");
}
void ContestDoors::LevelSelection() { eng::world().load_scene("ZEF_Level_selection"); }

namespace {
const auto reg_splash =
    eng::register_type<SplashScript>("SplashScript").field("TitleObject", &SplashScript::TitleObject);
const auto reg_doors = eng::register_type<ContestDoors>("ContestDoors")
                           .method("ContestSplash", &ContestDoors::ContestSplash)
                           .method("CakeContest", &ContestDoors::CakeContest)
                           .method("DressUpContest", &ContestDoors::DressUpContest)
                           .method("LevelSelection", &ContestDoors::LevelSelection);
}  // namespace
