// The baking scene: each step's arming and completion by pointer input, the props' drops, the cut and the icing
// to exactly 1 and 0, the decoration and the shop.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scratch_card.h"
#include "engine/settings.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/contest/cake/BakingProps.h"
#include "game/contest/cake/Cooking_Script.h"
#include "game/contest/cake/VS_Script.h"
#include "game/shell/GameManager.h"
#include "tests/shell/ad_records.h"
#include "tests/support/driver.h"

using eng::store;
using eng::world;

namespace {

std::string play_file(const std::string& name) { return play::scene_dir() + "/play/" + name; }

// A prop is armed only while its drag component is enabled and CanDrag is set. Milk_Drag is looked
// up first, so an object that has one is judged by it alone. A name that isn't found, or an object
// with neither component, reads as not armed.
bool drag_armed(const char* name) {
    eng::GameObject* o = world().find_or_null(name);
    if (!o) return false;
    if (auto* d = o->get<Milk_Drag>()) return d->enabled() && d->CanDrag;
    if (auto* k = o->get<Knife_Drag>()) return k->enabled() && k->CanDrag;
    return false;
}
// A name that isn't found or an object without a TapButton reads as not armed, so a caller can
// poll for a button that doesn't exist yet.
bool tap_armed(const char* name) {
    eng::GameObject* o = world().find_or_null(name);
    return o && o->get<eng::TapButton>() && o->get<eng::TapButton>()->enabled();
}

// Boots the baking scene afresh for each test. Settings are cleared on both sides of a test, so
// one that changes them can't affect the next.
class Baking : public ::testing::Test {
protected:
    void SetUp() override {
        eng::settings().clear();
        // Chosen before the boot; the bowl's particle colour and the BerryBaked sprite checked
        // after the steps belong to this flavour.
        GameManager::Instance().FlavorName = "CakeBlueBerry";
        g.boot("CookingScene");
    }
    void TearDown() override { eng::settings().clear(); }
    play::Result run(const std::string& s) { return g.run(s); }
    // Valid only while the baking scene is loaded: the static instance goes empty once another
    // scene replaces it.
    Cooking_Script& cook() { return *Cooking_Script::instance; }
    play::Game g;
};

// One row per player action: the step that performs it, and what must be armed before and after it.
TEST_F(Baking, EachStepArmsExactlyTheNextAction) {
    // The two flags choose between tap_armed and drag_armed for the current and the next prop, and
    // within is the game time in seconds the next prop may take to arm. The rows form a chain:
    // each row's next is the following row's armed_before, so they can't be reordered or run
    // singly.
    struct Row {
        const char* action;
        const char* armed_before;
        bool tap;
        const char* next;
        bool next_tap;
        double within;
    };
    const Row rows[] = {
        {"tap PackCap", "PackCap", true, "MilkPack", false, 1},
        {"drag MilkPack to Bowl", "MilkPack", false, "FlourPouch", false, 6},
        {"drag FlourPouch to Bowl", "FlourPouch", false, "ButterPlate", false, 6},
        {"drag ButterPlate to Bowl", "ButterPlate", false, "Egg_1", true, 6},
        {"tap Egg_1", "Egg_1", true, "Egg_2", true, 6},
        {"tap Egg_2", "Egg_2", true, "Egg_3", true, 6},
        {"tap Egg_3", "Egg_3", true, "Syrup", false, 3},
        {"drag Syrup to Bowl", "Syrup", false, "Mixer", false, 6},
        {"stir Mixer 90 2", "Mixer", false, "Bowl", false, 8},
    };
    ASSERT_TRUE(run("wait 2.6\n").ok);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.action);
        EXPECT_TRUE(r.tap ? tap_armed(r.armed_before) : drag_armed(r.armed_before));
        play::Result res = run(std::string(r.action) + "\n");
        ASSERT_TRUE(res.ok) << res.message;
        // Checked straight after the action, before any further frames are run, so a prop that
        // could be used twice in a row shows up here.
        EXPECT_FALSE(r.tap ? tap_armed(r.armed_before) : drag_armed(r.armed_before)) << "the action consumed itself";
        // The limit counts from the end of the action. Polling frame by frame starts the next row
        // as soon as its prop is armed, and the check after the loop tells arming from running out
        // of time.
        const double t0 = world().time();
        while (!(r.next_tap ? tap_armed(r.next) : drag_armed(r.next)) && world().time() - t0 < r.within) g.frames(1);
        EXPECT_TRUE(r.next_tap ? tap_armed(r.next) : drag_armed(r.next)) << r.next;
    }
    // The stirring ends with the count at 70; the mixer test below lets go early and expects
    // fewer.
    EXPECT_EQ(cook().strokes(), 70);
    EXPECT_FALSE(cook().mixing_on());
    // The flavour's particle colour and sprites.
    EXPECT_EQ(world().find("Bowl").child(16).get<eng::ParticleSystem>()->start_color.b, 0.85f);
    EXPECT_EQ(world().find("OvenBowlBaked1").get<eng::SpriteRenderer>()->sprite, "Scene2/Mixtures/BerryBaked");
    EXPECT_TRUE(g.errors().empty()) << ::testing::PrintToString(g.errors());
}

