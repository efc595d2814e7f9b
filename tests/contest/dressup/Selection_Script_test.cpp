/*
 * Drives the hub scene through its buttons and compares what the screen shows, what the store
 * holds and what the game state hands to the next scene. Tests that need a particular profile seed
 * the store before booting SelectionScreen, then step a frame or more so that the screen has taken
 * the values up. Later clicks are followed by enough play time for panels to open or close. The
 * name-shortening test needs no scene and calls du::display_name directly. The last test follows
 * one path from a theme tile over the start card and the versus screen to the loading scene.
 */
#include "engine/animator.h"
#include "game/contest/dressup/DressUp.h"
#include "tests/contest/dressup/dressup_fixture.h"

namespace {
class HubTest : public DressUpTest {};
}  // namespace

// Nothing is seeded here, so the expected values are the ones the hub itself writes and shows for
// a new player.
TEST_F(HubTest, FirstVisitWritesTheDefaultProfile) {
    boot("SelectionScreen");
    frames(2);
    EXPECT_EQ(store().get_string("UserIcon"), "Avatar_1");
    EXPECT_EQ(store().get_string("InputName"), "Player1000");
    EXPECT_EQ(store().get_int("Name"), 1);
    EXPECT_EQ(text("GemsText"), "0");
    EXPECT_EQ(text("BestText"), "0");
    EXPECT_EQ(text("WinsText"), "0");
    EXPECT_EQ(any("EditField").require<eng::InputField>().text, "Player1000");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(any("Key_" + std::to_string(i)).active_self());
    expect_no_errors();
}

TEST_F(HubTest, KeyBarAndProfileShowWhatIsStored) {
    // Name is seeded with 1, the value the first-visit test finds written, so this profile looks
    // like that of a returning player.
    store().set_int("KeyVal", 2), store().set_float("Char1Score", 4.6f), store().set_int("WinNo", 3);
    store().set_int("GemsTotal", 1234), store().set_int("Name", 1), store().set_string("UserIcon", "Avatar_4");
    boot("SelectionScreen");
    frames(1);
    // The bar fills from index 0: with KeyVal 2, keys 0 and 1 are on and key 2 is off, while the
    // KeyEmpty objects show the opposite.
    EXPECT_TRUE(any("Key_0").active_self());
    EXPECT_TRUE(any("Key_1").active_self());
    EXPECT_FALSE(any("Key_2").active_self());
    EXPECT_FALSE(any("KeyEmpty_0").active_self());
    EXPECT_TRUE(any("KeyEmpty_2").active_self());
    EXPECT_EQ(text("BestText"), "4.6");
    EXPECT_EQ(text("WinsText"), "3");
    EXPECT_EQ(text("GemsText"), "1234");
    EXPECT_EQ(any("ProfileAvatar").require<eng::Image>().sprite, "Avatars/Avatar_4");
}

TEST_F(HubTest, EmptyNameIsRefusedAndATypedNameIsStored) {
    boot("SelectionScreen");
    frames(1);
    click("Profile_Btn");
    seconds(1.0);
    click("EditName");
    auto& field = obj("EditField").require<eng::InputField>();
    EXPECT_TRUE(field.focused());
    EXPECT_TRUE(eng::world().platform().keyboard_visible);
    // An empty entry opens the error panel and puts the previous name back in the field; the store
    // must keep the old name too, and the keyboard must close.
    field.type("");
    EXPECT_TRUE(active("ErrorPanle"));
    EXPECT_EQ(field.text, "Player1000");
    EXPECT_EQ(store().get_string("InputName"), "Player1000");
    EXPECT_FALSE(eng::world().platform().keyboard_visible);
    click("OkError");
    EXPECT_FALSE(active("ErrorPanle"));
    click("EditName");
    field.type("Anastasia Lovelace");  // cut to the field's 10 characters
    // The cut is made at exactly ten characters and nothing is trimmed: "Anastasia" has nine
    // letters, so the stored name ends in the space.
    EXPECT_EQ(store().get_string("InputName"), "Anastasia ");
    expect_no_errors();
}

