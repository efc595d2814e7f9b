// Scene loads, lifecycle order, deferred destroys and lookups.
#include <gtest/gtest.h>

#include "engine/sprites.h"
#include "engine/ui.h"
#include "tests/engine/engine_fixture.h"

using namespace eng;
using namespace enginetest;

namespace {

// Adds nothing to the engine fixture: each test boots the scene it needs.
class WorldTest : public EngineTest {};

// Its start misses; the engine ends that start alone.
struct LateFail : Component {
    void start() override {
        note("Bad.before");
        // The lookup throws, so the note after it appears in the journal only if a miss stopped
        // ending the call.
        world().find("missing");
        note("Bad.never");
    }
};

TEST_F(WorldTest, LifecycleOrderOnLoadsAndRunTimeAdds) {
    // The list gives "second" the index 1 that is checked at the end; its file has to be written
    // before the load asks for it.
    world().set_scene_list({"first", "second"});
    write("second.json", R"({"objects": [{"name": "S", "components": [{"type": "TestRec"}]}]})");
    game.boot_fixture("first", [](World& w) {
        auto& a = w.create("A");
        a.add<Rec>();
        w.create("B", &a).add<Rec>();
        auto& off = w.create("Off");
        off.add<Rec>();
        // Switched off while the scene is built, so it never wakes: no line of "Off" appears in
        // the boot list or in the unload list.
        off.set_active(false);
        // keep takes the object out of the scene's lifetime: on the load below K neither disables
        // nor goes.
        w.create("K").add<Rec>().keep = true;
    });
    // The hooks run in passes over the whole scene, not object by object: every awake comes before
    // the first on_enable, and so on to start and focus. Within a pass the order is the
    // hierarchy's, a parent before its child. A start may therefore rely on the others being
    // awake.
    const std::vector<std::string> boot = {"A.awake",
                                           "B.awake",
                                           "K.awake",
                                           "A.on_enable",
                                           "B.on_enable",
                                           "K.on_enable",
                                           "A.scene_loaded:first",
                                           "B.scene_loaded:first",
                                           "K.scene_loaded:first",
                                           "A.start",
                                           "B.start",
                                           "K.start",
                                           "A.focus:1",
                                           "B.focus:1",
                                           "K.focus:1"};
    EXPECT_EQ(journal(), boot);

    // Added at run time: wakes and enables at once, starts before its first update (the next frame's).
    journal().clear();
    Rec* added = nullptr;
    world().find("A").get<Rec>()->act = [&](Rec&) {
        note("add");
        added = &world().create("N").add<Rec>();
        // Set after add() has returned, so it can't affect the awake and enable notes; it makes
        // the first update visible in the next frame.
        added->log_updates = true;
    };
    frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"add", "N.awake", "N.on_enable"}));
    journal().clear();
    frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"N.start", "N.update"}));

    // The next scene: each old tree disables then goes, the new one wakes, the kept object hears the load.
    journal().clear();
    // Called between frames, the load is carried out before it returns: the journal is read below
    // without a step. A load asked for inside a handler waits for the end of the frame instead.
    world().load_scene("second");
    // N was made at run time and still goes with the scene it was created in. The kept K hears
    // scene_loaded after the new scene's own object, and S starts within the same load.
    const std::vector<std::string> load = {
        "A.on_disable",          "B.on_disable",          "A.on_destroy", "B.on_destroy",
        "N.on_disable",          "N.on_destroy",          "S.awake",      "S.on_enable",
        "S.scene_loaded:second", "K.scene_loaded:second", "S.start"};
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
    // X stands before Y in the hierarchy, so its request comes before Y's update. A destroyed Y
    // loses that update at once, though its on_disable and on_destroy wait until the tweens have
    // run. A load leaves Y updating for the rest of the frame. Destroying just the component keeps
    // the object, so Y is still found.
    const Case cases[] = {
        {"destroy object",
         [] { world().destroy(world().find("Y")); },
         {"X.request", "rest", "tween", "Y.on_disable", "Y.on_destroy", "end"},
         false},
        {"destroy component",
         [] { world().destroy(*world().find("Y").get<Rec>()); },
         {"X.request", "rest", "tween", "Y.on_disable", "Y.on_destroy", "end"},
         true},
        {"load scene",
         [] { world().load_scene("second"); },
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
        // Gets the start hooks out of the way, so that the measured frame holds nothing but
        // updates and the request.
        frames(1);
        // Taken before the request: the reference reads null once the object is gone, which tells
        // a destroyed object from one that merely lost its component.
        Ref<GameObject> yref = world().find("Y").ref();
        y->log_updates = true;
        bool found = false;
        x->act = [&](Rec&) {
            note("X.request");
            c.request();
            found = world().find_or_null("Y") != nullptr;
            // A tween of 0 s completes in the frame that makes it, so its note marks where the
            // tweens run between the updates and the deferred destroys.
            world().tweens().value(x->weak_from_this(), 0, 1, 0, [](float) {}).on_complete([] { note("tween"); });
            // Inside the handler the old scene is still the current one, even after a load was
            // asked for.
            EXPECT_EQ(world().scene_name(), "first");
            note("rest");
        };
        // Runs after the destroys and the load, so "end" has to be the last note.
        world().end_of_frame = [] { note("end"); };
        journal().clear();
        // The number the coming step will carry; the scene trace must record the load under it and
        // not under the next frame.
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
            // The reference goes null for a destroyed object and stays valid when just its
            // component was destroyed.
            EXPECT_EQ(yref.get() == nullptr, std::string(c.name) == "destroy object");
        }
        // The hook belongs to the world and outlives a scene load, so it is taken off before the
        // next case boots.
        world().end_of_frame = nullptr;
    }
}

