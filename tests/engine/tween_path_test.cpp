/*
 * Runs a path tween over two equal legs in a world built in code, sampling the object's position
 * between timed runs, so that switching the component off and on shows as held and resumed motion.
 */
#include "engine/tween_path.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"

using namespace eng;

namespace {

TEST(TweenPath, RunsAtConstantSpeedWhileEnabledAndPausesWhileDisabled) {
    world().reset();
    clear_log();
    TweenPath* path = nullptr;
    world().load_scene_built("path", [&](World& w) {
        auto& o = w.create("brush");
        o.set_position({-1, 0, 0});
        path = &o.add<TweenPath>();
        path->points = {{1, 0, 0}, {1, 2, 0}};  // 2 + 2 units
        // Four units in 2 s is 2 units a second: 1.0 s enabled reaches the corner (1, 0), and 0.5
        // s more gives y = 1.
        path->duration = 2;
        path->set_enabled(false);
    });
    auto at = [] { return world().find("brush").position(); };
    world().run_for(0.5);
    EXPECT_EQ(at(), (Vec3{-1, 0, 0})) << "disabled: not started";
    path->set_enabled(true);
    world().run_for(1.0);
    EXPECT_NEAR(at().x, 1, 1e-3);
    EXPECT_NEAR(at().y, 0, 1e-3);
    path->set_enabled(false);
    world().run_for(1.0);
    EXPECT_NEAR(at().x, 1, 1e-3) << "paused where it was";
    path->set_enabled(true);
    world().run_for(0.5);
    EXPECT_NEAR(at().y, 1, 1e-3);
    // Only 0.5 s of travel is left, so the surplus must not carry it past the last point.
    world().run_for(2);
    EXPECT_EQ(at(), (Vec3{1, 2, 0}));
    EXPECT_TRUE(path->finished());
}

}  // namespace
