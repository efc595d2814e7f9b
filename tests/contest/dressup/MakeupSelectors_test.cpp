// The makeup selectors, the lenses, the makeup price panel's spotlight and its close, and the rewarded unlock of
// an item by pointer.
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/animator.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "game/contest/dressup/MainSceneDU_Script.h"
#include "tests/contest/dressup/dressup_fixture.h"

namespace {

using Selector = void (MainSceneDU_Script::*)(eng::GameObject*, const std::string&, const std::string&);

// Opens the scene with one fixed theme, as makeup does not depend on it here. Colours are picked
// by calling the selector through pick, lenses mostly by clicks in their row, which lens_row opens
// first.
class MakeupSelectorsTest : public DressUpTest {
protected:
    void open() {
        gm().ThemeName = "GymBunny";
        boot("MainScene_DressUp");
        seconds(2.6);
    }
    // Throws when the controller is absent, so a test ends with its name instead of going on with
    // a null pointer.
    static MainSceneDU_Script& controller() {
        auto* c = eng::world().find_object_of_type<MainSceneDU_Script>();
        if (!c) throw eng::LookupError("MainSceneDU_Script");
        return *c;
    }
    // What the colour buttons' handler does before it calls a selector: the button becomes the selection.
    static void pick(Selector s, const std::string& button) {
        eng::GameObject& b = any(button);
        eng::world().set_selected_object(&b);
        controller().Selected_Save = b.ref();
        (controller().*s)(&b, sprite_name_of(b), b.name());
    }
    // Takes the icon's name from the button's child 0, so "Icons/Lense_3" gives "Lense_3". A path
    // without a slash comes back whole, since npos plus 1 wraps round to 0.
    static std::string sprite_name_of(eng::GameObject& button) {
        const std::string& path = button.child(0).require<eng::Image>().sprite;
        return path.substr(path.rfind('/') + 1);
    }
    // The model's parts are addressed by child index, so their order in the scene matters. The
    // tests use 11 for the eyelid, 12 for eyelashes, 13 for eye shade, 14 for the worn lens, 15
    // for blush, 16 for lipstick, 17 for the painter groups and 22 for the lens preview.
    static eng::GameObject& slot(int i) { return any("CharObj").child(std::size_t(i)); }
    static eng::SpriteRenderer& renderer(int i) { return slot(i).require<eng::SpriteRenderer>(); }
    static bool blinking() { return slot(11).require<eng::Animator>().enabled(); }
    static int canvas(const char* name) { return any(name).require<eng::Canvas>().sorting_order; }
    static const std::string& ui_sprite(const std::string& name) { return any(name).require<eng::Image>().sprite; }
    static bool panel_open() { return any("MUPricePanel").active_self(); }
    // True only when all four objects are on. A false answer therefore means that at least one is
    // off, not that all of them are.
    static bool spotlight_on() {
        return any("DimSM").active_self() && any("WhiteScreen").active_self() &&
               any("ObjectMasking").child(0).active_self() && any("ObjectMasking").child(1).active_self();
    }
    // The lens tab can be clicked only after the switch to makeup mode has finished, hence the
    // longer first wait.
    void lens_row() {
        click("MakeupBtn");
        seconds(1.2);
        click("Lense_Panel_Button");
        seconds(0.5);
    }
};

}  // namespace

