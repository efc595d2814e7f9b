/*
 * Plays the kit designer (scene 14) and the showcase (scene 15), and checks the kit that passes
 * between them. Choices made in the designer are stored as names in the GameManager singleton,
 * while the built FinalKit object persists across the scene change; the showcase then re-skins its
 * parts from those names and counts bites until the end opens. The tests alter the names or the
 * kit before, between or after these steps to pin down what is kept, replaced or discarded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/world.h"
#include "game/crafting/level1/L1_scene14.h"
#include "game/crafting/level1/L1_scene15.h"
#include "game/shell/GameManager.h"
#include "tests/support/craft_checks.h"

namespace {

using eng::world;
using craft::bites;
using craft::count_named;
using craft::image_on;
using craft::live_children;

// The kit designer and the final showcase, played by pointer through the player-script driver.
class KitDesignAndShowcase : public craft::DesignerShowcase {
protected:
    // The qualified call is needed because this version hides the base one, which takes the scene
    // name.
    void design_kit() { DesignerShowcase::design_kit("ZEF_L1_scene14"); }
};

TEST_F(KitDesignAndShowcase, DesignedKitIsKeptWithItsContainersAndChoices) {
    design_kit();
    eng::GameObject* kit = world().find_or_null("FinalKit");
    ASSERT_NE(kit, nullptr);
    EXPECT_TRUE(kit->persistent());
    // The vector comparison fixes the order of the containers as well as their names and number.
    EXPECT_EQ(live_children("FinalKit"),
              (std::vector<std::string>{"kit-base", "kit_cointainer", "kit1_cointainer", "Brush_cointainer",
                                        "lipstick_cointainer", "Try_cointainer", "mascara_cointainer",
                                        "Cakedecor_cointainer"}));
    for (auto& c : kit->children()) EXPECT_FLOAT_EQ(c->local_position().z, 16.f) << c->name();

    auto& gm = GameManager::Instance();
    struct Case {
        const char* copy;
        std::string chosen;
        const char* sprite;
    };
    // The chosen names are copied into the table as it is built, so each row holds what the
    // designer stored.
    const Case cases[] = {
        {"cake1(Clone)", gm.Frontkit_name, "kit 2/front-2"}, {"mascara(Clone)", gm.mascara_name, "mscra/mascara-1"},
        {"lipstick2(Clone)", gm.Lipstick_name, "lipstick/lipstick-3"}, {"brush 1(Clone)", gm.Brush_name, "brush/brush-1"},
        {"kit2(Clone)", gm.Kit_name, "kit/kit-2"}, {"try2(Clone)", gm.Try_name, "try/try-3"},
        {"stone(Clone)", gm.stone_name, "cake/stone-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        EXPECT_EQ(count_named(c.copy), 1);
        EXPECT_EQ(world().find(c.copy).require<eng::SpriteRenderer>().sprite, c.sprite);
        // The stored name is the sprite path after its slash: "kit 2/front-2" has the slash at
        // index 5, so substr(6) gives "front-2".
        EXPECT_EQ(std::string(c.sprite).substr(std::string(c.sprite).find('/') + 1), c.chosen);
    }
    // The copies settled on the kit, inside the showcase's bite area.
    EXPECT_NEAR(world().find("cake1(Clone)").local_position().y, 0.03f, 1e-4f);
    EXPECT_NEAR(world().find("try2(Clone)").local_position().x, 0.05f, 1e-4f);
    // lossy_scale is the size in the world with the parents' scaling included, unlike the local
    // positions checked above.
    EXPECT_NEAR(world().find("try2(Clone)").lossy_scale().x, 1.3f, 1e-4f);
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

TEST_F(KitDesignAndShowcase, SecondItemOfACategoryReplacesTheFirst) {
    g.boot("ZEF_L1_scene14");
    // The check comes 0.5 after the second click, while the replaced copy is still alive beside
    // the new one. After another 0.2 it must be gone.
    play("until armed KitFront_fun\nclick KitFront_fun\nwait 1\nclick \"KitFront_fun (2)\"\nwait 0.5\n");
    EXPECT_EQ(live_children("kit_cointainer").size(), 2u);
    play("wait 0.2\n");
    // Asserted, not just expected, because the next line reads child 0 and needs it to exist.
    ASSERT_EQ(live_children("kit_cointainer").size(), 1u);
    EXPECT_EQ(world().find("kit_cointainer").child(0).require<eng::SpriteRenderer>().sprite, "kit 2/front-3");
    EXPECT_EQ(GameManager::Instance().Frontkit_name, "front-3");
}

TEST_F(KitDesignAndShowcase, PagerShowsBackFromTheSecondCategoryAndBackReturnsFromDecoration) {
    g.boot("ZEF_L1_scene14");
    // In the first category Next is offered but Back is not, as there is no earlier page to return
    // to.
    play("until armed KitFront_fun\nclick KitFront_fun\n");
    EXPECT_TRUE(world().find_or_null("Next"));
    EXPECT_FALSE(world().find_or_null("Back"));
    play("click Next\nclick Mascara_fun\n");
    EXPECT_TRUE(world().find_or_null("Back"));
    // On to the decoration page, where Back is hidden until a decoration is chosen.
    play("click Next\nclick Next\nclick Next\nclick Next\nclick Next\n");
    EXPECT_TRUE(world().find_or_null("decor_panel"));
    EXPECT_FALSE(world().find_or_null("Back"));
    play("click CakeDecor_fun\nclick Back\n");
    EXPECT_TRUE(world().find_or_null("Try_panel"));
    EXPECT_FALSE(world().find_or_null("decor_panel"));
    // Six clicks on Next and one on Back agree with the expected count: 6 - 1 = 5.
    EXPECT_EQ(world().find_object_of_type<L1_scene14>()->count, 5);
}

TEST_F(KitDesignAndShowcase, PagingOnWithoutChoosingKeepsEarlierChoices) {
    // Set before the boot to stand for a choice from an earlier visit; paging past that category
    // without choosing must not overwrite it.
    GameManager::Instance().Kit_name = "kit-3";
    g.boot("ZEF_L1_scene14");
    // Only the first category gets an item. The seven clicks on Next then page through to the end,
    // so one container is filled and the other six stay empty.
    play("until armed KitFront_fun\nclick KitFront_fun\n"
         "click Next\nclick Next\nclick Next\nclick Next\nclick Next\nclick Next\nclick Next\n"
         "until shown Next_button\n");
    EXPECT_FALSE(world().find_or_null("Next"));
    EXPECT_FALSE(world().find_or_null("Panels"));
    for (const char* c : {"kit1_cointainer", "Brush_cointainer", "lipstick_cointainer", "Try_cointainer",
                          "mascara_cointainer", "Cakedecor_cointainer"})
        EXPECT_TRUE(live_children(c).empty()) << c;
    EXPECT_EQ(live_children("kit_cointainer").size(), 1u);
    EXPECT_EQ(GameManager::Instance().Kit_name, "kit-3");
    EXPECT_EQ(GameManager::Instance().Frontkit_name, "front-1");
}

TEST_F(KitDesignAndShowcase, ShowcaseReskinsFoundPartsAndPassesOverTheRest) {
    // The names are changed after the kit is built but before the wait below, during which the
    // showcase reads them. Changed any later, they would miss the re-skin.
    design_kit();
    auto& gm = GameManager::Instance();
    gm.Frontkit_name = "front-3";
    gm.Lipstick_name = "../lipstick/lipstick-1";  // never leaves the sprite folder
    gm.Brush_name = "no-such-brush";
    gm.Try_name.clear();
    play("wait 2.1\n");
    struct Case {
        const char* copy;
        const char* sprite;
    };
    // Only cake1 moves to a new sprite, from front-2 to front-3. The lipstick, brush and try keep
    // their designed sprites because their names lead to none, and the mascara and kit names were
    // left as chosen.
    const Case cases[] = {
        {"cake1(Clone)", "kit 2/front-3"},       {"lipstick2(Clone)", "lipstick/lipstick-3"},
        {"brush 1(Clone)", "brush/brush-1"},     {"try2(Clone)", "try/try-3"},
        {"mascara(Clone)", "mscra/mascara-1"},   {"kit2(Clone)", "kit/kit-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        EXPECT_EQ(world().find(c.copy).require<eng::SpriteRenderer>().sprite, c.sprite);
    }
    EXPECT_EQ(craft::count_of(g, "l1scene15_start|l1scene15_start|started"), 1);
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

TEST_F(KitDesignAndShowcase, ShowcaseWithoutADesignedKitStillStartsAndLeaves) {
    // Names are set but design_kit is not called, so the showcase has choices to apply and no kit
    // to apply them to.
    auto& gm = GameManager::Instance();
    gm.Frontkit_name = "front-1";
    gm.stone_name = "stone-2";
    g.boot_with_services("ZEF_L1_scene15");
    play("wait 2.1\n" + bites(30) + "until shown Next_button\nclick Next_button\nuntil scene ZEF_Loading\n");
    EXPECT_EQ(craft::count_of(g, "l1scene15_start|l1scene15_start|started"), 1);
    EXPECT_EQ(gm.Level_name, "selection");
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

TEST_F(KitDesignAndShowcase, ThirtiethBiteOpensTheEndOnce) {
    g.boot("ZEF_L1_scene15");
    auto& gm = GameManager::Instance();
    play(bites(1));
    EXPECT_EQ(gm.count, 1);  // a bite before the kit is re-skinned counts
    // 1 + 28 = 29 bites, one short of the thirty that open the end, so both buttons must still be
    // hidden.
    play(bites(28) + "frames 1\n");
    EXPECT_FALSE(image_on("Next_button"));
    EXPECT_FALSE(image_on("EatAgain"));
    play(bites(1));
    EXPECT_TRUE(image_on("Next_button"));
    EXPECT_TRUE(image_on("EatAgain"));
    // A bite after the end still counts and adds a mask, 31 of each, but must not set off the
    // confetti again.
    play(bites(1) + "frames 2\n");
    EXPECT_EQ(gm.count, 31);
    EXPECT_EQ(count_named("DepthMask(Clone)"), 31);
    // Kept in a local so that both iterators passed to count_if come from the same container.
    auto confetti = g.trace("particles");
    EXPECT_EQ(std::count_if(confetti.begin(), confetti.end(), [](auto& e) { return e.data["object"] == "p1"; }), 1);
}

TEST_F(KitDesignAndShowcase, EatAgainKeepsTheKitAndNextDiscardsIt) {
    design_kit();
    play("wait 2.1\n" + bites(30) + "until shown EatAgain\nclick EatAgain\nuntil scene ZEF_L1_scene15\n");
    auto scenes = g.scenes();
    // One entry comes from the designer leading into the showcase, the other from the reload by
    // EatAgain.
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "ZEF_L1_scene15"), 2);
    // The reload clears the bite count and the masks but keeps exactly one kit, so the next round
    // needs thirty bites again.
    EXPECT_EQ(GameManager::Instance().count, 0);
    EXPECT_EQ(count_named("FinalKit"), 1);
    EXPECT_EQ(count_named("DepthMask(Clone)"), 0);
    EXPECT_FALSE(image_on("Next_button"));
    EXPECT_FALSE(image_on("EatAgain"));

    play("wait 2.1\n" + bites(30) + "until shown Next_button\nclick Next_button\nuntil scene ZEF_Loading\n");
    EXPECT_EQ(craft::count_of(g, "l1scene15_start|l1scene15_start|started"), 2);
    // Two starts but one completion: leaving through EatAgain does not report the scene as
    // completed, leaving through Next does.
    EXPECT_EQ(craft::count_of(g, "l1scene15_end|l1scene15_end|completed"), 1);
    EXPECT_EQ(count_named("FinalKit"), 0);
    EXPECT_EQ(GameManager::Instance().Level_name, "selection");
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// Leaving by the exit pop-up used to keep the kit alive over the level selection and every later scene.
TEST_F(KitDesignAndShowcase, ExitPopupYesDiscardsTheKit) {
    design_kit();
    // No comes first to show that it just closes the pop-up; the pop-up must then open again for
    // Yes.
    play("until armed Exit_btn\nclick Exit_btn\nuntil armed No_btn\nclick No_btn\n");
    EXPECT_FALSE(world().find_or_null("popup"));
    play("click Exit_btn\nuntil armed Yes_btn\nclick Yes_btn\nuntil scene ZEF_Loading\n");
    EXPECT_EQ(count_named("FinalKit"), 0);
    EXPECT_EQ(count_named("cake1(Clone)"), 0);
    EXPECT_EQ(GameManager::Instance().Level_name, "selection");
    // Leaving by the pop-up discards the kit as Next does, but must not report a completion.
    EXPECT_EQ(craft::count_of(g, "l1scene15_end|l1scene15_end|completed"), 0);
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

TEST_F(KitDesignAndShowcase, DesignerDropsAKitKeptFromAnEarlierVisit) {
    eng::GameObject& stale = world().create("FinalKit");
    world().create("cake1(Clone)", &stale);
    // Without this mark the stale kit would go with the next scene load, and the designer would
    // have nothing to drop.
    world().dont_destroy_on_load(stale);
    design_kit();
    EXPECT_EQ(count_named("FinalKit"), 1);
    EXPECT_EQ(count_named("cake1(Clone)"), 1);
    // Tells the new copy from the stale one, which was created above without a SpriteRenderer.
    EXPECT_EQ(world().find("cake1(Clone)").require<eng::SpriteRenderer>().sprite, "kit 2/front-2");
}

}  // namespace
