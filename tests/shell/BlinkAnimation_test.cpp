/*
 * Runs sprite-sequence components in small scenes and checks, frame by frame, when each picture
 * appears. At 60 frames per second a wait becomes an exact frame number, so the tests step the
 * world with watch() and compare whole change lists. One fixture covers the forward and backward
 * blinking sequences, the other the mixing animation with its timer, fade, layer flip and closing
 * moves. A test that needs a second scene calls SetUp() again before building it.
 */
#include "game/shell/BlinkAnimation.h"

#include <utility>

#include "engine/registry.h"
#include "tests/shell/components_fixture.h"

using namespace eng;

namespace {

using Changes = std::vector<std::pair<std::int64_t, std::string>>;  // frame -> sprite shown from then on

// Steps `frames` frames and records each frame on which a renderer's sprite changed.
Changes watch(const std::string& object, int frames) {
    // Compares the sprite before and after each step, so writing the same name again leaves no
    // entry. Frame numbers are the world's, not counted from the call.
    Changes out;
    auto current = [&] { return world().find(object).get<SpriteRenderer>()->sprite; };
    std::string last = current();
    for (int i = 0; i < frames; ++i) {
        world().step();
        if (current() != last) out.push_back({world().frame(), last = current()});
    }
    return out;
}

class BlinkTest : public ComponentsTest {
protected:
    BlinkAnimation* blink = nullptr;
    // Frames at 60 fps: a change every 0.5 s is one every 30 frames.
    void build(std::vector<std::string> frames, bool loop, bool enabled = true) {
        world().load_scene_built("blink", [&](World& w) {
            auto& icon = w.create("icon");
            icon.add<SpriteRenderer>().sprite = "scene";
            blink = &icon.add<BlinkAnimation>();
            blink->animArray = std::move(frames);
            blink->loop = loop;
            blink->set_enabled(enabled);
            w.create("other").add<SpriteRenderer>().sprite = "scene";
        });
    }
};

TEST_F(BlinkTest, TheForwardSequenceChangesOneFrameEveryInterval) {
    struct Case {
        const char* name;
        std::vector<std::string> frames;
        bool loop;
        Changes expected;
    } cases[] = {
        {"once", {"a", "b", "c"}, false, {{30, "a"}, {60, "b"}, {90, "c"}}},
        {"looping", {"a", "b"}, true, {{30, "a"}, {60, "b"}, {90, "a"}, {120, "b"}, {150, "a"}}},
        {"no frames, looping", {}, true, {}},
    };
    // 170 frames take in the looping case's fifth change at 150 and stop short of a sixth at 180.
    // The loop then still has one running sequence; the finished and the empty one have none, even
    // with loop set.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        build(c.frames, c.loop);
        EXPECT_EQ(watch("icon", 170), c.expected);
        EXPECT_EQ(world().running_steps(), c.loop && !c.frames.empty() ? 1u : 0u);
        EXPECT_EQ(error_count(), 0u);
    }
}

TEST_F(BlinkTest, ALoopOfOneFrameReappliesIt) {
    build({"a"}, true);
    world().run_for(0.5);
    auto* r = world().find("icon").get<SpriteRenderer>();
    EXPECT_EQ(r->sprite, "a");
    // watch() can't see the same name written twice, so a foreign sprite is planted for the turn
    // at 1.0 s to overwrite.
    r->sprite = "elsewhere";
    world().run_for(0.5);
    EXPECT_EQ(r->sprite, "a");
}

TEST_F(BlinkTest, ItStartsOnceTheFirstTimeItRunsAndIgnoresLaterSwitching) {
    // Started in frame 61, the sequence shows a at 61 + 30 = 91, b at 121, c at 151 and d at 181.
    // e and f would follow at 211 and 241, inside the last watch, so its silence shows that
    // destroying the component ended the sequence.
    build({"a", "b", "c", "d", "e", "f"}, false, /*enabled=*/false);
    EXPECT_TRUE(watch("icon", 60).empty()) << "left disabled by the scene: nothing runs";
    blink->set_enabled(true);  // it starts in frame 61's update
    Changes first = watch("icon", 40);
    EXPECT_EQ(first, (Changes{{91, "a"}}));
    blink->set_enabled(false);
    Changes while_off = watch("icon", 30);
    EXPECT_EQ(while_off, (Changes{{121, "b"}})) << "disabling does not stop it";
    blink->set_enabled(true);
    Changes again = watch("icon", 60);
    EXPECT_EQ(again, (Changes{{151, "c"}, {181, "d"}})) << "enabling again neither restarts nor adds a sequence";
    world().destroy(*blink);
    EXPECT_TRUE(watch("icon", 60).empty());
    EXPECT_EQ(world().find("icon").get<SpriteRenderer>()->sprite, "d") << "destroying leaves the frame shown";
}

TEST_F(BlinkTest, AnotherForwardSequenceStepsBesideTheFirst) {
    build({"a", "b", "c"}, false);
    // The second sequence starts at 45 and changes at 75, 105 and 135, while the first keeps its
    // 60 and 90. Each has its own place in the list, so at 75 the picture goes from b back to a.
    world().run_for(0.75);  // frame 45
    blink->statCardAnimation();
    EXPECT_EQ(watch("icon", 100), (Changes{{60, "b"}, {75, "a"}, {90, "c"}, {105, "b"}, {135, "c"}}));
}

TEST_F(BlinkTest, TheBackwardSequenceRunsOnceOnTheNamedObject) {
    build({"a", "b", "c"}, true);
    blink->time = 0.25f;
    blink->repeatAnimation("other");
    EXPECT_EQ(watch("other", 120), (Changes{{15, "c"}, {30, "b"}, {45, "a"}})) << "never loops";
    SetUp();
    build({}, true);
    blink->repeatAnimation("other");
    EXPECT_TRUE(watch("other", 30).empty());
    SetUp();
    build({"a", "b"}, false);
    blink->repeatAnimation("nobody");
    world().run_for(2);
    EXPECT_EQ(error_count(), 1u) << "a missing target ends it at the first frame";
}

