// Each contest scene played alone by its own player script (scenes/play/<scene>.play), from its load to where it
// leads, with what the scene before it would have left behind.
// Named after that behaviour, not a source file, as it plays every scene of both contests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/random.h"
#include "game/shell/GameManager.h"
#include "tests/support/driver.h"

namespace {

// One trace happening the scene must have recorded before the next scene's load: its kind and one field's value.
struct Happening {
    const char* kind;
    const char* field;
    const char* value;
};

struct Case {
    const char* scene;
    std::function<void()> before;  // on the fresh game, before the scene loads
    const char* leads_to;
    std::vector<Happening> logged;
    const char* boot = nullptr;  // where the script starts when not at the scene itself (its first line says so)
};

GameManager& gm() { return GameManager::Instance(); }

void gym_contest() {
    eng::wall_clock().set(*eng::parse_civil("2026-03-10 10:00:00"));
    gm().ThemeName = "GymBunny";
}

bool recorded_before(const play::Game& g, const Happening& h, std::int64_t frame) {
    for (const auto& e : g.trace(h.kind))
        if (e.frame < frame && e.data.contains(h.field) && e.data[h.field] == h.value) return true;
    return false;
}

TEST(ContestSceneScripts, EachPlaysFromItsLoadToWhereItLeads) {
    const Case cases[] = {
        {"Contest_Splash", nullptr, "MainMenu", {{"sound", "object", "BrushesSound"}}},
        {"MainMenu", nullptr, "Contest_FirstLoading", {{"ad", "call", "ShowBanner"}}},
        {"Contest_FirstLoading", nullptr, "MainMenu_Scene", {{"store", "key", "GameComplete"}}},
        {"Loading", [] { gm().Scene_Name = "SelectionScene"; }, "SelectionScreen", {{"sound", "object", "HeartSound"}}},
        {"Loading", [] { gm().Scene_Name = "FinalScene"; }, "FinalScene", {{"sound", "object", "LastObjSound"}}},
        {"Loading1",
         [] { gm().scenename = "cooking"; },
         "CookingScene",
         {{"ad", "call", "ShowMREC"}, {"ad", "call", "ShowInterstitial"}}},
        {"Loading1", [] { gm().scenename = "vs"; }, "VS_Scene", {{"ad", "call", "HideMREC"}}},
        {"MainScene_DressUp",
         [] {
             gym_contest();
             eng::random().fix("MainR1", {5});
         },
         "Loading",
         {{"event", "name", "gym_start"}, {"event", "name", "makeupmode_started"}, {"event", "name", "gym_end"}},
         "SelectionScreen"},
        {"FinalScene", gym_contest, "Loading", {{"event", "name", "backtohome"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " to " + c.leads_to);
        play::Game g;
        if (c.before) c.before();
        g.boot(c.boot ? c.boot : c.scene);
        const play::Result r = g.run_file(play::scene_dir() + "/play/" + c.scene + ".play");
        ASSERT_TRUE(r.ok) << r.message;
        const auto scenes = g.scenes();
        const auto at = std::find(scenes.begin(), scenes.end(), c.scene);
        ASSERT_TRUE(at != scenes.end() && at + 1 != scenes.end()) << c.scene << " is not played, or leads nowhere";
        EXPECT_EQ(at[1], c.leads_to);
        const std::int64_t left_at = g.trace("scene")[std::size_t(at - scenes.begin()) + 1].frame;
        for (const Happening& h : c.logged)
            EXPECT_TRUE(recorded_before(g, h, left_at)) << h.kind << " " << h.field << " " << h.value;
        const auto errors = g.errors();
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

}  // namespace
