/*
 * Plays the dress-up scene through clicks and checks the result in the scene's objects, the
 * persistent store and the game manager. A test seeds the store, opens the scene with a theme,
 * enters dressing mode, opens an item tab and only then picks items. Waits follow the clicks
 * because panels and buttons slide, and their positions mean something only once the slide is
 * over. Prices are read from the tags' text in the scene, and purchases are kept in the store
 * under the item's name plus "_buy". Tests that loop over cases start each one with a fresh state.
 */
#include "engine/random.h"
#include "engine/ui.h"
#include "game/contest/dressup/MainSceneDU_Script.h"
#include "tests/contest/dressup/dressup_fixture.h"

namespace {

// The order is that of the children in the scene's theme containers, because the set-up test uses
// an index here as a child index. A reordered entry would be compared with another theme's panel.
constexpr const char* kThemes[] = {"Wedding", "Hippie", "BusyBee", "GymBunny", "CoffeeParty", "PartyMonster"};

// Adds the steps that lead to an item: open, then dress_mode, then open_tab. Each one waits for
// the slide it starts, so the next button is in place when it is clicked.
class DressUpSceneTest : public DressUpTest {
protected:
    // Theme and screen size must be set before the boot, as the scene picks its panels, background
    // and places from them when it starts.
    void open(const char* theme, int w = 1080, int h = 1920) {
        gm().ThemeName = theme;
        eng::world().platform().screen_width = w, eng::world().platform().screen_height = h;
        boot("MainScene_DressUp");
        seconds(2.6);  // the start pop-up slides the mode buttons in and lifts the dimming
    }
    static float x(const std::string& name) { return any(name).position().x; }
    // Reads the renderer's flag, not the object's active state: an empty slot stays active with
    // its renderer off.
    static bool shown(const std::string& slot) { return any(slot).require<eng::SpriteRenderer>().enabled(); }
    void dress_mode() {
        click("DressupBtn");
        seconds(1.0);
    }
    // Relies on the scene's naming, where the button that opens a panel is the panel's name plus
    // "_Button".
    void open_tab(const std::string& panel) {
        click(panel + "_Button");
        seconds(0.5);
    }
};

}  // namespace

TEST_F(DressUpSceneTest, ThemeSetUpPicksTheThemesPanelsBackgroundAndEvent) {
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(kThemes[i]);
        fresh();
        open(kThemes[i]);
        for (int k = 0; k < 6; ++k) {
            // In each of the three containers only the child at the theme's index may be active,
            // so a leftover panel of another theme fails too.
            EXPECT_EQ(any("DressUp_Panel").child(std::size_t(k)).active_self(), k == i);
            EXPECT_EQ(any("BG_Panels").child(std::size_t(k)).active_self(), k == i);
            EXPECT_EQ(any("MainPanelIcon").child(std::size_t(k)).active_self(), k == i);
        }
        // Child 10 of the tabs belongs to the first theme, "Wedding", alone.
        EXPECT_EQ(any("Tabs").child(10).active_self(), i == 0);
        EXPECT_FALSE(sprite("BG_Object").empty());
        EXPECT_EQ(sprite("BG_Object"), any("MaskBackground").require<eng::SpriteRenderer>().sprite);
        auto events = game().events();
        ASSERT_FALSE(events.empty());
        // The event has the form name|name|started. Cutting at the first bar leaves
        // "name|started", which must equal the part before the bar plus "|started", so both names
        // have to match without being spelled out here.
        EXPECT_EQ(events[0].substr(events[0].find('|') + 1), events[0].substr(0, events[0].find('|')) + "|started");
        EXPECT_FALSE(active("DimScreen"));
        EXPECT_NEAR(x("DressupBtn"), 2.3f, 1e-3);
        expect_no_errors();
    }
    fresh();
    open("Party");  // a cake theme: nothing of the dress-up themes
    for (int k = 0; k < 6; ++k) EXPECT_FALSE(any("DressUp_Panel").child(std::size_t(k)).active_self());
    EXPECT_TRUE(sprite("BG_Object").empty());
    EXPECT_TRUE(game().events().empty());
}