// Stands in for the crafting template companion when this binary has none.
struct DragStandIn : Component {
    bool requires_collider() const override { return true; }
};

class BowlTest : public ComponentsTest {
protected:
    BowlMixingAnimation* bowl = nullptr;
    void SetUp() override {
        ComponentsTest::SetUp();
        if (!Registry::instance().by_name("Drag")) register_type<DragStandIn>("Drag");
        world().load_scene_built("mixing", [&](World& w) {
            auto& mix = w.create("mix");
            mix.add<SpriteRenderer>().color = Color::white(0);
            auto& out = w.create("bowl");
            out.set_position({1, -2, 0});
            out.add<SpriteRenderer>().sprite = "bowl";
            out.add_by_name("Drag");
            w.create("plate").set_position({-5, 0, 0});
            bowl = &w.create("animator").add<BowlMixingAnimation>();
            bowl->animArray = {"m1", "m2", "m3"};
            bowl->waitInSeconds = 0.5f;
            bowl->NameOfSprite = "mix";
        });
    }
    static SpriteRenderer& mix() { return *world().find("mix").get<SpriteRenderer>(); }
    static bool has_drag() {
        for (auto& c : world().find("bowl").components())
            if (!c->destroyed() && c->type().is_a("Drag")) return true;
        return false;
    }
};

TEST_F(BowlTest, StartingShowsEachFrameOnceOnTheTimerAndFadesIn) {
    EXPECT_EQ(bowl->limit, 3);
    EXPECT_TRUE(bowl->Flag);
    bowl->StartAnimation();
    bowl->StartAnimation();  // no second timer, no second fade
    EXPECT_FALSE(bowl->Flag);
    // The 0.5 s timer also comes round at 120 and 150, but with all three frames shown the sprite
    // stays at m3 and the counter at 3.
    EXPECT_EQ(watch("mix", 150), (Changes{{30, "m1"}, {60, "m2"}, {90, "m3"}}));
    EXPECT_EQ(mix().color.a, 1.f);
    EXPECT_EQ(bowl->counterOfLimit, 3);
    EXPECT_TRUE(bowl->is_invoking("Animate")) << "the timer runs on after the last frame";
    bowl->StopAnimation();
    EXPECT_FALSE(bowl->is_invoking("Animate"));
    EXPECT_TRUE(bowl->Flag);
    EXPECT_EQ(error_count(), 0u);
}

TEST_F(BowlTest, StoppingAndStartingAgainContinuesWithTheNextFrame) {
    bowl->StartAnimation();
    // 0.6 s is frame 36, after m1 at 30. The quiet watch ends at 96 and the restart waits a full
    // 30 frames again, giving m2 at 126.
    world().run_for(0.6);
    bowl->StopAnimation();
    EXPECT_TRUE(watch("mix", 60).empty());
    bowl->StartAnimation();
    EXPECT_EQ(watch("mix", 70), (Changes{{126, "m2"}, {156, "m3"}}));
}

TEST_F(BowlTest, EachFrameFlipsTheLayerBriefly) {
    // The first picture comes at 2 s and the probes place its flip between roughly 2.5 and 3 s.
    // The extra shake at 3.1 s is read at 3.7 s, before the next picture at 4 s could cause a
    // flip.
    bowl->waitInSeconds = 2;
    bowl->StartAnimation();
    struct Probe {
        double at;
        bool flipped;
    } probes[] = {{2.4, false}, {2.6, true}, {2.9, true}, {3.1, false}};
    for (auto& p : probes) {
        SCOPED_TRACE(p.at);
        world().run_for(p.at - world().time());
        EXPECT_EQ(mix().flip_x, p.flipped);
    }
    bowl->ShakeLayer();
    world().run_for(0.6);
    EXPECT_TRUE(mix().flip_x) << "a shake of its own";
}

TEST_F(BowlTest, CompletingMovesTheBowlOutOnlyAfterTheLastFrame) {
    bowl->CompleteAnimation("bowl", "plate", 0.5f, 1.f, 1.f);
    bowl->StartAnimation();
    world().run_for(1.1);
    bowl->CompleteAnimation("bowl", "plate", 0.5f, 1.f, 1.f);
    world().run_for(0.5);
    EXPECT_TRUE(has_drag()) << "before the last frame nothing happens, also later";
    world().run_for(2);
    EXPECT_EQ(world().find("bowl").position(), (Vec3{1, -2, 0}));

    // The last picture appeared at 1.5 s, so the calls at 0 and 1.1 s came too early and were
    // dropped, not queued. This one takes effect: Drag is gone after one step, the bowl later
    // moves to x = 20 with y and z unchanged, and the plate ends at the given 0.5 and 1.
    bowl->CompleteAnimation("bowl", "plate", 0.5f, 1.f, 1.f);
    world().step();
    EXPECT_FALSE(has_drag());
    EXPECT_NE(world().find("bowl").get<BoxCollider>(), nullptr);
    world().run_for(1.9);
    EXPECT_EQ(world().find("bowl").position(), (Vec3{1, -2, 0})) << "2 s delay";
    world().run_for(0.5);
    EXPECT_EQ(world().find("plate").local_position(), (Vec3{-5, 0, 0})) << "2.5 s delay";
    world().run_for(1.2);
    EXPECT_EQ(world().find("bowl").position(), (Vec3{20, -2, 0}));
    EXPECT_EQ(world().find("plate").local_position(), (Vec3{0.5f, 1.f, 0}));
}

}  // namespace