// Only lengths nine and ten are shortened, to the first eight characters plus the given suffix.
// Eight characters fit as they are, and eleven come back whole, so the rule is not a plain upper
// limit.
TEST_F(HubTest, NamesOfNineOrTenCharactersAreShortened) {
    struct Case {
        const char* name;
        const char* start;
        const char* versus;
    };
    const Case cases[] = {
        {"Player1000", "Player10...", "Player10.."}, {"Player100", "Player10...", "Player10.."},
        {"Player10", "Player10", "Player10"},        {"Player10000", "Player10000", "Player10000"},
        {"Zoë Müller", "Zoë Müll...", "Zoë Müll.."},  // ten code points, more bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(du::display_name(c.name, "..."), c.start);
        EXPECT_EQ(du::display_name(c.name, ".."), c.versus);
    }
}

TEST_F(HubTest, PickingAnAvatarMarksOnlyThatButton) {
    boot("SelectionScreen");
    frames(1);
    click("Profile_Btn");
    seconds(1.0);
    click("AvatarEdit");
    seconds(0.6);
    click("AvatarPick_3");
    EXPECT_EQ(store().get_string("UserIcon"), "Avatar_3");
    EXPECT_EQ(any("ProfileAvatar").require<eng::Image>().sprite, "Avatars/Avatar_3");
    // The frame sprite is the only mark of the choice, so each pick must also put the previous
    // frame back to R1, as the second click shows.
    EXPECT_EQ(image("AvatarFrame_3"), "R1_Selected");
    EXPECT_EQ(image("AvatarFrame_2"), "R1");
    click("AvatarPick_5");
    EXPECT_EQ(image("AvatarFrame_3"), "R1");
    EXPECT_EQ(image("AvatarFrame_5"), "R1_Selected");
    click("AvatarClose");
    seconds(1.7);
    EXPECT_FALSE(active("ScreenRT"));
    expect_no_errors();
}

TEST_F(HubTest, MusicSwitchFollowsTheStoredState) {
    // Music runs opposite to what its name suggests: 1 goes with MusicState "off" and 0 with "on".
    // Both values must change together when the switch is clicked.
    store().set_int("Music", 1), store().set_string("MusicState", "off"), store().set_int("CheckOnce3", 1);
    boot("SelectionScreen");
    frames(1);
    EXPECT_FALSE(any("MusicSwitch").require<eng::Image>().enabled());
    EXPECT_TRUE(any("MusicOff").require<eng::Image>().enabled());
    auto& music = obj("BG_Sound1").require<eng::AudioSource>();
    // Stopped by hand, so that is_playing() further down can only be true if the click started the
    // music.
    music.stop();
    click("Setting_Btn");
    seconds(1.0);
    click("MusicOff");
    EXPECT_EQ(played("HubSound_9"), 1);
    EXPECT_EQ(store().get_int("Music"), 0);
    EXPECT_EQ(store().get_string("MusicState"), "on");
    EXPECT_TRUE(music.is_playing());
    EXPECT_TRUE(any("MusicSwitch").require<eng::Image>().enabled());
}

TEST_F(HubTest, ThemeTileStartScreenAndVersusLeadIntoTheDressUpScene) {
    store().set_string("InputName", "Player1000"), store().set_int("Name", 1);
    store().set_string("UserIcon", "Avatar_2");
    boot("SelectionScreen");
    frames(1);
    click("Tile_GymBunny");
    EXPECT_EQ(gm().ThemeName, "GymBunny");
    // The opponent is not fixed by the test, so it is only required to exist here and to match the
    // versus screen later.
    EXPECT_FALSE(gm().RandomChar_Name.empty());
    EXPECT_EQ(game().events(), std::vector<std::string>{"level_started"});
    seconds(0.2);
    EXPECT_TRUE(obj("SelectionScene_Object").require<eng::Animator>().enabled());
    EXPECT_EQ(text("CardName"), "Player10...");
    run("tap CardPlay");
    EXPECT_EQ(text("VSPlayerName"), "Player10..");
    EXPECT_EQ(sprite("VSLogoSprite"), "LogoFolder/GymBunny");
    EXPECT_EQ(sprite("VSPlayerAvatar"), "Avatars/Avatar_2");
    EXPECT_EQ(text("VSOpponentName"), gm().RandomChar_Name);
    // The button is off once tapped, so a second tap cannot start the versus sequence again.
    EXPECT_FALSE(obj("CardPlay").require<eng::TapButton>().enabled());
    seconds(2.3);
    EXPECT_EQ(gm().Scene_Name, "MainScene_DressUp");
    // The dress-up scene is reached through Loading: Scene_Name holds the target while Loading is
    // the scene most recently entered.
    EXPECT_EQ(game().scenes().back(), "Loading");
}
