/*
 * Plays the showcase that follows the designer, where the kit is re-skinned from the names in
 * GameManager and then eaten bite by bite until the end buttons appear. Some tests design a kit
 * first and arrive with it, while others boot the showcase alone and must get through without one.
 * The three ways out are told apart by what they keep: Eat again reloads the scene with the kit,
 * whereas Next and the exit pop-up discard it. Traced events show which visits were started and
 * which were completed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/world.h"
#include "game/crafting/level1/L1_scene15.h"
#include "game/shell/GameManager.h"
#include "tests/support/craft_checks.h"

namespace {

using craft::bites;
using craft::count_named;
using craft::image_on;
using craft::live_children;
using eng::world;

// Level 1 scene 15, the final showcase of a kit designed in scene 14, played by pointer through the player-script
// driver.
class Level1Scene15 : public craft::DesignerShowcase {
protected:
    // Starts in the designer scene, because the kit is made there, and carries on into the
    // showcase.
    void design_kit() { DesignerShowcase::design_kit("ZEF_L1_scene14"); }
};

TEST_F(Level1Scene15, ShowcaseReskinsFoundPartsAndPassesOverTheRest) {
    design_kit();
    auto& gm = GameManager::Instance();
    // The names are changed after the design but before the re-skinning, so the showcase reads
    // these and not the ones chosen by clicks.
    gm.Frontkit_name = "front-3";
    gm.Lipstick_name = "../lipstick/lipstick-1";  // never leaves the sprite folder
    gm.Brush_name = "no-such-brush";
    gm.Try_name.clear();
    play("wait 2.1\n");
    struct Case {
        const char* copy;
        const char* sprite;
    };
    // Only the front changes, from front-2 to front-3. The names that lead to no sprite, and the
    // empty one, leave their parts as designed.
    const Case cases[] = {
        {"cake1(Clone)", "kit 2/front-3"},     {"lipstick2(Clone)", "lipstick/lipstick-3"},
        {"brush 1(Clone)", "brush/brush-1"},   {"try2(Clone)", "try/try-3"},
        {"mascara(Clone)", "mscra/mascara-1"}, {"kit2(Clone)", "kit/kit-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        EXPECT_EQ(world().find(c.copy).require<eng::SpriteRenderer>().sprite, c.sprite);
    }
    EXPECT_EQ(craft::count_of(g, "l1scene15_start|l1scene15_start|started"), 1);
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

TEST_F(Level1Scene15, ShowcaseWithoutADesignedKitStillStartsAndLeaves) {
    auto& gm = GameManager::Instance();
    // Names are stored although there are no copies to put them on; the showcase has to pass over
    // that without an error.
    gm.Frontkit_name = "front-1";
    gm.stone_name = "stone-2";
    g.boot_with_services("ZEF_L1_scene15");
    play("wait 2.1\n" + bites(30) + "until shown Next_button\nclick Next_button\nuntil scene ZEF_Loading\n");
    EXPECT_EQ(craft::count_of(g, "l1scene15_start|l1scene15_start|started"), 1);
    EXPECT_EQ(gm.Level_name, "selection");
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// Bites add up as 1 + 28 = 29 with the end still closed, then 30 opens it, and 31 still counts but
// opens nothing again.
TEST_F(Level1Scene15, ThirtiethBiteOpensTheEndOnce) {
    g.boot("ZEF_L1_scene15");
    auto& gm = GameManager::Instance();
    play(bites(1));
    EXPECT_EQ(gm.count, 1);  // a bite before the kit is re-skinned counts
    play(bites(28) + "frames 1\n");
    EXPECT_FALSE(image_on("Next_button"));
    EXPECT_FALSE(image_on("EatAgain"));
    play(bites(1));
    EXPECT_TRUE(image_on("Next_button"));
    EXPECT_TRUE(image_on("EatAgain"));
    play(bites(1) + "frames 2\n");
    EXPECT_EQ(gm.count, 31);
    // Each bite leaves one mask, including the bite after the end has opened.
    EXPECT_EQ(count_named("DepthMask(Clone)"), 31);
    auto confetti = g.trace("particles");
    // A second burst here would mean that the 31st bite had replayed the end.
    EXPECT_EQ(std::count_if(confetti.begin(), confetti.end(), [](auto& e) { return e.data["object"] == "p1"; }), 1);
}

TEST_F(Level1Scene15, EatAgainKeepsTheKitAndNextDiscardsIt) {
    design_kit();
    play("wait 2.1\n" + bites(30) + "until shown EatAgain\nclick EatAgain\nuntil scene ZEF_L1_scene15\n");
    auto scenes = g.scenes();
    // The first load came from design_kit and the second from Eat again.
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "ZEF_L1_scene15"), 2);
    // The count has to return to 0, or the next visit would reach its end too early.
    EXPECT_EQ(GameManager::Instance().count, 0);
    EXPECT_EQ(count_named("FinalKit"), 1);
    EXPECT_EQ(count_named("DepthMask(Clone)"), 0);
    EXPECT_FALSE(image_on("Next_button"));
    EXPECT_FALSE(image_on("EatAgain"));

    play("wait 2.1\n" + bites(30) + "until shown Next_button\nclick Next_button\nuntil scene ZEF_Loading\n");
    // Both visits report a start, but only leaving by Next reports a completion.
    EXPECT_EQ(craft::count_of(g, "l1scene15_start|l1scene15_start|started"), 2);
    EXPECT_EQ(craft::count_of(g, "l1scene15_end|l1scene15_end|completed"), 1);
    EXPECT_EQ(count_named("FinalKit"), 0);
    EXPECT_EQ(GameManager::Instance().Level_name, "selection");
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// Leaving by the exit pop-up used to keep the kit alive over the level selection and every later scene.
TEST_F(Level1Scene15, ExitPopupYesDiscardsTheKit) {
    design_kit();
    // Answering No first shows that the pop-up closes and can be opened again.
    play("until armed Exit_btn\nclick Exit_btn\nuntil armed No_btn\nclick No_btn\n");
    EXPECT_FALSE(world().find_or_null("popup"));
    play("click Exit_btn\nuntil armed Yes_btn\nclick Yes_btn\nuntil scene ZEF_Loading\n");
    EXPECT_EQ(count_named("FinalKit"), 0);
    EXPECT_EQ(count_named("cake1(Clone)"), 0);
    EXPECT_EQ(GameManager::Instance().Level_name, "selection");
    // Leaving by the pop-up does not count as completing the scene.
    EXPECT_EQ(craft::count_of(g, "l1scene15_end|l1scene15_end|completed"), 0);
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

}  // namespace
