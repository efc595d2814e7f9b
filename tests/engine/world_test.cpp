// Scene loads, lifecycle order, deferred destroys and lookups.
#include <gtest/gtest.h>

#include "engine/ui.h"
#include "tests/engine/engine_fixture.h"

using namespace eng;
using namespace enginetest;

namespace {

class WorldTest : public EngineTest {};

TEST_F(WorldTest, LifecycleOrderOnLoadsAndRunTimeAdds) {
    world().set_scene_list({"first", "second"});
    write("second.json", R"({"objects": [{"name": "S", "components": [{"type": "TestRec"}]}]})");
    game.boot_fixture("first", [](World& w) {
        auto& a = w.create("A");
        a.add<Rec>();
        w.create("B", &a).add<Rec>();
        auto& off = w.create("Off");
        off.add<Rec>();
        off.set_active(false);
        w.create("K").add<Rec>().keep = true;
    });
    const std::vector<std::string> boot = {
        "A.awake", "B.awake", "K.awake", "A.on_enable", "B.on_enable", "K.on_enable",
        "A.scene_loaded:first", "B.scene_loaded:first", "K.scene_loaded:first",
        "A.start", "B.start", "K.start", "A.focus:1", "B.focus:1", "K.focus:1"};
    EXPECT_EQ(journal(), boot);

    // Added at run time: wakes and enables at once, starts before its first update (the next frame's).
    journal().clear();
    Rec* added = nullptr;
    world().find("A").get<Rec>()->act = [&](Rec&) {
        note("add");
        added = &world().create("N").add<Rec>();
        added->log_updates = true;
    };
    frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"add", "N.awake", "N.on_enable"}));
    journal().clear();
    frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"N.start", "N.update"}));

    // The next scene: each old tree disables then goes, the new one wakes, the kept object hears the load.
    journal().clear();
    world().load_scene("second");
    const std::vector<std::string> load = {
        "A.on_disable", "B.on_disable", "A.on_destroy", "B.on_destroy", "N.on_disable", "N.on_destroy",
        "S.awake", "S.on_enable", "S.scene_loaded:second", "K.scene_loaded:second", "S.start"};
    EXPECT_EQ(journal(), load);
    EXPECT_EQ(world().scene_index(), 1);
    EXPECT_TRUE(errors().empty());
}