TEST_F(WorldTest, DestroyImmediateRunsHooksAtOnceAndNoMore) {
    Rec* y = nullptr;
    game.boot_fixture("f", [&](World& w) { y = &w.create("Y").add<Rec>(); });
    // Makes an update visible: if the destroyed component were still called, the journal would
    // grow past two lines.
    y->log_updates = true;
    journal().clear();
    // Unlike destroy(), this runs the hooks before it returns, without waiting for a frame to end.
    world().destroy_immediate(world().find("Y"));
    EXPECT_EQ(journal(), (std::vector<std::string>{"Y.on_disable", "Y.on_destroy"}));
    // The frames give a deferred second destroy or a late update the chance to show itself.
    frames(2);
    EXPECT_EQ(journal().size(), 2u);
    EXPECT_EQ(world().find_or_null("Y"), nullptr);
}

// Lookup by name: active objects only, the loaded scene in hierarchy order first, then the kept objects.
TEST_F(WorldTest, LookupOrder) {
    // Four objects are named "dup" and two "twin"; the tags tell which of them a lookup returned.
    // The kept one comes last in the lookup, after the loaded scene's.
    game.boot_fixture("f", [](World& w) {
        auto& a = w.create("a");
        w.create("dup", &a).set_tag("a/dup");
        auto& b = w.create("b", &a);
        w.create("dup", &b).set_tag("a/b/dup");
        w.create("dup").set_tag("dup");
        auto& k = w.create("dup");
        k.set_tag("kept");
        k.add<Rec>().keep = true;
        w.create("twin").set_tag("twin 1");
        w.create("twin", &w.create("holder")).set_tag("twin 2");
    });
    // Uses the lookup that returns null, so a miss can be compared as "(none)" instead of ending
    // the test with an exception.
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
    // The steps build on each other and no frame runs between them, so their order matters. The
    // first "dup" is switched off, then "a" hides the one under "b", then the root one is
    // destroyed and just the kept one is left. Even a deferred destroy hides its object from
    // lookups at once.
    const Step steps[] = {
        {"first in hierarchy order", [] {}, "dup", "a/dup"},
        {"an inactive object is skipped", [] { world().find("a").child(0).set_active(false); }, "dup", "a/b/dup"},
        {"an inactive parent hides its children", [] { world().find("a").set_active(false); }, "dup", "dup"},
        {"a destroyed object is skipped at once", [] { world().destroy(world().find("dup")); }, "dup", "kept"},
        {"a rename moves the entry", [] { world().find("dup").set_name("kept one"); }, "kept one", "kept"},
        {"the old name misses", [] {}, "dup", "(none)"},
        {"of two, the first in hierarchy order", [] {}, "twin", "twin 1"},
        {"the first gone, the other is found", [] { world().destroy_immediate(world().find("twin")); }, "twin",
         "twin 2"},
        {"both gone", [] { world().destroy(world().find("twin")); }, "twin", "(none)"},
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
    // The expected texts are parts of the message. Dereferencing an empty Ref raises the same
    // error type as a missed name, rather than following a null pointer.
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
            // Reached when the lookup returns normally. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const LookupError& e) {
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(world().find_or_null("ghost"), nullptr);
}

// Wherever the engine calls game code, a miss ends just that call with one error line; the frame goes on.
TEST_F(WorldTest, AMissEndsOnlyItsHandler) {
    // start sets up one route by which the engine calls into the component "Bad"; the checks after
    // the steps are the same for every route.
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
        {"message",
         [](Rec& bad) {
             // guarded() gives a call made from game code the same protection: the miss ends the
             // message and is logged, and the update around it goes on.
             bad.act = [](Rec& r) { world().guarded("message", [&] { send_message(r.object(), "Fail"); }); };
         }},
        {"step list", [](Rec& bad) { bad.FailNextFrame(); }},
        {"value tween setter (and no completion)",
         [](Rec& bad) {
             // The setter fails on its first call and the tween must end there. Its completion
             // would add "completed" to the journal, and a further call would add a second error.
             world().tweens().value(bad.weak_from_this(), 0, 1, 0.5f, [&bad](float) { bad.Fail(); }).on_complete([] {
                 note("completed");
             });
         }},
        {"pointer press",
         [](Rec& bad) {
             bad.on_press = [](Rec& r) { r.Fail(); };
             // World (0, 0) lies on Bad's box collider, so the press reaches its hook in the next
             // frame.
             world().input().press_world({0, 0});
         }},
        {"start of a component added at run time",
         [](Rec& bad) {
             bad.act = [](Rec& r) {
                 // Woken and enabled now; its start runs before its first update, in the next frame.
                 auto& late = r.object().add<LateFail>();
                 (void)late;
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log outlives a scene boot, so it is emptied for the exact error counts below.
        clear_log();
        Rec *bad = nullptr, *good = nullptr;
        game.boot_fixture("f", [&](World& w) {
            auto& b = w.create("Bad");
            bad = &b.add<Rec>();
            // The listener names its component type and method as text, so the click goes through
            // the registry instead of a direct call.
            b.add<Button>().on_click.push_back({b.ref(), "TestRec", "Fail", {}});
            b.add<BoxCollider>();
            good = &w.create("Good").add<Rec>();
        });
        journal().clear();
        c.start(*bad);
        // Two frames because some routes fail late: the added component starts in the second one.
        frames(2);
        EXPECT_EQ(journal(), std::vector<std::string>{"Bad.before"});
        // A step list that failed must be dropped, not left waiting to run again.
        EXPECT_EQ(world().running_steps(), 0u);
        EXPECT_EQ(error_count(), 1u);
        auto errs = errors();
        ASSERT_EQ(errs.size(), 1u);
        EXPECT_NE(errs[0].find("object \"missing\""), std::string::npos) << errs[0];
        // Good stands after Bad in the hierarchy, so its two updates prove that the frames went on
        // past the failure.
        EXPECT_EQ(good->updates, 2);
        // One more frame shows that the failed call is not repeated: Good updates again and the
        // error count stays at 1.
        frames(1);
        EXPECT_EQ(good->updates, 3);
        EXPECT_EQ(error_count(), 1u);
    }
}

TEST_F(WorldTest, InstantiateCopiesUnderCloneName) {
    game.boot_fixture("f", [](World& w) {
        auto& p = w.create("parent");
        // With the parent at (1, 2) and a local offset of (1, 0), the cake stands at world (2, 2).
        // The copy has no parent but must keep that place.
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
    // Asserted and not just expected, since the next line takes child 0, which would throw if the
    // subtree had not been copied.
    ASSERT_EQ(copy.child_count(), 1u);
    EXPECT_EQ(copy.child(0).name(), "topping");
    ASSERT_NE(copy.get<SpriteRenderer>(), nullptr);
    EXPECT_EQ(copy.get<SpriteRenderer>()->sprite, "cake");
    // The copy can be found under its new name at once, with no frame between.
    EXPECT_EQ(&world().find("cake(Clone)"), &copy);

    // Re-parenting keeps the world position.
    copy.set_parent(&world().find("parent"));
    EXPECT_EQ(copy.position(), (Vec3{2, 2, 0}));
    // World (2, 2) less the parent's (1, 2) leaves (1, 0), so the local position is worked out
    // anew to hold the world one.
    EXPECT_EQ(copy.local_position(), (Vec3{1, 0, 0}));
}

}  // namespace

namespace {

// Notes "<object>.<label>.<down|drag|up>" for the pointer hooks it receives.
struct Presser : Component {
    // Tells apart the two Pressers that sit on the same object.
    std::string label;
    explicit Presser(std::string l = "p") : label(std::move(l)) {}
    void on_pointer_down() override { note(object().name() + "." + label + ".down"); }
    void on_pointer_drag() override { note(object().name() + "." + label + ".drag"); }
    void on_pointer_up() override { note(object().name() + "." + label + ".up"); }
};

// Two overlapping objects at the origin, where "top" is drawn last and so takes the press. The
// table test calls SetUp again for every case, which replaces the scene and the four pointers.
class PointerTest : public EngineTest {
public:
    GameObject *low = nullptr, *top = nullptr;
    Presser *a = nullptr, *b = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        sprites().add({"sq", {1, 1}});
        // Both at the origin: "top" draws over "low"; its collider has no depth (it still hits).
        game.boot_fixture("f", [&](World& w) {
            low = &w.create("low");
            low->add<SpriteRenderer>().sprite = "sq";
            low->add<BoxCollider>();
            low->add<Presser>("p");
            top = &w.create("top");
            auto& r = top->add<SpriteRenderer>();
            r.sprite = "sq";
            r.sorting_order = 5;
            top->add<BoxCollider>().size = {1, 1, 0};
            a = &top->add<Presser>("a");
            b = &top->add<Presser>("b");
            // Starts disabled, so just "a" answers unless a case enables it before or during the
            // press.
            b->set_enabled(false);
        });
        journal().clear();
    }
    // These helpers queue input and run no frame; the hooks fire in the next step. That is why a
    // press and a release can share one frame.
    static void press(float x, float y) { world().input().press_world({x, y}); }
    static void move(float x, float y) { world().input().move_world({x, y}); }
    static void release() { world().input().release(); }
};

// The drag update goes every held frame after the press, moved or not; the release goes to the pressed object,
// off its collider or not, but only to the components that received the press.
TEST_F(PointerTest, Routing) {
    struct Case {
        const char* name;
        std::function<void(PointerTest&)> play;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"held still or moved: a drag update every frame after the press",
         [](PointerTest&) {
             press(0, 0);
             // The first frame delivers the press and the other two a drag each. The frame with
             // the move adds the third drag, and the release frame brings the up without another
             // drag.
             frames(3);
             move(0.2f, 0);
             frames(1);
             release();
             frames(2);
         },
         {"top.a.down", "top.a.drag", "top.a.drag", "top.a.drag", "top.a.up"}},
        {"released off the collider: the pressed object still gets it",
         [](PointerTest&) {
             press(0, 0);
             frames(1);
             // Well outside the unit collider: the press was bound to its object when it began, so
             // the pointer's place no longer matters.
             move(5, 5);
             frames(1);
             release();
             frames(1);
         },
         {"top.a.down", "top.a.drag", "top.a.up"}},
        {"press and release in one frame: no drag update",
         [](PointerTest&) {
             press(0, 0);
             release();
             frames(2);
         },
         {"top.a.down", "top.a.up"}},
        {"a component enabled after the press gets no drag and no release",
         [](PointerTest& t) {
             press(0, 0);
             frames(1);
             // The receivers are settled at the press, so "b" stays out of this one although it is
             // enabled before the release.
             t.b->set_enabled(true);
             frames(1);
             release();
             frames(1);
         },
         {"top.a.down", "top.a.drag", "top.a.up"}},
        {"a receiver disabled while held gets no more of that press",
         [](PointerTest& t) {
             // Both receive the press here; disabling "a" then silences it alone, and "b" still
             // gets its drag and its release.
             t.b->set_enabled(true);
             press(0, 0);
             frames(1);
             t.a->set_enabled(false);
             frames(1);
             release();
             frames(1);
         },
         {"top.a.down", "top.b.down", "top.b.drag", "top.b.up"}},
        {"the pressed object destroyed while held: nothing more, no error",
         [](PointerTest& t) {
             press(0, 0);
             frames(1);
             world().destroy(*t.top);
             frames(1);
             release();
             frames(1);
         },
         {"top.a.down"}},
        {"the pressed object deactivated while held: no drag update and no release",
         [](PointerTest& t) {
             press(0, 0);
             frames(1);
             t.top->set_active(false);
             frames(1);
             release();
             frames(1);
             // The release has passed while the object was off; coming back must not deliver it
             // late.
             t.top->set_active(true);
             frames(1);
         },
         {"top.a.down"}},
        {"a second press while held is ignored",
         [](PointerTest&) {
             press(0, 0);
             frames(1);
             // The button is already down, so this must neither send a second down nor restart the
             // press.
             press(0, 0);
             frames(1);
             release();
             frames(1);
         },
         {"top.a.down", "top.a.drag", "top.a.up"}},
        {"equal sorting order: the later in hierarchy wins",
         [](PointerTest& t) {
             // Both renderers now have the same order, and "top" wins because it was created after
             // "low".
             t.top->get<SpriteRenderer>()->sorting_order = 0;
             press(0.4f, -0.4f);
             release();
             frames(1);
         },
         {"top.a.down", "top.a.up"}},
        {"higher sorting order wins over hierarchy",
         [](PointerTest& t) {
             // 9 beats the 5 of "top", although "top" comes later in the hierarchy.
             t.low->get<SpriteRenderer>()->sorting_order = 9;
             press(0, 0);
             release();
             frames(1);
         },
         {"low.p.down", "low.p.up"}},
        {"a disabled collider is not picked",
         [](PointerTest& t) {
             // The press falls through to the object underneath instead of being lost.
             t.top->get<BoxCollider>()->set_enabled(false);
             press(0, 0);
             release();
             frames(1);
         },
         {"low.p.down", "low.p.up"}},
        {"a press on empty space reaches no one",
         [](PointerTest&) {
             press(3, 3);
             frames(2);
             // Slides over both objects while held: a press that began on nothing does not pick
             // one up later.
             move(0, 0);
             frames(1);
             release();
             frames(1);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.play(*this);
        EXPECT_EQ(journal(), c.expected);
        EXPECT_TRUE(errors().empty());
        // Each case ends with a release, so a button still held here would mean that it was
        // swallowed, for instance when the pressed object had gone.
        EXPECT_FALSE(world().input().button(0));
    }
}

TEST_F(PointerTest, PollingThePrimaryButton) {
    std::vector<std::string> seen;
    auto poll = [&] {
        const Input& in = world().input();
        // One letter per flag, as the last frame left them: D went down, H is held, U went up.
        seen.push_back(std::string(in.button_down(0) ? "D" : "-") + (in.button(0) ? "H" : "-") +
                       (in.button_up(0) ? "U" : "-"));
    };
    press(3, 3);  // polling does not need a hit
    frames(1);
    poll();
    frames(1);
    poll();
    release();
    frames(1);
    poll();
    frames(1);
    poll();
    // The down and up flags last one frame each. The button counts as held from the press frame
    // on, and no longer in the frame of its release.
    EXPECT_EQ(seen, (std::vector<std::string>{"DH-", "-H-", "--U", "---"}));
    EXPECT_FALSE(world().input().button(1));
}

TEST_F(WorldTest, RendererBoundsAreStrictAndIgnoreEnabledAndAlpha) {
    sprites().add({"wide", {2, 1}});
    // The third value is the pivot as a fraction of the size. At 0.25 of a width of 0.5 the sprite
    // reaches 0.125 left and 0.375 right; at 0.75 of a height of 1 it reaches 0.75 down and 0.25
    // up. The scale of 2 doubles these to the ranges noted below.
    sprites().add({"hand", {0.5f, 1}, {0.25f, 0.75f}});
    game.boot_fixture("f", [](World& w) {
        auto& wide = w.create("wide");
        wide.set_position({1, 0, 5});  // z plays no part
        wide.add<SpriteRenderer>().sprite = "wide";
        auto& p = w.create("parent");
        p.set_local_scale({2, 2, 1});
        w.create("hand", &p).add<SpriteRenderer>().sprite = "hand";  // x -0.25..0.75, y -1.5..0.5
        auto& flipped = w.create("flipped");
        // A negative scale mirrors the range about the pivot: -0.125..0.375 becomes -0.375..0.125.
        // The bounds must still have their minimum below their maximum.
        flipped.set_local_scale({-1, 1, 1});
        flipped.add<SpriteRenderer>().sprite = "hand";  // x -0.375..0.125, y -0.75..0.25
        auto& turned = w.create("turned");
        // A quarter turn swaps the extents of the 2 x 1 sprite, so bounds that ignored the
        // rotation would get these points wrong.
        turned.set_local_euler({0, 0, 90});
        turned.add<SpriteRenderer>().sprite = "wide";  // x -0.5..0.5, y -1..1
        // Without a sprite the bounds contain no point, not even the object's own position.
        w.create("blank").add<SpriteRenderer>();
    });
    struct Case {
        const char* object;
        Vec2 p;
        bool inside;
    };
    // A point on an edge counts as outside. "wide" is centred on x = 1 and spans 0..2, so x = 0
    // and x = 2 miss while 0.001 is in.
    const Case cases[] = {
        {"wide", {1, 0}, true},         {"wide", {0, 0}, false},         {"wide", {2, 0}, false},
        {"wide", {1, 0.5f}, false},     {"wide", {1, -0.5f}, false},     {"wide", {0.001f, 0.499f}, true},
        {"hand", {-0.24f, 0}, true},    {"hand", {-0.25f, 0}, false},    {"hand", {0.74f, 0.49f}, true},
        {"hand", {0, 0.5f}, false},     {"hand", {0, -1.5f}, false},     {"hand", {0, -1.49f}, true},
        {"flipped", {-0.37f, 0}, true}, {"flipped", {0.125f, 0}, false}, {"flipped", {0.2f, 0}, false},
        {"turned", {0.4f, 0.9f}, true}, {"turned", {0.6f, 0}, false},    {"turned", {0, 1.1f}, false},
        {"blank", {0, 0}, false},
    };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "shown" : "disabled and transparent");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.object) + " at (" + std::to_string(c.p.x) + ", " + std::to_string(c.p.y) + ")");
            EXPECT_EQ(world().find(c.object).get<SpriteRenderer>()->bounds().strictly_contains_xy(c.p), c.inside);
        }
        // Changes the renderers at the end of the first pass, so the second repeats the same
        // points against disabled, transparent ones and must get the same answers.
        world().for_each([](GameObject& o) {
            if (auto* r = o.get<SpriteRenderer>()) {
                r->set_enabled(false);
                r->color.a = 0;
            }
        });
    }
    EXPECT_EQ(world().find("wide").get<SpriteRenderer>()->bounds().center, (Vec3{1, 0, 5}));
}

