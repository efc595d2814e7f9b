/*
 * Plays the dress-up contest through scripted clicks and checks the labels, saved values and
 * logged events it leaves behind. Tests that need a known result fix the random draws first, then
 * boot a scene, dress, submit and wait for the stage's Next button. The theme is set on the game
 * manager before the boot, or chosen by clicking a tile in the hub. The player's score is read
 * back from the label, the manager's text and the store's float, which must agree.
 */
#include "engine/random.h"
#include "tests/contest/dressup/dressup_fixture.h"

namespace {

// Fixed score draws: the player's integer part and tenth draw, then the opponent's.
struct Scores {
    // The digit after the point is one below its draw: 5 and 6 show as 5.5, 3 and 4 as 3.3.
    int main1, r1, main2, r2;
};
constexpr Scores kWin{5, 6, 3, 4};   // 5.5 against 3.3
constexpr Scores kLoss{3, 5, 4, 6};  // 3.4 against 4.5

class ContestTest : public DressUpTest {
protected:
    // Called before the boot, so the draws are in place when the stage and the reward ask for
    // them.
    static void fix(const Scores& s) {
        eng::random().fix("MainR1", {s.main1});
        eng::random().fix("R1", {s.r1});
        eng::random().fix("MainR2", {s.main2});
        eng::random().fix("R2", {s.r2});
        eng::random().fix("GemsNo", {550});
    }
    // From the dress-up scene's start to the stage's Next.
    void dress_and_submit() {
        // GymDress_1 is clicked by name, so both callers play the GymBunny theme. The last step
        // waits for NextBtn, after which the scores can be read.
        run("wait 2.6\nclick DressupBtn\nwait 1\nclick DressUp_Panel_Button\nwait 0.5\nclick GymDress_1\n"
            "click Earrings_Panel_Button\nwait 0.5\nclick Earring_1\nclick DU_Done\nwait 1.2\nclick Comp_Btn\n"
            "wait 0.8\nclick SubmitYes\nuntil active NextBtn 60");
    }
};

}  // namespace

