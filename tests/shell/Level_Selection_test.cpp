/*
 * Drives the level selection scene through its buttons and checks where each one leads. A level
 * button plays a burst, writes its key to the shared Level_name and opens the loading scene 0.8
 * seconds later, and the loader then uses whatever key is there. Home skips the wait. The tests
 * follow this through the world clock, the current scene name and the traced events, so the moment
 * of a click is the base for the later times.
 */
#include "engine/components.h"
#include "game/shell/Links.h"
#include "tests/shell/shell_fixture.h"

using eng::world;

namespace {

class LevelSelectionTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        world().load_scene("ZEF_Level_selection");
    }
    static bool face_shown(const char* name) { return world().find(name).require<eng::Image>().enabled(); }
    static bool music_playing() { return world().find("Bg_sound").require<eng::AudioSource>().is_playing(); }
};

}  // namespace

TEST_F(LevelSelectionTest, EachEntryBurstsWritesItsKeyAndOpensTheLoaderLater) {
    struct Case {
        const char* button;
        const char* burst;
        const char* key;
    };
    // The third entry uses a burst object of its own, so the names are spelled out for each button
    // instead of being derived from its number.
    const Case cases[] = {
        {"Level_1", "Bubbles1", "Pomarine_cake1"},
        {"Level_2", "Bubbles1", "Pomarine_cake2"},
        {"Level_3", "Bubbles", "Pomarine_cake3"},
        {"Level_4", "Bubbles1", "MainMenu_Scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        SetUp();
        frames(3);
        click(c.button);
        const double clicked = world().time();
        EXPECT_EQ(GameManager::Instance().Level_name, c.key);
        auto bursts = of("particles");
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(bursts[0].data["object"], c.burst);
        EXPECT_NEAR(bursts[0].t, clicked, 1e-9);
        // Stops one frame short of the 0.8 second wait, so that the single frame after it must be
        // the one that changes the scene.
        run_until(clicked + 0.8 - 1.0 / 60);
        EXPECT_EQ(world().scene_name(), "ZEF_Level_selection");
        frames(1);
        EXPECT_EQ(world().scene_name(), "ZEF_Loading");
        EXPECT_NEAR(loaded_at("ZEF_Loading"), clicked + 0.8, 1e-6);
        EXPECT_EQ(of("scene", "name", "ZEF_Loading").size(), 1u);
    }
}

TEST_F(LevelSelectionTest, LastKeyWrittenWinsWhenTwoLevelsArePressedQuickly) {
    click("Level_1");
    const double first = world().time();
    // Six frames are 0.1 seconds, so a surviving second wait would load at 0.9 seconds. Running to
    // 2.0 would reveal that as a second load.
    frames(6);
    click("Level_2");
    EXPECT_EQ(GameManager::Instance().Level_name, "Pomarine_cake2");
    run_until(first + 2.0);
    // The first list loads the loader; the second ends with the scene.
    EXPECT_NEAR(loaded_at("ZEF_Loading"), first + 0.8, 1e-6);
    EXPECT_EQ(of("scene", "name", "ZEF_Loading").size(), 1u);
    EXPECT_EQ(GameManager::Instance().Level_name, "Pomarine_cake2");
    run_until(first + 0.8 + 6.0);
    EXPECT_EQ(world().scene_name(), "ZEF_L2_scene1");
}

TEST_F(LevelSelectionTest, HomeLeavesAtOnceEvenDuringALevelsWait) {
    click("Level_3");
    // Ten frames are about 0.17 seconds, well inside the 0.8 second wait.
    frames(10);
    click("Home");
    EXPECT_EQ(world().scene_name(), "ZEF_Loading");
    EXPECT_EQ(GameManager::Instance().Level_name, "ZEF_MainMenu");
    // Outlasts the rest of the level's wait. Had it survived the scene change, there would be a
    // second load.
    run_until(world().time() + 1.0);
    EXPECT_EQ(of("scene", "name", "ZEF_Loading").size(), 1u);
    EXPECT_EQ(GameManager::Instance().Level_name, "ZEF_MainMenu");
}

TEST_F(LevelSelectionTest, MusicSwitchTogglesAndIsForgottenOnReentry) {
    ASSERT_TRUE(music_playing());
    ASSERT_TRUE(face_shown("sound"));
    ASSERT_FALSE(face_shown("sound-off"));
    click("sound_btn");
    EXPECT_FALSE(music_playing());
    EXPECT_FALSE(face_shown("sound"));
    EXPECT_TRUE(face_shown("sound-off"));
    click("sound_btn");
    EXPECT_TRUE(music_playing());
    EXPECT_TRUE(face_shown("sound"));
    EXPECT_FALSE(face_shown("sound-off"));
    // Leaves the music off before the scene is loaded again, so the checks that follow would fail
    // if the switch were remembered.
    click("sound_btn");
    world().load_scene("ZEF_Level_selection");
    EXPECT_TRUE(music_playing());
    EXPECT_TRUE(face_shown("sound"));
    EXPECT_FALSE(face_shown("sound-off"));
    EXPECT_TRUE(errors().empty());
}

TEST_F(LevelSelectionTest, StoreIconOpensTheFixedListing) {
    click("icons_ad");
    auto urls = of("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].data["url"], links::kStoreIconListing);
    EXPECT_EQ(world().scene_name(), "ZEF_Level_selection");
}

TEST_F(LevelSelectionTest, MissingBurstStopsTheHandlerBeforeItsKey) {
    // An inactive burst is not found, and the handler looks for it before writing the key or
    // starting the wait. The click therefore ends in one error, an empty key and no scene change.
    world().find("Bubbles").set_active(false);
    click("Level_3");
    EXPECT_EQ(GameManager::Instance().Level_name, "");
    run_until(world().time() + 1.0);
    EXPECT_EQ(world().scene_name(), "ZEF_Level_selection");
    EXPECT_EQ(errors().size(), 1u);
}
