// The dress-up contest played by its own player scripts, from the hub or the level selection. Named after that
// behaviour, not a source file, as each script crosses several of the contest's scenes.
#include <algorithm>

#include "tests/contest/dressup/dressup_fixture.h"

namespace {
class DressUpPlaythroughTest : public DressUpTest {};

// Compared whole and in order, so an extra, missing or reordered event fails the one-win run.
const std::vector<std::string> kWinEvents{"level_started", "gym_start|gym_start|started", "dressupmode_started",
                                          "makeupmode_started", "gym_end|gym_end|completed", "backtohome"};
}  // namespace

TEST_F(DressUpPlaythroughTest, ContestScriptsFromTheHubAndBack) {
    struct Case {
        const char* script;
        int wins, keys;
        bool chest_room;
    };
    const Case cases[] = {
        {"SelectionScreen.play", 1, 1, false},
        {"dressup_loss.play", 0, 0, false},
        {"dressup_chests.play", 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // SetUp runs once per test, not per case, so without this the wins and keys of one script
        // would carry into the next.
        fresh();
        game().boot_with_services("SelectionScreen");
        play::Result r = game().run_file(play::scene_dir() + "/play/" + c.script);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(eng::world().scene_name(), "SelectionScreen");
        EXPECT_EQ(store().get_int("WinNo"), c.wins);
        EXPECT_EQ(store().get_int("KeyVal"), c.keys);
        auto events = game().events();
        if (c.wins == 1) {
            EXPECT_EQ(events, kWinEvents);
        }
        // A lost contest still goes home once: 0 wins gives max(1, 0) = 1, while 3 wins give 3.
        EXPECT_EQ(std::count(events.begin(), events.end(), "backtohome"), std::max(1, c.wins));
        if (c.chest_room) {
            // A lower bound of 1500 + 600 = 2100 gems; a run that earns more passes too.
            EXPECT_GE(store().get_int("GemsTotal"), 3 * 500 + 100 + 200 + 300);
        }
        expect_no_errors();
    }
}

TEST_F(DressUpPlaythroughTest, FromTheLevelSelectionIntoTheHub) {
    game().boot_with_services("ZEF_Level_selection");
    play::Result r = game().run_file(play::scene_dir() + "/play/dressup_entry.play");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(eng::world().scene_name(), "SelectionScreen");
    expect_no_errors();
}

TEST_F(DressUpPlaythroughTest, NameEditAndTheClockByScript) {
    boot("SelectionScreen");
    // The click on EditName comes before the typing, which needs the field to have the focus. The
    // clock line moves the time on by 86400 seconds, one whole day, and the wait after it lets
    // frames run before Day is read.
    run("click Profile_Btn\nwait 1\nclick EditName\ntype EditField \"Zoë\"\nclock 86400\nwait 2.2");
    EXPECT_EQ(store().get_string("InputName"), "Zoë");
    EXPECT_EQ(store().get_int("Day"), 2);  // the day ended while the hub was open
    // The same typing without a new click on EditName is refused, and the message must give the
    // lost focus as the reason.
    play::Result r = game().run("type EditField \"Again\"");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("does not have the focus"), std::string::npos) << r.message;
    // There is no month 13, so the script must fail rather than set some other date.
    r = game().run("clock to \"2026-13-01 00:00:00\"");
    EXPECT_FALSE(r.ok);
}
