// The baking scene's item shop: purchases against the coin balance, the store's rewarded coins, and what stays
// bought after a restart.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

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

// ---- coins ----

struct Shop : ::testing::Test {
    // Declared before the game, so it is constructed first and destroyed last and spans the game's
    // whole life.
    play::ClearSettings settings;
    play::Game g;
    void boot(int coins) {
        store().set_int("CoinsTotal", coins);
        g.boot("CookingScene");
        g.frames(2);
    }
    // Clicks the component directly, with no pointer involved; the named object must exist and
    // have a Button.
    void press(const char* button) { world().find(button).require<eng::Button>().click(); }
    std::string coin_text() { return world().find("CookCoinText").get<eng::Text>()->text; }
};

TEST_F(Shop, PurchaseAtExactlyTheBalanceBuysOneCoinShortDoesNot) {
    struct Case {
        int coins;
        bool buys;
    };
    // Bottom_8 costs 200. A balance of 200 buys it and leaves 0, 199 is one short and stays
    // untouched, and 450 leaves 250.
    for (const Case c : {Case{200, true}, Case{199, false}, Case{450, true}}) {
        SCOPED_TRACE(c.coins);
        // Each case gets its own game, so a purchase in one can't unlock the item for the next.
        play::Game fresh;
        store().set_int("CoinsTotal", c.coins);
        fresh.boot("CookingScene");
        fresh.frames(2);
        press("Bottom_8_Price");
        fresh.frames(1);
        EXPECT_EQ(store().get_int("Bottom_8_buy"), c.buys ? 1 : 0);
        EXPECT_EQ(store().get_int("CoinsTotal"), c.buys ? c.coins - 200 : c.coins);
        // The Coins key appears only with a purchase; a refused one must not write it.
        EXPECT_EQ(store().has("Coins"), c.buys);
        EXPECT_EQ(world().find("Bottom_8").get<eng::Button>()->enabled(), c.buys);
        // Comparing with c.buys checks both directions at once: the price tag goes exactly when
        // the item is bought, and the panel below comes up exactly when it isn't.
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
    // An empty key leaves the settings at their defaults, under which the reward is granted.
    const Case cases[] = {{"granted", "", "", 300},
                          {"declined", "mediation.reward_granted", "0", 0},
                          {"not available", "mediation.load_fails", "rewarded", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for every case, or the declined case's key would still be set in the one after
        // it.
        eng::settings().clear();
        if (*c.key) eng::settings().set(c.key, c.value);
        eng::settings().set("mediation.close_after", "0.5");
        play::Game fresh;
        // Ten coins are too few for the 200 of Bottom_8, which is what opens the way to the store.
        // A granted reward makes it 310.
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
        // More time after the first check, to catch a reward paid a second time.
        fresh.seconds(3);
        EXPECT_EQ(store().get_int("CoinsTotal"), 10 + c.added) << "the reward counts once";
    }
}

TEST(ShopStore, BoughtAndUnlockedItemsStayUnlockedAfterARestart) {
    namespace fs = std::filesystem;
    play::ClearSettings s;
    eng::settings().set("mediation.close_after", "0.5");
    auto press = [](const char* button) { world().find(button).require<eng::Button>().click(); };
    const std::string path = (fs::temp_directory_path() / "sweetkit_cake_shop_test.sqlite3").string();
    // An interrupted earlier run may have left the file behind, with its items already bought.
    std::remove(path.c_str());
    {
        play::Game first;
        // Opened after the game is constructed and before the boot, so the scene reads and writes
        // this file.
        eng::open_store(path);
        store().set_int("CoinsTotal", 500);
        first.boot("CookingScene");
        first.seconds(4);  // past the opening wipe's interstitial
        press("Bottom_9_Price");
        press("Bottom_7_Ad");
        first.seconds(3);
        EXPECT_EQ(store().get_int("Bottom_7"), 1);
        // Bought or unlocked, an item offers no rewarded unlock any more.
        EXPECT_EQ(world().find_or_null("Bottom_9_Ad"), nullptr);
        EXPECT_EQ(world().find_or_null("Bottom_7_Ad"), nullptr);
        // Written out before the first game ends, since the second one knows only what the file
        // holds.
        store().commit();
    }
    play::Game second;  // a new run: fresh state, the same store file
    eng::open_store(path);
    second.boot("CookingScene");
    second.frames(1);
    // One item was paid for with coins and the other unlocked by an advert; after the restart both
    // must look equally owned.
    for (const char* item : {"Bottom_9", "Bottom_7"}) {
        SCOPED_TRACE(item);
        EXPECT_TRUE(world().find(item).get<eng::Button>()->enabled());
        EXPECT_FALSE(world().find(item).child(1).active_self());
        EXPECT_FALSE(world().find(item).child(2).active_self());
    }
    // The counterpart: an item never bought stays locked and still shows its price.
    EXPECT_FALSE(world().find("Bottom_8").get<eng::Button>()->enabled());
    const std::string& price_text = world().find("Bottom_8_PriceText").get<eng::Text>()->text;
    EXPECT_EQ(price_text, "200");
    // The 500 coins less the price of Bottom_9; the advert unlock of Bottom_7 took none.
    EXPECT_EQ(store().get_int("CoinsTotal"), 200);
    // Switches the store away from the file before deleting it, as some platforms refuse to remove
    // an open file.
    eng::open_store(":memory:");
    std::remove(path.c_str());
}

}  // namespace
