#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/errors.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/crafting/level2/L2_scene23.h"
#include "game/shell/GameManager.h"
#include "tests/support/craft_checks.h"

namespace {

using craft::count_named;
using craft::live_children;
using eng::world;

class Level2Scene23 : public craft::DesignerShowcase {
protected:
    void design_kit() { DesignerShowcase::design_kit("ZEF_L2_scene23"); }
};

// Nothing is logged until the fifth page's Next completes the design; the kit then holds the five containers in
// their joining order, one copy each, named and sorted as chosen.
TEST_F(Level2Scene23, DesignLogsItsStartAtCompletionAndKeepsTheKit) {
    g.boot_with_services("ZEF_L2_scene23");
    play(
        "until armed KitFront_fun\nclick \"KitFront_fun (1)\"\nclick next\nclick NailPolish_fun\nclick next\n"
        "click \"Lipstick_fun (1)\"\nclick next\nclick Kit_fun\nclick next\nclick \"Try_fun (1)\"\nwait 1\n");
    EXPECT_TRUE(g.events().empty());
    play("click next\nframes 2\n");
    ASSERT_EQ(g.events().size(), 1u);
    EXPECT_EQ(g.events().front(), "l2scene23_start|l2scene23_start|started");
    EXPECT_FALSE(world().find_or_null("Panels"));
    EXPECT_EQ(live_children("FinalKit"),
              (std::vector<std::string>{"kit-base", "kit_cointainer", "kit1_cointainer", "lipstick_cointainer",
                                        "Try_cointainer", "Nailpaint_cointainer"}));
    auto& gm = GameManager::Instance();
    struct Case {
        const char* copy;
        std::string chosen;
        const char* sprite;
        int order;
    } const cases[] = {
        {"cake(Clone)", gm.Frontkit_name, "seen28/front-2", 4},
        {"nailpolish1(Clone)", gm.NailPolish_name, "seen28/nail-1", 5},
        {"lipstick1(Clone)", gm.Lipstick_name, "seen28/lip-2", 5},
        {"kit1(Clone)", gm.Kit_name, "seen28/kit-1", 5},
        {"try1(Clone)", gm.Try_name, "seen28/tray-2", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        EXPECT_EQ(count_named(c.copy), 1);
        EXPECT_EQ(sprite_of(c.copy), c.sprite);
        EXPECT_EQ("seen28/" + c.chosen, c.sprite);
        EXPECT_EQ(world().find(c.copy).require<eng::SpriteRenderer>().sorting_order, c.order);
    }
    // The second moves of the kit front and the tray decide where they end.
    EXPECT_NEAR(world().find("cake(Clone)").local_position().y, -0.2f, 1e-4f);
    EXPECT_NEAR(world().find("try1(Clone)").local_position().y, -1.45f, 1e-4f);
    EXPECT_NEAR(world().find("try1(Clone)").local_scale().x, 1.3f, 1e-4f);
    play("until shown Next_button\nclick Next_button\nuntil scene ZEF_L2_scene24\n");
    EXPECT_TRUE(world().find("FinalKit").persistent());
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

// A second lipstick replaces the first almost at once; a second tray only after 0.6 s.
TEST_F(Level2Scene23, ChoosingTwiceKeepsTheNewerCopyAndItsName) {
    g.boot("ZEF_L2_scene23");
    play(
        "until armed KitFront_fun\nclick KitFront_fun\nclick next\nclick NailPolish_fun\nclick next\n"
        "click Lipstick_fun\nwait 0.2\nclick \"Lipstick_fun (2)\"\nframes 3\n");
    EXPECT_EQ(live_children("lipstick_cointainer").size(), 1u);
    EXPECT_EQ(sprite_of("lipstick1(Clone)"), "seen28/lip-3");
    EXPECT_EQ(GameManager::Instance().Lipstick_name, "lip-3");
    play("click next\nclick next\nclick Try_fun\nwait 0.7\nclick \"Try_fun (2)\"\nwait 0.3\n");
    EXPECT_EQ(live_children("Try_cointainer").size(), 2u);
    play("wait 0.4\n");
    EXPECT_EQ(live_children("Try_cointainer").size(), 1u);
    EXPECT_EQ(GameManager::Instance().Try_name, "tray-3");
    EXPECT_EQ(live_children("kit1_cointainer").size(), 0u);  // the kit page was passed without a choice
}

// A click sets the selection before its handler runs; without a selection, or with a button whose sprite the
// folder lacks, an item press makes no copy and writes no name.
TEST_F(Level2Scene23, ItemPressWithoutSelectionOrArtMakesNothing) {
    g.boot("ZEF_L2_scene23");
    auto& gm = GameManager::Instance();
    gm.Frontkit_name = "earlier";
    play("until armed KitFront_fun\n");
    auto* s = world().find_object_of_type<L2_scene23>();
    world().set_selected_object(nullptr);
    EXPECT_THROW(s->KitFront_fun(), eng::LookupError);
    world().find("KitFront_fun (2)").require<eng::Image>().sprite = "no-such-front";
    play("click \"KitFront_fun (2)\"\nframes 2\n");
    EXPECT_EQ(world().selected_object(), &world().find("KitFront_fun (2)"));
    EXPECT_EQ(live_children("kit_cointainer").size(), 0u);
    EXPECT_EQ(count_named("cake(Clone)"), 0);
    EXPECT_EQ(gm.Frontkit_name, "earlier");
    EXPECT_FALSE(s->next->active_self());
    play("click KitFront_fun\nframes 2\n");
    EXPECT_EQ(world().selected_object(), &world().find("KitFront_fun"));
    EXPECT_EQ(gm.Frontkit_name, "front-1");
}

}  // namespace
