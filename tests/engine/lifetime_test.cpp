// Object lifetime at the edges: requests made between frames, wakes that deactivate their object, bound
// arguments that outlive their target, the log line of a failed handler, and presses on things of no size.
#include <gtest/gtest.h>

#include "engine/sprites.h"
#include "engine/ui.h"
#include "tests/engine/engine_fixture.h"

using namespace eng;
using namespace enginetest;

namespace {

class LifetimeTest : public EngineTest {};

// Notes its focus and pause; `act` runs inside its focus or pause handler.
struct Listener : Component {
    std::function<void()> act;
    void on_app_focus(bool f) override { hear("focus:" + std::to_string(int(f))); }
    void on_app_pause(bool p) override { hear("pause:" + std::to_string(int(p))); }
    void hear(const std::string& what) {
        note(object().name() + "." + what);
        if (act) std::exchange(act, nullptr)();
    }
    void on_destroy() override { note(object().name() + ".on_destroy"); }
};

// Focus and pause arrive between frames; what their listeners ask for waits until every listener heard them.
TEST_F(LifetimeTest, RequestsMadeBetweenFramesWaitForTheBroadcast) {
    world().set_scene_list({"first", "second"});
    write("second.json", R"({"objects": [{"name": "S", "components": [{"type": "TestRec"}]}]})");
    struct Case {
        const char* name;
        std::function<void()> request;
        std::function<void()> notify;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"focus destroys the next listener",
         [] { world().destroy(world().find("B")); },
         [] { world().set_app_focus(false); },
         {"A.focus:0", "rest", "B.on_destroy"}},
        {"pause destroys the next listener",
         [] { world().destroy(world().find("B")); },
         [] { world().set_app_pause(true); },
         {"A.pause:1", "rest", "B.on_destroy"}},
        {"focus destroys its own object",
         [] { world().destroy(world().find("A")); },
         [] { world().set_app_focus(false); },
         {"A.focus:0", "rest", "B.focus:0", "A.on_destroy"}},
        {"focus loads a scene",
         [] { world().load_scene("second"); },
         [] { world().set_app_focus(false); },
         {"A.focus:0", "rest", "B.focus:0", "A.on_destroy", "B.on_destroy", "S.awake", "S.on_enable",
          "S.scene_loaded:second", "S.start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_log();
        Listener* a = nullptr;
        game.boot_fixture("first", [&](World& w) {
            a = &w.create("A").add<Listener>();
            w.create("B").add<Listener>();
        });
        journal().clear();
        a->act = [&] {
            c.request();
            note("rest");
        };
        c.notify();
        EXPECT_EQ(journal(), c.expected);
        EXPECT_TRUE(errors().empty());
    }
}

// Deactivates its object when it wakes, unless told otherwise.
struct Hider : Rec {
    bool hide = true;
    void awake() override {
        Rec::awake();
        if (hide) object().set_active(false);
    }
};

const auto reg_hider = register_type<Hider>("TestHider");

// A wake that deactivates its object at run time, as on a scene load: no enable until it is activated.
TEST_F(LifetimeTest, AWakeThatDeactivatesDefersTheEnableAtRunTime) {
    struct Case {
        const char* name;
        std::function<GameObject&()> make;
    };
    const Case cases[] = {
        {"component added",
         []() -> GameObject& {
             GameObject& o = world().create("H");
             o.add<Hider>();
             return o;
         }},
        {"object instantiated", []() -> GameObject& { return world().instantiate(world().find("H")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.boot_fixture("f", [](World& w) { w.create("H").add<Hider>().hide = false; });
        journal().clear();
        GameObject& o = c.make();
        const std::string n = o.name();
        EXPECT_EQ(journal(), std::vector<std::string>{n + ".awake"});
        EXPECT_FALSE(o.active_self());
        journal().clear();
        o.set_active(true);
        frames(1);
        EXPECT_EQ(journal(), (std::vector<std::string>{n + ".on_enable", n + ".start"}));
        journal().clear();
        o.set_active(false);
        EXPECT_EQ(journal(), std::vector<std::string>{n + ".on_disable"});
    }
}

// Button arguments from scene data are looked up when the button fires; a gone one ends that handler.
TEST_F(LifetimeTest, BoundArgumentsAreLookedUpWhenTheButtonFires) {
    const std::string path = write("B.json", R"({"objects": [
        {"name": "Script", "components": [{"type": "TestRec"}]},
        {"name": "Arg", "components": [{"type": "TestRec", "log_updates": true}]},
        {"name": "ObjBtn", "button": {"target": {"ref": "Script"}, "method": "PingRec", "arg": {"ref": "Arg"}}},
        {"name": "RecBtn", "button": {"target": {"ref": "Script"}, "method": "PingRec",
                                      "arg": {"ref": "Arg", "component": "TestRec"}}}]})");
    struct Case {
        const char* name;
        std::function<void()> before;
        std::vector<std::string> expected;
        std::size_t errors;
    };
    const Case cases[] = {
        {"argument there", [] {}, {"Script.Ping:logging", "Script.Ping:logging"}, 0},
        {"argument's component destroyed",
         [] { world().destroy(*world().find("Arg").get<Rec>()); },
         {"Script.Ping:none"},
         1},
        {"argument's object destroyed", [] { world().destroy(world().find("Arg")); }, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_log();
        ASSERT_TRUE(world().load_scene_file(path));
        c.before();
        frames(1);
        journal().clear();
        for (const char* b : {"ObjBtn", "RecBtn"}) world().find(b).get<Button>()->click();
        EXPECT_EQ(journal(), c.expected);
        auto errs = errors();
        ASSERT_EQ(errs.size(), c.errors);
        for (auto& e : errs) EXPECT_NE(e.find("argument of \"PingRec\" not found"), std::string::npos) << e;
    }
}

// Only a failed lookup is reported as something not found.
TEST_F(LifetimeTest, OnlyLookupFailuresSayNotFound) {
    clear_log();
    world().guarded("lookup", [] { throw LookupError("object \"x\""); });
    world().guarded("other", [] { throw std::runtime_error("bad value"); });
    EXPECT_EQ(errors(), (std::vector<std::string>{"lookup: object \"x\" not found", "other: bad value"}));
}

// Notes the presses and clicks it receives.
struct Clicked : Component {
    void on_pointer_down() override { note(object().name() + ".down"); }
    void Click() { note(object().name() + ".click"); }
};
const auto reg_clicked = register_type<Clicked>("TestClicked").method("Click", &Clicked::Click);

// Nothing of zero size takes a press or a click, and a point on an edge is outside.
TEST_F(LifetimeTest, ZeroSizeAndEdgesTakeNoPress) {
    sprites().add({"sq", {1, 1}});
    struct Case {
        const char* name;
        Vec3 scale;
        Vec2 at;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"full size, at the centre", {1, 1, 1}, {0, 0}, {"box.down", "ui.click"}},
        {"scaled to zero", {0, 0, 1}, {0, 0}, {}},
        {"zero width", {0, 1, 1}, {0, 0}, {}},
        {"zero height through the parent", {1, 0, 1}, {0, 0}, {}},
        {"on the right edge", {1, 1, 1}, {0.5f, 0}, {}},
        {"on the top edge", {1, 1, 1}, {0, 0.5f}, {}},
        {"just inside", {1, 1, 1}, {0.49f, 0.49f}, {"box.down", "ui.click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clicked* ui = nullptr;
        game.boot_fixture("f", [&](World& w) {
            auto& popup = w.create("popup");
            auto& box = w.create("box", &popup);
            box.add<SpriteRenderer>().sprite = "sq";
            box.add<BoxCollider>();
            box.add<Clicked>();
            auto& u = w.create("ui", &popup);
            u.set_local_position({0, 0, 0});
            u.add<Image>();
            ui = &u.add<Clicked>();
            u.add<Button>().on_click.push_back({u.ref(), "TestClicked", "Click", {}});
            popup.set_local_scale(c.scale);
        });
        // The UI takes the first press; moved off, the world box takes the second.
        world().find("ui").get<Image>()->raycast_target = true;
        journal().clear();
        world().input().press_world(c.at);
        world().input().release();
        frames(1);
        world().find("ui").get<Image>()->raycast_target = false;
        world().input().press_world(c.at);
        world().input().release();
        frames(1);
        std::sort(journal().begin(), journal().end());
        EXPECT_EQ(journal(), c.expected);
        (void)ui;
    }
}

}  // namespace
