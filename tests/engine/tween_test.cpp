// Tweens: eases, timing (delay, 0 s, loops), ordering, ids, targets that go, scene-file tweens.
#include <gtest/gtest.h>

#include "engine/components.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "tests/engine/engine_fixture.h"

using namespace eng;
using namespace enginetest;

namespace {

TEST(Ease, ValuesAtAFewPoints) {
    struct Case {
        Ease e;
        float t, want;
    };
    // Worked points: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InOutQuad at 0.25 is 2 * 0.0625 =
    // 0.125, OutExpo at 0.5 is 1 - 2^-5 = 0.96875. The Back eases leave the 0..1 range on purpose,
    // hence wanted values below 0 and above 1.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},      {Ease::InQuart, 0.5f, 0.0625f},     {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutCubic, 0.5f, 0.875f},        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InSine, 0.5f, 0.2928932f},      {Ease::OutExpo, 0.5f, 0.96875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.e));
        EXPECT_NEAR(ease_value(c.e, c.t), c.want, 1e-5f);
    }
    // Every ease starts at 0 and ends at 1.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        // The loop walks the enum by number, so it covers the eases that lie between Linear and
        // InOutBounce; one added after InOutBounce would go untested.
        SCOPED_TRACE(e);
        EXPECT_NEAR(ease_value(Ease(e), 0.f), 0.f, 1e-6f);
        EXPECT_NEAR(ease_value(Ease(e), 1.f), 1.f, 1e-6f);
    }
}

TEST(Ease, NamesInTheirUsualSpellings) {
    struct Case {
        const char* name;
        bool ok;
        Ease e;
    };
    // Hyphens, underscores and capitals name the same ease. An unknown name must return false.
    const Case cases[] = {{"linear", true, Ease::Linear},       {"out-quad", true, Ease::OutQuad},
                          {"OutQuad", true, Ease::OutQuad},     {"in_back", true, Ease::InBack},
                          {"InOutBack", true, Ease::InOutBack}, {"out-bounce", true, Ease::OutBounce},
                          {"wobbly", false, Ease::Linear}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ease e = Ease::Linear;
        EXPECT_EQ(parse_ease(c.name, e), c.ok);
        // On a refused name just the return value is checked; the Ease in that row is a filler.
        if (c.ok) {
            EXPECT_EQ(e, c.e);
        }
    }
}

// Boots one object "o" with the components the tween kinds write to: a SpriteRenderer for fade, an
// Image for fill and fade_image, and a Rec to run code inside a frame. The table tests call SetUp
// again for each row, which sets o and rec anew, so a pointer copied before that call must not be
// used after it.
class TweenTest : public EngineTest {
public:
    GameObject* o = nullptr;
    Rec* rec = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        game.boot_fixture("f", [&](World& w) {
            o = &w.create("o");
            o->add<SpriteRenderer>();
            o->add<Image>();
            rec = &o->add<Rec>();
        });
    }
    static float x(const GameObject& g) { return g.local_position().x; }
};

