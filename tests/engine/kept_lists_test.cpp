// The lists the frame keeps between frames (components to update, colliders to pick and to touch) follow every
// change of the tree, and lookups by type find bases and exact classes alike without asking each component.
#include <gtest/gtest.h>

#include "engine/sprites.h"
#include "tests/engine/engine_fixture.h"

using namespace eng;
using namespace enginetest;

namespace {

// Checks that updates, picks and type lookups match the scene after it has been changed. Each test
// boots a small scene and runs a frame or more where it needs the lists settled, then changes
// objects or components and compares the journal, the picked names or the found pointers. Hooks
// write to one shared journal, so a test clears it just before the frame it wants to see.
class KeptListsTest : public EngineTest {};

// No update of its own: it is started once and never updated.
struct StartOnly : Component {
    void start() override { note(object().name() + ".start"); }
};
struct Base : Component {
    // Tells which class a lookup through the base type really reached.
    virtual std::string kind() const { return "base"; }
};
struct Derived : Base {
    std::string kind() const override { return "derived"; }
    void update() override { note(object().name() + ".derived.update"); }
};
// Stands first on object "d", so a lookup for Base there has to pass over a component of another
// class.
struct Other : Component {};
// Needed for add_by_name. Base and Other are only added by their type.
const auto reg_derived = register_type<Derived>("TestDerived");

TEST_F(KeptListsTest, UpdatesFollowEveryChangeOfTheTree) {
    struct Case {
        const char* name;
        std::function<void()> change;  // between frames
        std::vector<std::string> next_frame;
    };
    // Updates run parent before child, so moving A under B turns the order round. A component
    // starts right before its own first update: the second one on A gives "A.update", "A.start",
    // "A.update", and only then comes B's turn.
    const Case cases[] = {
        {"nothing changed", [] {}, {"A.update", "B.update"}},
        {"component disabled", [] { world().find("B").get<Rec>()->set_enabled(false); }, {"A.update"}},
        {"object deactivated", [] { world().find("A").set_active(false); }, {"B.update"}},
        {"component destroyed", [] { world().destroy(*world().find("A").get<Rec>()); }, {"B.update"}},
        {"object destroyed", [] { world().destroy(world().find("B")); }, {"A.update"}},
        {"moved under the other", [] { world().find("A").set_parent(&world().find("B")); }, {"B.update", "A.update"}},
        {"component added",
         [] {
             world().find("A").add<Rec>().log_updates = true;
             journal().clear();
         },
         {"A.update", "A.start", "A.update", "B.update"}},
        {"object created",
         [] {
             world().create("C").add<Rec>().log_updates = true;
             journal().clear();
         },
         {"A.update", "B.update", "C.start", "C.update"}},
        {"component without update added",
         [] {
             world().create("C").add<StartOnly>();
             journal().clear();
         },
         {"A.update", "B.update", "C.start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.boot_fixture("f", [](World& w) {
            w.create("A").add<Rec>().log_updates = true;
            w.create("B").add<Rec>().log_updates = true;
        });
        // Lets the first starts happen, so that a start in the checked frame can only come from
        // the change.
        frames(2);
        c.change();
        // Drops what the change wrote at once, such as "on_disable" or "awake", and leaves the
        // journal to the frame alone.
        journal().clear();
        frames(1);
        EXPECT_EQ(journal(), c.next_frame);
        // And again once settled: starts do not repeat.
        journal().clear();
        frames(1);
        std::vector<std::string> settled;
        // The expected second frame is the first without its starts. For the created C with an
        // update that leaves "A.update", "B.update", "C.update"; for the one without an update,
        // only A and B remain.
        for (auto& j : c.next_frame)
            if (j.find(".start") == std::string::npos) settled.push_back(j);
        EXPECT_EQ(journal(), settled);
    }
}

// A component switched off by an earlier update loses its turn in that same frame: B writes
// "on_disable" and no update. A new object wakes and is enabled at once, but its start and first
// update wait for the next frame.
TEST_F(KeptListsTest, AChangeMadeDuringAnUpdateCountsFromTheNextFrame) {
    game.boot_fixture("f", [](World& w) {
        w.create("A").add<Rec>().log_updates = true;
        w.create("B").add<Rec>().log_updates = true;
    });
    frames(1);
    // Runs inside A's next update, after "A.update" is written, and only once, because Rec empties
    // act before calling it.
    world().find("A").get<Rec>()->act = [](Rec&) {
        world().find("B").get<Rec>()->set_enabled(false);
        world().create("C").add<Rec>().log_updates = true;
    };
    journal().clear();
    frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.update", "B.on_disable", "C.awake", "C.on_enable"}));
    journal().clear();
    frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.update", "C.start", "C.update"}));
}

TEST_F(KeptListsTest, PickingFollowsCollidersAddedMovedAndSwitched) {
    sprites().add({"sq", {1, 1}});
    game.boot_fixture("f", [](World& w) {
        auto& a = w.create("a");
        a.add<SpriteRenderer>().sprite = "sq";
        a.add<BoxCollider>();
    });
    frames(1);
    // Names what is under the origin, in the order the pick returns it.
    auto picked = [] {
        std::vector<std::string> names;
        for (GameObject* o : world().pick({0, 0})) names.push_back(o->name());
        return names;
    };
    EXPECT_EQ(picked(), std::vector<std::string>{"a"});
    auto& b = world().create("b");
    b.add<BoxCollider>();
    // Picked before any frame has run since the collider was added. The same question after a
    // frame must give the same answer in the same order.
    EXPECT_EQ(picked(), (std::vector<std::string>{"b", "a"}));
    frames(1);
    EXPECT_EQ(picked(), (std::vector<std::string>{"b", "a"}));
    world().find("a").get<BoxCollider>()->set_enabled(false);
    // Switching the collider off counts at once, without a frame in between.
    EXPECT_EQ(picked(), std::vector<std::string>{"b"});
    frames(1);
    b.set_local_position({5, 0, 0});
    // b has moved off to x = 5 and a's collider is still off, so nothing is left at the origin.
    EXPECT_EQ(picked(), std::vector<std::string>{});
    world().find("a").get<BoxCollider>()->set_enabled(true);
    frames(1);
    EXPECT_EQ(picked(), std::vector<std::string>{"a"});
}

TEST_F(KeptListsTest, LookupsByTypeFindExactClassesAndBases) {
    game.boot_fixture("f", [](World& w) {
        auto& d = w.create("d");
        d.add<Other>();
        d.add<Derived>();
        w.create("b").add<Base>();
        w.create("n").add_by_name("TestDerived");
    });
    // Both objects carry a Derived, one added by its type and one by its registered name, and
    // lookups must treat them alike.
    for (const char* name : {"d", "n"}) {
        SCOPED_TRACE(name);
        GameObject& d = world().find(name);
        ASSERT_NE(d.get<Base>(), nullptr);
        EXPECT_EQ(d.get<Base>()->kind(), "derived");
        EXPECT_EQ(d.get<Derived>(), d.get<Base>());
        // Every component is a Component, so this lookup gives the first one added: the Other on
        // "d" and the Derived on "n".
        EXPECT_EQ(d.get<Component>(), d.components().front().get());
    }
    GameObject& b = world().find("b");
    // A lookup for a derived class must not accept a plain Base.
    EXPECT_EQ(b.get<Derived>(), nullptr);
    ASSERT_NE(b.get<Base>(), nullptr);
    EXPECT_EQ(b.get<Base>()->kind(), "base");
    EXPECT_EQ(world().find("d").get_all<Base>().size(), 1u);
    EXPECT_EQ(world().find("d").get_all<Component>().size(), 2u);
    // One Base on "b" and a Derived on each of "d" and "n" make three; the Other on "d" does not
    // count.
    EXPECT_EQ(world().find_objects_of_type<Base>().size(), 3u);
}

}  // namespace
