/*
 * Checks two menus that snap a scroll bar to the nearest item and enlarge that item, one of which
 * also scales and colours a row of images. Each test builds a row in code, moves the bar as a
 * player would and steps the world frame by frame. Exact values are checked after a single frame,
 * where easing covers 10 % of the distance, and near values once the row has settled. The order of
 * press, bar change, step and release matters, because the menu takes its resting position from
 * the bar while the pointer is held.
 */
#include "game/shell/SwipeMenus.h"

#include "tests/shell/components_fixture.h"

using namespace eng;

namespace {

class SnapMenuTest : public ComponentsTest {
protected:
    // A row of n item buttons under "Content", a scroll bar and (for swipe) a row of images.
    template <class Menu>
    Menu& build(int n) {
        Menu* menu = nullptr;
        world().load_scene_built("menu", [&](World& w) {
            auto& bar = w.create("Scrollbar");
            bar.add<Scrollbar>();
            auto& images = w.create("Images");
            auto& content = w.create("Content");
            // The menu sits on "Content" itself and the items are its children, so item i is child
            // i.
            menu = &content.add<Menu>();
            menu->scrollbar = bar.ref();
            if constexpr (std::is_same_v<Menu, swipe>) {
                menu->imageContent = images.ref();
                // The first colour goes to images at the side, the second to the image of the
                // centred item.
                menu->colors = {{0.5f, 0.5f, 0.5f, 1}, {1, 0.8f, 0, 1}};
            }
            for (int i = 0; i < n; ++i) {
                auto& item = w.create("item" + std::to_string(i), &content);
                auto& b = item.add<Button>();
                // Wires the click as a scene would: by target object and method name, with the
                // button itself as the argument that tells the menu which item was tapped.
                b.on_click.push_back({content.ref(), "", "WhichBtnClicked", static_cast<Component*>(&b)});
                w.create("image" + std::to_string(i), &images).add<Image>();
            }
        });
        return *menu;
    }
    static float bar() { return world().find("Scrollbar").get<Scrollbar>()->value; }
    static void set_bar(float v) { world().find("Scrollbar").get<Scrollbar>()->value = v; }
    // The player lets the row go at v after dragging it there.
    static void release_at(float v) {
        // The first step lets the menu see the press, the second lets it take over the new bar
        // value. No step follows the release, so the caller can check the very first snapping
        // frame.
        world().input().press_world({9, 9});
        world().step();
        set_bar(v);
        world().step();
        world().input().release();
    }
};

TEST_F(SnapMenuTest, AReleaseSnapsTowardTheItemWhoseZoneHoldsIt) {
    // Three items at 0, 0.5 and 1; zones of half-width 0.25.
    struct Case {
        const char* name;
        float released_at;
        float snaps_to;  // < 0: stays
    } cases[] = {
        {"inside the first zone", 0.2f, 0.f}, {"just below a border", 0.2499f, 0.f},
        {"exactly on a border", 0.25f, -1},   {"just above a border", 0.2501f, 0.5f},
        {"inside the last zone", 0.9f, 1.f},  {"exactly on the upper border", 0.75f, -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto& menu = build<swipeScript>(3);
        release_at(c.released_at);
        world().step();
        // scroll_pos keeps the point of release while the bar moves away from it, so the target
        // zone does not change during the snap.
        EXPECT_FLOAT_EQ(menu.scroll_pos, c.released_at);
        if (c.snaps_to < 0) {
            EXPECT_FLOAT_EQ(bar(), c.released_at) << "no zone holds it: nothing moves";
        } else {
            // For a release at 0.2 the first frame gives 0.2 + 0.1 * (0 - 0.2) = 0.18.
            EXPECT_FLOAT_EQ(bar(), c.released_at + 0.1f * (c.snaps_to - c.released_at)) << "10 % per frame";
            world().run_for(2);
            EXPECT_NEAR(bar(), c.snaps_to, 1e-3);
        }
        EXPECT_EQ(menu.pos, (std::vector<float>{0, 0.5f, 1}));
    }
}

TEST_F(SnapMenuTest, WhileHeldTheRowFollowsTheBarWithoutSnapping) {
    auto& menu = build<swipeScript>(3);
    world().input().press_world({9, 9});
    world().step();
    set_bar(0.3f);
    world().run_for(0.5);
    EXPECT_FLOAT_EQ(bar(), 0.3f);
    EXPECT_FLOAT_EQ(menu.scroll_pos, 0.3f);
    world().input().release();
    world().run_for(2);
    // The held value 0.3 lies between the borders 0.25 and 0.75, so the row settles on the middle
    // item at 0.5.
    EXPECT_NEAR(bar(), 0.5f, 1e-3);
}

TEST_F(SnapMenuTest, TheCentredItemGrowsAndTheOthersShrink) {
    struct Case {
        const char* name;
        bool with_images;
        float centre, side, image_centre, image_side;
    } cases[] = {
        {"swipeScript", false, 0.6f, 0.5f, 0, 0},
        {"swipe", true, 1.f, 0.8f, 1.2f, 0.8f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The menu type is a template argument and must be known at compile time, so the flag in
        // the table picks between two calls.
        if (c.with_images) build<swipe>(3);
        else build<swipeScript>(3);
        world().step();  // the row rests on item 0
        // Scales start at 1, so for swipeScript the centred item is at 1 + 0.1 * (0.6 - 1) = 0.96
        // after one frame.
        EXPECT_FLOAT_EQ(world().find("item0").local_scale().x, 1 + 0.1f * (c.centre - 1)) << "10 % per frame";
        EXPECT_FLOAT_EQ(world().find("item1").local_scale().y, 1 + 0.1f * (c.side - 1));
        world().run_for(3);
        Vec3 mid = world().find("item0").local_scale();
        Vec3 side = world().find("item1").local_scale();
        EXPECT_NEAR(mid.x, c.centre, 1e-3);
        EXPECT_NEAR(mid.y, c.centre, 1e-3);
        // Only x and y ease toward the target; z ends at exactly 0.
        EXPECT_EQ(mid.z, 0);
        EXPECT_NEAR(side.x, c.side, 1e-3);
        if (c.with_images) {
            EXPECT_NEAR(world().find("image0").local_scale().x, c.image_centre, 1e-3);
            EXPECT_NEAR(world().find("image2").local_scale().x, c.image_side, 1e-3);
            EXPECT_EQ(world().find("image0").get<Image>()->color, (Color{1, 0.8f, 0, 1}));
            EXPECT_EQ(world().find("image2").get<Image>()->color, (Color{0.5f, 0.5f, 0.5f, 1}));
        }
    }
}

TEST_F(SnapMenuTest, TappingAnItemGlidesTheRowThereWithinASecond) {
    auto& menu = build<swipe>(4);
    world().step();
    world().find("item3").get<Button>()->click();
    EXPECT_EQ(menu.btnNumber, 3);
    EXPECT_TRUE(menu.runIt);
    // Four items lie at 0, 1/3, 2/3 and 1, so tapping item3 makes 1 the target at once, before the
    // bar has moved.
    EXPECT_FLOAT_EQ(menu.scroll_pos, 1.f);
    world().step();
    const float glided = 1.f / 60.f;  // the glide's share of this frame, then the snap's 10 %
    // Glide and snap both act in the same frame: about 0.0167 from the glide, then a tenth of the
    // remaining 0.9833, which makes about 0.115.
    EXPECT_FLOAT_EQ(bar(), glided + 0.1f * (1 - glided));
    EXPECT_NE(world().find_or_null("."), nullptr) << "the tapped button's object is renamed";
    EXPECT_EQ(world().find_or_null("clicked"), nullptr);
    world().run_for(1.0);
    EXPECT_GT(bar(), 0.99f);
    // Takes the total past one second, after which the glide must have ended and set its timer
    // back to 0 for the next tap.
    world().run_for(0.1);
    EXPECT_FALSE(menu.runIt);
    EXPECT_EQ(menu.time, 0);
    EXPECT_EQ(error_count(), 0u);
}

// Spacing needs at least two items: 1 / (n - 1) has no finite value for one. Such a row must leave
// the bar alone without logging an error.
TEST_F(SnapMenuTest, RowsTooShortToSnapStayPut) {
    for (int n : {0, 1}) {
        SCOPED_TRACE(n);
        SetUp();
        auto& menu = build<swipeScript>(n);
        set_bar(0.4f);
        world().run_for(1);
        EXPECT_FLOAT_EQ(bar(), 0.4f);
        if (n == 1) {
            // The lone item shrinks to 0.5, the side scale of swipeScript, because no zone ever
            // holds the bar.
            EXPECT_NEAR(world().find("item0").local_scale().x, 0.5f, 1e-3) << "never centred";
            world().find("item0").get<Button>()->click();
            // Longer than the one-second glide, so runIt has had time to clear, and the bar must
            // still be where it was set.
            world().run_for(1.5);
            EXPECT_FLOAT_EQ(bar(), 0.4f);
            EXPECT_FALSE(menu.runIt);
        }
        EXPECT_EQ(error_count(), 0u);
    }
}

}  // namespace
