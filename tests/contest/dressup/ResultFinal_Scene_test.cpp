/*
 * Plays the final scene from prepared scores, keys and gems, and checks what it pays out, shows
 * and unlocks. The fixture writes the state that a contest would leave and boots the scene
 * directly, so no dressing is needed. The presentation then has to be followed in order: wait for
 * the gem, tap it, tap the key after a win, and close. Three keys lead on to the chest room; with
 * fewer, the home button appears.
 */
#include <algorithm>

#include "engine/random.h"
#include "tests/contest/dressup/dressup_fixture.h"

namespace {

class ResultTest : public DressUpTest {
protected:
    // The store, the manager and the reward draw are filled in before the boot, so the scene
    // starts with them. Values that open does not set, such as the day and its counters, are put
    // in by the tests beforehand.
    void open(const char* mine, const char* theirs, int keys, int gems, int reward) {
        store().set_int("StartVal", 1), store().set_int("KeyVal", keys), store().set_int("GemsTotal", gems);
        store().set_string("InputName", "Player100"), store().set_string("UserIcon", "Avatar_1");
        store().set_string("RandomCharIcon", "Avatar_3");
        gm().Char1_Score = mine, gm().Char2_Score = theirs, gm().RandomChar_Name = "Mia";
        eng::random().fix("GemsNo", {reward});
        boot("FinalScene");
    }
    // The reward sequence, then the presentation's buttons.
    void until_rewards() { run("until armed GemTap 10"); }
    // Adds up the active flags of the three key icons, so the result runs from 0 to 3.
    int keys_shown() {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += any("Key_" + std::to_string(i)).active_self();
        return n;
    }
};

}  // namespace

TEST_F(ResultTest, RewardsByOutcome) {
    struct Case {
        const char* name;
        const char* mine;
        const char* theirs;
        int keys_before;
        int reward;
        bool win;
        int keys_after;
        bool chest_room;
    };
    // Only a strictly higher score wins. An empty score, or one with a comma such as 4,2, must end
    // as a loss and not as an error. The key count stops at 3, and reaching 3 is what opens the
    // chest room.
    const Case cases[] = {
        {"a win", "4.5", "3.6", 0, 550, true, 1, false},
        {"a win with two keys opens the chest room", "5.3", "4.6", 2, 599, true, 3, true},
        {"a win with three keys keeps three", "5.3", "4.6", 3, 500, true, 3, true},
        {"a loss", "3.4", "4.2", 1, 320, false, 1, false},
        {"equal scores count as a loss", "4.2", "4.2", 1, 349, false, 1, false},
        {"unreadable scores count as a loss", "", "4,2", 0, 300, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        open(c.mine, c.theirs, c.keys_before, 1000, c.reward);
        frames(1);
        EXPECT_EQ(sprite("ResultText"), c.win ? "BGs_Folder/Png/Win" : "BGs_Folder/Png/Loss");
        // The nine letters of Player100 are cut to eight and three dots.
        EXPECT_EQ(text("UserName"), "Player10...");
        EXPECT_EQ(text("User1Score"), c.mine);
        until_rewards();
        EXPECT_EQ(text("RewardAmount"), std::to_string(c.reward));
        // The reward is saved before the gem is tapped, so leaving early loses nothing; the tap
        // only updates the label.
        EXPECT_EQ(store().get_int("GemsTotal"), 1000 + c.reward);
        EXPECT_EQ(text("GemsText"), "1000");  // the bar changes when the gems are collected
        run("tap GemTap");
        seconds(0.6);
        EXPECT_EQ(text("GemsText"), std::to_string(1000 + c.reward));
        if (c.win) {
            // After a win the close button waits until the key is taken as well.
            EXPECT_FALSE(active("CloseBtn"));
            run("tap KeyTap");
            seconds(0.6);
        } else {
            // The key is hidden by a scale of 0, so its active flag would not tell.
            EXPECT_EQ(any("KeyWin").local_scale().x, 0.f);  // the loss offers no key
        }
        EXPECT_EQ(store().get_int("KeyVal"), c.keys_after);
        EXPECT_EQ(keys_shown(), c.keys_after);
        run("until armed CloseBtn 2");
        click("CloseBtn");
        seconds(0.9);
        EXPECT_EQ(active("ChestRoomm"), c.chest_room);
        EXPECT_EQ(active("Home_btn"), !c.chest_room);
        expect_no_errors();
    }
}

TEST_F(ResultTest, ChestRoomSpendsThreeKeysAndCountsOnlyOpenedChests) {
    store().set_int("Day", 5), store().set_int("3ChestBox", 0);
    // Two keys and the one from this win make the three that the chest room needs.
    open("5.1", "4.3", 2, 0, 500);
    until_rewards();
    run("tap GemTap\ntap KeyTap\nwait 0.6\nuntil armed CloseBtn 2\nclick CloseBtn\nwait 0.1");
    ASSERT_TRUE(active("ChestRoomm"));
    std::vector<int> amounts;
    for (int i = 0; i < 9; ++i)
        amounts.push_back(std::stoi(any("Amount_" + std::to_string(i)).require<eng::Text>().text));
    // The amounts are spread over the chests in no fixed order, so they are compared sorted, while
    // the unsorted list keeps what each chest holds for the sum below.
    std::vector<int> sorted = amounts;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{100, 200, 300, 350, 400, 450, 580, 650, 750}));

    click("ChestBtn_0");
    EXPECT_EQ(store().get_int("KeyVal"), 2);
    click("ChestBtn_4");
    EXPECT_EQ(store().get_int("KeyVal"), 1);
    click("ChestBtn_8");
    EXPECT_EQ(store().get_int("KeyVal"), 0);
    // A fourth chest tapped while the third opens spends no key and is not counted.
    click("ChestBtn_2");
    EXPECT_EQ(store().get_int("3ChestBox"), 3);
    seconds(4.5);
    // The 500 for the win plus the three opened chests; the refused fourth adds nothing.
    EXPECT_EQ(store().get_int("GemsTotal"), 500 + amounts[0] + amounts[4] + amounts[8]);
    EXPECT_EQ(text("GemsText"), std::to_string(store().get_int("GemsTotal")));
    EXPECT_TRUE(any("Chest_2").child(0).active_self());  // never opened
    seconds(0.6);
    click("Arrow");
    EXPECT_TRUE(active("Home_btn"));
    seconds(0.7);
    click("Home_btn");
    seconds(0.3);
    // The target is kept in the manager while the scene that was entered last is the loading one.
    EXPECT_EQ(gm().Scene_Name, "SelectionScene");
    EXPECT_EQ(game().events(), std::vector<std::string>{"backtohome"});
    EXPECT_EQ(game().scenes().back(), "Loading");
}

TEST_F(ResultTest, GemCountersRiseOnlyOnTheirDayUpToTheTarget) {
    struct Case {
        int day;
        const char* counter;
        int before, after;
    };
    // With 550 won, 1900 would become 2450 but stops at 2000, and 2900 stops at 3000. On day 2 the
    // 1200 counter stays at 100, as it belongs to day 1.
    const Case cases[] = {
        {3, "Gems2000", 1900, 2000}, {4, "Gems3000", 2900, 3000}, {1, "Gems1200", 0, 550},
        {7, "4000Gems", 4000, 4000}, {2, "Gems1200", 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.counter) + " day " + std::to_string(c.day));
        fresh();
        store().set_int("Day", c.day), store().set_int(c.counter, c.before);
        open("4.5", "3.5", 0, 0, 550);
        until_rewards();
        EXPECT_EQ(store().get_int(c.counter), c.after);
    }
}
