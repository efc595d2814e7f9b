/*
 * Checks the daily task board of the hub: which day is shown, when it ends, how progress fills the
 * bars and how a claimed reward reaches the gem total. Day, end date and progress live in the
 * store, so a test sets the clock and the store first, boots SelectionScreen, and lets time run
 * before comparing store and screen. The day changes once the clock has passed SavedDate, and the
 * new end is written 24 hours ahead. Two tests leave the scene out and check the countdown text
 * and the date format by themselves.
 */
#include <functional>

#include "game/contest/dressup/TaskScript.h"
#include "tests/contest/dressup/dressup_fixture.h"

namespace {

class TaskBoardTest : public DressUpTest {
protected:
    // Looks at all 21 task objects, three for each of seven days, and holds only if those of the
    // given day are on and every other one is off. A leftover task from the previous day therefore
    // fails it as well.
    static bool day_shown(int day) {
        for (int p = 1; p <= 3; ++p) {
            for (int d = 1; d <= 7; ++d) {
                std::string n = "Day" + std::to_string(d) + "_Task" + std::to_string(p);
                if (any(n).active_self() != (d == day)) return false;
            }
        }
        return true;
    }
    static float fill(const std::string& task) { return any("BarFill_" + task).require<eng::Image>().fill_amount; }
    static bool claim_shown(const std::string& task) { return any("Claim_" + task).active_self(); }
    // Separate from claim_shown because a claimed reward keeps its button visible and only stops
    // it from being pressed.
    static bool claim_usable(const std::string& task) {
        return any("Claim_" + task).require<eng::Button>().interactable;
    }
};

}  // namespace