// The last background was 3 and the fixed draws are 3, 3 and 5. Both threes are turned down, 5 is
// taken, and it is stored as the new last one. The key of another theme stays untouched.
TEST_F(DressUpSceneTest, RandomBackgroundNeverRepeatsTheLastOfItsTheme) {
    store().set_int("RWeddingBG", 3);
    eng::random().fix("RWeddingBG", {3, 3, 5});
    open("Wedding");
    EXPECT_EQ(store().get_int("RWeddingBG"), 5);
    EXPECT_EQ(sprite("BG_Object"), "BGs_Folder/WeddingBG/BGWedding_5");
    EXPECT_EQ(store().get_int("RGym_BG"), 0);
}

TEST_F(DressUpSceneTest, ScreenSizeChoosesBackgroundAndMaskPlaces) {
    struct Case {
        int w, h;
        float bg, bg_dress, mask_x, mask_scale;
    };
    // Neither place follows from the aspect ratio alone. 1200x1920 and 1600x2560 have the same
    // ratio and the same mask, yet their backgrounds sit at -0.4 and 0.23.
    const Case cases[] = {
        {1080, 2160, 0.23f, 1.59f, 0.065f, 1.02f},      {640, 960, -0.4f, 1.1f, -0.029f, 1.346829f},
        {1080, 1920, -0.4f, 1.1f, -0.003f, 1.18321f},   {1200, 1920, -0.4f, 1.1f, -0.029f, 1.301564f},
        {1600, 2560, 0.23f, 1.59f, -0.029f, 1.301564f}, {720, 1600, 0.23f, 1.59f, -0.001f, 0.9670804f},
        {600, 1024, -0.4f, 1.1f, -0.001f, 0.9670804f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        fresh();
        open("GymBunny", c.w, c.h);
        EXPECT_NEAR(x("BG_Object"), c.bg, 1e-4);
        EXPECT_NEAR(x("SpotMask"), c.mask_x, 1e-4);
        EXPECT_NEAR(any("SpotMask").local_scale().x, c.mask_scale, 1e-5);
        dress_mode();
        EXPECT_NEAR(x("BG_Object"), c.bg_dress, 1e-4);
        // Leaving dressing mode must bring the background back to the place it had for this screen
        // size.
        click("DU_Done");
        seconds(1.2);
        EXPECT_NEAR(x("BG_Object"), c.bg, 1e-4);
    }
}

TEST_F(DressUpSceneTest, MakeupModeEnlargesTheModelByScreenGroup) {
    struct Case {
        int w, h;
        float x;
    };
    // Both screens are 1440 wide, so the height alone moves the enlarged model from 0.29 to 0. Its
    // height and scale are the same on both.
    for (const Case& c : {Case{1440, 2560, 0.29f}, Case{1440, 3200, 0.f}}) {
        fresh();
        open("Hippie", c.w, c.h);
        click("MakeupBtn");
        seconds(1.0);
        EXPECT_NEAR(any("CharObj").local_position().x, c.x, 1e-4);
        EXPECT_NEAR(any("CharObj").local_position().y, -14.9f, 1e-4);
        EXPECT_NEAR(any("CharObj").local_scale().x, 2.13889f, 1e-4);
        seconds(1.0);
        EXPECT_FLOAT_EQ(any("MainBottomScroll").require<eng::ScrollRect>().horizontal_normalized_position, 0.f);
        click("BottomDone");
        seconds(1.5);
        // The pose after leaving does not depend on the screen, so both cases must return to the
        // same numbers.
        EXPECT_NEAR(any("CharObj").local_position().x, 0.55f, 1e-4);
        EXPECT_NEAR(any("CharObj").local_position().y, -2.45f, 1e-4);
        EXPECT_NEAR(any("CharObj").local_scale().x, 0.6283f, 1e-4);
        // Index 1, because the theme's own start event comes first.
        EXPECT_EQ(game().events()[1], "makeupmode_started");
    }
}

// A dress and a top with a bottom exclude each other: picking one kind hides the other. DressWear
// names only something the player may wear, so a preview empties it.
TEST_F(DressUpSceneTest, WardrobePicksPreviewsAndClears) {
    open("GymBunny");
    dress_mode();
    open_tab("DressUp_Panel");
    click("GymDress_1");  // free
    EXPECT_EQ(sprite("Dress"), "GymDresses/GymDress_1");
    EXPECT_EQ(gm().DressWear, "GymDress_1");
    EXPECT_TRUE(shown("Dress"));
    EXPECT_FALSE(shown("Top"));
    EXPECT_EQ(image("GymDress_1"), "UpdatedAssets/MakeUpData/SquareIcon_Selected");
    EXPECT_NEAR(any("GymDress_1").local_scale().x, 1.14f, 1e-5);

    click("GymDress_6");  // paid, not bought: a preview with the price panel
    EXPECT_EQ(sprite("Dress"), "GymDresses/GymDress_6");
    // The free dress picked before no longer counts as worn, although the preview took over the
    // same slot.
    EXPECT_FALSE(gm().DressWear.has_value());
    seconds(0.4);
    // The price panel rests at y -3.8 when open and at -8 when closed.
    EXPECT_NEAR(any("PricePanel").position().y, -3.8f, 1e-4);
    EXPECT_EQ(text("PriceMessage"), "This item costs " + text("Price_GymDress_6") + " gems.");
    EXPECT_EQ(image("GymDress_1"), "UpdatedAssets/MakeUpData/SquareIcon");

    open_tab("Tops_Panel");
    click("Shirt_1");
    EXPECT_TRUE(shown("Top"));
    EXPECT_TRUE(shown("Bottom"));
    EXPECT_FALSE(shown("Dress"));
    EXPECT_EQ(gm().DressWear, "Shirt_1");
    seconds(0.4);
    // A free pick closes the panel that the paid dress had opened.
    EXPECT_NEAR(any("PricePanel").position().y, -8.f, 1e-4);
    click("ClearBtn_Top");
    // Clearing a top or the hair puts a default sprite back instead of leaving the slot empty.
    EXPECT_EQ(sprite("Top"), "Shirt_Default");
    EXPECT_FALSE(gm().DressWear.has_value());

    open_tab("Hair_Panel");
    click("Hair_3");  // a hair pick plays the tap and the hair sound
    // Four matches the item picks so far, GymDress_1, GymDress_6, Shirt_1 and Hair_3, so the tab
    // and clear clicks add none.
    EXPECT_EQ(played("DUSound_1"), 4);
    EXPECT_EQ(played("DUSound_20"), 1);
    click("ClearBtn_Hair");
    EXPECT_EQ(sprite("Hair"), "HairDefault");
    expect_no_errors();
}

// A visit raises the counter by at most one, however many earrings are tried: three picks give 1,
// a clear gives 0, the next pick 1 again. In the second visit it goes 2, 1, 2, so a clear never
// removes what the first visit earned.
TEST_F(DressUpSceneTest, DailyPicksCountOncePerVisitAndClearsTakeBackOnlyTheirOwn) {
    store().set_int("Day", 1);
    open("GymBunny");
    dress_mode();
    open_tab("Earrings_Panel");
    for (const char* e : {"Earring_1", "Earring_2", "Earring_4"}) click(e);
    EXPECT_EQ(store().get_int("UseEarrings"), 1);
    click("ClearBtn_Earring");
    EXPECT_EQ(store().get_int("UseEarrings"), 0);
    // Earrings have no default to fall back on, so a clear turns the slot's renderer off.
    EXPECT_FALSE(shown("Earrings"));
    click("Earring_1");
    EXPECT_EQ(store().get_int("UseEarrings"), 1);
    // A second visit raises it once more, to the target, and no further.
    eng::world().load_scene("MainScene_DressUp");
    seconds(2.6);
    dress_mode();
    open_tab("Earrings_Panel");
    click("Earring_2");
    EXPECT_EQ(store().get_int("UseEarrings"), 2);
    click("ClearBtn_Earring");
    EXPECT_EQ(store().get_int("UseEarrings"), 1);
    click("Earring_1");
    EXPECT_EQ(store().get_int("UseEarrings"), 2);
    // The top counts on day 6 in "Hippie" only.
    store().set_int("Day", 6);
    open_tab("Tops_Panel");
    click("Shirt_1");
    EXPECT_EQ(store().get_int("UseTop"), 0);
}

TEST_F(DressUpSceneTest, GemPurchases) {
    struct Case {
        const char* name;
        int balance;
        int price;  // written on the tag
        bool bought;
    };
    const Case cases[] = {
        {"exactly the balance", 500, 500, true},
        {"one gem short", 500, 501, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        store().set_int("GemsTotal", c.balance);
        open("GymBunny");
        // The tag is rewritten after the scene is open, as the purchase takes its price from this
        // text. With 500 gems a tag of 500 leaves 0, while a tag of 501 leaves all 500 in place.
        any("Price_GymDress_6").require<eng::Text>().text = std::to_string(c.price);
        dress_mode();
        open_tab("DressUp_Panel");
        click("GymDress_6");
        seconds(0.4);
        click("BuyBtn");
        EXPECT_EQ(store().get_int("GymDress_6_buy"), c.bought ? 1 : 0);
        EXPECT_EQ(store().get_int("GemsTotal"), c.bought ? c.balance - c.price : c.balance);
        EXPECT_EQ(text("GemsText"), std::to_string(store().get_int("GemsTotal")));
        EXPECT_EQ(any("Tag_GymDress_6").active_self(), !c.bought);
        EXPECT_EQ(gm().DressWear.has_value(), c.bought);
        if (c.bought) {
            EXPECT_EQ(*gm().DressWear, "GymDress_6");
        }
        seconds(0.4);
        // The panel closes only on a purchase and stays open when the gems fall short.
        EXPECT_NEAR(any("PricePanel").position().y, c.bought ? -8.f : -3.8f, 1e-4);
    }
}

// The purchase belongs to the item the panel was opened for, not to the latest click. Necklace_3
// is charged even though Belt_2 was picked after it.
TEST_F(DressUpSceneTest, BuyChargesTheItemItsPanelWasOpenedFor) {
    store().set_int("GemsTotal", 5000);
    open("GymBunny");
    const int price = std::stoi(any("Price_Necklace_3").require<eng::Text>().text);
    dress_mode();
    open_tab("Necklace_Panel");
    click("Necklace_3");  // paid: the panel opens for it
    open_tab("Belts_Panel");
    click("Belt_2");  // a belt leaves the panel open and is no purchase
    seconds(0.4);
    click("BuyBtn");
    EXPECT_EQ(store().get_int("Necklace_3_buy"), 1);
    EXPECT_EQ(store().get_int("Belt_2_buy"), 0);
    EXPECT_EQ(store().get_int("GemsTotal"), 5000 - price);
    // With the panel closed by a free pick, a stray buy press charges nothing.
    open_tab("Bags_Panel");
    click("Bag_1");
    // Puts the closed panel back within reach by hand, so that the press lands on the button while
    // no item is on offer.
    any("PricePanel").set_position({-1.3f, -3.8f, 0});
    // A press where the button was: `click` would fail, as the button slides away before the release.
    const eng::Vec3 at = obj("BuyBtn").position();
    run("press " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nrelease");
    EXPECT_EQ(store().get_int("Bag_1_buy"), 0);
    EXPECT_EQ(store().get_int("GemsTotal"), 5000 - price);
    expect_no_errors();
}

// Done must not let the player keep an item that was only previewed, while a bought one stays on.
// The purchase of Hair_5 is stored before the scene opens.
TEST_F(DressUpSceneTest, DoneRevertsAnUnboughtPreview) {
    store().set_int("Hair_5_buy", 1);
    open("GymBunny");
    dress_mode();
    open_tab("Hair_Panel");
    click("Hair_8");  // paid, not bought
    click("Hair_Panel_Done");
    EXPECT_EQ(sprite("Hair"), "HairDefault");
    // The icon still looks selected right after the click and goes back to normal only once the
    // panel has slid away.
    EXPECT_EQ(image("Hair_8"), "UpdatedAssets/MakeUpData/SquareIcon_Selected");
    seconds(0.45);
    EXPECT_EQ(image("Hair_8"), "UpdatedAssets/MakeUpData/SquareIcon");
    open_tab("Hair_Panel");
    click("Hair_5");  // bought: nothing to revert
    click("Hair_Panel_Done");
    EXPECT_EQ(sprite("Hair"), "HairFolder/Hair_5");
    expect_no_errors();
}

// Calls the controller directly, with no frame between the request and the grant, so the grant
// comes from the test and not from an ad. The selected object must be set first, as the item is
// remembered from it: "Icon_Bag_5" leads to the key "Bag_5". The balance goes from 120 to 3120.
TEST_F(DressUpSceneTest, RewardedGrantAddsGemsAndUnlocksTheRememberedItem) {
    store().set_int("GemsTotal", 120);
    open("GymBunny");
    auto* c = eng::world().find_object_of_type<MainSceneDU_Script>();
    ASSERT_NE(c, nullptr);
    eng::world().set_selected_object(&any("Icon_Bag_5"));
    c->ShowRewardedVideo();
    c->CompleteMethod();
    EXPECT_EQ(store().get_int("GemsTotal"), 3120);
    EXPECT_EQ(text("GemsText"), "3120");
    EXPECT_EQ(store().get_int("Bag_5"), 1);
    // The next visit's refresh hides its price tag.
    eng::world().load_scene("MainScene_DressUp");
    frames(2);
    EXPECT_FALSE(any("Tag_Bag_5").active_self());
}

TEST_F(DressUpSceneTest, ExitConfirmationClosesOrLeavesForTheMenu) {
    open("GymBunny");
    click("ExitBtn");
    seconds(0.5);
    click("ExitNo");
    seconds(0.3);
    // The dimming outlasts the click: it is still there after 0.3 s and gone after 0.5 s.
    EXPECT_TRUE(active("DimScreen"));
    seconds(0.2);
    EXPECT_FALSE(active("DimScreen"));
    click("ExitBtn");
    seconds(0.5);
    click("ExitYes");
    // The loader is told where to go through this key, so it must be set by the time "Loading"
    // comes up.
    EXPECT_EQ(gm().Scene_Name, "MainMenu");
    run("until scene Loading 2");
}

// The panel is moved into reach by hand because no pick has opened it. With no item remembered,
// neither button may change the balance or fail.
TEST_F(DressUpSceneTest, BuyAndDoneWithNothingPickedDoNothing) {
    store().set_int("GemsTotal", 900);
    open("GymBunny");
    dress_mode();
    open_tab("Bags_Panel");
    any("PricePanel").set_position({-1.3f, -3.8f, 0});
    click("BuyBtn");
    click("Bags_Panel_Done");
    EXPECT_EQ(store().get_int("GemsTotal"), 900);
    EXPECT_EQ(text("GemsText"), "900");
    EXPECT_EQ(played("DUSound_18"), 0);  // not even the buy sound
    expect_no_errors();
}
