/*
 * Plays the kit designer and checks what it hands on: the FinalKit object with the chosen copies
 * in its containers, and the chosen names in GameManager. Item buttons put a copy in the container
 * of their category, while Next and Back move between the category pages. Some tests run the whole
 * design through design_kit, and others boot the scene and click only what they need. GameManager
 * is shared through Instance(), so a name set before the boot can still be read afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/world.h"
#include "game/crafting/level1/L1_scene14.h"
#include "game/shell/GameManager.h"
#include "tests/support/craft_checks.h"

namespace {

using craft::bites;
using craft::count_named;
using craft::image_on;
using craft::live_children;
using eng::world;

// Level 1 scene 14, the kit designer, played by pointer through the player-script driver.
class Level1Scene14 : public craft::DesignerShowcase {
protected:
    void design_kit() { DesignerShowcase::design_kit("ZEF_L1_scene14"); }
};

TEST_F(Level1Scene14, DesignedKitIsKeptWithItsContainersAndChoices) {
    design_kit();
    eng::GameObject* kit = world().find_or_null("FinalKit");
    ASSERT_NE(kit, nullptr);
    // The kit has to outlive its scene, since the showcase takes it over.
    EXPECT_TRUE(kit->persistent());
    // The vectors are compared element by element, so the order of the containers is checked as
    // well as their names.
    EXPECT_EQ(live_children("FinalKit"),
              (std::vector<std::string>{"kit-base", "kit_cointainer", "kit1_cointainer", "Brush_cointainer",
                                        "lipstick_cointainer", "Try_cointainer", "mascara_cointainer",
                                        "Cakedecor_cointainer"}));
    for (auto& c : kit->children()) EXPECT_FLOAT_EQ(c->local_position().z, 16.f) << c->name();

    auto& gm = GameManager::Instance();
    struct Case {
        const char* copy;
        // Copied from GameManager after the design is done, so the table holds the names the
        // clicks really stored.
        std::string chosen;
        const char* sprite;
    };
    const Case cases[] = {
        {"cake1(Clone)", gm.Frontkit_name, "kit 2/front-2"},
        {"mascara(Clone)", gm.mascara_name, "mscra/mascara-1"},
        {"lipstick2(Clone)", gm.Lipstick_name, "lipstick/lipstick-3"},
        {"brush 1(Clone)", gm.Brush_name, "brush/brush-1"},
        {"kit2(Clone)", gm.Kit_name, "kit/kit-2"},
        {"try2(Clone)", gm.Try_name, "try/try-3"},
        {"stone(Clone)", gm.stone_name, "cake/stone-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        EXPECT_EQ(count_named(c.copy), 1);
        EXPECT_EQ(world().find(c.copy).require<eng::SpriteRenderer>().sprite, c.sprite);
        // The stored name is the sprite path without its folder: "kit 2/front-2" is kept as
        // "front-2".
        EXPECT_EQ(std::string(c.sprite).substr(std::string(c.sprite).find('/') + 1), c.chosen);
    }
    // The copies settled on the kit, inside the showcase's bite area.
    EXPECT_NEAR(world().find("cake1(Clone)").local_position().y, 0.03f, 1e-4f);
    EXPECT_NEAR(world().find("try2(Clone)").local_position().x, 0.05f, 1e-4f);
    EXPECT_NEAR(world().find("try2(Clone)").lossy_scale().x, 1.3f, 1e-4f);
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

TEST_F(Level1Scene14, SecondItemOfACategoryReplacesTheFirst) {
    g.boot("ZEF_L1_scene14");
    play("until armed KitFront_fun\nclick KitFront_fun\nwait 1\nclick \"KitFront_fun (2)\"\nwait 0.5\n");
    // The replaced copy goes with a delay: half a second after the second click both are there,
    // and 0.2 seconds later only the new one.
    EXPECT_EQ(live_children("kit_cointainer").size(), 2u);
    play("wait 0.2\n");
    // Asserted, because the next line takes child 0 and must not do so on an empty container.
    ASSERT_EQ(live_children("kit_cointainer").size(), 1u);
    EXPECT_EQ(world().find("kit_cointainer").child(0).require<eng::SpriteRenderer>().sprite, "kit 2/front-3");
    EXPECT_EQ(GameManager::Instance().Frontkit_name, "front-3");
}

TEST_F(Level1Scene14, PagerShowsBackFromTheSecondCategoryAndBackReturnsFromDecoration) {
    g.boot("ZEF_L1_scene14");
    play("until armed KitFront_fun\nclick KitFront_fun\n");
    EXPECT_TRUE(world().find_or_null("Next"));
    // A hidden button is expected to come back as null from this lookup, so null here means not
    // shown.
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
    // One Next, five more and one Back: 1 + 5 - 1 = 5.
    EXPECT_EQ(world().find_object_of_type<L1_scene14>()->count, 5);
}

TEST_F(Level1Scene14, PagingOnWithoutChoosingKeepsEarlierChoices) {
    // Stands for a choice from an earlier visit; it is set before the boot and must survive it.
    GameManager::Instance().Kit_name = "kit-3";
    g.boot("ZEF_L1_scene14");
    play(
        "until armed KitFront_fun\nclick KitFront_fun\n"
        "click Next\nclick Next\nclick Next\nclick Next\nclick Next\nclick Next\nclick Next\n"
        "until shown Next_button\n");
    EXPECT_FALSE(world().find_or_null("Next"));
    EXPECT_FALSE(world().find_or_null("Panels"));
    // Pages that were passed without a click must leave their containers empty.
    for (const char* c : {"kit1_cointainer", "Brush_cointainer", "lipstick_cointainer", "Try_cointainer",
                          "mascara_cointainer", "Cakedecor_cointainer"})
        EXPECT_TRUE(live_children(c).empty()) << c;
    EXPECT_EQ(live_children("kit_cointainer").size(), 1u);
    // Passing the page by must not overwrite the stored name, although this visit put no such item
    // on the kit.
    EXPECT_EQ(GameManager::Instance().Kit_name, "kit-3");
    EXPECT_EQ(GameManager::Instance().Frontkit_name, "front-1");
}

TEST_F(Level1Scene14, DesignerDropsAKitKeptFromAnEarlierVisit) {
    // Builds a leftover kit by hand, with a copy named like one the design will create, so that a
    // kit left in place would show as a count of 2.
    eng::GameObject& stale = world().create("FinalKit");
    world().create("cake1(Clone)", &stale);
    // Without this the leftover would go with the scene change and the test would prove nothing.
    world().dont_destroy_on_load(stale);
    design_kit();
    EXPECT_EQ(count_named("FinalKit"), 1);
    EXPECT_EQ(count_named("cake1(Clone)"), 1);
    // The leftover copy was created without a sprite renderer, so finding this sprite shows that
    // the new copy is the one that remains.
    EXPECT_EQ(world().find("cake1(Clone)").require<eng::SpriteRenderer>().sprite, "kit 2/front-2");
}

}  // namespace
