// The cake contest's first-run loading screen: its percent counter, its bar and the menu it opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/contest/cake/FirstRun.h"
#include "game/contest/common/ContestMenu.h"
#include "tests/shell/ad_records.h"
#include "tests/support/driver.h"

using eng::store;
using eng::world;

namespace {

// Game time of a scene's load, from the frame the trace gives it (60 frames a second).
double loaded_at(const std::string& scene) { return double(shell_test::load_frame(scene)) / 60.0; }

// The percent counter reads 0..9, then 11..19 .. 91..99 and 100 in the step that opens the contest menu.
TEST(ContestLoaders, FirstRunScreenCountsToOneHundredAndOpensTheMenu) {
    play::Game g;
    store().set_int("GameComplete", 1);
    g.boot(kFirstRunLoadingScene);
    g.frames(1);
    EXPECT_EQ(store().get_int("GameComplete"), 0);
    EXPECT_EQ(store().get_string("SoundState"), "on");
    EXPECT_TRUE(world().find("CakeLoadingMusic").active_self());
    std::vector<int> shown;
    bool fill_seen = false;
    auto digit = [](const char* name) {
        eng::GameObject* o = world().find_or_null(name);
        return o ? o->get<eng::SpriteRenderer>()->sprite.back() - '0' : -1;
    };
    eng::GameObject& counter = world().find("Counter");
    // The last step shows 100 and asks for the menu in one frame; the load ends the scene in that frame.
    while (world().scene_name() == kFirstRunLoadingScene && world().time() < 20) {
        int v = counter.child(2).active_self() ? digit("CounterDigit0") * 10 + digit("CounterDigit1")
                                               : digit("CounterDigit0");
        if (shown.empty() || shown.back() != v) shown.push_back(v);
        if (world().find("FillingBar").get<eng::Image>()->fill_amount > 0.85f) fill_seen = true;
        g.frames(1);
    }
    std::vector<int> expected;
    for (int i = 0; i < 10; ++i) expected.push_back(i);
    for (int t = 1; t < 10; ++t)
        for (int u = 1; u < 10; ++u) expected.push_back(t * 10 + u);
    EXPECT_EQ(shown, expected);
    EXPECT_NEAR(loaded_at("MainMenu_Scene"), 11.25, 0.05);
    EXPECT_TRUE(fill_seen);  // the bar had its ninth raise before the load
}

}  // namespace
