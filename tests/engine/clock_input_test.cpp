/*
 * These tests cover what the engine takes from outside a scene: wall-clock time, screen size,
 * random draws and typed text. Most work through the shared world, which the fixture resets before
 * and after each test; the random generator is a local object with its own seed.
 */
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "engine/ui.h"
#include "engine/world.h"

using eng::world;

namespace {
class ClockInputTest : public ::testing::Test {
protected:
    void SetUp() override { world().reset(); }
    void TearDown() override { world().reset(); }
};
}  // namespace

TEST_F(ClockInputTest, WallClockRunsWithGameTimeAndMoves) {
    // Half a minute before 02:00 on a date when European clocks go forward, so a conversion
    // through local time would show up as a shifted hour.
    eng::wall_clock().set(*eng::parse_civil("2026-03-29 01:59:30"));
    world().run_for(1.0);
    EXPECT_EQ(eng::format_civil(eng::wall_clock().now_whole()), "2026-03-29 01:59:31");
    eng::wall_clock().move(-86400);
    EXPECT_EQ(eng::format_civil(eng::wall_clock().now_whole()), "2026-03-28 01:59:31");
    // A day later is the next date at the same wall-clock time, daylight saving or not.
    EXPECT_EQ(eng::format_civil(*eng::parse_civil("2026-03-29 01:59:30") + 86400), "2026-03-30 01:59:30");
}

TEST_F(ClockInputTest, ScreenSizeComesFromThePlatformElseTheCamera) {
    // The platform has been given no size yet, so these numbers come from the camera; once set,
    // the platform's own size wins.
    EXPECT_EQ(eng::screen_size().width, 1080);
    EXPECT_EQ(eng::screen_size().height, 1920);
    world().platform().screen_width = 600, world().platform().screen_height = 1024;
    EXPECT_EQ(eng::screen_size().width, 600);
    EXPECT_EQ(eng::screen_size().height, 1024);
}

TEST_F(ClockInputTest, FixedDrawsComeFirstClampedThenTheGenerator) {
    eng::Random r(3);
    // The fixed values are used up in order: 5 fits, 9 is clamped to 5 because the upper bound 6
    // is excluded, and 1 is clamped to 3.
    r.fix("score", {5, 9, 1});
    EXPECT_EQ(r.draw("score", 3, 6), 5);
    EXPECT_EQ(r.draw("score", 3, 6), 5);  // clamped into [3, 6)
    // A fixed value equal to the last one is drawn again, from the generator once the fixed ones are used.
    int v = r.draw_not("score", 3, 6, 3);
    // The clamped 3 equals the value to avoid and no fixed value is left, so the generator must
    // give 4 or 5.
    EXPECT_TRUE(v == 4 || v == 5);
}

TEST_F(ClockInputTest, InputFieldTakesFocusOpensTheKeyboardAndCutsToItsLimit) {
    std::string seen;
    world().load_scene_built("fixture", [&](eng::World& w) {
        auto& f = w.create("Field").add<eng::InputField>();
        f.character_limit = 4;
        f.on_end_edit.push_back([&](const std::string& t) { seen = t; });
        w.create("Other").add<eng::InputField>();
    });
    auto& field = world().find("Field").require<eng::InputField>();
    auto& other = world().find("Other").require<eng::InputField>();
    // The other field takes focus first, to show that activating a second one takes it away.
    other.ActivateInputField();
    field.ActivateInputField();
    EXPECT_TRUE(field.focused());
    EXPECT_FALSE(other.focused());
    EXPECT_TRUE(world().platform().keyboard_visible);
    // The limit counts code points, not bytes: "Zoë " is four of them, though ë takes two bytes in
    // UTF-8. Typing also ends the edit, which calls the handler, drops the focus and closes the
    // keyboard.
    field.type("Zoë likes cake");
    EXPECT_EQ(seen, "Zoë ");
    EXPECT_FALSE(field.focused());
    EXPECT_FALSE(world().platform().keyboard_visible);
    field.interactable = false;
    field.ActivateInputField();
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(eng::cut_code_points("añb", 2), "añ");
    EXPECT_EQ(eng::count_code_points("añb"), 3u);
}