// Frame counts at the fixed step of 1/60 s: a tween made in a frame has run no time in that frame.
TEST_F(TweenTest, TimingOfDurationsDelaysAndLoops) {
    struct Sample {
        int frame;  // frames after the one that made the tween
        float x;
    };
    struct Case {
        const char* name;
        std::function<void(Tweens&, GameObject&)> make;
        std::vector<Sample> samples;
        int done_after;  // frames after which no tween is left; -1 endless
    };
    // At 60 frames a second 0.5 s is 30 frames, so a linear move to 1 stands at 29/30 on frame 29.
    // With Yoyo frame 45 is halfway back, and two loops end at 0. With restart frame 30 still
    // shows the end value 1, and frame 31 is already 1/30 into the second loop.
    const Case cases[] = {
        {"linear 0.5 s",
         [](Tweens& t, GameObject& g) { t.move_local_x(g, 1, 0.5f).ease(Ease::Linear); },
         {{0, 0}, {15, 0.5f}, {29, 29 / 30.f}, {30, 1}},
         30},
        {"one second ends on frame 60",
         [](Tweens& t, GameObject& g) { t.move_local_x(g, 1, 1.0f).ease(Ease::Linear); },
         {{59, 59 / 60.f}, {60, 1}},
         60},
        {"default ease is out-quad",
         [](Tweens& t, GameObject& g) { t.move_local_x(g, 1, 0.5f); },
         {{15, 0.75f}, {30, 1}},
         30},
        {"0 s sets the end value at once", [](Tweens& t, GameObject& g) { t.move_local_x(g, 1, 0); }, {{0, 1}}, 0},
        {"delay 0.5 then 0.5 s",
         [](Tweens& t, GameObject& g) { t.move_local_x(g, 1, 0.5f).delay(0.5f).ease(Ease::Linear); },
         {{29, 0}, {30, 0}, {45, 0.5f}, {60, 1}},
         60},
        {"0 s after a delay",
         [](Tweens& t, GameObject& g) { t.move_local_x(g, 1, 0).delay(0.25f); },
         {{14, 0}, {15, 1}},
         15},
        {"yoyo twice",
         [](Tweens& t, GameObject& g) { t.move_local_x(g, 1, 0.5f).ease(Ease::Linear).loops(2, LoopType::Yoyo); },
         {{15, 0.5f}, {30, 1}, {45, 0.5f}, {60, 0}},
         60},
        {"restart twice",
         [](Tweens& t, GameObject& g) { t.move_local_x(g, 1, 0.5f).ease(Ease::Linear).loops(2); },
         {{15, 0.5f}, {30, 1}, {31, 1 / 30.f}, {60, 1}},
         60},
        {"endless yoyo",
         [](Tweens& t, GameObject& g) { t.move_local_x(g, 1, 0.5f).ease(Ease::Linear).loops(-1, LoopType::Yoyo); },
         {{90, 1}, {120, 0}, {135, 0.5f}},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The tween is made inside the update rather than between frames, so that the zero point
        // of the samples is the frame that made it.
        rec->act = [&](Rec&) { c.make(world().tweens(), *o); };
        frames(1);  // the frame that makes it
        int at = 0;
        for (const Sample& s : c.samples) {
            // Sample frames count from the start while frames() takes a number of steps, so just
            // the difference is run. A sample at frame 0 runs none and reads the value left by the
            // making frame.
            frames(s.frame - at);
            at = s.frame;
            EXPECT_NEAR(x(*o), s.x, 1e-4f) << "frame " << s.frame;
        }
        // done_after is never smaller than the last sample's frame, which keeps this difference
        // from going negative.
        if (c.done_after >= 0) {
            frames(c.done_after - at);
            EXPECT_EQ(world().tweens().count(), 0u);
        } else {
            EXPECT_EQ(world().tweens().count(), 1u);
        }
    }
}

TEST_F(TweenTest, StartValueIsReadWhenItBegins) {
    world().tweens().move_local_x(*o, 1, 0.5f).delay(0.25f).ease(Ease::Linear);
    frames(5);
    o->set_local_position({5, 0, 0});
    // Ten frames are left of the 15-frame delay, then 15 of the tween's 30 run. Halfway from 5 to
    // 1 is 3; a start value read at creation would give 0.5 instead.
    frames(15 - 5 + 15);
    EXPECT_NEAR(x(*o), 3.f, 1e-4f);
}

TEST_F(TweenTest, TheTweenMadeLastWritesLast) {
    rec->act = [](Rec& r) {
        auto& t = world().tweens();
        t.move_local_x(r.object(), 1, 0.5f).ease(Ease::Linear);
        t.move_local_x(r.object(), -1, 0.25f).ease(Ease::Linear);
    };
    frames(1);  // made in this frame: both begin from 0
    frames(10);
    EXPECT_NEAR(x(*o), -10 / 15.f, 1e-4f);  // the second overwrites the first each frame
    frames(5);
    EXPECT_NEAR(x(*o), -1.f, 1e-4f);
    frames(1);  // the second is done: the first goes on writing its own course
    // The first tween's time went on while it was overwritten, so it shows 16 of its 30 frames
    // instead of resuming from where the second began.
    EXPECT_NEAR(x(*o), 16 / 30.f, 1e-4f);
}

TEST_F(TweenTest, PlayPauseAndKillById) {
    auto& t = world().tweens();
    int completed = 0;
    t.move_local_x(*o, 1, 1.f).ease(Ease::Linear).id("h_ind").on_complete([&] { ++completed; });
    // A second tween under another id on the same object: pausing and killing "h_ind" must leave
    // it running to its end.
    t.fade(*o, 0, 1.f).id("other").ease(Ease::Linear);
    frames(30);
    EXPECT_EQ(t.pause("h_ind"), 1);
    // A paused tween does not count as tweening, yet it is still there for play() to find.
    EXPECT_FALSE(t.is_tweening("h_ind"));
    frames(30);
    EXPECT_NEAR(x(*o), 0.5f, 1e-4f);
    EXPECT_EQ(t.play("h_ind"), 1);
    // 30 frames ran before the pause and 15 run now: 45 of 60 gives 0.75. The 30 paused frames add
    // nothing.
    frames(15);
    EXPECT_NEAR(x(*o), 0.75f, 1e-4f);
    EXPECT_EQ(t.kill("h_ind"), 1);
    frames(30);
    EXPECT_NEAR(x(*o), 0.75f, 1e-4f);
    EXPECT_EQ(completed, 0);  // a killed tween does not complete
    // The calls by id return how many tweens they reached; after the kill none is left under this
    // one.
    EXPECT_EQ(t.play("h_ind"), 0);
    EXPECT_NEAR(o->get<SpriteRenderer>()->color.a, 0.f, 1e-4f);
}

TEST_F(TweenTest, CompletionRunsOnceAndAGoneTargetEndsQuietly) {
    auto& t = world().tweens();
    int done = 0, gone = 0;
    t.scale_y(*o, 2, 0.1f).on_complete([&] { ++done; });
    GameObject& doomed = world().create("doomed");
    t.move_local_x(doomed, 1, 0.5f).on_complete([&] { ++gone; });
    frames(3);
    // Three of the tween's 30 frames have run. Losing the target must drop the tween without its
    // completion and without an error line.
    world().destroy(doomed);
    frames(60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(t.count(), 0u);
    EXPECT_EQ(o->local_scale(), (Vec3{1, 2, 1}));
    EXPECT_TRUE(errors().empty());
}

TEST_F(TweenTest, PropertiesReachTheirEnds) {
    struct Case {
        const char* name;
        std::function<void(Tweens&, GameObject&)> make;
        std::function<bool(const GameObject&)> check;
    };
    const Case cases[] = {
        {"rotate the short way",
         [](Tweens& t, GameObject& g) {
             // From 350 to 10 is 20 degrees across zero. The check wants z to read back as 10, so
             // an angle reported as 370 would fail.
             g.set_local_euler({0, 0, 350});
             t.rotate(g, {0, 0, 10}, 0.5f).ease(Ease::Linear);
         },
         [](const GameObject& g) { return std::fabs(g.euler().z - 10.f) < 1e-3f; }},
        {"world move under a moved parent",
         [](Tweens& t, GameObject& g) {
             g.set_parent(&world().create("p"));
             // The target is a world position: with the parent at x = 3, world x = 1 is local x =
             // -2, and the check looks at both.
             g.parent()->set_position({3, 0, 0});
             t.move(g, {1, 2, 0}, 0.5f);
         },
         [](const GameObject& g) {
             return std::fabs(g.position().x - 1) < 1e-4f && std::fabs(g.local_position().x + 2) < 1e-4f;
         }},
        {"scale x keeps y", [](Tweens& t, GameObject& g) { t.scale_x(g, 3, 0.5f); },
         [](const GameObject& g) {
             return g.local_scale() == Vec3{3, 1, 1};
         }},
        {"image fill", [](Tweens& t, GameObject& g) { t.fill(g, 0.25f, 0.5f); },
         [](const GameObject& g) { return g.get<Image>()->fill_amount == 0.25f; }},
        {"image fade", [](Tweens& t, GameObject& g) { t.fade_image(g, 0.5f, 0.5f); },
         [](const GameObject& g) { return g.get<Image>()->color.a == 0.5f; }},
        {"move y keeps x",
         [](Tweens& t, GameObject& g) {
             // The start x differs from 0 so that a move_local_y which wrote x as well would show.
             g.set_local_position({4, 0, 0});
             t.move_local_y(g, 2, 0.5f);
         },
         [](const GameObject& g) {
             return g.local_position() == Vec3{4, 2, 0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.make(world().tweens(), *o);
        // The tweens last 30 frames; one more makes sure the end value stays. Some checks compare
        // exactly, so the end itself must be written and not a value close to it.
        frames(31);
        EXPECT_TRUE(c.check(*o));
    }
}

TEST_F(TweenTest, SceneFileTweensPlayAndPauseById) {
    // A target may be an object with "ref" or a bare name, and "to" is a number for a one-axis
    // kind or an array for scale. "h_ind" has autoplay off, so it waits for play().
    const std::string path = write("tweens.json", R"({
      "objects": [{"name": "hand", "pos": [1, 0, 0]}, {"name": "hint", "pos": [0, 0, 0]}],
      "tweens": [
        {"id": "h_ind", "target": {"ref": "hand"}, "kind": "move_local_y", "to": 1, "duration": 0.5,
         "ease": "linear", "loops": -1, "loop_type": "yoyo", "autoplay": false},
        {"id": "blink", "target": "hint", "kind": "scale", "to": [2, 2, 1], "duration": 0.25, "ease": "linear",
         "loops": 2, "loop_type": "restart"}
      ]})");
    ASSERT_TRUE(world().load_scene_file(path));
    EXPECT_EQ(world().scene_name(), "tweens");
    // 0.25 s is 15 frames: the blink stands at the end of its first loop, while "hand" has not
    // moved.
    frames(15);
    EXPECT_EQ(world().find("hand").local_position(), (Vec3{1, 0, 0}));
    EXPECT_NEAR(world().find("hint").local_scale().x, 2.f, 1e-4f);
    EXPECT_EQ(world().tweens().play("h_ind"), 1);
    frames(15);
    EXPECT_NEAR(world().find("hand").local_position().y, 0.5f, 1e-4f);
    frames(30);
    EXPECT_NEAR(world().find("hand").local_position().y, 0.5f, 1e-4f);  // back down again
    world().tweens().pause("h_ind");
    // Without the pause these ten frames would bring y down from 0.5 to about 0.17.
    frames(10);
    EXPECT_NEAR(world().find("hand").local_position().y, 0.5f, 1e-4f);
    EXPECT_EQ(world().tweens().count(), 1u);  // the blink ended after its two loops
}

}  // namespace
