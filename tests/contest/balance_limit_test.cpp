// Coin and gem balances near the int limit: every reward of both contests that adds to a stored balance stops at
// the limit instead of wrapping to a negative balance.
// Named after that behaviour, not a source file, as the rewards are paid by both contests' scenes.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/clock.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/contest/cake/Cooking_Script.h"
#include "game/contest/cake/MainMenu_Script.h"
#include "game/shell/GameManager.h"
#include "tests/support/driver.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();

TEST(BalanceLimit, RewardsStopAtTheLimit) {
    struct Case {
        const char* name;
        const char* balance;  // the stored key
        const char* scene;
        std::function<void()> before;  // store and game state for the scene
        const char* script;            // what the player does
        std::function<void()> after;   // a reward no button of the scene leads to
    };
    auto& store = eng::store;
    const Case cases[] = {
        {"dress-up rewarded unlock",
         "GemsTotal",
         "MainScene_DressUp",
         [] { GameManager::Instance().ThemeName = "GymBunny"; },
         "wait 2.6\nclick DressupBtn\nwait 1\nclick Bags_Panel_Button\nwait 0.5\nclick Unlock_Bag_5\nwait 2",
         {}},
        {"result screen's gems and a chest",
         "GemsTotal",
         "FinalScene",
         [&] {
             store().set_int("StartVal", 1), store().set_int("KeyVal", 2), store().set_int("Day", 5);
             GameManager::Instance().Char1_Score = "5.1", GameManager::Instance().Char2_Score = "4.3";
             eng::random().fix("GemsNo", {500});
         },
         "until armed GemTap 10\ntap GemTap\ntap KeyTap\nwait 0.6\nuntil armed CloseBtn 2\nclick CloseBtn\nwait 0.1\n"
         "click ChestBtn_0\nwait 4.5",
         {}},
        {"task board claim",
         "GemsTotal",
         "SelectionScreen",
         [&] {
             store().set_int("key", 1), store().set_int("Check", 1), store().set_int("Day", 1);
             store().set_string("SavedDate", "2026-03-10 20:00:00");
             store().set_int("UseEarrings", 2);
         },
         "wait 0.1\nclick TaskPanel_Btn\nwait 0.5\nclick Claim_Day1_Task1\nwait 0.5",
         {}},
        {"contest menu's rewarded coins",
         "CoinsTotal",
         "MainMenu_Scene",
         {},
         "wait 3.1",
         [] { eng::world().find_object_of_type<MainMenu_Script>()->WatchAd(); }},
        {"shop's rewarded coins",
         "CoinsTotal",
         "CookingScene",
         {},
         "wait 4",  // past the opening wipe's interstitial
         [] { eng::world().find_object_of_type<Cooking_Script>()->WatchAd(); }},
        {"versus reward", "CoinsTotal", "VS_Scene", {}, "until armed ClaimBtn 45\nclick ClaimBtn\nwait 0.3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::settings().clear();
        eng::settings().set("mediation.close_after", "0.5");
        play::Game g;
        eng::wall_clock().set(*eng::parse_civil("2026-03-10 10:00:00"));
        store().set_int(c.balance, kMax - 10);
        if (c.before) c.before();
        g.boot(c.scene);
        const play::Result r = g.run(c.script);
        ASSERT_TRUE(r.ok) << r.message;
        if (c.after) {
            c.after();
            g.seconds(3);
        }
        EXPECT_EQ(store().get_int(c.balance), kMax);
        EXPECT_TRUE(g.errors().empty()) << ::testing::PrintToString(g.errors());
    }
    eng::settings().clear();
}

}  // namespace
