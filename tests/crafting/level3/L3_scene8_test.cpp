/*
 * Checks the kit that the designer builds, the paging between its categories and the effects that
 * go with a choice. Choices put copies under the containers of FinalKit and their names into
 * GameManager, and the tests compare the two. Most input goes through clicks, but some tests call
 * the scene script directly, where no button is left to click or where two calls must fall in the
 * same frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/world.h"
#include "game/crafting/level3/L3_scene8.h"
#include "game/shell/GameManager.h"
#include "tests/support/craft_checks.h"

namespace {

using craft::count_named;
using craft::live_children;
using eng::world;

// Level 3's kit designer and final showcase, played by pointer through the player-script driver.
class Level3Scene8 : public craft::DesignerShowcase {
protected:
    // The base class name is needed because this method hides the inherited one that takes a scene
    // name.
    void design_kit() { DesignerShowcase::design_kit("ZEF_L3_scene8"); }
};

TEST_F(Level3Scene8, DesignedKitIsKeptWithItsContainersAndChoices) {
    design_kit();
    eng::GameObject* kit = world().find_or_null("FinalKit");
    ASSERT_NE(kit, nullptr);
    EXPECT_TRUE(kit->persistent());
    // The vectors are compared element by element, so the order of the children counts as well as
    // their names.
    EXPECT_EQ(live_children("FinalKit"),
              (std::vector<std::string>{"kit-base", "kit_cointainer", "kit1_cointainer", "Brush_cointainer",
                                        "lipstick_cointainer", "Try_cointainer", "Nailpaint_cointainer"}));
    auto& gm = GameManager::Instance();
    struct Case {
        const char* copy;
        std::string chosen;
        const char* sprite;
        int order;
    };
    // The table must be built after design_kit, because the chosen names are copied out of
    // GameManager here.
    const Case cases[] = {
        {"Kit_front(Clone)", gm.Frontkit_name, "kit in front/kitfront-2", 4},
        {"lipstick(Clone)", gm.Lipstick_name, "lipstic front/lip-3", 5},
        {"Brush(Clone)", gm.Brush_name, "brush in front/brush-1", 5},
        {"kit(Clone)", gm.Kit_name, "kit bar/bar-2", 5},
        {"nailpolish(Clone)", gm.NailPolish_name, "nail paint front/nail-3", 5},
        {"try(Clone)", gm.Try_name, "try/tray-1", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        EXPECT_EQ(count_named(c.copy), 1);
        auto& r = world().find(c.copy).require<eng::SpriteRenderer>();
        EXPECT_EQ(r.sprite, c.sprite);
        EXPECT_EQ(r.sorting_order, c.order);
        // The saved name is the part of the sprite path after the first slash: "kit in
        // front/kitfront-2" must have been saved as "kitfront-2".
        EXPECT_EQ(std::string(c.sprite).substr(std::string(c.sprite).find('/') + 1), c.chosen);
    }
    EXPECT_NEAR(world().find("Kit_front(Clone)").local_position().y, 0.03f, 1e-4f);
    EXPECT_NEAR(world().find("try(Clone)").local_position().x, -0.14f, 1e-4f);
    EXPECT_NEAR(world().find("Brush(Clone)").local_position().x, -0.549f, 1e-4f);
    EXPECT_EQ(craft::count_of(g, "l3scene8_start|l3scene8_start|started"), 1);
    EXPECT_EQ(craft::count_of(g, "l3scene8_end|l3scene8_end|completed"), 1);
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

TEST_F(Level3Scene8, KitFrontPlaysItsEffectsAtThePressAndAgainAfter) {
    g.boot("ZEF_L3_scene8");
    play("until armed KitFront_fun\nclick KitFront_fun\n");
    // The trace is fetched again on each call, so the result is the running total since the boot.
    auto bubbles = [&] {
        auto p = g.trace("particles");
        return std::count_if(p.begin(), p.end(), [](auto& e) { return e.data["object"] == "Bubbles1"; });
    };
    EXPECT_EQ(bubbles(), 1);
    EXPECT_FALSE(world().find_or_null("Back"));
    play("wait 0.4\n");
    EXPECT_EQ(bubbles(), 2);
    play("click Next\nclick Lipstick_fun\nwait 0.4\n");
    EXPECT_EQ(bubbles(), 3);  // other categories only in their follow-up
    EXPECT_TRUE(world().find_or_null("Back"));
}

TEST_F(Level3Scene8, PagingEndsAfterTheTrayAndBackStopsAtTheKitFront) {
    g.boot("ZEF_L3_scene8");
    auto* s = world().find_object_of_type<L3_scene8>();
    play("until armed KitFront_fun\n");
    // Called directly at the first category, where the count must stay at 0 and not go negative.
    s->Back();
    EXPECT_EQ(s->count, 0);
    // The count goes 0, 1, 2 with the two Next clicks and back to 1 with Back, which is the
    // lipstick page again.
    play("click KitFront_fun\nclick Next\nclick Lipstick_fun\nclick Next\nclick Back\n");
    EXPECT_EQ(s->count, 1);
    EXPECT_TRUE(world().find_or_null("lipstick_panel"));
    // Four clicks from 1 give 5, the tray; the next one gives 6 and ends the paging.
    play("click Next\nclick Next\nclick Next\nclick Next\n");
    EXPECT_EQ(s->count, 5);
    EXPECT_TRUE(world().find_or_null("Try_panel"));
    play("click Next\nuntil shown Next_button\n");
    EXPECT_EQ(s->count, 6);
    EXPECT_FALSE(world().find_or_null("Panels"));
    EXPECT_FALSE(world().find_or_null("Back"));
    // Past the end, direct calls in either direction must leave the count at 6.
    s->Next();
    s->Back();
    EXPECT_EQ(s->count, 6);
    auto p = g.trace("particles");
    EXPECT_EQ(std::count_if(p.begin(), p.end(), [](auto& e) { return e.data["object"] == "p1"; }), 1);
}

// Two follow-ups of one category ending in the same frame used to remove the same older copy twice, leaving two.
TEST_F(Level3Scene8, FollowUpsEndingTogetherLeaveOnlyTheNewestCopy) {
    g.boot("ZEF_L3_scene8");
    play("until armed KitFront_fun\nclick KitFront_fun\nwait 1\n");
    ASSERT_EQ(live_children("kit_cointainer").size(), 1u);
    auto* s = world().find_object_of_type<L3_scene8>();
    // No click happens here, so the selected object is set by hand before each call to say which
    // button the choice comes from.
    world().set_selected_object(&world().find("KitFront_fun (1)"));
    s->KitFront_fun();
    world().set_selected_object(&world().find("KitFront_fun (2)"));
    s->KitFront_fun();
    // The first copy and the two new ones are all still there, since no frame has run between the
    // calls.
    EXPECT_EQ(live_children("kit_cointainer").size(), 3u);
    play("wait 1\n");
    ASSERT_EQ(live_children("kit_cointainer").size(), 1u);
    // The survivor must come from the second call, made with "KitFront_fun (2)" selected, whose
    // sprite is kitfront-3.
    EXPECT_EQ(world().find("kit_cointainer").child(0).require<eng::SpriteRenderer>().sprite, "kit in front/kitfront-3");
}

}  // namespace