// The point 3 2 is away from the bowl, so the drop isn't accepted. PackCap is tapped first because
// that is what arms MilkPack.
TEST_F(Baking, ReleasedBesideItsTargetThePropGoesBackAndStaysArmed) {
    ASSERT_TRUE(run("wait 2.6\ntap PackCap\nwait 0.6\n").ok);
    const eng::Vec3 start = world().find("MilkPack").position();
    ASSERT_TRUE(run("drag MilkPack to 3 2\n").ok);
    // Compared for exact equality, so the pack has to be put back on its stored position, not just
    // near it.
    EXPECT_EQ(world().find("MilkPack").position().x, start.x);
    EXPECT_TRUE(drag_armed("MilkPack"));
    // A second tap on the cut cap does nothing: the cut disarmed it.
    EXPECT_FALSE(tap_armed("PackCap"));
}

TEST_F(Baking, TheMixerStaysInItsBoxAndGlidesBack) {
    // The mixer is armed only after the syrup, so the whole recipe is played first, with fixed
    // waits in place of the polling used above.
    ASSERT_TRUE(run("wait 2.6\ntap PackCap\nuntil armed MilkPack 2\ndrag MilkPack to Bowl\nwait 5\n"
                    "drag FlourPouch to Bowl\nwait 5\ndrag ButterPlate to Bowl\nwait 5.5\ntap Egg_1\nwait 4.6\n"
                    "tap Egg_2\nwait 4.6\ntap Egg_3\nwait 2\ndrag Syrup to Bowl\nwait 5.5\n")
                    .ok);
    ASSERT_TRUE(drag_armed("Mixer"));
    // The press is at the mixer's resting point, and the moves aim far beyond the upper left
    // corner. The mixer stops at x -1.69 and y 0.31 instead of following the pointer to -5 3.
    ASSERT_TRUE(run("press 1.54 -3.73\nmove -5 3\nmove -5 3\n").ok);
    eng::Vec3 p = world().find("Mixer").position();
    EXPECT_FLOAT_EQ(p.x, -1.69f);
    EXPECT_FLOAT_EQ(p.y, 0.31f);
    // The opposite corner: 5 -5 is held to 0.97 and -0.3, which gives a box of -1.69 to 0.97
    // across and -0.3 to 0.31 up.
    ASSERT_TRUE(run("move 5 -5\n").ok);
    p = world().find("Mixer").position();
    EXPECT_FLOAT_EQ(p.x, 0.97f);
    EXPECT_FLOAT_EQ(p.y, -0.3f);
    ASSERT_TRUE(run("release\nwait 0.6\n").ok);
    p = world().find("Mixer").local_position();
    EXPECT_NEAR(p.x, 1.54f, 1e-4);
    EXPECT_NEAR(p.y, -3.73f, 1e-4);
    // Still short of 70, so the glide back came from letting go in the middle of the work, not
    // from the end of the mixing.
    EXPECT_LT(cook().strokes(), 70);
}