TEST_F(WorldTest, InvokesByName) {
    struct Case {
        const char* name;
        std::function<void(Rec&)> start;
        // Called after the given frame has run, so a cancel at frame 50 can no longer affect frame
        // 50 itself.
        std::function<void(Rec&, int frame)> each_frame;
        std::vector<int> calls;  // frames at which Ping ran
        std::size_t errors = 0;
    };
    // A delay of 0.5 s is 30 frames and a repeat of 0.25 s is 15, which gives 30, 45, 60, 75 and
    // 90; the next call would fall on 105, past the 100 frames that are run.
    const Case cases[] = {
        {"delayed once", [](Rec& r) { r.invoke("Ping", 0.5f); }, nullptr, {30}},
        {"repeating", [](Rec& r) { r.invoke_repeating("Ping", 0.5f, 0.25f); }, nullptr, {30, 45, 60, 75, 90}},
        {"cancelled by name",
         [](Rec& r) { r.invoke_repeating("Ping", 0.5f, 0.25f); },
         [](Rec& r, int f) {
             if (f == 50) r.cancel_invoke("Ping");
         },
         {30, 45}},
        {"cancelling another name leaves it",
         [](Rec& r) { r.invoke("Ping", 0.25f); },
         [](Rec& r, int f) {
             // "Ping" is the beginning of "PingInt", so this fails if names were matched by
             // prefix.
             if (f == 1) r.cancel_invoke("PingInt");
         },
         {15}},
        {"cancel all",
         [](Rec& r) { r.invoke_repeating("Ping", 0.25f, 0.25f); },
         [](Rec& r, int f) {
             // Without a name it cancels everything pending: the call at 15 has run and the one
             // due at 30 does not.
             if (f == 20) r.cancel_invoke();
         },
         {15}},
        {"a disabled component still gets it",
         [](Rec& r) {
             r.invoke("Ping", 0.25f);
             // Disabling stops updates but not a pending invoke.
             r.set_enabled(false);
         },
         nullptr,
         {15}},
        {"a destroyed owner gets nothing",
         [](Rec& r) { r.invoke("Ping", 0.25f); },
         [](Rec& r, int f) {
             // Frame 10 is before the call due at 15, which must be dropped with its owner and
             // without an error.
             if (f == 10) world().destroy(r);
         },
         {}},
        {"an unknown method logs one line", [](Rec& r) { r.invoke("Nope", 0.1f); }, nullptr, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_log();
        Rec* r = nullptr;
        game.boot_fixture("f", [&](World& w) { r = &w.create("R").add<Rec>(); });
        journal().clear();
        c.start(*r);
        std::vector<int> calls;
        for (int f = 1; f <= 100; ++f) {
            // Only the entries added by this frame are scanned, so each call is put down to the
            // frame in which it ran, and two calls in one frame would count twice.
            const std::size_t before = journal().size();
            frames(1);
            for (std::size_t i = before; i < journal().size(); ++i)
                if (journal()[i] == "R.Ping") calls.push_back(f);
            if (c.each_frame) c.each_frame(*r, f);
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(error_count(), c.errors);
    }
}

// A name sent by name that reaches no method logs one error line; a type name registered twice is refused.
TEST_F(WorldTest, WrongNamesFailLoudly) {
    struct Case {
        const char* name;
        const char* press;
        const char* release;
        std::vector<std::string> journal;
        std::size_t errors;
    };
    // The button sends names without a value, and PingInt then reports 0. An unknown name costs
    // one error line but does not stop the other message.
    const Case cases[] = {
        {"known messages", "Ping", "PingInt", {"R.Ping", "R.Ping:0"}, 0},
        {"unknown press message", "Nope", "Ping", {"R.Ping"}, 1},
        {"unknown release message", "Ping", "Nope", {"R.Ping"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_log();
        game.boot_fixture("f", [&](World& w) {
            auto& r = w.create("R");
            // R stands away from the press: the messages reach it through the button's target
            // reference, not because the pointer hit it.
            r.set_position({5, 5, 0});
            r.add<Rec>();
            auto& t = w.create("T");
            t.add<BoxCollider>();
            auto& tb = t.add<TapButton>();
            tb.target = r.ref();
            tb.press_message = c.press;
            tb.release_message = c.release;
        });
        journal().clear();
        world().input().press_world({0, 0});
        // A frame for the press and another for the release.
        frames(1);
        world().input().release();
        frames(1);
        EXPECT_EQ(journal(), c.journal);
        EXPECT_EQ(error_count(), c.errors);
        if (c.errors) {
            EXPECT_NE(errors().front().find("No method \"Nope\" on \"R\""), std::string::npos) << errors().front();
        }
    }
    EXPECT_THROW(register_type<Rec>("TestRec"), std::logic_error);
    // A taken name is refused for a different type just as for the same one, so neither can
    // replace the first registration.
    EXPECT_THROW(register_type<LateFail>("TestRec"), std::logic_error);
    EXPECT_NE(Registry::instance().by_name("TestRec")->find_method("Ping"), nullptr);
}

// A frame's delta is clamped to a third of a second, so a blocking call does not dump seconds into waits.
TEST_F(WorldTest, TimeAdvancesByTheClampedDelta) {
    struct Case {
        double dt, expected;
    };
    // The clamp works at both ends: 4 s counts as a third of a second and a negative delta as 0,
    // so time never runs backwards. Exactly 1/3 passes unchanged.
    const Case cases[] = {{1.0 / 60, 1.0 / 60}, {0.2, 0.2}, {1.0 / 3, 1.0 / 3}, {4.0, 1.0 / 3}, {-1.0, 0.0}};
    game.boot_fixture("f", [](World&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        const double t0 = world().time();
        const std::int64_t f0 = world().frame();
        world().step(c.dt);
        EXPECT_NEAR(world().time() - t0, c.expected, 1e-9);
        // The delta is compared as a float, hence the looser tolerance than for the time, which is
        // kept in double.
        EXPECT_NEAR(world().delta_time(), float(c.expected), 1e-7f);
        // The frame number goes up by one even when the clamped delta is 0.
        EXPECT_EQ(world().frame(), f0 + 1);
    }
}

}  // namespace
