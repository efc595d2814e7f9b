#pragma once
// One crafting scene played by its own player script, from its load to the road its Next button takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/shell/GameManager.h"
#include "tests/support/driver.h"

namespace play {

struct SceneCase {
    const char* scene;
    const char* start;  // "name|param|value"
    const char* end;
    const char* leads_to;   // the scene loaded by Next
    const char* level_key;  // GameManager.Level_name after Next, when the road goes through the loader
};

// A table's rows run one test each, named after the scene without its "ZEF_" prefix ("L1_scene3").
class ScenePlaythrough : public ::testing::TestWithParam<SceneCase> {};
inline std::string test_name(const SceneCase& c) { return std::string(c.scene).substr(4); }
inline std::string test_name_of(const ::testing::TestParamInfo<SceneCase>& info) { return test_name(info.param); }

// Boots the scene with the persistent services, plays scenes/play/<scene>.play and checks the road, the start event
// (the first one logged), the end event and the engine log. `before` runs on the fresh game before the scene
// loads (values a scene played alone needs in the store, for example).
inline void expect_plays_to_next(const SceneCase& c, const std::function<void()>& before = {}) {
    Game g;
    if (before) before();
    g.boot_with_services(c.scene);
    Result r = g.run_file(scene_dir() + "/play/" + c.scene + ".play");
    ASSERT_TRUE(r.ok) << r.message;
    auto scenes = g.scenes();
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[0], c.scene);
    EXPECT_EQ(scenes[1], c.leads_to);
    auto events = g.events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), c.start);
    EXPECT_NE(std::find(events.begin(), events.end(), c.end), events.end());
    if (c.level_key) {
        EXPECT_EQ(GameManager::Instance().Level_name, c.level_key);
    }
    const auto errors = g.errors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace play