// The whole scene by pointer only, as scenes/play/CookingScene.play plays it.
TEST_F(Baking, PlaythroughToTheVersusLoader) {
    // Lower bound for the advert count at the end, which is meant to cover the playthrough only.
    const auto start = world().frame();
    play::Result r = g.run_file(play_file("CookingScene.play"));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(world().scene_name(), "Loading1");
    EXPECT_EQ(g.events(), (std::vector<std::string>{"cooking_scene_start|cooking_scene_start|started",
                                                    "cooking_scene_end|cooking_scene_end|completed"}));
    const auto& gm = GameManager::Instance();
    // The loader is on screen while this key says where it goes next: Loading_Script1 maps "vs" to
    // VS_Scene.
    EXPECT_EQ(gm.scenename, "vs");
    EXPECT_EQ(gm.bottomName, "Bottom_1");
    EXPECT_EQ(gm.upperName, "Upper_2");
    EXPECT_EQ(gm.eyeshadeName, "EyeShadow_1");
    EXPECT_EQ(gm.blushName, "BlushOn_2");
    EXPECT_EQ(gm.lensName, "Lens_3");
    EXPECT_EQ(gm.lipStickName, "Lips_4");
    EXPECT_EQ(gm.hairName, "Hair_5");
    // The face is read from the store, while the other choices above are held by GameManager.
    EXPECT_EQ(store().get_string("FaceName"), "Face_2");
    // Five wipes, the bake's own request, the lower garments' done and the makeup done.
    EXPECT_EQ(shell_test::ad_calls("MaxMediationManager", "ShowInterstitial", start - 1).size(), 8u);
    EXPECT_TRUE(g.errors().empty()) << ::testing::PrintToString(g.errors());
}

// ---- mended faults of the baking scene ----

TEST(BakingFaults, TheIcingBowlIsReArmedThroughItsOwnComponent) {
    play::ClearSettings s;
    play::Game g;
    g.boot("CookingScene");
    g.frames(2);
    Milk_Drag& bowl = world().find("IcingParent").require<Milk_Drag>();
    Milk_Drag& knife = world().find("Knife").require<Milk_Drag>();
    bowl.set_enabled(true);
    g.frames(1);
    bowl.CanDrag = false;  // as a drop leaves it
    knife.CanDrag = false;
    Milk_Drag::instance = knife.ref<Milk_Drag>();  // another prop started last
    // With the static instance pointing at the knife, re-arming through it would set the knife's
    // CanDrag and leave the bowl dead. The two checks at the end tell these cases apart.
    Icing_Script::instance->Icing();
    // The two waits bracket the re-arming: not yet at 2.9 s after the call, done by 4.9 s.
    g.seconds(2.9);
    EXPECT_FALSE(bowl.CanDrag);  // not before the next piece has landed
    g.seconds(2.0);
    EXPECT_TRUE(bowl.CanDrag);
    EXPECT_FALSE(knife.CanDrag);
}

TEST(BakingFaults, AFaceMissingFromTheListStillBringsTheGarments) {
    play::ClearSettings s;
    play::Game g;
    g.boot("CookingScene");
    g.frames(2);
    world().find("Cooking").require<Cooking_Script>().finalCake->set_active(true);  // as the cut leaves it
    eng::GameObject& button = world().find("FaceBtn_1");
    // Gives the button a face the list lacks. The click stores the last part of the sprite path,
    // Face_9, while the face on screen reads Face_1, and the change of panels has to go on
    // regardless.
    button.require<eng::Image>().sprite = "Faces/Face_9";
    // Clicks the component directly, so the steps before the face choice need not be played.
    button.require<eng::Button>().click();
    g.seconds(2.6);
    EXPECT_EQ(store().get_string("FaceName"), "Face_9");
    EXPECT_EQ(world().find("face").get<eng::SpriteRenderer>()->sprite, "Faces/Face_1");
    EXPECT_EQ(world().find_or_null("FacePanel"), nullptr);
    EXPECT_NEAR(world().find("DressUpPanel").position().y, world().find("BottomPanelDummy").position().y, 1e-4);
    EXPECT_TRUE(g.errors().empty()) << ::testing::PrintToString(g.errors());
}