TEST_F(ContestTest, TheStageDecidesByTheDrawsAndCountsTheDay) {
    struct Case {
        const char* name;
        Scores draws;
        int day;
        bool win;
        const char* mine;
        const char* theirs;
        const char* counter;
        int before, after;
    };
    // A win adds one up to the day's target, so 5 stays 5 on day 7. A loss on day 3 sets an
    // unfinished count back to 0 but leaves a reached target of 2 alone, while on day 5 a loss
    // leaves 3 as it is.
    const Case cases[] = {
        {"a win on day 2", kWin, 2, true, "5.5", "3.3", "Win1Game", 0, 1},
        {"a win on day 7 at the target", kWin, 7, true, "5.5", "3.3", "Win7Games", 5, 5},
        {"a loss on day 3 resets the streak", kLoss, 3, false, "3.4", "4.5", "Win2Games", 1, 0},
        {"a loss on day 3 at the target keeps it", kLoss, 3, false, "3.4", "4.5", "Win2Games", 2, 2},
        {"a loss on day 5 keeps the wins", kLoss, 5, false, "3.4", "4.5", "Win5Game", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        store().set_int("Day", c.day), store().set_int(c.counter, c.before);
        store().set_string("VibrationState", "on");
        fix(c.draws);
        gm().ThemeName = "GymBunny";
        boot("MainScene_DressUp");
        dress_and_submit();
        EXPECT_EQ(text("PlayerScore"), c.mine);
        EXPECT_EQ(text("OpponentScore"), c.theirs);
        EXPECT_EQ(gm().Char1_Score, c.mine);
        // WinNo is apart from the day's counter: it is 0 after the day 5 loss although Win5Game
        // still holds 3.
        EXPECT_EQ(store().get_int("WinNo"), c.win ? 1 : 0);
        EXPECT_FLOAT_EQ(store().get_float("Char1Score"), std::stof(c.mine));
        EXPECT_EQ(store().get_int(c.counter), c.after);
        // One vibration is expected whether the contest is won or lost.
        EXPECT_EQ(game().trace("vibrate").size(), 1u);
        EXPECT_EQ(game().events().back(), "gym_end|gym_end|completed");
        expect_no_errors();
    }
}

TEST_F(ContestTest, WithoutAnOutfitTheMessagePanelAsksForOne) {
    gm().ThemeName = "Hippie";
    boot("MainScene_DressUp");
    run("wait 2.6\nclick Comp_Btn\nwait 0.7");
    EXPECT_TRUE(active("MessagePanel"));
    EXPECT_FALSE(active("SubmitPanel"));
    run("click MessageOk\nwait 0.5");
    EXPECT_FALSE(active("MessagePanel"));
    EXPECT_FALSE(active("DimScreen"));
}

TEST_F(ContestTest, OpponentDressesByTheThemeWithoutRepeats) {
    store().set_int("ValueNo", 0), store().set_int("ValueNo3", 1);
    gm().ThemeName = "Wedding";
    // Setting the outfit directly meets the check that the previous test fails, so no panel has to
    // be opened.
    gm().DressWear = "WeddingDress_1";
    boot("MainScene_DressUp");
    run("wait 2.6\nclick Comp_Btn\nwait 0.8\nclick SubmitYes\nwait 2");
    EXPECT_TRUE(any("OppDress").require<eng::SpriteRenderer>().sprite.starts_with("WeddingDresses/WeddingDress_"));
    EXPECT_TRUE(any("OppVeil").require<eng::SpriteRenderer>().enabled());
    EXPECT_EQ(store().get_int("ValueNo"), 0);   // a wedding never draws shirt or dress
    EXPECT_EQ(store().get_int("ValueNo3"), 0);  // eye shade after blush
    EXPECT_TRUE(any("OppEyeShade").require<eng::SpriteRenderer>().enabled());
    EXPECT_NE(store().get_int("Shoes"), 0);
}

TEST_F(ContestTest, AWholeContestFromTheHubAndBack) {
    // Fixed once in the hub, the draws must last through two scene changes, since the final scene
    // pays the 550.
    fix(kWin);
    boot("SelectionScreen");
    run("click Tile_GymBunny\nwait 0.3\ntap CardPlay\nuntil scene MainScene_DressUp 15");
    dress_and_submit();
    run("click NextBtn\nuntil scene FinalScene 15\nuntil armed GemTap 10\ntap GemTap\ntap KeyTap\n"
        "until armed CloseBtn 3\nclick CloseBtn\nwait 0.9\nclick Home_btn\nuntil scene SelectionScreen 15\nframes 2");
    EXPECT_EQ(game().events(),
              (std::vector<std::string>{"level_started", "gym_start|gym_start|started", "dressupmode_started",
                                        "gym_end|gym_end|completed", "backtohome"}));
    EXPECT_EQ(store().get_int("GemsTotal"), 550);
    EXPECT_EQ(store().get_int("KeyVal"), 1);
    EXPECT_FLOAT_EQ(store().get_float("Char1Score"), 5.5f);
    EXPECT_EQ(store().get_int("WinNo"), 1);
    EXPECT_EQ(text("GemsText"), "550");
    EXPECT_EQ(text("BestText"), "5.5");
    EXPECT_EQ(text("WinsText"), "1");
    EXPECT_TRUE(any("Key_0").active_self());
    EXPECT_EQ(text("ProgressText_Day1_Task1"), "1 / 2");
    EXPECT_EQ(text("ProgressText_Day1_Task2"), "550 / 1200");
    EXPECT_EQ(text("ProgressText_Day1_Task3"), "1 / 3");
    // The bar stands at 0.32 for 1 of 3, not at an exact third, which this comparison would
    // reject.
    EXPECT_FLOAT_EQ(any("BarFill_Day1_Task3").require<eng::Image>().fill_amount, 0.32f);
    expect_no_errors();
}
