// The versus scene: the dolls dressed from the decoration and at random, the judged show, the reward by outcome
// and the claim back to the level selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/random.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/contest/cake/VS_Script.h"
#include "game/shell/GameManager.h"
#include "tests/shell/ad_records.h"
#include "tests/support/driver.h"

using eng::store;
using eng::world;

namespace {

std::string sprite_of(const char* name) { return world().find(name).get<eng::SpriteRenderer>()->sprite; }

void dress_from_decoration() {
    auto& gm = GameManager::Instance();
    gm.upperName = "Upper_3";
    gm.bottomName = "Bottom_2";
    gm.eyeshadeName = "EyeShadow_5";
    gm.blushName = "BlushOn_1";
    gm.lensName = "Lens_4";
    gm.lipStickName = "Lips_7";
    gm.hairName = "Hair_9";
    store().set_string("FaceName", "Face_2");
}

TEST(ContestVersus, DollsAreDressedFromTheDecorationAndAtRandom) {
    play::Game g;
    dress_from_decoration();
    g.boot("VS_Scene");
    g.frames(1);
    EXPECT_EQ(sprite_of("face"), "Faces/Face_2");
    EXPECT_EQ(sprite_of("OpponentFace"), "Faces/Face_1");  // as built
    EXPECT_EQ(sprite_of("PlayerUpper"), "Items/Uppers/Upper_3");
    EXPECT_EQ(sprite_of("PlayerLower"), "Items/Lowers/Bottom_2");
    EXPECT_EQ(sprite_of("PlayerHairFront"), "Hair/HairFront/Hair_9");
    EXPECT_EQ(sprite_of("PlayerHairBack"), "Hair/HairBack/Hair_1");  // the back hair stays as built
    EXPECT_TRUE(sprite_of("OpponentBlush").starts_with("BlushOn_Folder/BlushOn_"));
    EXPECT_LE(sprite_of("OpponentBlush").back(), '4');
    EXPECT_TRUE(sprite_of("OpponentUpper").starts_with("Items/Uppers/Upper_"));
    EXPECT_EQ(g.events(), (std::vector<std::string>{"vs_start|vs_start|started"}));
    EXPECT_TRUE(g.errors().empty()) << ::testing::PrintToString(g.errors());
}

TEST(ContestVersus, UnsetNamesLeaveTheLayersEmpty) {
    play::Game g;
    g.boot("VS_Scene");
    g.frames(1);
    EXPECT_EQ(sprite_of("PlayerUpper"), "");
    EXPECT_EQ(sprite_of("face"), "Faces/Face_1");
    EXPECT_TRUE(g.errors().empty()) << ::testing::PrintToString(g.errors());
}

// A win pays 300 to 499, a loss or a tie 100 to 149, added to the balance read when the result shows.
TEST(ContestVersus, RewardByOutcomeOverSeeds) {
    int wins = 0, losses = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        play::Game g;
        eng::random().seed(seed);
        store().set_int("CoinsTotal", 1000);
        g.boot("VS_Scene");
        ASSERT_TRUE(g.run("until armed ClaimBtn 45\n").ok);
        // Stage, fade-in, two judgings of 6.7 s plus their moves, result and reward screen.
        EXPECT_NEAR(world().time(), 36.6, 0.6);
        auto& vs = *world().find_object_of_type<VS_Script>();
        for (int s : {vs.score_1, vs.score_2, vs.score_3, vs.score_4, vs.score_5, vs.score_6}) {
            EXPECT_GE(s, 0);
            EXPECT_LE(s, 8);
        }
        const int reward = vs.totalReward - 1000;
        const std::string shown = world().find("RewardAmount").get<eng::Text>()->text;
        EXPECT_EQ(shown, std::to_string(reward));
        if (vs.totall_1 > vs.totall_2) {
            ++wins;
            EXPECT_GE(reward, 300);
            EXPECT_LE(reward, 499);
        } else {
            ++losses;
            EXPECT_GE(reward, 100);
            EXPECT_LE(reward, 149);
        }
        EXPECT_EQ(store().get_int("CoinsTotal"), 1000);  // paid only at the claim
    }
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
}

// The claim acts once: a second press, however soon after the first and until the load, repeats neither the
// payment, the interstitial nor the load.
TEST(ContestVersus, ClaimPaysOnceAndReturnsToTheLevelSelection) {
    struct Case {
        const char* name;
        const char* between;  // script steps between the two presses
    };
    const Case cases[] = {
        {"on the next frame", ""},
        {"0.3 s later", "wait 0.3\n"},
        {"just before the load", "wait 2.3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play::Game g;
        store().set_int("CoinsTotal", 20);
        g.boot("VS_Scene");
        ASSERT_TRUE(g.run("until armed ClaimBtn 45\n").ok);
        const int total = world().find_object_of_type<VS_Script>()->totalReward;
        const auto before = world().frame();
        play::Result r =
            g.run(std::string("click ClaimBtn\n") + c.between + "click ClaimBtn\nuntil scene ZEF_Loading 4\n");
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(store().get_int("GameComplete"), 1);
        EXPECT_EQ(store().get_int("CoinsTotal"), total);
        int payments = 0;
        for (auto& e : g.trace("store")) payments += e.frame >= before && e.data.value("key", "") == "CoinsTotal";
        EXPECT_EQ(payments, 1);
        EXPECT_EQ(GameManager::Instance().Level_name, "selection");
        EXPECT_EQ(shell_test::ad_calls("VelmoraAds", "ShowInterstitial", before).size(), 1u);
        int loads = 0;
        for (auto& s : g.scenes()) loads += s == "ZEF_Loading";
        EXPECT_EQ(loads, 1);
        EXPECT_EQ(g.events(), (std::vector<std::string>{"vs_start|vs_start|started", "vs_end|vs_end|completed"}));
        g.seconds(8);
        EXPECT_EQ(world().scene_name(), "ZEF_Level_selection");
    }
}

}  // namespace