// For each kind of makeup the same three steps run in turn: a free colour, a paid one, and the
// paid one again after it has been bought. The brush counts as armed when val holds the number of
// its kind.
TEST_F(MakeupSelectorsTest, FreeAndBoughtColoursArmTheirBrushPaidOnesPreviewBehindThePricePanel) {
    struct Case {
        const char* kind;
        Selector selector;
        const char* free_button;
        const char* paid_button;
        int val;
        // Children of slot 17 that the preview switches off. Eye shade is the one kind that hides
        // two of them.
        std::initializer_list<std::size_t> hidden_groups;
        int slot;
        const char* preview;  // the static slot's sprite for the paid button
        bool eyelid_shown;
        // Pairs of slot index and the sorting order it must have during the preview.
        std::initializer_list<std::pair<int, int>> orders;
    };
    const Case cases[] = {
        {"lipstick",
         &MainSceneDU_Script::LipstickFun,
         "Lipstick_1",
         "Lipstick_3",
         1,
         {0},
         16,
         "LipticksFolder/Lip_3",
         false,
         {{12, 25}, {13, 18}}},
        {"blush",
         &MainSceneDU_Script::blushFun,
         "BlushOn_1",
         "BlushOn_5",
         2,
         {1},
         15,
         "BlushOn/BlushOn_5",
         false,
         {{12, 25}, {13, 18}}},
        {"eye shade",
         &MainSceneDU_Script::EyeShadeFun,
         "EyeShade_3",
         "EyeShade_4",
         3,
         {2, 3},
         13,
         "EyeShades/EyeShade_4",
         true,
         {{13, 29}}},
        {"eyelash",
         &MainSceneDU_Script::EyelashFun,
         "EyeLash_1",
         "EyeLash_9",
         4,
         {3},
         12,
         "EyeLashes/Eyelashes_9",
         false,
         {{12, 25}, {13, 18}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        fresh();
        open();
        // Taken before the first pick, because arming a brush must leave the drawing order as it
        // was. Only a preview may change it.
        const int eyelash_order = renderer(12).sorting_order, shade_order = renderer(13).sorting_order;

        pick(c.selector, c.free_button);
        EXPECT_EQ(gm().val, c.val);
        EXPECT_FALSE(panel_open());
        seconds(0.35);
        EXPECT_NEAR(any("BrushesPanel").position().x, any("BrushPanel_InDummy").position().x, 1e-4);
        EXPECT_TRUE(blinking());
        EXPECT_EQ(renderer(12).sorting_order, eyelash_order);
        EXPECT_EQ(renderer(13).sorting_order, shade_order);

        // Wipes the number left by the free pick. Without this the old value would hide whether
        // the unbought colour armed anything.
        gm().val = 0;
        pick(c.selector, c.paid_button);
        EXPECT_EQ(gm().val, 0) << "an unbought colour arms nothing";
        // Checks all four groups, so one that is hidden without being listed fails as well as a
        // listed one that stays on.
        for (std::size_t g = 0; g < 4; ++g)
            EXPECT_EQ(slot(17).child(g).active_self(),
                      std::find(c.hidden_groups.begin(), c.hidden_groups.end(), g) == c.hidden_groups.end())
                << "painter group " << g;
        EXPECT_TRUE(renderer(c.slot).enabled());
        EXPECT_EQ(renderer(c.slot).sprite, c.preview);
        // The eyes stop blinking for the preview.
        EXPECT_FALSE(blinking());
        EXPECT_EQ(renderer(11).enabled(), c.eyelid_shown);
        for (auto [s, order] : c.orders) EXPECT_EQ(renderer(s).sorting_order, order) << "slot " << s;
        EXPECT_TRUE(panel_open());
        EXPECT_EQ(text("MUBuyPrice"), any("Price_" + std::string(c.paid_button)).require<eng::Text>().text);
        // Both canvases drop to -3 while the panel is open. Closing it brings them back to 100 and
        // 7, which the closing test checks.
        EXPECT_EQ(canvas("BPCanvas"), -3);
        EXPECT_EQ(canvas("BarsCanvas"), -3);
        EXPECT_TRUE(spotlight_on());
        // The brushes slide back out, as there is no armed colour to use them with.
        seconds(0.2);
        EXPECT_NEAR(any("BrushesPanel").position().x, any("BrushPanel_OutDummy").position().x, 1e-4);

        // The same colour once bought arms its brush like a free one.
        click("MUClose");
        // The purchase is looked up under the button's name at the time of the pick, so no reload
        // is needed.
        store().set_int(std::string(c.paid_button) + "_buy", 1);
        pick(c.selector, c.paid_button);
        EXPECT_EQ(gm().val, c.val);
        EXPECT_FALSE(panel_open());
        expect_no_errors();
    }
}

// The preview drops the last part of the icon's name, so "Lip_3_icon" shows
// "LipticksFolder/Lip_3", while the brush uses the full "LipticksFolder/Lip_3_icon". The assertion
// first makes sure that the scene still uses the icon name these paths are built on.
TEST_F(MakeupSelectorsTest, LipstickPreviewNamesItsSpriteByTheIconsFirstTwoParts) {
    open();
    ASSERT_EQ(sprite_name_of(any("Lipstick_3")), "Lip_3_icon");
    pick(&MainSceneDU_Script::LipstickFun, "Lipstick_3");
    EXPECT_EQ(renderer(16).sprite, "LipticksFolder/Lip_3");
    click("MUClose");
    // A free or bought one passes the whole icon name on: the lipstick brush (the brushes panel's child 0) shows
    // that colour.
    pick(&MainSceneDU_Script::LipstickFun, "Lipstick_2");
    EXPECT_EQ(ui_sprite("LipstickBrush"), "LipticksFolder/Lip_2_icon");
    store().set_int("Lipstick_3_buy", 1);
    pick(&MainSceneDU_Script::LipstickFun, "Lipstick_3");
    EXPECT_EQ(ui_sprite("LipstickBrush"), "LipticksFolder/Lip_3_icon");
}

TEST_F(MakeupSelectorsTest, LensPaidByItsIconBoughtByItsButton) {
    struct Case {
        const char* name;
        const char* button;
        const char* icon;    // put on the button's child 0 for the case
        const char* bought;  // a "_buy" key set to 1, or none
        bool preview;
    };
    // Two names decide. The icon says whether the lens is a paid one, and the button says whether
    // it has been bought. With the icon Lense_3 on the button Lense_2, the key "Lense_2_buy" frees
    // it and "Lense_3_buy" does not.
    const Case cases[] = {
        {"free", "Lense_1", "Icons/Lense_1", nullptr, false},
        {"paid by the icon on a free-numbered button", "Lense_2", "Icons/Lense_3", nullptr, true},
        {"free icon on a paid-numbered button", "Lense_3", "Icons/Lense_2", nullptr, false},
        {"bought under the button's name", "Lense_2", "Icons/Lense_3", "Lense_2_buy", false},
        {"the icon's name does not count as bought", "Lense_2", "Icons/Lense_3", "Lense_3_buy", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        if (c.bought) store().set_int(c.bought, 1);
        open();
        // Replaced after the scene is open and before the click, since the handler reads the icon
        // when the button is pressed.
        any(c.button).child(0).require<eng::Image>().sprite = c.icon;
        // Cuts the six characters of "Icons/", so "Icons/Lense_3" becomes "LenseFolder/Lense_3".
        const std::string lens = std::string("LenseFolder/") + (std::string(c.icon).substr(6));
        lens_row();
        const int taps = played("DUSound_1");
        click(c.button);
        EXPECT_EQ(played("DUSound_1"), taps + 1);
        EXPECT_EQ(panel_open(), c.preview);
        // Worn lens and preview have a renderer each, and exactly one of them is on after a pick.
        EXPECT_EQ(renderer(14).enabled(), !c.preview);
        EXPECT_EQ(renderer(22).enabled(), c.preview);
        EXPECT_EQ(renderer(c.preview ? 22 : 14).sprite, lens);
        // During a preview the worn slot keeps the default sprite, so closing the panel only has
        // to switch the renderers back.
        EXPECT_EQ(renderer(14).sprite == "DefaultLense", c.preview);
        EXPECT_EQ(blinking(), !c.preview);
        EXPECT_EQ(ui_sprite(c.button), "CicleIcon_Selected");
        EXPECT_NEAR(any(c.button).local_scale().x, 1.14f, 1e-5);
        // The highlight belongs to one button at a time, so every sibling must be back to the
        // plain icon.
        for (auto& b : any(c.button).parent()->children())
            if (b->name() != c.button) {
                EXPECT_EQ(b->require<eng::Image>().sprite, "CicleIcon") << b->name();
            }
        expect_no_errors();
    }
}

TEST_F(MakeupSelectorsTest, ResetLenseRestoresTheDefaultWithTheClearSoundOnly) {
    open();
    lens_row();
    // A free lens is put on first. Without it the default would already be in place and the reset
    // would prove nothing.
    click("Lense_4");
    ASSERT_EQ(renderer(14).sprite, "LenseFolder/Lense_4");
    const int taps = played("DUSound_1"), clears = played("DUSound_6");
    click("Reset_Lense");
    EXPECT_EQ(renderer(14).sprite, "DefaultLense");
    EXPECT_EQ(played("DUSound_6"), clears + 1);
    EXPECT_EQ(played("DUSound_1"), taps);
    // This includes the reset button itself, which must not be left highlighted.
    for (auto& b : any("Reset_Lense").parent()->children())
        EXPECT_EQ(b->require<eng::Image>().sprite, "CicleIcon") << b->name();
    EXPECT_FALSE(panel_open());
    EXPECT_TRUE(blinking());
    expect_no_errors();
}

// The parts up to index 19 are drawn only inside the spotlight's mask. The lens preview at 22 has
// to stay outside it.
TEST_F(MakeupSelectorsTest, SpotlightMasksTheModelButNotItsPaintersOrTheLensPreview) {
    open();
    lens_row();
    click("Lense_8");
    ASSERT_TRUE(panel_open());
    EXPECT_EQ(any("CharObj").require<eng::SpriteRenderer>().mask_interaction, eng::MaskInteraction::VisibleInsideMask);
    for (int i = 0; i <= 22; ++i) {
        // 17 holds the painter groups, which are checked on their own below. 20 and 21 are left
        // out of the check.
        if (i == 17 || i == 20 || i == 21) continue;
        SCOPED_TRACE(i);
        const bool masked = i <= 19;
        EXPECT_EQ(renderer(i).mask_interaction,
                  masked ? eng::MaskInteraction::VisibleInsideMask : eng::MaskInteraction::None);
    }
    // Walks up from each object in the world to find those below slot 17 at any depth, as checking
    // its direct children would miss renderers nested further down.
    const eng::GameObject* painters = &slot(17);
    eng::world().for_each([&](eng::GameObject& o) {
        for (eng::GameObject* p = o.parent(); p; p = p->parent())
            if (auto* r = o.get<eng::SpriteRenderer>(); r && p == painters) {
                EXPECT_EQ(r->mask_interaction, eng::MaskInteraction::None) << o.name();
            }
    });
}

// Closing must give back everything the preview changed: canvas orders, masks, blinking, the worn
// lens and the look of the button. A colour preview then follows in the same scene, so leftovers
// of the first one would show.
TEST_F(MakeupSelectorsTest, ClosingThePricePanelUndoesThePreview) {
    // A lens preview, then a colour preview, each closed without buying.
    open();
    lens_row();
    click("Lense_5");
    ASSERT_TRUE(panel_open());
    click("MUClose");
    EXPECT_FALSE(panel_open());
    EXPECT_FALSE(spotlight_on());
    EXPECT_EQ(canvas("BPCanvas"), 100);
    EXPECT_EQ(canvas("BarsCanvas"), 7);
    EXPECT_EQ(renderer(0).mask_interaction, eng::MaskInteraction::None);
    EXPECT_TRUE(blinking());
    EXPECT_TRUE(renderer(14).enabled());
    EXPECT_FALSE(renderer(22).enabled());
    EXPECT_EQ(ui_sprite("Lense_5"), "CicleIcon");
    EXPECT_NEAR(any("Lense_5").local_scale().x, 1.f, 1e-5);

    pick(&MainSceneDU_Script::EyeShadeFun, "EyeShade_2");
    // Confirms that the preview really hid a group, as otherwise the check after the close would
    // hold without anything being restored.
    ASSERT_FALSE(slot(17).child(2).active_self());
    click("MUClose");
    for (std::size_t g = 0; g < 4; ++g) EXPECT_TRUE(slot(17).child(g).active_self());
    // All four static slots are off again, not just the eye shade that was previewed.
    for (int s : {12, 13, 15, 16}) EXPECT_FALSE(renderer(s).enabled()) << "slot " << s;
    EXPECT_EQ(ui_sprite("EyeShade_2"), "CicleIcon");
    expect_no_errors();
}

// The purchase moves the lens from the preview renderer to the worn one without a second click on
// it.
TEST_F(MakeupSelectorsTest, BuyingAPreviewedLensPutsItOn) {
    store().set_int("GemsTotal", 1000);
    open();
    lens_row();
    // Read before the purchase, which hides the tag, and taken from the scene so that a new price
    // needs no change here.
    const int price = std::stoi(any("Price_Lense_9").require<eng::Text>().text);
    click("Lense_9");
    click("MUBuyBtn");
    EXPECT_EQ(store().get_int("Lense_9_buy"), 1);
    EXPECT_EQ(store().get_int("GemsTotal"), 1000 - price);
    EXPECT_FALSE(any("Tag_Lense_9").active_self());
    EXPECT_FALSE(any("Unlock_Lense_9").active_self()) << "a bought item offers no rewarded unlock";
    EXPECT_FALSE(panel_open());
    EXPECT_TRUE(renderer(14).enabled());
    EXPECT_FALSE(renderer(22).enabled());
    EXPECT_EQ(renderer(14).sprite, "LenseFolder/Lense_9");
    expect_no_errors();
}

// Goes through the ad itself, from the click on the item's own unlock button to its close, with
// the mediation settings choosing the outcome. Without a reward nothing may change: no gems, no
// unlocked key, and the tag stays.
TEST_F(MakeupSelectorsTest, RewardedUnlockByPointer) {
    struct Case {
        const char* name;
        const char* key;
        const char* value;
        bool granted;
    };
    const Case cases[] = {{"granted", "", "", true},
                          {"declined", "mediation.reward_granted", "0", false},
                          {"not available", "mediation.load_fails", "rewarded", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings are shared by all tests, so each case drops those of the one before, and the
        // last line of the test drops its own.
        eng::settings().clear();
        if (*c.key) eng::settings().set(c.key, c.value);
        // The ad closes after half a second, so the wait of 2 s after the click covers it.
        eng::settings().set("mediation.close_after", "0.5");
        fresh();
        store().set_int("GemsTotal", 40);
        open();
        any("Bag_5").require<eng::Button>().set_enabled(false);  // an item locked until its unlock
        click("DressupBtn");
        seconds(1.0);
        click("Bags_Panel_Button");
        seconds(0.5);
        click("Unlock_Bag_5");
        seconds(2);
        EXPECT_EQ(store().get_int("Bag_5"), c.granted ? 1 : 0);
        // A grant adds 3000 gems to the 40 and unlocks the item at the same time.
        EXPECT_EQ(store().get_int("GemsTotal"), c.granted ? 3040 : 40);
        EXPECT_EQ(text("GemsText"), std::to_string(store().get_int("GemsTotal")));
        EXPECT_EQ(any("Tag_Bag_5").active_self(), !c.granted);
        EXPECT_EQ(any("Bag_5").require<eng::Button>().enabled(), c.granted);
        EXPECT_TRUE(any("Tag_Bag_8").active_self()) << "other items keep their tags";
        EXPECT_TRUE(any("Unlock_Bag_8").active_self());
        // The unlocked item's rewarded-unlock button goes with its tag: no second grant for it.
        EXPECT_EQ(active("Unlock_Bag_5"), !c.granted);
        if (c.granted) {
            // The button is hidden after the grant, so the click has to fail, and the balance must
            // still be 3040 afterwards.
            EXPECT_FALSE(game().run("click Unlock_Bag_5").ok);
            seconds(2);
            EXPECT_EQ(store().get_int("GemsTotal"), 3040);
        }
        // The next visit's refresh keeps it.
        eng::world().load_scene("MainScene_DressUp");
        frames(2);
        EXPECT_EQ(any("Tag_Bag_5").active_self(), !c.granted);
        EXPECT_EQ(any("Unlock_Bag_5").active_self(), !c.granted);
        EXPECT_EQ(store().get_int("Bag_5_buy"), 0) << "an unlock is no purchase";
        expect_no_errors();
    }
    eng::settings().clear();
}

// Goes through the presses of an impatient player: picks behind an open panel, a purchase without
// enough gems, and a second close.
TEST_F(MakeupSelectorsTest, PlayedBadlyThePreviewStaysOneAndClosesWhole) {
    store().set_int("GemsTotal", 100);  // less than any price
    open();
    lens_row();
    click("Lense_3");
    ASSERT_TRUE(panel_open());
    // While the price panel is open its dimming takes the clicks: no second pick on top of the preview.
    EXPECT_FALSE(game().run("click Lense_1").ok);
    EXPECT_FALSE(game().run("click Reset_Lense").ok);
    click("MUBuyBtn");  // too few gems: nothing changes
    EXPECT_TRUE(panel_open());
    EXPECT_EQ(store().get_int("Lense_3_buy"), 0);
    EXPECT_EQ(store().get_int("GemsTotal"), 100);
    EXPECT_TRUE(renderer(22).enabled());
    click("MUClose");
    // Called directly, as the close button has gone with its panel. The second call must not
    // switch the lens renderers over again.
    controller().CloseMU_Panel();  // a second close changes nothing more
    EXPECT_TRUE(renderer(14).enabled());
    EXPECT_FALSE(renderer(22).enabled());
    EXPECT_EQ(renderer(14).sprite, "DefaultLense");
    EXPECT_TRUE(blinking());
    // After all this an ordinary free pick must still work.
    click("Lense_1");
    EXPECT_EQ(renderer(14).sprite, "LenseFolder/Lense_1");
    EXPECT_FALSE(panel_open());
    // A selector handed no button does nothing.
    controller().LipstickFun(nullptr, "Lip_3_icon", "Lipstick_3");
    controller().MUPurchaseItems_fun(nullptr);
    EXPECT_FALSE(panel_open());
    EXPECT_EQ(gm().val, 0);
    expect_no_errors();
}
