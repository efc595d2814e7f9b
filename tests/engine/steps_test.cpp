// Step lists: synchronous first segment, wait boundaries, cancellation, stop-all from inside, lists awaiting lists.
#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

using namespace eng;
using namespace enginetest;

namespace {

// Coroutines that the tests start by a plain call. They report through the shared journal, so the
// order of its lines shows which segment ran when, and resumed_at holds the length of a wait in
// frames.
struct Stepper : Component {
    std::string label = "s";
    // -1 means not resumed yet. The wait-length test steps frames until this turns non-negative.
    int resumed_at = -1;
    // Notes "<label>:a", waits as asked, notes "<label>:b@<frames since start>".
    Steps after_wait(double s) {
        const std::int64_t f0 = world().frame();
        note(label + ":a");
        co_await wait(s);
        resumed_at = int(world().frame() - f0);
        note(label + ":b");
    }
    Steps after_next_frame() {
        const std::int64_t f0 = world().frame();
        co_await next_frame();
        resumed_at = int(world().frame() - f0);
    }
    Steps after_random(float lo, float hi) {
        const std::int64_t f0 = world().frame();
        co_await wait_random(lo, hi);
        resumed_at = int(world().frame() - f0);
    }
    // The loop has no exit, so this list ends only when something cancels it, which makes it the
    // probe for the cancellation tests. The label is copied during the call, so a later change of
    // label does not rename a list already running.
    Steps ticking() {
        const std::string me = label;
        for (int i = 0;; ++i) {
            note(me + ":" + std::to_string(i));
            co_await next_frame();
        }
    }
    Steps stopper() {
        const std::string me = label;
        note(me + ":a");
        co_await next_frame();
        stop_all_steps();
        note(me + ":after stop");  // the segment that stopped everything runs to its next wait
        co_await next_frame();
        note(me + ":never");
    }
    Steps nested() {
        note("outer:a");
        // The returned list is not awaited, so it runs on beside this one: its first segment notes
        // "s:a" inside the call, and "outer:b" follows without waiting for "s:b".
        after_wait(0.1);
        note("outer:b");
        co_await wait(0.2);
        note("outer:c");
    }
    // Notes "<label>:<what>@<frame>" around its waits; `fail` misses a lookup after the wait.
    Steps child(std::string what, double s, bool fail = false) {
        note(label + ":" + what + ".a@" + std::to_string(world().frame()));
        // A negative s skips the co_await, so the child ends inside its first segment. Zero still
        // suspends for one frame.
        if (s >= 0) co_await wait(s);
        if (fail) world().find("missing");
        note(label + ":" + what + ".b@" + std::to_string(world().frame()));
    }
    Steps parent(double s, bool fail = false) {
        note("parent:a@" + std::to_string(world().frame()));
        // The parent goes on in the frame in which the child ends, so "parent:b" carries the same
        // frame number as the child's ".b" line. If the child fails, the lines below are not
        // reached.
        co_await child("child", s, fail);
        note("parent:b@" + std::to_string(world().frame()));
        co_await next_frame();
        note("parent:c@" + std::to_string(world().frame()));
    }
    // Adds a third level, so that a stop or a failure has to pass through two awaits.
    Steps grandparent(double s, bool fail) {
        co_await parent(s, fail);
        note("grandparent:end");
    }
    // Awaits a list of another component.
    Steps awaits_other(Stepper& o, double s) {
        // The awaited list belongs to o and the awaiting one to this component, so the end of
        // either owner has to end both.
        co_await o.child("other", s);
        note("awaits_other:end");
    }
};
// The registered name is what the failure test looks for in the error line, as TestStepper on "o".
const auto reg = register_type<Stepper>("TestStepper");

class StepsTest : public EngineTest {
public:
    Stepper* s = nullptr;
    Stepper* other = nullptr;
    // Tests with a case table call this again for each case: it boots a fresh scene and points s
    // and other at new components, since the case before may have destroyed the old ones.
    void SetUp() override {
        EngineTest::SetUp();
        // Both components sit on object "o" below "parent", so a case can end lists through the
        // component, its object or the object's parent.
        game.boot_fixture("f", [&](World& w) {
            auto& p = w.create("parent");
            auto& o = w.create("o", &p);
            s = &o.add<Stepper>();
            other = &o.add<Stepper>();
            other->label = "other";
        });
    }
};

TEST_F(StepsTest, WaitsResumeOnTheFirstFrameThatReachedTheirEnd) {
    struct Case {
        const char* name;
        double seconds;  // < 0: next_frame()
        int frames;
    };
    // Frames are 1/60 s long. 0.02 s is 1.2 steps and so resumes on the second frame; 0.7 s is 42
    // steps, and rounding must not add a 43rd.
    const Case cases[] = {
        {"next frame", -1, 1},     {"wait 0 still yields", 0, 1}, {"one step", 1.0 / 60, 1},
        {"below a step", 0.01, 1}, {"just over a step", 0.02, 2}, {"half a second", 0.5, 30},
        {"0.7 s", 0.7, 42},        {"one second", 1.0, 60},       {"random 1.5..1.5", -2, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal().clear();
        // Without this reset the value of the previous case would end the frame loop below at
        // once.
        s->resumed_at = -1;
        // -1 selects next_frame() and -2 the random wait, whose equal bounds of 1.5 s fix the
        // result at 90 frames. Other values are passed on as seconds.
        if (c.seconds == -1) s->after_next_frame();
        else if (c.seconds == -2) s->after_random(1.5f, 1.5f);
        else s->after_wait(c.seconds);
        // The cap of 200 lies above the longest expected wait of 90 frames. A list that never
        // resumes leaves resumed_at at -1 and fails the check instead of hanging the test.
        for (int i = 0; i < 200 && s->resumed_at < 0; ++i) frames(1);
        EXPECT_EQ(s->resumed_at, c.frames);
    }
}

TEST_F(StepsTest, FirstSegmentRunsInsideTheCall) {
    s->nested();
    EXPECT_EQ(journal(), (std::vector<std::string>{"outer:a", "s:a", "outer:b"}));
    // Six frames are 0.1 s, the end of the inner wait. The next six reach 0.2 s, the end of the
    // outer one, as both waits began in the same call.
    frames(6);
    EXPECT_EQ(journal().back(), "s:b");
    frames(6);
    EXPECT_EQ(journal().back(), "outer:c");
    EXPECT_EQ(world().running_steps(), 0u);
}

TEST_F(StepsTest, DueListsResumeInStartOrder) {
    // Started in the reverse of the order in which the components were added, so the expected
    // result can only come from the start order.
    other->after_wait(0.1);
    s->after_wait(0.1);
    journal().clear();
    frames(6);
    EXPECT_EQ(journal(), (std::vector<std::string>{"other:b", "s:b"}));
}

TEST_F(StepsTest, CancellationOnDestroyAndDeactivationNotOnDisable) {
    struct Case {
        const char* name;
        std::function<void(StepsTest&)> act;
        bool keeps_running;
    };
    const Case cases[] = {
        {"component disabled", [](StepsTest& t) { t.s->set_enabled(false); }, true},
        {"another component destroyed", [](StepsTest& t) { world().destroy(*t.other); }, true},
        {"component destroyed", [](StepsTest& t) { world().destroy(*t.s); }, false},
        {"object destroyed", [](StepsTest& t) { world().destroy(t.s->object()); }, false},
        {"object deactivated and back",
         [](StepsTest& t) {
             // Switching the object back on must not revive its lists: deactivation ends them for
             // good.
             t.s->object().set_active(false);
             t.s->object().set_active(true);
         },
         false},
        {"parent deactivated", [](StepsTest&) { world().find("parent").set_active(false); }, false},
        {"stop all", [](StepsTest& t) { t.s->stop_all_steps(); }, false},
        {"scene unloaded", [](StepsTest&) { world().load_scene_built("next", [](World&) {}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        s->ticking();
        frames(2);
        c.act(*this);
        // Cleared after the act, so a line found later can only come from a list that went on
        // running.
        journal().clear();
        frames(2);
        // The message is built when the comparison fails, which may be with an empty journal, so
        // front() is guarded here.
        EXPECT_EQ(journal().empty(), !c.keeps_running) << (journal().empty() ? "" : journal().front());
        EXPECT_EQ(world().running_steps(), c.keeps_running ? 1u : 0u);
    }
}

// Destroyed by an earlier pass of the frame in which the list is due: the list must not resume in that frame.
TEST_F(StepsTest, DestroyingTheOwnerInAFrameEndsItsListsAtOnce) {
    struct Case {
        const char* name;
        std::function<void(StepsTest&)> act;
    };
    const Case cases[] = {
        {"component destroyed", [](StepsTest& t) { world().destroy(*t.s); }},
        {"object destroyed", [](StepsTest& t) { world().destroy(t.s->object()); }},
        {"parent destroyed", [](StepsTest&) { world().destroy(world().find("parent")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        s->ticking();
        auto& killer = world().create("killer").add<Rec>();
        // One frame runs before the act is set. The list has then noted "s:0" and "s:1" and is due
        // again in the very frame that destroys its owner.
        frames(1);
        killer.act = [&](Rec&) {
            c.act(*this);
            // Checked inside the frame, right after the destruction: the lists must be gone by
            // then, not at the end of the frame.
            EXPECT_EQ(world().running_steps(), 0u);
        };
        journal().clear();
        frames(2);
        EXPECT_EQ(journal(), std::vector<std::string>{});
        EXPECT_EQ(world().running_steps(), 0u);
    }
}

// A list that destroys its own object goes on to its next wait and ends there.
TEST_F(StepsTest, AListThatDestroysItsOwnObjectEndsAtItsNextWait) {
    struct Self : Component {
        Steps run() {
            co_await next_frame();
            world().destroy(object());
            // This still uses the component after its object was destroyed, so the component has
            // to outlive the rest of the running segment.
            note("after destroy");
            co_await next_frame();
            note("never");
        }
    };
    world().create("self").add<Self>().run();
    frames(3);
    EXPECT_EQ(journal(), std::vector<std::string>{"after destroy"});
    EXPECT_EQ(world().running_steps(), 0u);
}

TEST_F(StepsTest, StopAllFromInsideEndsEveryListOfTheComponent) {
    // Both lists belong to s; the label is changed between the calls to tell their lines apart.
    s->label = "stopper";
    s->stopper();
    s->label = "ticker";
    s->ticking();
    other->ticking();
    frames(3);
    // In the first frame "stopper" resumes first and ends "ticker" before its turn, so "ticker:1"
    // is missing. The other component's list ticks on through all three frames and is the one
    // still running.
    EXPECT_EQ(journal(), (std::vector<std::string>{"stopper:a", "ticker:0", "other:0", "stopper:after stop", "other:1",
                                                   "other:2", "other:3"}));
    EXPECT_EQ(world().running_steps(), 1u);
}

TEST_F(StepsTest, AwaitedListResumesItsParentInTheFrameItEnds) {
    struct Case {
        const char* name;
        double seconds;  // < 0: the child never waits
        std::vector<std::string> expected;
    };
    // 0.1 s is 6 frames, so child and parent both note frame 6 and the parent's own next_frame()
    // gives 7. Without a wait the whole chain up to "parent:b" runs inside the call, at frame 0.
    const Case cases[] = {
        {"child waits", 0.1, {"parent:a@0", "s:child.a@0", "s:child.b@6", "parent:b@6", "parent:c@7"}},
        {"child ends at once", -1, {"parent:a@0", "s:child.a@0", "s:child.b@0", "parent:b@0", "parent:c@1"}},
        {"child waits a frame", 0, {"parent:a@0", "s:child.a@0", "s:child.b@1", "parent:b@1", "parent:c@2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        s->parent(c.seconds);
        frames(10);
        std::vector<std::string> got;
        // Frames count from the fixture's start; make them relative to the parent's start.
        const std::int64_t f0 = std::stoll(journal().front().substr(journal().front().find('@') + 1));
        for (const std::string& line : journal()) {
            auto at = line.find('@');
            got.push_back(line.substr(0, at + 1) + std::to_string(std::stoll(line.substr(at + 1)) - f0));
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(world().running_steps(), 0u);
        EXPECT_TRUE(errors().empty());
    }
}

TEST_F(StepsTest, EndingTheOwnerOrTheChildsOwnerMidChildEndsBoth) {
    struct Case {
        const char* name;
        std::function<void(StepsTest&)> start, act;
    };
    const Case cases[] = {
        {"owner destroyed", [](StepsTest& t) { t.s->parent(0.5); }, [](StepsTest& t) { world().destroy(*t.s); }},
        {"owner deactivated", [](StepsTest& t) { t.s->parent(0.5); },
         [](StepsTest& t) { t.s->object().set_active(false); }},
        {"owner's lists stopped", [](StepsTest& t) { t.s->grandparent(0.5, false); },
         [](StepsTest& t) { t.s->stop_all_steps(); }},
        {"the child's own owner destroyed", [](StepsTest& t) { t.s->awaits_other(*t.other, 0.5); },
         [](StepsTest& t) { world().destroy(*t.other); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.start(*this);
        frames(3);
        c.act(*this);
        journal().clear();
        // 60 frames are one second, well past the 0.5 s wait, so a child that survived the act
        // would have noted its end by now.
        frames(60);
        EXPECT_TRUE(journal().empty()) << journal().front();
        EXPECT_EQ(world().running_steps(), 0u);
        EXPECT_TRUE(errors().empty());
    }
}

TEST_F(StepsTest, FailingChildEndsItsParentsWithOneErrorLine) {
    struct Case {
        const char* name;
        double seconds;
    };
    const Case cases[] = {{"after a wait", 0.1}, {"in its first segment", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The log outlives a case, and the check below wants exactly one error per case.
        eng::clear_log();
        s->grandparent(c.seconds, true);
        frames(20);
        // Three nested lists end but one line is logged, not one per level. The assertion also
        // guards the errors()[0] reads that follow.
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_NE(errors()[0].find("TestStepper on \"o\""), std::string::npos) << errors()[0];
        EXPECT_NE(errors()[0].find("missing"), std::string::npos) << errors()[0];
        // Lines from before the failure, such as "parent:a@", are allowed. Nothing that stands
        // after the failed lookup or after an await of it may appear.
        for (const std::string& line : journal()) {
            EXPECT_EQ(line.find(".b@"), std::string::npos) << line;
            EXPECT_EQ(line.find("parent:b"), std::string::npos) << line;
            EXPECT_NE(line, "grandparent:end");
        }
        EXPECT_EQ(world().running_steps(), 0u);
    }
}

}  // namespace
