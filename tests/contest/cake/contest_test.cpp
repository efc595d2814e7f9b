// The whole cake contest from the level selection and back, the coin flows as a table, and the mended faults of
// the baking scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scratch_card.h"
#include "engine/settings.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/contest/cake/BakingProps.h"
#include "game/contest/cake/Cooking_Script.h"
#include "game/contest/cake/VS_Script.h"
#include "game/shell/GameManager.h"
#include "tests/shell/ad_records.h"
#include "tests/support/driver.h"

using eng::store;
using eng::world;

namespace {

std::string play_file(const std::string& name) { return play::scene_dir() + "/play/" + name; }

// Clears the process-wide engine settings on entry and on exit, so an override set by one test
// cannot reach the next. Declare it before the play::Game: locals and members are destroyed in
// reverse order, so the game goes first and the second clearing comes after it.
struct Settings {
    Settings() { eng::settings().clear(); }
    ~Settings() { eng::settings().clear(); }
};

// Walks the trace for each load of the scene and gathers the first argument of the ShowBanner
// calls found around that frame. A scene loaded twice adds to the same list, and one never loaded
// gives an empty list, so comparing with the expected values also proves that the load took place.
std::vector<int> banner_args_at_load(const char* scene) {
    std::vector<int> out;
    for (auto& e : eng::trace().of_kind("scene")) {
        if (e.data.value("name", "") != scene) continue;
        for (auto& b : shell_test::ad_calls("VelmoraAds", "ShowBanner", e.frame - 1, e.frame + 1))
            out.push_back(b.data["args"][0].get<int>());
    }
    return out;
}

TEST(CakeContest, FromTheLevelSelectionToTheClaimAndBack) {
    Settings s;
    play::Game g;
    store().set_int("CoinsTotal", 40);
    g.boot_with_services("ZEF_Level_selection");
    const play::Result r = g.run_file(play_file("contest.play"));
    ASSERT_TRUE(r.ok) << r.message;

    EXPECT_EQ(g.scenes(),
              (std::vector<std::string>{"ZEF_Level_selection", "ZEF_Loading", "MainMenu_Scene", "Loading1",
                                        "CookingScene", "Loading1", "VS_Scene", "ZEF_Loading", "ZEF_Level_selection"}));
    EXPECT_EQ(g.events(), (std::vector<std::string>{"level_started", "cooking_scene_start|cooking_scene_start|started",
                                                    "cooking_scene_end|cooking_scene_end|completed",
                                                    "vs_start|vs_start|started", "vs_end|vs_end|completed"}));
    // Banner placement 1 in the contest's scenes, 0 in the crafting loader.
    for (const char* scene : {"MainMenu_Scene", "CookingScene", "VS_Scene"})
        EXPECT_EQ(banner_args_at_load(scene), std::vector<int>{1}) << scene;
    EXPECT_EQ(banner_args_at_load("Loading1"), (std::vector<int>{1, 1}));
    // "Loading1" shows the medium rectangle for 5 s each time, then asks for an interstitial.
    for (auto& e : eng::trace().of_kind("scene")) {
        if (e.data.value("name", "") != "Loading1") continue;
        const auto f = e.frame;
        EXPECT_EQ(shell_test::ad_calls("VelmoraAds", "ShowMREC", f - 1, f + 2).size(), 1u);
        // At 60 frames a second the 5 s end 300 frames after the load; the window from 290 to 305
        // leaves a little room on both sides. The size is asserted before hide[0] is read, since
        // the interstitial is looked for around that very frame.
        auto hide = shell_test::ad_calls("VelmoraAds", "HideMREC", f + 290, f + 305);
        ASSERT_EQ(hide.size(), 1u);
        EXPECT_EQ(shell_test::ad_calls("MaxMediationManager", "ShowInterstitial", hide[0].frame - 1, hide[0].frame + 1)
                      .size(),
                  1u);
    }
    // The baking scene's eight interstitials (five wipes, the bake, two done buttons).
    const auto cook = shell_test::load_frame("CookingScene");
    // Ends up as the frame of the loader that follows the baking: the first Loading1 load lies
    // before cook and is passed over. The count below stops there, so the interstitial this loader
    // itself asks for about 300 frames later is not among the eight.
    std::int64_t vs = 0;
    for (auto& e : eng::trace().of_kind("scene"))
        if (e.data.value("name", "") == "Loading1" && e.frame > cook) vs = e.frame;
    EXPECT_EQ(shell_test::ad_calls("MaxMediationManager", "ShowInterstitial", cook, vs + 1).size(), 8u);

    EXPECT_EQ(store().get_int("GameComplete"), 1);
    const int coins = store().get_int("CoinsTotal");
    // From 40 coins, a loss or tie pays 100 to 149 and gives 140 to 189, a win pays 300 to 499 and
    // gives 340 to 539. The test does not fix the outcome, so both ranges pass; another starting
    // balance has to shift all four bounds.
    EXPECT_TRUE((coins >= 140 && coins <= 189) || (coins >= 340 && coins <= 539)) << coins;
    EXPECT_EQ(GameManager::Instance().Level_name, "selection");
    EXPECT_TRUE(shell_test::shell_errors().empty()) << ::testing::PrintToString(shell_test::shell_errors());
    EXPECT_TRUE(g.errors().empty()) << ::testing::PrintToString(g.errors());
}

// ---- coins ----

struct Shop : ::testing::Test {
    Settings settings;
    play::Game g;
    void boot(int coins) {
        store().set_int("CoinsTotal", coins);
        g.boot("CookingScene");
        g.frames(2);
    }
    void press(const char* button) { world().find(button).require<eng::Button>().click(); }
    std::string coin_text() { return world().find("CookCoinText").get<eng::Text>()->text; }
};

TEST_F(Shop, PurchaseAtExactlyTheBalanceBuysOneCoinShortDoesNot) {
    struct Case {
        int coins;
        bool buys;
    };
    // The item costs 200: a balance of 200 falls to 0, 199 is refused and stays 199, and 450 falls
    // to 250. The first two stand on either side of the comparison, so a strict greater-than would
    // fail the first case.
    for (const Case c : {Case{200, true}, Case{199, false}, Case{450, true}}) {
        SCOPED_TRACE(c.coins);
        // A game per case, because the refused purchase expects neither the Bottom_8_buy mark nor
        // the Coins key, which the case before it has just written.
        play::Game fresh;
        store().set_int("CoinsTotal", c.coins);
        fresh.boot("CookingScene");
        fresh.frames(2);
        press("Bottom_8_Price");
        fresh.frames(1);
        EXPECT_EQ(store().get_int("Bottom_8_buy"), c.buys ? 1 : 0);
        EXPECT_EQ(store().get_int("CoinsTotal"), c.buys ? c.coins - 200 : c.coins);
        EXPECT_EQ(store().has("Coins"), c.buys);
        EXPECT_EQ(world().find("Bottom_8").get<eng::Button>()->enabled(), c.buys);
        EXPECT_EQ(world().find_or_null("Bottom_8_Price") == nullptr, c.buys);
        EXPECT_EQ(world().find_or_null("NotEnoughCoins") != nullptr, !c.buys);
        EXPECT_EQ(world().find("CookCoinText").get<eng::Text>()->text,
                  std::to_string(c.buys ? c.coins - 200 : c.coins));
    }
}

TEST_F(Shop, StoreRewardAddsThreeHundredOnceAndOnlyWhenGranted) {
    struct Case {
        const char* name;
        const char* key;
        const char* value;
        int added;
    };
    // An empty key means no override, so the first case runs with the mediation defaults, under
    // which the reward is granted. The other two differ from it by one setting each, and both must
    // leave the 10 coins alone.
    const Case cases[] = {{"granted", "", "", 300},
                          {"declined", "mediation.reward_granted", "0", 0},
                          {"not available", "mediation.load_fails", "rewarded", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::settings().clear();
        if (*c.key) eng::settings().set(c.key, c.value);
        eng::settings().set("mediation.close_after", "0.5");
        play::Game fresh;
        store().set_int("CoinsTotal", 10);
        fresh.boot("CookingScene");
        fresh.seconds(3);
        press("Bottom_8_Price");  // too few coins: the panel, its OK, the store
        fresh.frames(1);
        press("NotEnoughOk");
        fresh.seconds(0.8);
        EXPECT_EQ(world().find_or_null("NotEnoughCoins"), nullptr);
        press("StoreWatchAd");
        fresh.seconds(3);
        EXPECT_EQ(store().get_int("CoinsTotal"), 10 + c.added);
        EXPECT_EQ(world().find("CookCoinText").get<eng::Text>()->text, std::to_string(10 + c.added));
        EXPECT_EQ(world().find_or_null("StorePanel") == nullptr, c.added > 0);  // a grant closes the store
        fresh.seconds(3);
        EXPECT_EQ(store().get_int("CoinsTotal"), 10 + c.added) << "the reward counts once";
    }
}

TEST(ShopStore, BoughtAndUnlockedItemsStayUnlockedAfterARestart) {
    namespace fs = std::filesystem;
    Settings s;
    eng::settings().set("mediation.close_after", "0.5");
    auto press = [](const char* button) { world().find(button).require<eng::Button>().click(); };
    const std::string path = (fs::temp_directory_path() / "sweetkit_cake_shop_test.sqlite3").string();
    std::remove(path.c_str());
    {
        play::Game first;
        eng::open_store(path);
        store().set_int("CoinsTotal", 500);
        first.boot("CookingScene");
        first.seconds(4);  // past the opening wipe's interstitial
        press("Bottom_9_Price");
        press("Bottom_7_Ad");
        first.seconds(3);
        // An unlock by ad is stored under the item's bare name, while a purchase is stored with
        // _buy added, as Bottom_8_buy shows above. The check needs the 3 s before it, in which the
        // ad runs and closes.
        EXPECT_EQ(store().get_int("Bottom_7"), 1);
        // Bought or unlocked, an item offers no rewarded unlock any more.
        EXPECT_EQ(world().find_or_null("Bottom_9_Ad"), nullptr);
        EXPECT_EQ(world().find_or_null("Bottom_7_Ad"), nullptr);
        store().commit();
    }
    play::Game second;  // a new run: fresh state, the same store file
    eng::open_store(path);
    second.boot("CookingScene");
    second.frames(1);
    for (const char* item : {"Bottom_9", "Bottom_7"}) {
        SCOPED_TRACE(item);
        EXPECT_TRUE(world().find(item).get<eng::Button>()->enabled());
        EXPECT_FALSE(world().find(item).child(1).active_self());
        EXPECT_FALSE(world().find(item).child(2).active_self());
    }
    EXPECT_FALSE(world().find("Bottom_8").get<eng::Button>()->enabled());
    const std::string& price_text = world().find("Bottom_8_PriceText").get<eng::Text>()->text;
    EXPECT_EQ(price_text, "200");
    EXPECT_EQ(store().get_int("CoinsTotal"), 200);
    // Moves the store off the file before deleting it, because second is still alive here and the
    // store stays open until the test ends.
    eng::open_store(":memory:");
    std::remove(path.c_str());
}

// ---- mended faults of the baking scene ----

TEST(BakingFaults, TheIcingBowlIsReArmedThroughItsOwnComponent) {
    Settings s;
    play::Game g;
    g.boot("CookingScene");
    g.frames(2);
    Milk_Drag& bowl = world().find("IcingParent").require<Milk_Drag>();
    Milk_Drag& knife = world().find("Knife").require<Milk_Drag>();
    bowl.set_enabled(true);
    g.frames(1);
    bowl.CanDrag = false;  // as a drop leaves it
    knife.CanDrag = false;
    // Milk_Drag::instance is one reference shared by all props with this component. Pointing it at
    // the knife makes the two ways distinguishable: a re-arm through the shared reference would
    // set the knife's CanDrag, one through the bowl's own component sets the bowl's.
    Milk_Drag::instance = knife.ref<Milk_Drag>();  // another prop started last
    Icing_Script::instance->Icing();
    g.seconds(2.9);
    EXPECT_FALSE(bowl.CanDrag);  // not before the next piece has landed
    g.seconds(2.0);
    EXPECT_TRUE(bowl.CanDrag);
    EXPECT_FALSE(knife.CanDrag);
}

TEST(BakingFaults, AFaceMissingFromTheListStillBringsTheGarments) {
    Settings s;
    play::Game g;
    g.boot("CookingScene");
    g.frames(2);
    world().find("Cooking").require<Cooking_Script>().finalCake->set_active(true);  // as the cut leaves it
    eng::GameObject& button = world().find("FaceBtn_1");
    // A sprite name that the scene's list of faces does not hold. The part after the slash is
    // still stored as FaceName, the shown face keeps its built sprite, and the panels have to move
    // on all the same.
    button.require<eng::Image>().sprite = "Faces/Face_9";
    button.require<eng::Button>().click();
    g.seconds(2.6);
    EXPECT_EQ(store().get_string("FaceName"), "Face_9");
    EXPECT_EQ(world().find("face").get<eng::SpriteRenderer>()->sprite, "Faces/Face_1");
    EXPECT_EQ(world().find_or_null("FacePanel"), nullptr);
    EXPECT_NEAR(world().find("DressUpPanel").position().y, world().find("BottomPanelDummy").position().y, 1e-4);
    EXPECT_TRUE(g.errors().empty()) << ::testing::PrintToString(g.errors());
}

TEST(BakingFaults, StaticInstancesGoWithTheirScene) {
    Settings s;
    play::Game g;
    g.boot("CookingScene");
    g.frames(2);
    EXPECT_TRUE(Cooking_Script::instance);
    EXPECT_TRUE(MiniLoading::instance);
    EXPECT_TRUE(Pouring_Script::instance);
    EXPECT_TRUE(Icing_Script::instance);
    EXPECT_TRUE(Milk_Drag::instance);
    // The references are static and so outlive the scene's objects; after the load each has to
    // test as empty rather than point at a destroyed component. Knife_Drag is checked only on this
    // side of the load.
    world().load_scene("Loading1");
    g.frames(2);
    EXPECT_FALSE(Cooking_Script::instance);
    EXPECT_FALSE(MiniLoading::instance);
    EXPECT_FALSE(Pouring_Script::instance);
    EXPECT_FALSE(Icing_Script::instance);
    EXPECT_FALSE(Milk_Drag::instance);
    EXPECT_FALSE(Knife_Drag::instance);
}

// Names left from an earlier contest grow the makeup-done button at once, but it sits in the makeup panel, out
// of sight below the screen until the makeup phase.
TEST(BakingFaults, LeftoverMakeupNamesCannotSkipTheBake) {
    Settings s;
    play::Game g;
    auto& gm = GameManager::Instance();
    gm.hairName = "Hair_1";
    gm.eyeshadeName = "EyeShadow_1";
    gm.lensName = "Lens_1";
    gm.lipStickName = "Lips_1";
    gm.blushName = "BlushOn_1";
    g.boot("CookingScene");
    g.seconds(1);
    eng::GameObject& done = world().find("MakeUpDoneBtn");
    EXPECT_GT(done.local_scale().x, 0.5f);
    EXPECT_EQ(done.parent()->name(), "MakeUpPanel");
    const eng::CameraView& cam = world().camera();
    // The orthographic size is half the height of the view, so the right side is its lower edge.
    // With a camera at height 0 and size 5 the edge is at -5, and the button's centre has to be
    // below -5.5.
    EXPECT_LT(done.position().y + 0.5f, cam.position.y - cam.orthographic_size);
}

// The cut finishes only at exactly 1: every cell of the surface can be reached, so a full scratch reports 1.
TEST(BakingFaults, TheCutFinishesAtExactlyOneAndNotBefore) {
    Settings s;
    play::Game g;
    g.boot("CookingScene");
    g.frames(2);
    Cooking_Script& cook = *Cooking_Script::instance;
    eng::GameObject& knife = world().find("Knife");
    Milk_Drag& drag = knife.require<Milk_Drag>();
    drag.Complete(0.99f);
    g.frames(20);
    EXPECT_NEAR(cook.loadingBarForCake->child(0).get<eng::Image>()->fill_amount, 0.99f, 1e-4);
    EXPECT_NE(knife.get<Milk_Drag>(), nullptr);
    cook.cuttingSurface->set_active(true);
    eng::ScratchCard& card = cook.cuttingSurface->require<eng::ScratchCard>();
    const eng::Bounds b = cook.cuttingSurface->require<eng::SpriteRenderer>().bounds();
    // Covers the surface with horizontal strokes 0.2 apart from the lower to the upper edge. The
    // extra 0.1 keeps rounding in the repeated addition from dropping the last row at the top.
    for (float y = b.center.y - b.extents.y; y <= b.center.y + b.extents.y + 0.1f; y += 0.2f)
        card.stroke({b.center.x - b.extents.x, y}, {b.center.x + b.extents.x, y});
    g.frames(1);
    EXPECT_EQ(card.progress(), 1.f);
    // Finishing removes the drag and its collider from the knife, so the reference drag taken
    // above must not be used from here on.
    EXPECT_EQ(knife.get<Milk_Drag>(), nullptr);
    EXPECT_EQ(knife.get<eng::BoxCollider>(), nullptr);
}

}  // namespace
