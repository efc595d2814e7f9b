#include <gtest/gtest.h>

#include <set>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/store.h"
#include "engine/trace.h"
#include "game/crafting/common/CraftScene.h"
#include "game/shell/GameManager.h"

using namespace eng;

namespace {

struct Receiver : Component {
    std::vector<std::string> calls;
    void Pressed() { calls.push_back("Pressed"); }
    void Repointed() { calls.push_back("Repointed"); }
    void Released() { calls.push_back("Released"); }
    void Numbered(int n) { calls.push_back("Numbered " + std::to_string(n)); }
};
const auto reg = register_type<Receiver>("MechanicsReceiver")
                     .method("Pressed", &Receiver::Pressed)
                     .method("Repointed", &Receiver::Repointed)
                     .method("Released", &Receiver::Released)
                     .method("Numbered", &Receiver::Numbered);

void fresh() {
    world().reset();
    clear_log();
    trace().clear();
    open_store(":memory:");
    GameManager::Reset();
    sprites().add({"unit", {1, 1}, {0.5f, 0.5f}});
}

TEST(TapButton, PressAndReleaseMessages) {
    struct Case {
        const char* name;
        const char* press;
        const char* release;
        int item;
        Vec2 release_at;
        bool enabled;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"press and release over it", "Pressed", "Released", 0, {0, 0}, true, {"Pressed", "Released"}},
        {"an item number goes with the release",
         "Pressed",
         "Numbered",
         3,
         {0.2f, 0.2f},
         true,
         {"Pressed", "Numbered 3"}},
        {"an item number is dropped by a method without one",
         "Pressed",
         "Released",
         5,
         {0, 0},
         true,
         {"Pressed", "Released"}},
        {"lifted off the button: no release message", "Pressed", "Released", 0, {2, 2}, true, {"Pressed"}},
        {"a disabled button does nothing", "Pressed", "Released", 0, {0, 0}, false, {}},
        {"an empty press message sends only the release", "", "Released", 0, {0, 0}, true, {"Released"}},
        {"an empty release message sends only the press", "Pressed", "", 4, {0, 0}, true, {"Pressed"}},
        {"a re-pointed press message", "Repointed", "Released", 0, {0, 0}, true, {"Repointed", "Released"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        Receiver* r = nullptr;
        world().load_scene_built("fixture", [&](World& w) {
            r = &w.create("Script").add<Receiver>();
            auto& b = w.create("button");
            b.add<SpriteRenderer>().sprite = "unit";
            auto& tb = b.add<TapButton>();
            tb.target = w.find("Script").ref();
            tb.press_message = "Pressed";
            tb.release_message = c.release;
            if (std::string(c.press) != "Pressed") CraftScene::repoint("button", c.press);
            tb.item_number = c.item;
            tb.set_enabled(c.enabled);
        });
        world().input().press_world({0, 0});
        world().step();
        world().input().move_world(c.release_at);
        world().step();
        world().input().release();
        world().step();
        EXPECT_EQ(r->calls, c.want);
    }
}

TEST(WinSound, DrawsOnlyBelowItsUpperBound) {
    for (int k : {3, 4}) {
        SCOPED_TRACE(k);
        fresh();
        eng::random().seed(7);
        world().load_scene_built("fixture", [&](World& w) {
            for (int i = 1; i <= 3; ++i) w.create("complete_sound" + std::to_string(i)).add<AudioSource>();
        });
        std::set<std::string> heard;
        for (int i = 0; i < 200; ++i) CraftScene::win_sound_play(k);
        for (auto& e : trace().of_kind("sound")) heard.insert(e.data["object"].get<std::string>());
        std::set<std::string> want;
        for (int i = 1; i < k; ++i) want.insert("complete_sound" + std::to_string(i));
        EXPECT_EQ(heard, want);
    }
}

TEST(Swipe, DirectionsWithinThirtyDegreesOfTheHorizontal) {
    struct Case {
        const char* name;
        Vec2 from, to;
        bool right, left;
    };
    const Case cases[] = {
        {"right", {100, 500}, {600, 520}, true, false},
        {"left", {600, 500}, {100, 480}, false, true},
        {"zero vector matches nothing", {300, 300}, {300, 300}, false, false},
        {"steep matches nothing", {300, 300}, {400, 600}, false, false},
        // 29 degrees from the horizontal still counts, 31 does not (y of the unit vector against 0.5)
        {"right at 29 degrees", {300, 300}, {1174.62f, 784.81f}, true, false},
        {"right at 31 degrees", {300, 300}, {1157.17f, 815.04f}, false, false},
        {"left at 29 degrees down", {1300, 900}, {425.38f, 415.19f}, false, true},
        {"left at 31 degrees down", {1300, 900}, {442.83f, 384.96f}, false, false},
        {"downward matches nothing", {300, 600}, {300, 100}, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        world().load_scene_built("fixture", [](World&) {});
        SwipeReader s;
        world().input().press(c.from);
        world().step();
        s.poll();
        world().input().move(c.to);
        world().input().release();
        world().step();
        EXPECT_TRUE(s.poll());
        EXPECT_EQ(s.right(), c.right);
        EXPECT_EQ(s.left(), c.left);
    }
}

TEST(Stir, OneStrokePerFrameAndStrictThreshold) {
    fresh();
    GameObject* tool = nullptr;
    world().load_scene_built("fixture", [&](World& w) { tool = &w.create("spoon"); });
    StirCounter s;
    struct Step {
        float x;
        bool counts;
    };
    // LastPos starts at 0: the first frame already counts when the tool is more than 0.4 from 0.
    // A stroke of exactly 0.4 does not count; however far the tool goes in one call, it counts once.
    const Step steps[] = {{0.4f, false}, {-0.4f, false}, {0.5f, true}, {0.9f, false}, {0.91f, true},
                          {5.f, true},   {5.f, false},   {-5.f, true}, {-5.f, false}};
    for (auto& st : steps) {
        tool->set_position({st.x, 0, 0});
        EXPECT_EQ(s.tick(*tool), st.counts) << st.x;
    }
    EXPECT_EQ(s.a, 4);
}

}  // namespace