TEST_F(TaskBoardTest, DayTimerAndDayChangesFollowTheWallClock) {
    struct Case {
        const char* name;
        // Seeds the store before the boot; what it leaves out is seen by the hub as missing.
        std::function<void(eng::Store&)> before;
        double after;  // seconds played after the hub starts
        int day;
        const char* saved;
        const char* timer;
        // Further checks for one case, run after the common ones; nullptr skips them.
        std::function<void(eng::Store&)> check;
    };
    // A board on `day` whose day ended a second before the hub opens.
    auto ended_on = [](int day) {
        // The cases expect a new day to end at 10:00:00 on 11 March, so the clock starts at
        // 10:00:00 on 10 March and this date is one second old. The day is captured by value
        // because the returned function runs after ended_on has returned.
        return [day](eng::Store& s) {
            s.set_int("key", 1), s.set_int("Check", 1), s.set_int("Day", day);
            s.set_string("SavedDate", "2026-03-10 09:59:59");
        };
    };
    const Case cases[] = {
        {"first start ever", [](eng::Store&) {}, 0.05, 1, "2026-03-11 10:00:00", "24:0:0",
         [](eng::Store& s) {
             EXPECT_EQ(s.get_int("key"), 1);
             EXPECT_EQ(s.get_int("Check"), 1);
             EXPECT_EQ(text("ProgressText_Day1_Task1"), "0 / 2");
             EXPECT_EQ(text("ProgressText_Day1_Task2"), "0 / 1200");
             EXPECT_EQ(text("ProgressText_Day1_Task3"), "0 / 3");
         }},
        {"a second later", [](eng::Store&) {}, 1.05, 1, "2026-03-11 10:00:00", "23:59:59", nullptr},
        {"reopened three days later",
         [](eng::Store& s) {
             // Three days away still move the board by one day, from 3 to 4, and the new end
             // counts from now rather than from the old date. The progress and the claim mark of
             // the old day go back to 0.
             s.set_int("key", 1), s.set_int("Check", 1), s.set_int("Day", 3);
             s.set_string("SavedDate", "2026-03-07 10:00:00");
             s.set_int("Gems2000", 900), s.set_int("Day3_Task1", 1), s.set_int("UseEarrings", 2);
         },
         0.05, 4, "2026-03-11 10:00:00", "24:0:0",
         [](eng::Store& s) {
             EXPECT_EQ(s.get_int("Gems2000"), 0);
             EXPECT_EQ(s.get_int("Day3_Task1"), 0);
             EXPECT_EQ(s.get_int("UseEarrings"), 0);
             EXPECT_EQ(s.get_int("Check"), 1);
         }},
        {"day 7 goes back to day 1", ended_on(7), 0.05, 1, "2026-03-11 10:00:00", "24:0:0", nullptr},
        {"a day past the seventh goes back to day 1", ended_on(9), 0.05, 1, "2026-03-11 10:00:00", "24:0:0",
         nullptr},
        {"a day before the first goes to day 1", ended_on(-3), 0.05, 1, "2026-03-11 10:00:00", "24:0:0", nullptr},
        {"1 h 2 min 3 s left",
         [](eng::Store& s) {
             // From 10:00:00 to 11:02:03 is 3723 seconds, shown as 1:2:3. The day is not over, so
             // both Day and SavedDate stay as stored.
             s.set_int("key", 1), s.set_int("Check", 1), s.set_int("Day", 2);
             s.set_string("SavedDate", "2026-03-10 11:02:03");
         },
         0.05, 2, "2026-03-10 11:02:03", "1:2:3", nullptr},
        {"the clock moved back: more than a day left",
         [](eng::Store& s) {
             // A remainder above 24 hours is kept and shown in full: 25 hours are left, day 5
             // stays and the date is not rewritten.
             s.set_int("key", 1), s.set_int("Check", 1), s.set_int("Day", 5);
             s.set_string("SavedDate", "2026-03-11 11:00:00");
         },
         0.05, 5, "2026-03-11 11:00:00", "25:0:0", nullptr},
        {"an unreadable saved date counts as missing",
         [](eng::Store& s) {
             // A date in another form cannot be read, so the board starts a new day: day 2 becomes
             // 3 and a fresh end date replaces the text.
             s.set_int("key", 1), s.set_int("Check", 1), s.set_int("Day", 2);
             s.set_string("SavedDate", "3/11/2026 10:00:00 AM");
         },
         0.05, 3, "2026-03-11 10:00:00", "24:0:0", nullptr},
        {"an unclaimed reward is lost at the day change",
         [](eng::Store& s) {
             // The day ends during play. The new end, 10:00:03 on the next day, shows that the
             // change came at 10:00:03, one second past the old end; at four seconds one more
             // second has run, hence 23:59:59. The full earrings task is reset although its reward
             // was never claimed.
             s.set_int("key", 1), s.set_int("Check", 1), s.set_int("Day", 1);
             s.set_string("SavedDate", "2026-03-10 10:00:02");
             s.set_int("UseEarrings", 2);
         },
         4.0, 2, "2026-03-11 10:00:03", "23:59:59",
         [](eng::Store& s) {
             EXPECT_EQ(s.get_int("UseEarrings"), 0);
             EXPECT_FALSE(claim_shown("Day1_Task1"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: a fresh game first, then the seeds, then the boot, since the board
        // works from the stored values as soon as the hub starts.
        fresh();
        c.before(store());
        boot("SelectionScreen");
        seconds(c.after);
        EXPECT_EQ(store().get_int("Day"), c.day);
        EXPECT_EQ(store().get_string("SavedDate"), c.saved);
        EXPECT_EQ(text("TimerText"), c.timer);
        EXPECT_TRUE(day_shown(c.day));
        if (c.check) c.check(store());
        expect_no_errors();
    }
}

// A day that would end past the last date the saved form holds ends at that date; once the clock has run past it,
// the day changes at most once a second instead of without end.
TEST_F(TaskBoardTest, TheLastSavableDateEndsTheDay) {
    // A full day from here would end at midnight of year 10000, which the saved form cannot hold.
    // The end is held at 23:59:59, one second short of 24 hours.
    set_now("9999-12-31 00:00:00");
    boot("SelectionScreen");
    seconds(0.05);
    EXPECT_EQ(store().get_string("SavedDate"), "9999-12-31 23:59:59");
    EXPECT_EQ(text("TimerText"), "23:59:59");

    fresh();
    set_now("9999-12-31 23:59:58");
    boot("SelectionScreen");
    seconds(5);
    // Every new end is the same last date, already passed, so each check finds the day over again.
    // From day 1, five seconds allow at most five changes, which gives the upper bound of 6.
    EXPECT_GE(store().get_int("Day"), 2);
    EXPECT_LE(store().get_int("Day"), 6);
    EXPECT_EQ(store().get_string("SavedDate"), "9999-12-31 23:59:59");
    EXPECT_EQ(text("TimerText"), "Collect Reward!!");
    expect_no_errors();
}

TEST_F(TaskBoardTest, CountdownShowsWholeHoursAndStopsAtZero) {
    // Hours do not wrap into days, parts are not padded with zeros, fractions of a second are
    // dropped and a negative remainder counts as zero. For instance, 3723 is 3600 + 2 * 60 + 3.
    EXPECT_EQ(TaskScript::countdown(86400), "24:0:0");
    EXPECT_EQ(TaskScript::countdown(86399.5), "23:59:59");
    EXPECT_EQ(TaskScript::countdown(3723), "1:2:3");
    EXPECT_EQ(TaskScript::countdown(0.4), "0:0:0");
    EXPECT_EQ(TaskScript::countdown(-3725), "0:0:0");
}

TEST_F(TaskBoardTest, ProgressFillsAndClaimsCreditTheBarPlusTheReward) {
    store().set_int("key", 1), store().set_int("Check", 1), store().set_int("Day", 1);
    // Ten hours remain, so no day change can reset the seeded progress during the test.
    store().set_string("SavedDate", "2026-03-10 20:00:00");
    store().set_int("UseEarrings", 2), store().set_int("Gems1200", 600), store().set_int("Comp3Game", 1);
    store().set_int("GemsTotal", 500);
    boot("SelectionScreen");
    frames(2);
    EXPECT_FLOAT_EQ(fill("Day1_Task1"), 1.f);
    EXPECT_FLOAT_EQ(fill("Day1_Task2"), 0.5f);
    // One game of three fills the bar to 0.32 and not to an exact third, so this value cannot be
    // worked out as count / target like the 600 / 1200 above it.
    EXPECT_FLOAT_EQ(fill("Day1_Task3"), 0.32f);
    EXPECT_EQ(text("ProgressText_Day1_Task2"), "600 / 1200");
    EXPECT_TRUE(claim_shown("Day1_Task1"));
    EXPECT_FALSE(claim_shown("Day1_Task2"));

    click("TaskPanel_Btn");
    seconds(0.5);
    click("Claim_Day1_Task1");
    EXPECT_EQ(store().get_int("Day1_Task1"), 1);  // stored at the press
    EXPECT_FALSE(claim_usable("Day1_Task1"));
    // The press marks the task as claimed at once, but the gems follow later: the total is still
    // 500 here and becomes 600 within the next 0.45 seconds, a reward of 100.
    EXPECT_EQ(store().get_int("GemsTotal"), 500);
    seconds(0.45);
    EXPECT_EQ(store().get_int("GemsTotal"), 600);
    EXPECT_EQ(text("GemsText"), "600");
    EXPECT_EQ(played("HubSound_11"), 1);

    // The claimed task stays greyed on the next visit the same day.
    eng::world().load_scene("SelectionScreen");
    // Only the scene is loaded again; the store lives on, and its claim mark is what turns the
    // button off this time.
    frames(2);
    EXPECT_TRUE(claim_shown("Day1_Task1"));
    EXPECT_FALSE(claim_usable("Day1_Task1"));
    expect_no_errors();
}

TEST_F(TaskBoardTest, SavedDatesUseOneFixedForm) {
    // Adding seconds must carry through the calendar: one second rolls over the year, and a day
    // after 28 February 2028 is the 29th, as 2028 is a leap year.
    EXPECT_EQ(eng::format_civil(civil("2026-12-31 23:59:59") + 1), "2027-01-01 00:00:00");
    EXPECT_EQ(eng::format_civil(civil("2028-02-28 12:00:00") + 86400), "2028-02-29 12:00:00");
    // Parsing is strict: two-digit fields, a space between date and time, a real calendar date,
    // hours up to 23, nothing after the seconds and a year within 1970 to 9999.
    for (const char* bad : {"2026-3-10 10:00:00", "2026-03-10T10:00:00", "2026-02-30 10:00:00", "2026-03-10 24:00:00",
                            "", "10/03/2026 10:00:00", "2026-03-10 10:00:00 ", "1969-12-31 23:59:59",
                            "10000-01-01 00:00:00", "0000-01-01 00:00:00"})
        EXPECT_FALSE(eng::parse_civil(bad)) << bad;
    // Both ends of the range read back; a date past them is written as the nearest end.
    for (const char* end : {"1970-01-01 00:00:00", "9999-12-31 23:59:59"})
        EXPECT_EQ(eng::format_civil(civil(end)), end);
    // Half a day past the last date and one second before the first are both clamped when written,
    // so any formatted date can be parsed again.
    EXPECT_EQ(eng::format_civil(civil("9999-12-31 12:00:00") + 86400), "9999-12-31 23:59:59");
    EXPECT_EQ(eng::format_civil(-1), "1970-01-01 00:00:00");
}
