// The contests' first-run defaults and the settings switches.
#include <gtest/gtest.h>

#include <string>

#include "engine/store.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/contest/common/Settings.h"
#include "tests/support/driver.h"

using eng::store;
using eng::world;

namespace {

// The second call comes after a player's choice of "off" and must not overwrite it. The vibration
// integer is kept under "Vibartion", so the test also checks that no "Vibration" key appears.
TEST(ContestLoaders, FirstRunDefaultsAreWrittenOnce) {
    play::Game g;
    contest::write_first_run_defaults();
    EXPECT_EQ(store().get_int("StartVal"), 1);
    for (const char* k : {"Sound", "Music", "Vibartion"}) EXPECT_EQ(store().get_int(k), 1) << k;
    for (const char* k : {"SoundState", "MusicState", "VibrationState"}) EXPECT_EQ(store().get_string(k), "on") << k;
    EXPECT_FALSE(store().has("Vibration"));
    store().set_string("SoundState", "off");
    contest::write_first_run_defaults();
    EXPECT_EQ(store().get_string("SoundState"), "off");
}

// Builds a bare panel instead of booting a scene: four switches, each with its own image and a
// nested "off" image as child 0, the layout the checks below walk through.
TEST(ContestLoaders, SettingsSwitchTurnsOffFirstThenFlips) {
    play::Game g;
    world().load_scene_built("panel", [](eng::World& w) {
        auto& panel = w.create("SettingsPanel");
        for (int i = 0; i < 4; ++i) {
            auto& sw = w.create("Switch" + std::to_string(i), &panel);
            sw.add<eng::Image>();
            // Starts disabled, to match the "on" state that the defaults write.
            w.create("Off" + std::to_string(i), &sw).add<eng::Image>().set_enabled(false);
        }
    });
    contest::write_first_run_defaults();
    eng::GameObject& panel = world().find("SettingsPanel");
    struct Press {
        contest::SwitchResult result;
        int value;
        const char* state;
        bool on_image;
    };
    // The three switches share one panel without a reset between them, as each has its own keys
    // and its own panel child.
    for (const contest::SwitchKeys* k : {&contest::kSoundSwitch, &contest::kMusicSwitch, &contest::kVibrationSwitch}) {
        SCOPED_TRACE(std::string(k->value));
        // The stored integer is 1 for "off" and 0 for "on", so it must not be read as an enabled
        // flag.
        const Press presses[] = {{contest::SwitchResult::TurnedOff, 1, "off", false},
                                 {contest::SwitchResult::TurnedOn, 0, "on", true},
                                 {contest::SwitchResult::TurnedOff, 1, "off", false}};
        for (const Press& p : presses) {
            EXPECT_EQ(contest::settings_switch(*k, panel), p.result);
            EXPECT_EQ(store().get_int(k->first_use), 1);
            EXPECT_EQ(store().get_int(k->value), p.value);
            EXPECT_EQ(store().get_string(k->state), p.state);
            EXPECT_EQ(panel.child(k->panel_child).get<eng::Image>()->enabled(), p.on_image);
            // The nested image is the opposite of the switch's own image, so exactly one of them
            // shows after each press.
            EXPECT_EQ(panel.child(k->panel_child).child(0).get<eng::Image>()->enabled(), !p.on_image);
        }
    }
    // 7 is neither of the two values a switch writes, so the press is refused and the state keeps
    // the "off" left by the third press above.
    store().set_int("Sound", 7);
    EXPECT_EQ(contest::settings_switch(contest::kSoundSwitch, panel), contest::SwitchResult::Unchanged);
    EXPECT_EQ(store().get_string("SoundState"), "off");
}

}  // namespace
