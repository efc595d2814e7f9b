/*
 * Covers the small movement components: pointer following, one-time turns, a scroll nudge, limited
 * dragging, and the cream step that combines several of them. Each test builds a scene, feeds
 * pointer input and advances the world frame by frame, because the components react during a step
 * and not when the input is set. The cream step also passes its progress through the shared
 * CountRay and Raycast fields, where Raycast at 1 means the step is finished.
 */
#include "game/shell/Motion.h"

#include "engine/registry.h"
#include "tests/shell/components_fixture.h"

using namespace eng;

namespace {

class MotionTest : public ComponentsTest {};

TEST_F(MotionTest, FollowMouseCoversItsFractionOfTheDistanceWhileHeld) {
    struct Case {
        const char* name;
        float speed;
        // The speed acts as a fraction held between 0 and 1. From the origin to (4, -2), 0.3 gives
        // (1.2, -0.6), while 2 counts as 1 and lands on the pointer instead of at (8, -4). A speed
        // of -1 counts as 0 and leaves x and y alone.
        Vec3 after_one_frame;
    } cases[] = {
        {"default speed covers 30 %", 0.3f, {1.2f, -0.6f, 0}},
        {"a speed above 1 jumps to the pointer", 2.f, {4.f, -2.f, 0}},
        {"a negative speed only flattens z", -1.f, {0, 0, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        FollowMouse* f = nullptr;
        world().load_scene_built("cream", [&](World& w) {
            auto& knife = w.create("Knife");
            // Starting at z 5 makes the flattening to 0 visible, even in the case that does not
            // move sideways.
            knife.set_position({0, 0, 5});
            f = &knife.add<FollowMouse>();
            f->moveSpeed = c.speed;
        });
        world().input().press_world({4, -2});
        world().step();
        Vec3 p = world().find("Knife").position();
        EXPECT_NEAR(p.x, c.after_one_frame.x, 1e-5);
        EXPECT_NEAR(p.y, c.after_one_frame.y, 1e-5);
        EXPECT_EQ(p.z, 0);
        world().input().release();
        world().step();
        Vec3 held_still = world().find("Knife").position();
        // The pointer moves after the release, so a knife that still followed it would leave its
        // place.
        world().input().move_world({-3, 3});
        world().step();
        EXPECT_EQ(world().find("Knife").position(), held_still) << "released: no gliding";
    }
}

// The cream step: a knife, a cream layer that stamps marks and fourteen hidden "bee" targets over it.
class CreamStepTest : public ComponentsTest {
protected:
    // Two more than the fourteen that finish the step, so the end comes from the count and not
    // from running out of targets.
    static constexpr int kBees = 16;
    void SetUp() override {
        ComponentsTest::SetUp();
        world().load_scene_built("cream", [&](World& w) {
            w.create("DPM").add<SpriteRenderer>().sprite = "mark";
            // Stamped marks become children of this empty object, which is how marks() counts
            // them.
            w.create("GameObject");
            w.create("Cake1").add<SpriteRenderer>().sprite = "cake";
            auto& cream = w.create("Cream1");
            // Reaches from -2 to 2 in x and from -4 to 4 in y, so every bee lies over the cream
            // and touching one also stamps a mark.
            cream.add<BoxCollider>().size = {4, 8, 0};
            cream.add<RaycastCheck6>();
            w.create("Knife").add<FollowMouse>();
            auto& counter = w.create("counter");
            counter.add<RayCastCount>();
            for (int i = 0; i < kBees; ++i) {
                auto& bee = w.create("bee" + std::to_string(i), &counter);
                bee.set_tag("bee");
                bee.set_position({-1.5f + 0.2f * float(i), 2, 0});
                // The bees are 0.2 apart and 0.1 wide, so the pointer at the centre of one cannot
                // touch its neighbour.
                bee.add<BoxCollider>().size = {0.1f, 0.1f, 0};
            }
        });
        world().step();  // starts: the counter names itself
    }
    // Must give the same places as the loop in SetUp, or touch() would miss the targets.
    static Vec2 bee(int i) { return {-1.5f + 0.2f * float(i), 2}; }
    // Holds the pointer over each bee in turn, one frame each.
    static void touch(int from, int to) {
        // The pointer is still held on return, so a test that needs it up has to release it
        // itself.
        for (int i = from; i < to; ++i) {
            if (i == from) world().input().press_world(bee(i));
            else world().input().move_world(bee(i));
            world().step();
        }
    }
    static int marks() { return int(world().find("GameObject").child_count()); }
};

TEST_F(CreamStepTest, TheCounterNamesAndTagsItself) {
    GameObject* c = world().find_or_null("ColliderContainer");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->tag(), "bee");
}

TEST_F(CreamStepTest, TheFourteenthBeeFinishesTheStep) {
    touch(0, 13);
    EXPECT_EQ(GameManager::Instance().CountRay, 13);
    EXPECT_EQ(GameManager::Instance().Raycast, 0);
    EXPECT_EQ(marks(), 13);
    EXPECT_EQ(world().find_or_null("bee0"), nullptr) << "a counted target goes";

    // The last touch removes the counter, hides the cake, clears the marks and switches off the
    // cream's input and the knife's following, all within one step.
    touch(13, 14);
    auto& gm = GameManager::Instance();
    EXPECT_EQ(gm.CountRay, 14);
    EXPECT_EQ(gm.Raycast, 1);
    EXPECT_EQ(world().find_or_null("ColliderContainer"), nullptr);
    EXPECT_FALSE(world().find("Cake1").get<SpriteRenderer>()->enabled());
    EXPECT_EQ(marks(), 0);
    EXPECT_FALSE(world().find("Cream1").get<RaycastCheck6>()->enabled());
    EXPECT_FALSE(world().find("Cream1").get<BoxCollider>()->enabled());
    EXPECT_FALSE(world().find("Knife").get<FollowMouse>()->enabled());
    world().input().release();
    // With following switched off, the knife glides to its resting place, and 0.4 seconds is
    // enough for it to arrive.
    world().run_for(0.4);
    Vec3 k = world().find("Knife").local_position();
    EXPECT_NEAR(k.x, 1.58f, 1e-5);
    EXPECT_NEAR(k.y, -0.21f, 1e-5);
    EXPECT_EQ(error_count(), 0u);
}

TEST_F(CreamStepTest, AFinishedStepCountsNothingMore) {
    // Set by hand to stand for a finished step before the first touch. The targets then stay in
    // the world uncounted.
    GameManager::Instance().Raycast = 1;
    touch(0, 3);
    EXPECT_EQ(GameManager::Instance().CountRay, 0);
    EXPECT_NE(world().find_or_null("bee0"), nullptr);
}

TEST_F(CreamStepTest, CreamWithoutATargetIsStampedEveryHeldFrameButNotCounted) {
    // Inside the cream but four units below the row of bees, so there is a surface to stamp and no
    // target to count.
    world().input().press_world({0, -2});
    world().step();
    world().step();
    world().step();
    EXPECT_EQ(marks(), 3) << "one mark per frame, also when the pointer does not move";
    EXPECT_EQ(GameManager::Instance().CountRay, 0);
    GameObject& mark = world().find("GameObject").child(0);
    EXPECT_EQ(mark.name(), "DPM(Clone)");
    EXPECT_EQ(mark.position(), (Vec3{0, -2, 0}));
    world().input().release();
    world().input().press_world({3, 4});  // over no collider
    world().step();
    EXPECT_EQ(marks(), 3);
}

TEST_F(MotionTest, TurnersTurnTheirObjectOnceAtStart) {
    struct Case {
        const char* type;
        float rotationvalue;
        // The object starts at 10 degrees. Rotation and ButtonEffect add 5, while Rotstion
        // subtracts its value: 10 - 30 is -20, and 10 + 12.5 is 22.5.
        float expected_z;
    } cases[] = {
        {"Rotation", 0, 15},
        {"ButtonEffect", 0, 15},
        {"Rotstion", 30, -20},
        {"Rotstion", -12.5f, 22.5f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        world().load_scene_built("menu", [&](World& w) {
            auto& o = w.create("btn");
            o.set_local_euler({0, 0, 10});
            Component& comp = o.add_by_name(c.type);
            if (auto* r = dynamic_cast<Rotstion*>(&comp)) r->rotationvalue = c.rotationvalue;
        });
        // Three steps tell a single turn from one repeated each frame, which would bring the first
        // case to 25 instead of 15.
        steps(3);
        EXPECT_FLOAT_EQ(world().find("btn").local_euler().z, c.expected_z);
    }
}

TEST_F(MotionTest, AutoScrollNudgesTheViewOnceByItsSpeedTimesTheFrame) {
    world().load_scene_built("menu",
                             [&](World& w) { w.create("list").add<ScrollRect>().vertical_normalized_position = 0.5f; });
    world().step();
    auto& list = world().find("list");
    auto& a = list.add<AutoScroll>();
    // Set before the next step, in which the nudge happens. One frame adds 6 / 60, or 0.1, so the
    // view goes from 0.5 to 0.6, and a nudge on all three steps would reach 0.8.
    a.speed = 6;
    steps(3);
    EXPECT_FLOAT_EQ(list.get<ScrollRect>()->vertical_normalized_position, 0.5f + 6.f / 60.f);
    EXPECT_FLOAT_EQ(list.get<ScrollRect>()->horizontal_normalized_position, 0.f);
    // The test assigns no scroll view, so the component has to find the one on its own object.
    EXPECT_EQ(a.scrollRect.get(), list.get<ScrollRect>());
}

TEST_F(MotionTest, ABackgroundSlidesOnlySidewaysWithinItsLimits) {
    struct Case {
        const char* name;
        const char* object;
        Vec2 drag_to;
        Vec3 expected;
    } cases[] = {
        {"within the limits", "bg", {1.f, 3.f}, {1.f, 1.06f, 0}},
        {"beyond the right limit", "bg", {4.f, -3.f}, {2.49f, 1.06f, 0}},
        {"beyond the left limit", "bg", {-4.f, 0.f}, {-2.49f, 1.06f, 0}},
        {"another name follows freely", "panel", {4.f, -3.f}, {4.f, -3.f + 0.06f, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        world().load_scene_built("selection", [&](World& w) {
            auto& bg = w.create(c.object);
            bg.set_position({0, 1.06f, 0});
            bg.add<BoxCollider>().size = {2, 2, 0};
            bg.add_by_name("DragSelection");
        });
        // The grab point is 0.06 below the object's centre and that gap is kept while dragging.
        // The panel dragged to y -3 thus ends at -2.94, whereas "bg" keeps its y of 1.06 and stops
        // at 2.49 to either side.
        world().input().press_world({0, 1});
        world().step();
        world().input().move_world(c.drag_to);
        world().step();
        Vec3 p = world().find(c.object).local_position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-5);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5);
        EXPECT_EQ(p.z, c.expected.z);
        EXPECT_FALSE(world().platform().multi_touch);
    }
}

}  // namespace