// A request made in a handler lets the rest of that handler and the frame run; it takes effect at the end.
TEST_F(WorldTest, DestroysAndLoadsTakeEffectAtTheEndOfTheFrame) {
    world().set_scene_list({"first", "second"});
    write("second.json", R"({"objects": [{"name": "S", "components": [{"type": "TestRec"}]}]})");
    struct Case {
        const char* name;
        std::function<void()> request;
        std::vector<std::string> expected;
        bool y_found_after;  // lookup of Y right after the request
    };
    const Case cases[] = {
        {"destroy object", [] { world().destroy(world().find("Y")); },
         {"X.request", "rest", "tween", "Y.on_disable", "Y.on_destroy", "end"}, false},
        {"destroy component", [] { world().destroy(*world().find("Y").get<Rec>()); },
         {"X.request", "rest", "tween", "Y.on_disable", "Y.on_destroy", "end"}, true},
        {"load scene", [] { world().load_scene("second"); },
         {"X.request", "rest", "Y.update", "tween", "X.on_disable", "X.on_destroy", "Y.on_disable", "Y.on_destroy",
          "S.awake", "S.on_enable", "S.scene_loaded:second", "S.start", "end"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rec *x = nullptr, *y = nullptr;
        game.boot_fixture("first", [&](World& w) {
            x = &w.create("X").add<Rec>();
            y = &w.create("Y").add<Rec>();
        });
        frames(1);
        Ref<GameObject> yref = world().find("Y").ref();
        y->log_updates = true;
        bool found = false;
        x->act = [&](Rec&) {
            note("X.request");
            c.request();
            found = world().find_or_null("Y") != nullptr;
            world().tweens().value(x->weak_from_this(), 0, 1, 0, [](float) {}).on_complete([] { note("tween"); });
            EXPECT_EQ(world().scene_name(), "first");
            note("rest");
        };
        world().end_of_frame = [] { note("end"); };
        journal().clear();
        const std::int64_t f = world().frame() + 1;
        frames(1);
        EXPECT_EQ(journal(), c.expected);
        EXPECT_EQ(found, c.y_found_after);
        if (std::string(c.name) == "load scene") {
            EXPECT_EQ(world().scene_name(), "second");
            auto scenes = game.trace("scene");
            ASSERT_FALSE(scenes.empty());
            EXPECT_EQ(scenes.back().frame, f);
        } else {
            EXPECT_EQ(yref.get() == nullptr, std::string(c.name) == "destroy object");
        }
        world().end_of_frame = nullptr;
    }
}

TEST_F(WorldTest, DestroyImmediateRunsHooksAtOnceAndNoMore) {
    Rec* y = nullptr;
    game.boot_fixture("f", [&](World& w) { y = &w.create("Y").add<Rec>(); });
    y->log_updates = true;
    journal().clear();
    world().destroy_immediate(world().find("Y"));
    EXPECT_EQ(journal(), (std::vector<std::string>{"Y.on_disable", "Y.on_destroy"}));
    frames(2);
    EXPECT_EQ(journal().size(), 2u);
    EXPECT_EQ(world().find_or_null("Y"), nullptr);
}

// Lookup by name: active objects only, the loaded scene in hierarchy order first, then the kept objects.
TEST_F(WorldTest, LookupOrder) {
    game.boot_fixture("f", [](World& w) {
        auto& a = w.create("a");
        w.create("dup", &a).set_tag("a/dup");
        auto& b = w.create("b", &a);
        w.create("dup", &b).set_tag("a/b/dup");
        w.create("dup").set_tag("dup");
        auto& k = w.create("dup");
        k.set_tag("kept");
        k.add<Rec>().keep = true;
    });
    auto tag_of = [](const char* n) {
        GameObject* o = world().find_or_null(n);
        return o ? o->tag() : std::string("(none)");
    };
    struct Step {
        const char* change;
        std::function<void()> act;
        const char* name;
        const char* expected;
    };
    const Step steps[] = {
        {"first in hierarchy order", [] {}, "dup", "a/dup"},
        {"an inactive object is skipped", [] { world().find("a").child(0).set_active(false); }, "dup", "a/b/dup"},
        {"an inactive parent hides its children", [] { world().find("a").set_active(false); }, "dup", "dup"},
        {"a destroyed object is skipped at once", [] { world().destroy(world().find("dup")); }, "dup", "kept"},
        {"a rename moves the entry", [] { world().find("dup").set_name("kept one"); }, "kept one", "kept"},
        {"the old name misses", [] {}, "dup", "(none)"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.change);
        s.act();
        EXPECT_EQ(tag_of(s.name), s.expected);
    }
}

TEST_F(WorldTest, MissesRaiseTypedErrors) {
    game.boot_fixture("f", [](World& w) { w.create("solo"); });
    GameObject& solo = world().find("solo");
    struct Case {
        const char* name;
        std::function<void()> lookup;
        const char* what;
    };
    const Case cases[] = {
        {"by name", [] { world().find("ghost"); }, "object \"ghost\""},
        {"child index", [&] { solo.child(2); }, "child 2 of \"solo\" (it has 0)"},
        {"component", [&] { solo.require<Button>(); }, "on \"solo\""},
        {"empty reference", [] { Ref<GameObject>()->name(); }, "missing reference"},
        {"component type by name", [&] { solo.add_by_name("NoSuchType"); }, "component type \"NoSuchType\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.lookup();
            ADD_FAILURE() << "no error";
        } catch (const LookupError& e) {
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(world().find_or_null("ghost"), nullptr);
}

// Wherever the engine calls game code, a miss ends just that call with one error line; the frame goes on.
TEST_F(WorldTest, AMissEndsOnlyItsHandler) {
    struct Case {
        const char* name;
        std::function<void(Rec& bad)> start;
    };
    const Case cases[] = {
        {"update", [](Rec& bad) { bad.act = [](Rec& r) { r.Fail(); }; }},
        {"invoke", [](Rec& bad) { bad.invoke("Fail", 0); }},
        {"tween callback",
         [](Rec& bad) {
             world().tweens().value(bad.weak_from_this(), 0, 1, 0, [](float) {}).on_complete([&bad] { bad.Fail(); });
         }},
        {"button", [](Rec& bad) { bad.object().get<Button>()->click(); }},
        {"message", [](Rec& bad) { bad.act = [](Rec& r) { world().guarded("message", [&] { send_message(r.object(), "Fail"); }); }; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_log();
        Rec *bad = nullptr, *good = nullptr;
        game.boot_fixture("f", [&](World& w) {
            auto& b = w.create("Bad");
            bad = &b.add<Rec>();
            b.add<Button>().on_click.push_back({b.ref(), "TestRec", "Fail", {}});
            good = &w.create("Good").add<Rec>();
        });
        journal().clear();
        c.start(*bad);
        frames(1);
        EXPECT_EQ(journal(), std::vector<std::string>{"Bad.before"});
        EXPECT_EQ(error_count(), 1u);
        auto errs = errors();
        ASSERT_EQ(errs.size(), 1u);
        EXPECT_NE(errs[0].find("object \"missing\""), std::string::npos) << errs[0];
        EXPECT_EQ(good->updates, 1);
        frames(1);
        EXPECT_EQ(good->updates, 2);
    }
}

TEST_F(WorldTest, InstantiateCopiesUnderCloneName) {
    game.boot_fixture("f", [](World& w) {
        auto& p = w.create("parent");
        p.set_position({1, 2, 0});
        auto& o = w.create("cake", &p);
        o.set_local_position({1, 0, 0});
        o.add<SpriteRenderer>().sprite = "cake";
        w.create("topping", &o);
    });
    journal().clear();
    GameObject& copy = world().instantiate(world().find("cake"));
    EXPECT_EQ(copy.name(), "cake(Clone)");
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.position(), (Vec3{2, 2, 0}));
    ASSERT_EQ(copy.child_count(), 1u);
    EXPECT_EQ(copy.child(0).name(), "topping");
    ASSERT_NE(copy.get<SpriteRenderer>(), nullptr);
    EXPECT_EQ(copy.get<SpriteRenderer>()->sprite, "cake");
    EXPECT_EQ(&world().find("cake(Clone)"), &copy);

    // Re-parenting keeps the world position.
    copy.set_parent(&world().find("parent"));
    EXPECT_EQ(copy.position(), (Vec3{2, 2, 0}));
    EXPECT_EQ(copy.local_position(), (Vec3{1, 0, 0}));
}

}  // namespace