TEST(BakingFaults, StaticInstancesGoWithTheirScene) {
    play::ClearSettings s;
    play::Game g;
    g.boot("CookingScene");
    g.frames(2);
    EXPECT_TRUE(Cooking_Script::instance);
    EXPECT_TRUE(MiniLoading::instance);
    EXPECT_TRUE(Pouring_Script::instance);
    EXPECT_TRUE(Icing_Script::instance);
    EXPECT_TRUE(Milk_Drag::instance);
    // The references must turn false once their objects go with the old scene. One left set would
    // lead the next scene's code to a dead component.
    world().load_scene("Loading1");
    g.frames(2);
    EXPECT_FALSE(Cooking_Script::instance);
    EXPECT_FALSE(MiniLoading::instance);
    EXPECT_FALSE(Pouring_Script::instance);
    EXPECT_FALSE(Icing_Script::instance);
    EXPECT_FALSE(Milk_Drag::instance);
    EXPECT_FALSE(Knife_Drag::instance);
}

// Names left from an earlier contest grow the makeup-done button at once, but it sits in the makeup panel, out
// of sight below the screen until the makeup phase.
TEST(BakingFaults, LeftoverMakeupNamesCannotSkipTheBake) {
    play::ClearSettings s;
    play::Game g;
    auto& gm = GameManager::Instance();
    // All five makeup names are set before the boot, so the scene starts with the makeup already
    // looking complete.
    gm.hairName = "Hair_1";
    gm.eyeshadeName = "EyeShadow_1";
    gm.lensName = "Lens_1";
    gm.lipStickName = "Lips_1";
    gm.blushName = "BlushOn_1";
    g.boot("CookingScene");
    g.seconds(1);
    eng::GameObject& done = world().find("MakeUpDoneBtn");
    EXPECT_GT(done.local_scale().x, 0.5f);
    EXPECT_EQ(done.parent()->name(), "MakeUpPanel");
    const eng::CameraView& cam = world().camera();
    // The camera's lower edge is its y minus the orthographic size, and 0.5 leaves room for the
    // upper part of the button. With a camera at y 0 and size 5, the button's centre must lie
    // below -5.5.
    EXPECT_LT(done.position().y + 0.5f, cam.position.y - cam.orthographic_size);
}

// The cut finishes only at exactly 1: every cell of the surface can be reached, so a full scratch reports 1.
TEST(BakingFaults, TheCutFinishesAtExactlyOneAndNotBefore) {
    play::ClearSettings s;
    play::Game g;
    g.boot("CookingScene");
    g.frames(2);
    Cooking_Script& cook = *Cooking_Script::instance;
    eng::GameObject& knife = world().find("Knife");
    Milk_Drag& drag = knife.require<Milk_Drag>();
    // Just short of the end: the bar fills to 0.99, but the knife must keep its drag component.
    drag.Complete(0.99f);
    g.frames(20);
    EXPECT_NEAR(cook.loadingBarForCake->child(0).get<eng::Image>()->fill_amount, 0.99f, 1e-4);
    EXPECT_NE(knife.get<Milk_Drag>(), nullptr);
    cook.cuttingSurface->set_active(true);
    eng::ScratchCard& card = cook.cuttingSurface->require<eng::ScratchCard>();
    const eng::Bounds b = cook.cuttingSurface->require<eng::SpriteRenderer>().bounds();
    // Full-width strokes 0.2 apart, from the lower edge to the upper. The extra 0.1 keeps the top
    // row when the repeated additions drift slightly past the edge; without it a strip could stay
    // unscratched and progress would end below 1.
    for (float y = b.center.y - b.extents.y; y <= b.center.y + b.extents.y + 0.1f; y += 0.2f)
        card.stroke({b.center.x - b.extents.x, y}, {b.center.x + b.extents.x, y});
    g.frames(1);
    EXPECT_EQ(card.progress(), 1.f);
    // Reaching 1 takes both the drag and the collider off the knife, so it can't be picked up
    // again.
    EXPECT_EQ(knife.get<Milk_Drag>(), nullptr);
    EXPECT_EQ(knife.get<eng::BoxCollider>(), nullptr);
}

}  // namespace
