/*
 * Exercises the bite mechanic on a showcase scene built in code. A bite is triggered either by
 * calling AddMask with a point or by a simulated tap that has to hit the collider first. The tests
 * then read the results from three places: the shared count in GameManager, the number of
 * "DepthMask(Clone)" objects in the world, and the trace of particle and sound events. The order
 * mask, crumbs, sound, count matters, because a failure partway leaves the earlier effects in
 * place.
 */
#include "game/shell/EatScript1.h"

#include "tests/shell/components_fixture.h"

using namespace eng;

namespace {

class BiteTest : public ComponentsTest {
protected:
    // A showcase: the bite mask template, crumbs, the bite sound and a tap area of `area` x `area` at the centre.
    void build(float area, bool with_sound = true) {
        world().load_scene_built("showcase", [&](World& w) {
            w.create("DepthMask").add<SpriteMask>().sprite = "bite";
            w.create("particles1").add<ParticleSystem>();
            // Leaving this object out makes the script fail at its sound step, which shows what
            // has already happened by then.
            if (with_sound) w.create("complete_sound").add<AudioSource>();
            auto& tap_area = w.create("kit_tap");
            tap_area.add<BoxCollider>().size = {area, area, 0};
            tap_area.add<EatScript1>();
        });
    }
    EatScript1& script() { return *world().find("kit_tap").get<EatScript1>(); }
};

// The bite box runs from -2.22 to 2.28 in x and from -2.41 to 2.98 in y, so it is not centred on
// the origin. Each border value itself is outside.
TEST_F(BiteTest, OnlyPointsStrictlyInsideTheAreaBite) {
    build(20);
    struct Case {
        const char* name;
        float x, y;
        bool bites;
    } cases[] = {
        {"centre", 0, 0, true},
        {"just inside the right border", 2.2799f, 0, true},
        {"on the right border", 2.28f, 0, false},
        {"on the left border", -2.22f, 0, false},
        {"just inside the left border", -2.2199f, 0, true},
        {"on the top border", 0, 2.98f, false},
        {"just inside the top border", 0, 2.9799f, true},
        {"on the bottom border", 0, -2.41f, false},
        {"just inside the bottom border", 0, -2.4099f, true},
        {"far outside", 4, 4, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one scene, so the count and the masks add up from case to case and are
        // compared with their values just before the call.
        int before = GameManager::Instance().count;
        int masks = count_named("DepthMask(Clone)");
        script().fsScript->AddMask(c.x, c.y);
        EXPECT_EQ(GameManager::Instance().count, before + (c.bites ? 1 : 0));
        EXPECT_EQ(count_named("DepthMask(Clone)"), masks + (c.bites ? 1 : 0));
    }
    EXPECT_EQ(error_count(), 0u);
}

TEST_F(BiteTest, ABiteLeavesAMaskMovesTheCrumbsAndPlaysTheSound) {
    build(20);
    script().fsScript->AddMask(1.5f, -1.f);
    GameObject* copy = world().find_or_null("DepthMask(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->position(), (Vec3{1.5f, -1.f, 0}));
    EXPECT_EQ(copy->euler(), (Vec3{0, 0, 0}));
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(world().find("particles1").local_position(), (Vec3{1.5f, -1.f, 0}));
    EXPECT_TRUE(world().find("particles1").get<ParticleSystem>()->is_playing());
    EXPECT_EQ(trace_count("sound", "complete_sound"), 1);
}

TEST_F(BiteTest, BitesGoOnPastThirtyAndStackOnOneSpot) {
    build(20);
    for (int i = 0; i < 31; ++i) script().fsScript->AddMask(0.5f, 0.5f);
    EXPECT_EQ(GameManager::Instance().count, 31);
    EXPECT_EQ(count_named("DepthMask(Clone)"), 31);
}

TEST_F(BiteTest, PressesReachTheMechanicOnlyOnTheTapArea) {
    struct Case {
        const char* name;
        // A size of 20 reaches 10 units each way and takes in all three presses that use it. A
        // size of 1 reaches 0.5, so the press at 1.5 misses the collider although it lies inside
        // the bite box.
        float area;  // tap area size around the centre
        Vec2 press;
        int bites;
    } cases[] = {
        {"on the area, inside the bite box", 20, {1, 1}, 1},
        {"on the area, outside the bite box", 20, {2.6f, 0}, 0},
        {"on the area, on the bite box border", 20, {2.28f, 0}, 0},
        {"off the area, inside the bite box", 1, {1.5f, 1.5f}, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The totals below are absolute, so each case needs the fixture set up afresh.
        SetUp();
        build(c.area);
        tap(c.press);
        EXPECT_EQ(GameManager::Instance().count, c.bites);
        EXPECT_EQ(count_named("DepthMask(Clone)"), c.bites);
        // The press is recorded in offset even when the bite box refuses it: 2.6 gives an offset
        // of 2.6 and no bite.
        if (c.area > 1) {
            EXPECT_EQ(script().offset.x, c.press.x);
        }
    }
}

TEST_F(BiteTest, AMissingSoundStopsTheBiteBeforeTheCount) {
    build(20, /*with_sound=*/false);
    tap({0, 0});
    // The mask and the crumbs come before the sound, so they remain, while the count after it
    // stays at 0.
    EXPECT_EQ(count_named("DepthMask(Clone)"), 1);
    EXPECT_EQ(trace().of_kind("particles").size(), 1u);
    EXPECT_EQ(GameManager::Instance().count, 0);
    EXPECT_EQ(error_count(), 1u);
}

}  // namespace
