/*
 * Exercises a component whose operations name an object, wait, and then act on it. The fixture
 * builds a scene with the targets and steps it once; the tests call the helper, advance the world
 * around the end of the wait and look at the objects again, reading error_count() for operations
 * that failed. Other tests cover immediate changes, movement curves, link openers, button binding
 * and the shared Instance.
 */
#include "game/shell/DelayedActions.h"

#include <functional>

#include "engine/registry.h"
#include "engine/ui.h"
#include "tests/shell/components_fixture.h"

using namespace eng;

namespace {

// Stands in for the crafting template companion when this binary has none.
struct DragStandIn : Component {
    bool requires_collider() const override { return true; }
};

class HelperTest : public ComponentsTest {
protected:
    Helper* helper = nullptr;
    void SetUp() override {
        ComponentsTest::SetUp();
        if (!Registry::instance().by_name("Drag")) register_type<DragStandIn>("Drag");
        world().load_scene_built("scene", [&](World& w) {
            helper = &w.create("Helper").add<Helper>();
            auto& sound = w.create("sound");
            // Five seconds outlasts the runs below, so a source found silent was stopped and did
            // not just finish.
            sound.add<AudioSource>().length = 5;
            w.create("sparks").add<ParticleSystem>().duration = 5;
            auto& prop = w.create("prop");
            auto& r = prop.add<SpriteRenderer>();
            r.sprite = "prop";
            // Red, so that replacing the whole tint with white can be told from changing its alpha
            // alone.
            r.color = {1, 0, 0, 1};
            prop.add<BoxCollider>().size = {2, 3, 0};
            w.create("bare").add<SpriteRenderer>().sprite = "prop";
            w.create("target").set_position({1, 2, 3});
        });
        world().step();
    }
    static GameObject& obj(const char* n) { return world().find(n); }
    static bool has_drag(GameObject& o) {
        for (auto& c : o.components())
            if (!c->destroyed() && c->type().is_a("Drag")) return true;
        return false;
    }
};

TEST_F(HelperTest, TimedOperationsActOnceTheirWaitIsOver) {
    // The rows that stop something start it first, or done() would hold before the wait. done()
    // finds its object anew each time; a switched-off object is no longer found by name, which is
    // what the enable_disable_objects row checks.
    struct Case {
        const char* name;
        std::function<void(Helper&)> call;
        std::function<bool()> done;
    } cases[] = {
        {"PlaySound", [](Helper& h) { h.PlaySound("sound", 0.5f); },
         [] { return obj("sound").get<AudioSource>()->is_playing(); }},
        {"StopSound",
         [](Helper& h) {
             obj("sound").get<AudioSource>()->play();
             h.StopSound("sound", 0.5f);
         },
         [] { return !obj("sound").get<AudioSource>()->is_playing(); }},
        {"PlayParticle", [](Helper& h) { h.PlayParticle("sparks", 0.5f); },
         [] { return obj("sparks").get<ParticleSystem>()->is_playing(); }},
        {"StopParticle",
         [](Helper& h) {
             obj("sparks").get<ParticleSystem>()->play();
             h.StopParticle("sparks", 0.5f);
         },
         [] { return !obj("sparks").get<ParticleSystem>()->is_playing(); }},
        {"SetSortingOrder", [](Helper& h) { h.SetSortingOrder("prop", 9, 0.5f); },
         [] { return obj("prop").get<SpriteRenderer>()->sorting_order == 9; }},
        {"SetAlphaColor replaces the tint", [](Helper& h) { h.SetAlphaColor("prop", 0.5f, 0.4f); },
         [] { return obj("prop").get<SpriteRenderer>()->color == Color::white(0.4f); }},
        {"enable_disable_collider", [](Helper& h) { h.enable_disable_collider("prop", false, 0.5f); },
         [] { return !obj("prop").get<BoxCollider>()->enabled(); }},
        {"enable_disable_objects", [](Helper& h) { h.enable_disable_objects(obj("prop"), false, 0.5f); },
         [] { return world().find_or_null("prop") == nullptr; }},
        {"AddScaleBtn", [](Helper& h) { h.AddScaleBtn("prop", 0.5f); },
         [] { return obj("prop").get<ScaleBtnEffect>() != nullptr; }},
        {"AddDrag", [](Helper& h) { h.AddDrag("prop", 0.5f); }, [] { return has_drag(obj("prop")); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the scene and sets helper afresh, so it has to come before the call. The checks
        // at 0.45 and 0.55 s then bracket the 0.5 s wait.
        SetUp();
        c.call(*helper);
        world().run_for(0.45);
        EXPECT_FALSE(c.done()) << "not before the wait";
        world().run_for(0.1);
        EXPECT_TRUE(c.done());
        EXPECT_EQ(error_count(), 0u);
    }
}

TEST_F(HelperTest, PlaySoundLeavesAPlayingSourceAlone) {
    // The source is already playing when the 0.2 s wait ends, so at 0.3 s the trace still holds
    // one start. The stop at 0.4 s shows at 0.5 s.
    obj("sound").get<AudioSource>()->play();
    helper->PlaySound("sound", 0.2f);
    helper->StopSound("sound", 0.4f);
    world().run_for(0.3);
    EXPECT_EQ(trace_count("sound", "sound"), 1) << "not restarted";
    world().run_for(0.2);
    EXPECT_FALSE(obj("sound").get<AudioSource>()->is_playing());
}

TEST_F(HelperTest, TheObjectIsLookedUpWhenTheWaitEnds) {
    // No object called late exists yet, and prop is destroyed after its calls, so the success of
    // one and the failure of the other both show a lookup at the end of the wait. The two prop
    // operations fail separately, hence two errors.
    helper->SetSortingOrder("late", 4, 0.5f);
    helper->SetSortingOrder("prop", 4, 0.5f);
    helper->SetSortingOrder("prop", 6, 0.6f);  // side by side on one object
    world().create("late").add<SpriteRenderer>();
    world().destroy(obj("prop"));
    world().run_for(0.7);
    EXPECT_EQ(obj("late").get<SpriteRenderer>()->sorting_order, 4);
    EXPECT_EQ(error_count(), 2u) << "each operation on the gone object ends with one line";
}

TEST_F(HelperTest, AddDragKeepsAColliderAndBringsOneWhenMissing) {
    // Same pointer, a count of one and the size of 2 by 3 together show that the collider was
    // neither replaced, doubled nor resized. bare has none to begin with.
    BoxCollider* own = obj("prop").get<BoxCollider>();
    helper->AddDrag("prop", 0);
    helper->AddDrag("bare", 0);
    world().step();
    EXPECT_EQ(obj("prop").get<BoxCollider>(), own);
    EXPECT_EQ(obj("prop").get_all<BoxCollider>().size(), 1u);
    EXPECT_EQ(own->size, (Vec3{2, 3, 0}));
    EXPECT_NE(obj("bare").get<BoxCollider>(), nullptr);
    EXPECT_TRUE(has_drag(obj("bare")));
}

TEST_F(HelperTest, ImmediateOperations) {
    auto& prop = obj("prop");
    // Scaled to 2 beforehand, so ending at 1 shows that IndicationOn() sets a fixed scale and
    // doesn't bring back the earlier one.
    prop.set_local_scale({2, 2, 2});
    helper->IndicationOff("prop");
    EXPECT_EQ(prop.local_scale(), (Vec3{0, 0, 0}));
    helper->IndicationOn("prop");
    EXPECT_EQ(prop.local_scale(), (Vec3{1, 1, 0})) << "z goes to 0 too";

    helper->SetMeshRenderer("prop", false);
    EXPECT_FALSE(prop.get<SpriteRenderer>()->enabled());
    helper->SetParticlePosition("sparks", "target");
    EXPECT_EQ(obj("sparks").position(), (Vec3{1, 2, 3}));

    helper->SetScale("prop", 3, 4, 1, 0.5f);
    world().run_for(0.4);
    EXPECT_EQ(prop.local_scale(), (Vec3{1, 1, 0})) << "the tween waits for its delay";
    world().run_for(1.2);
    EXPECT_EQ(prop.local_scale(), (Vec3{3, 4, 0}));
}

TEST_F(HelperTest, MovesUseTheirOwnEases) {
    // The halfway reading is at 1.0 s: 0.5 s of delay plus half of the 1 s move. A linear move to
    // 2 is then at 1, one to 4 at 2, within 2%. Out-back is already near or past its end, so its
    // window is wider and the overshoot tells it apart.
    struct Case {
        const char* name;
        std::function<void(Helper&)> call;
        std::function<float()> read;
        float halfway_min, halfway_max, end;
        bool overshoots;
    } cases[] = {
        {"MoveObjectX linear", [](Helper& h) { h.MoveObjectX("prop", 2, 1, 0.5f); },
         [] { return obj("prop").local_position().x; }, 0.98f, 1.02f, 2, false},
        {"MoveObject linear", [](Helper& h) { h.MoveObject("prop", 2, 4, 1, 0.5f); },
         [] { return obj("prop").local_position().y; }, 1.96f, 2.04f, 4, false},
        {"MoveObjectY out-back", [](Helper& h) { h.MoveObjectY("prop", 2, 1, 0.5f); },
         [] { return obj("prop").local_position().y; }, 1.5f, 2.2f, 2, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.call(*helper);
        world().run_for(0.45);
        EXPECT_EQ(c.read(), 0.f) << "delayed";
        world().run_for(0.55);
        EXPECT_GE(c.read(), c.halfway_min);
        EXPECT_LE(c.read(), c.halfway_max);
        float peak = 0;
        // 40 frames add about 0.67 s, past the end of the move at 1.5 s, so the last read is the
        // resting value and peak holds the highest on the way.
        for (int i = 0; i < 40; ++i) {
            world().step();
            peak = std::max(peak, c.read());
        }
        EXPECT_EQ(peak > c.end + 0.01f, c.overshoots);
        EXPECT_FLOAT_EQ(c.read(), c.end);
    }
}

TEST_F(HelperTest, LinkOpenersLogAndOpenTheirAddress) {
    helper->PolicyLink = "https://example.org/policy";
    struct Case {
        const char* method;
        std::string url;
    } cases[] = {
        {"CallBackRateLink", helper->RateLink},
        {"CallBackPolicyLink", "https://example.org/policy"},
        {"CallBackMoreLink", helper->MoreGameLink},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.method);
        // The scene isn't rebuilt between rows, so the previous row's trace entry and log line are
        // cleared to keep both counts at one.
        trace().clear();
        clear_log();
        EXPECT_EQ(call_method(*helper, c.method), CallResult::Ok);
        auto urls = trace().of_kind("url");
        ASSERT_EQ(urls.size(), 1u);
        EXPECT_EQ(urls[0].data["url"], c.url);
        ASSERT_EQ(log_lines().size(), 1u);
        EXPECT_NE(log_lines()[0].text.find(c.url), std::string::npos);
    }
}

TEST_F(HelperTest, IndicationsAreBindableByName) {
    auto& b = world().create("hint_btn").add<Button>();
    // The binding is plain data: target object, component type, method name and argument, so a
    // click has to find the method by its name.
    b.on_click.push_back({obj("Helper").ref(), "Helper", "IndicationOff", std::string("prop")});
    b.click();
    EXPECT_EQ(obj("prop").local_scale(), (Vec3{0, 0, 0}));
}

TEST_F(HelperTest, TheFirstHelperToWakeIsTheInstance) {
    EXPECT_EQ(Helper::Instance.get(), helper);
    // A living Helper isn't promoted when the first one goes: Helper2 still exists then, yet the
    // next to wake takes the place.
    auto& later = world().create("Helper2").add<Helper>();
    EXPECT_EQ(Helper::Instance.get(), helper) << "a later Helper leaves it";
    world().destroy(obj("Helper"));
    auto& after = world().create("Helper3").add<Helper>();
    EXPECT_EQ(Helper::Instance.get(), &after) << "one whose object is gone is replaced";
    EXPECT_NE(&later, &after);
}

}  // namespace
