/*
 * Smoke tests of the world's basic loop: a coroutine that waits in game time, pointer hooks fired
 * by stepping, and objects that destroy themselves while their scene loads. Each test resets the
 * global world and log first, because it counts errors.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/registry.h"
#include "engine/trace.h"
#include "engine/world.h"

using namespace eng;

namespace {
struct Probe : Component {
    std::vector<std::string>* log = nullptr;
    int drags = 0, ups = 0;
    void on_pointer_down() override {
        if (log) log->push_back("down");
    }
    void on_pointer_drag() override { ++drags; }
    void on_pointer_up() override { ++ups; }
    // The part before the wait runs at the call itself. Looking up a missing object logs an error
    // and ends the coroutine there, so the last entry is not reached.
    Steps run() {
        if (log) log->push_back("a@" + std::to_string(world().frame()));
        co_await wait(0.5);
        if (log) log->push_back("b@" + std::to_string(world().frame()));
        world().find("missing");
        if (log) log->push_back("never");
    }
};
}  // namespace

TEST(Smoke, StepsAndPointer) {
    world().reset();
    clear_log();
    std::vector<std::string> seen;
    Probe* p = nullptr;
    world().load_scene_built("fixture", [&](World& w) {
        auto& o = w.create("prop");
        o.add<SpriteRenderer>().sprite = "x";
        o.add<BoxCollider>();
        p = &o.add<Probe>();
        p->log = &seen;
    });
    p->run();
    ASSERT_EQ(seen.size(), 1u);
    // Half a second is 30 steps, at 60 a second; the ten spare ones would let a wrong "never" show
    // up.
    for (int i = 0; i < 40; ++i) world().step();
    EXPECT_EQ(seen.back(), "b@30");
    EXPECT_EQ(error_count(), 1u);
    world().input().press_world({0, 0});
    world().step();
    world().step();
    world().step();
    world().input().release();
    world().step();
    // The step of the press gives the down and the step of the release the up; just the two
    // between them count as drags.
    EXPECT_EQ(p->drags, 2);
    EXPECT_EQ(p->ups, 1);
}

namespace {
struct SelfDestroyer : Component {
    void awake() override { world().destroy(object()); }
};
}  // namespace

TEST(Smoke, HooksOfALoadingSceneDeferDestroysAndLoads) {
    world().reset();
    clear_log();
    world().load_scene_built("first", [](World& w) {
        w.create("a").add<SelfDestroyer>();
        w.create("b").add<SelfDestroyer>();
    });
    // find_or_null() is used because find() logs an error for a missing name, which would spoil
    // the count below.
    EXPECT_EQ(world().find_or_null("a"), nullptr);
    EXPECT_EQ(world().find_or_null("b"), nullptr);
    EXPECT_EQ(error_count(), 0u);
}
