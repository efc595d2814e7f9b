// The mechanics level 2 adds to the crafting scenes: press counters, any-order sets, children re-parented under a
// moving parent, rotations about three axes, intro pop-ups that hold play.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/log.h"
#include "engine/store.h"
#include "engine/trace.h"
#include "game/crafting/common/CraftScene.h"
#include "game/shell/GameManager.h"

using namespace eng;

namespace {

// Clears the world, log, trace and GameManager so that nothing carries over between cases that run
// in one test. The unit sprite is registered here because the scenes built below refer to it by
// name.
void fresh() {
    world().reset();
    clear_log();
    trace().clear();
    open_store(":memory:");
    GameManager::Reset();
    sprites().add({"unit", {1, 1}, {0.5f, 0.5f}});
}

void seconds(double s) {
    for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) world().step();
}

void expect_near(Vec3 got, Vec3 want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

// press_step returns the action for this press and advances count, which it takes by reference,
// but never beyond last. With last 1, four presses pick 0, 1, 1, 1 and count ends at 1, not 4.
TEST(PressCounter, TheCountPicksTheActionAndRestsOnTheLast) {
    struct Case {
        const char* name;
        int last;
        std::vector<int> picks;  // the action each press picks, in order
    };
    const Case cases[] = {
        {"two presses (the bowl into the oven, then the door shuts); more repeat the second", 1, {0, 1, 1, 1}},
        {"three presses (clouds, pestle, tray)", 2, {0, 1, 2, 2, 2}},
        {"four presses (the clock's needle)", 3, {0, 1, 2, 3, 3}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        int count = 0;
        std::vector<int> got;
        for (std::size_t i = 0; i < c.picks.size(); ++i) got.push_back(CraftScene::press_step(count, c.last));
        EXPECT_EQ(got, c.picks);
        EXPECT_EQ(count, c.last);
    }
}

TEST(AnyOrderSet, EveryOrderCompletesOnItsLastNewMember) {
    // next_permutation reaches every order only from a sorted start; the 4! = 24 counted at the
    // end confirms it.
    std::array<std::size_t, 4> order{0, 1, 2, 3};
    int orders = 0;
    do {
        SCOPED_TRACE(::testing::PrintToString(order));
        AnyOrder<4> set;
        for (std::size_t k = 0; k < order.size(); ++k) {
            EXPECT_FALSE(set.complete());
            EXPECT_TRUE(set.take(order[k]));
            // Taking a member again counts nothing.
            EXPECT_FALSE(set.take(order[k]));
            // The first member is tried again as well, because a set that remembered only its
            // latest member would pass the check above.
            if (k > 0) {
                EXPECT_FALSE(set.take(order[0]));
            }
            EXPECT_EQ(set.count, int(k + 1));
        }
        EXPECT_TRUE(set.complete());
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 24);
}

TEST(OnceGuard, FiresOnTheFirstReadyCallOnly) {
    bool guard = false;
    // A call that is not ready must leave the guard unspent, or the next call could not fire.
    EXPECT_FALSE(CraftScene::once(guard, false));
    EXPECT_TRUE(CraftScene::once(guard, true));
    EXPECT_FALSE(CraftScene::once(guard, true));
    EXPECT_TRUE(guard);
}

// A child started on a local move and re-parented in the same frame ends at that local position inside the
// parent, whether the parent stands, moves meanwhile, is scaled, or moves later (the child rides along).
TEST(MoveInto, TheChildLandsInsideItsMovingParent) {
    struct Case {
        const char* name;
        Vec3 parent_scale;
        Vec3 parent_move;  // the parent's own move, started in the same frame (0.5 s); (0, 0, 0) for none
        Vec3 later_move;   // a parent move after the child has landed
    };
    const Case cases[] = {
        {"parent still", {1, 1, 1}, {}, {}},
        {"parent moving while the child travels", {1, 1, 1}, {3, 1, 0}, {}},
        {"parent scaled", {2, 2, 1}, {}, {}},
        {"parent moves on afterwards", {1, 1, 1}, {}, {-2, 4, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        world().load_scene_built("fixture", [&](World& w) {
            auto& bar = w.create("bar-back");
            bar.set_local_position({1, 1, 0});
            bar.set_local_scale(c.parent_scale);
            bar.add<SpriteRenderer>().sprite = "unit";
            auto& heart = w.create("heart");
            heart.set_local_position({-2, -3, 0});
            heart.add<SpriteRenderer>().sprite = "unit";
        });
        const bool moving = c.parent_move.x != 0 || c.parent_move.y != 0;
        if (moving) CraftScene::move("bar-back", c.parent_move.x, c.parent_move.y, 0.5f);
        CraftScene::move_into("heart", "bar-back", 0.25f, -0.5f, 0.5f);
        EXPECT_EQ(world().find("heart").parent(), &world().find("bar-back"));
        // Outlasts the 0.5 s moves, so both objects have come to rest before they are compared.
        seconds(0.7);
        GameObject& bar = world().find("bar-back");
        GameObject& heart = world().find("heart");
        expect_near(heart.local_position(), {0.25f, -0.5f, 0});
        // transform_point brings in the parent's scale and place: for the parent scaled by 2 at
        // (1, 1) the child ends at (1 + 2 * 0.25, 1 - 2 * 0.5) = (1.5, 0).
        expect_near(heart.position(), bar.transform_point({0.25f, -0.5f, 0}));
        if (c.later_move.x != 0 || c.later_move.y != 0) {
            CraftScene::move("bar-back", c.later_move.x, c.later_move.y, 0.3f);
            seconds(0.5);
            // move takes a destination, not an offset, so the bar stands at later_move itself and
            // the child at (-1.75, 3.5). The plain sum holds because this case has a parent scale
            // of 1.
            expect_near(heart.position(), c.later_move + Vec3{0.25f, -0.5f, 0});
        }
    }
}

// Rotations about x, y and z end on the rotation their Euler angles give, and turn back to none.
TEST(RotateXyz, EndsOnTheGivenThreeAxisRotation) {
    const Vec3 cases[] = {{11.133f, 0, 82.402f}, {0, -96.07f, 0}, {209.6f, 0, 0}, {-113.156f, 0, 0}};
    for (const Vec3& euler : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{euler.x, euler.y, euler.z}));
        fresh();
        world().load_scene_built("fixture", [](World& w) { w.create("door").add<SpriteRenderer>().sprite = "unit"; });
        CraftScene::rotate_xyz("door", euler.x, euler.y, euler.z, 0.7f);
        seconds(0.9);
        const Quat want = Quat::euler(euler);
        const Quat got = world().find("door").rotation();
        // Rotated axes are compared instead of quaternion components, since a quaternion and its
        // negative are the same rotation.
        for (Vec3 v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) expect_near(got.rotate(v), want.rotate(v));
        CraftScene::rotate_xyz("door", 0, 0, 0, 0.7f);
        seconds(0.9);
        const Quat back = world().find("door").rotation();
        for (Vec3 v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) expect_near(back.rotate(v), v);
    }
}

struct PopupScript : CraftScene {
    const SceneInfo& info() const override {
        static const SceneInfo i{.start = {"s", "s"}, .end = {"e", "e"}, .next_scene = "x"};
        return i;
    }
    bool armed = false;
    // A coroutine: what follows co_await runs only once the pop-up's time is over. The closing
    // scale is not awaited, so armed is set while the pop-up is still shrinking.
    Steps intro() {
        co_await intro_popup("pop", 1, 1.0f, 3);
        scale("pop", 0, 0, 1);
        armed = true;
    }
};

TEST(IntroPopup, GrowsAndHoldsPlayForItsTime) {
    fresh();
    PopupScript* s = nullptr;
    world().load_scene_built("fixture", [&](World& w) {
        s = &w.create("Script").add<PopupScript>();
        auto& pop = w.create("pop");
        pop.set_local_scale({0, 0, 1});
        pop.add<SpriteRenderer>().sprite = "unit";
    });
    // The test calls the coroutine itself and drops the returned Steps; the world's steps then
    // carry it on.
    s->intro();
    seconds(1.1);
    EXPECT_NEAR(world().find("pop").local_scale().x, 1, 1e-3f);
    EXPECT_FALSE(s->armed);
    // The hold of 3 s is counted from the start of the pop-up and includes the 1 s of growing: at
    // 2.9 s play is still held, at 3.1 s it is armed. Counted after the growth, it would last
    // until 4 s.
    seconds(1.8);
    EXPECT_FALSE(s->armed);
    seconds(0.2);
    EXPECT_TRUE(s->armed);
    seconds(1.1);
    EXPECT_NEAR(world().find("pop").local_scale().x, 0, 1e-3f);
}

}  // namespace
