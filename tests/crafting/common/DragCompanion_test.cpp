/*
 * Tests props dragged by the pointer: which drops are accepted, what is left of the prop
 * afterwards, and how tools are held within limits. The fixture puts one companion type on three
 * props, and its rows give each prop, by name, a drop test, a script step and, for one of them,
 * effects on press and release. Tests press and move through drag_to, then read the script's drop
 * count, the traced sounds and the objects. The later tests build their own small worlds for the
 * Drag component, the clamp and arming.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/registry.h"
#include "engine/store.h"
#include "engine/trace.h"
#include "game/crafting/common/CraftScene.h"
#include "game/crafting/common/Drag.h"
#include "game/crafting/common/DragCompanion.h"
#include "game/shell/GameManager.h"

using namespace eng;

namespace {

// Stands in for a level's scene script: the rows' step is Dropped, so drops counts the accepted
// drops.
struct FixtureScript : CraftScene {
    int drops = 0;
    const SceneInfo& info() const override {
        static const SceneInfo i{.start = {"fx_start", "fx_start"}, .end = {"fx_end", "fx_end"}, .next_scene = "Next"};
        return i;
    }
    void Dropped() { ++drops; }
};

struct FixtureDrag : Companion<FixtureScript> {
    const Rows& rows() const override {
        // Built once, on the first call, and static so that the returned reference stays valid for
        // each prop that uses it.
        static const Rows r = [] {
            Row box;
            box.prop = "boxed";
            box.press = {drag::hide<FixtureScript>("hand")};
            box.test = drag::Box{-1.f, 1.f, -1.f, 1.f};
            box.step = &FixtureScript::Dropped;
            box.release = {drag::show<FixtureScript>("hand")};
            Row aimed;
            aimed.prop = "aimed";
            aimed.test = drag::Inside{"rect"};
            aimed.step = &FixtureScript::Dropped;
            Row fill;
            fill.prop = "filler";
            // Filled by holding, not by a single drop: while the prop is over target, result grows
            // more opaque and bar widens.
            fill.test = drag::Fill{"target", {"result"}, {}, "", "bar"};
            fill.step = &FixtureScript::Dropped;
            return Rows{box, aimed, fill};
        }();
        return r;
    }
};

const auto reg = register_type<FixtureScript>("FixtureScript").base<CraftScene>();
const auto reg2 = register_type<FixtureDrag>("FixtureDrag").base<DragCompanion>();

class DragTest : public ::testing::Test {
protected:
    FixtureScript* script = nullptr;
    void SetUp() override {
        world().reset();
        clear_log();
        trace().clear();
        open_store(":memory:");
        sprites().add({"unit", {1, 1}, {0.5f, 0.5f}});
        world().load_scene_built("fixture", [&](World& w) {
            script = &w.create("script").add<FixtureScript>();
            for (const char* n : {"up_sound", "down_sound"}) w.create(n).add<AudioSource>();
            w.create("hand").add<SpriteRenderer>().sprite = "unit";
            auto& target = w.create("target");
            target.set_local_position({0, 3, 0});
            target.add<SpriteRenderer>().sprite = "unit";
            auto& result = w.create("result").add<SpriteRenderer>();
            result.sprite = "unit";
            // Starts fully clear, and bar starts with zero width, so both can be read as the
            // progress of the fill.
            result.color.a = 0;
            w.create("bar").set_local_scale({0, 1, 1});
            // an invisible target area still counts by its renderer bounds: 4.5 < x < 5.5, -0.5 < y < 0.5
            auto& rect = w.create("rect");
            rect.set_local_position({5, 0, 0});
            rect.add<SpriteRenderer>().sprite = "unit";
            rect.get<SpriteRenderer>()->set_enabled(false);
            const std::pair<const char*, float> props[] = {{"boxed", 2.f}, {"filler", -2.f}, {"aimed", 6.f}};
            for (auto [n, x] : props) {
                auto& p = w.create(n);
                p.set_local_position({x, -3, 0});
                p.add<SpriteRenderer>().sprite = "unit";
                p.add<FixtureDrag>();
            }
        });
    }
    static int sounds(const char* name) {
        int n = 0;
        for (auto& e : trace().of_kind("sound"))
            if (e.data["object"] == name) ++n;
        return n;
    }
    // One step takes the press, then hold steps run with the pointer at its new place. The pointer
    // is left down, so the caller decides whether and when to release.
    void drag_to(Vec2 from, Vec2 to, int hold) {
        world().input().press_world(from);
        world().step();
        world().input().move_world(to);
        for (int i = 0; i < hold; ++i) world().step();
    }
};

TEST_F(DragTest, StrictBoundsAndSnapBack) {
    struct Case {
        const char* name;
        const char* prop;  // "boxed" tests a fixed world box, "aimed" a named target's renderer bounds
        Vec2 press, to;    // the pointer; the prop's pivot follows at the press offset
        bool pass;
    };
    // The pivot decides, not the pointer. Pressing at (2.3, -2.8) on a prop at (2, -3) gives an
    // offset of (0.3, 0.2): a pointer at (1.1, 0) puts the pivot at (0.8, -0.2), inside the box,
    // while one at (-0.8, 0) puts it at (-1.1, -0.2), outside. In the last case the prop spans 3.7
    // to 4.7 and overlaps the target from 4.5, but its pivot at 4.2 is out.
    const Case cases[] = {
        {"inside the box", "boxed", {2, -3}, {0.5f, 0.5f}, true},
        {"pivot on the box's x bound", "boxed", {2, -3}, {1.f, 0.f}, false},
        {"pivot on the box's y bound", "boxed", {2, -3}, {0.f, -1.f}, false},
        {"outside the box", "boxed", {2, -3}, {3.f, 3.f}, false},
        {"pointer outside, pivot inside", "boxed", {2.3f, -2.8f}, {1.1f, 0.f}, true},
        {"pointer inside, pivot outside: back to the press position", "boxed", {2.3f, -2.8f}, {-0.8f, 0.f}, false},
        {"inside the target's bounds", "aimed", {6, -3}, {5.f, 0.f}, true},
        {"pivot on the target's x bound", "aimed", {6, -3}, {4.5f, 0.f}, false},
        {"pivot on the target's y bound", "aimed", {6, -3}, {5.f, 0.5f}, false},
        {"outline overlaps, pivot outside", "aimed", {6, -3}, {4.2f, 0.f}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The world is rebuilt for each case, since an accepted drop takes parts off the prop and
        // raises the drop count.
        SetUp();
        auto& prop = world().find(c.prop);
        const Vec3 start = prop.position();
        drag_to(c.press, c.to, 2);
        world().input().release();
        world().step();
        world().step();
        EXPECT_EQ(script->drops, c.pass ? 1 : 0);
        // An accepted drop removes the companion and the collider, so the prop cannot be picked up
        // again; a refused one keeps both for another try.
        EXPECT_EQ(prop.get<FixtureDrag>() == nullptr, c.pass);
        EXPECT_EQ(prop.get<BoxCollider>() == nullptr, c.pass);
        // a drop is taken while the pointer is down: the release after it plays nothing
        EXPECT_EQ(sounds("down_sound"), c.pass ? 0 : 1);
        EXPECT_EQ(sounds("up_sound"), 1);
        if (!c.pass) {
            EXPECT_EQ(prop.position(), start);
        }
        // the boxed row hides its hint on press and shows it again on a failed release
        if (std::string(c.prop) == "boxed") {
            EXPECT_EQ(world().find("hand").get<SpriteRenderer>()->enabled(), !c.pass);
        }
    }
}

// Each update inside adds 0.01. After 100 alpha is just under 1, the 101st takes it over 1 without
// completing, and only the 102nd runs the script's step.
TEST_F(DragTest, HoldToFillCompletesOnThe102ndUpdateInside) {
    drag_to({-2, -3}, {0, 3}, 100);
    auto& result = *world().find("result").get<SpriteRenderer>();
    EXPECT_FLOAT_EQ(result.color.a, 0.9999993f);  // single-precision steps of 0.01 stop just short of 1
    EXPECT_LT(result.color.a, 1.f);
    world().step();
    EXPECT_EQ(script->drops, 0);
    EXPECT_GT(result.color.a, 1.f);
    world().step();
    EXPECT_EQ(script->drops, 1);
    EXPECT_NEAR(world().find("bar").local_scale().x, 1.0f, 0.02f);
}

// Ten updates inside give an alpha of 0.10. The two steps outside add nothing, and the release
// does not put it back to 0, so a later hold can go on from there.
TEST_F(DragTest, FillPausesOutsideAndKeepsAlpha) {
    drag_to({-2, -3}, {0, 3}, 10);
    world().input().move_world({-2, -3});
    world().step();
    world().step();
    float a = world().find("result").get<SpriteRenderer>()->color.a;
    EXPECT_NEAR(a, 0.10f, 0.001f);
    world().input().release();
    world().step();
    EXPECT_FLOAT_EQ(world().find("result").get<SpriteRenderer>()->color.a, a);
}

// This world has no scene script, so the step cannot be run. It must end with a single error that
// names the script, and the component must be gone, so the error is not repeated each frame.
TEST(DragTemplate, MissingScriptEndsTheStepWithOneLogLine) {
    world().reset();
    clear_log();
    sprites().add({"unit", {1, 1}, {0.5f, 0.5f}});
    world().load_scene_built("fixture", [&](World& w) {
        for (const char* n : {"up_sound", "down_sound"}) w.create(n).add<AudioSource>();
        w.create("hand").add<SpriteRenderer>();
        auto& flour = w.create("flour");
        flour.set_local_position({2, 2, 0});
        flour.add<SpriteRenderer>().sprite = "unit";
        w.create("flour-top", &flour).add<SpriteRenderer>();
        flour.add_by_name("Drag");
    });
    world().input().press_world({2, 2});
    world().step();
    // The held prop is drawn at 14 and its child one higher, which keeps the child in front of it.
    EXPECT_EQ(world().find("flour").get<SpriteRenderer>()->sorting_order, 14);
    EXPECT_EQ(world().find("flour-top").get<SpriteRenderer>()->sorting_order, 15);
    world().input().move_world({0, 0});
    world().step();
    world().step();
    auto lines = log_lines();
    // An ASSERT, because the next check calls back(), which needs at least one line in the log.
    ASSERT_EQ(error_count(), 1u);
    EXPECT_NE(lines.back().text.find("L3_scene1"), std::string::npos);
    EXPECT_EQ(world().find("flour").get<Drag>(), nullptr);
}

TEST(DragTemplate, StirToolIsClampedWithZeroZ) {
    world().reset();
    clear_log();
    sprites().add({"unit", {1, 1}, {0.5f, 0.5f}});
    world().load_scene_built("fixture", [&](World& w) {
        for (const char* n : {"up_sound", "down_sound", "beater_sound"}) w.create(n).add<AudioSource>();
        auto& bitter = w.create("bitter");
        bitter.set_local_position({1, -0.3f, 5});
        bitter.add<SpriteRenderer>().sprite = "unit";
        bitter.add_by_name("Drag");
    });
    world().input().press_world({1, -0.3f});
    world().step();  // pressing needs the scene script for mix_helper: one error line, the press goes on
    world().input().move_world({4, 3});
    world().step();
    // The press was on the pivot, so the tool would follow the pointer to (4, 3). Both axes are
    // past their limits and are cut to 1.632 and -0.139, and z goes from 5 to 0.
    EXPECT_EQ(world().find("bitter").position(), (Vec3{1.632f, -0.139f, 0}));
}

TEST(DragClamp, ACorrectionMayPutTheToolAwayFromTheLimitItCrossed) {
    world().reset();
    world().load_scene_built("fixture", [&](World& w) { w.create("tool"); });
    auto& tool = world().find("tool");
    // The first four numbers are the limits that trigger a correction, and the box gives the
    // places to put the tool. An x of 0.05 is under 0.095 and becomes 0.14; 1.5 is over 1.462 and
    // becomes 1.457. For y the two agree, so the tool lands on the limit itself.
    const drag::Clamp c{{0.095f, 1.462f, 0.206f, 0.63f}, drag::Box{0.14f, 1.457f, 0.206f, 0.63f}};
    struct Case {
        Vec3 at, want;
    };
    const Case cases[] = {
        {{0.05f, 0.4f, 2}, {0.14f, 0.4f, 0}},  // below the x limit: put inside it, not on it
        {{1.5f, 0.4f, 2}, {1.457f, 0.4f, 0}}, {{0.5f, 0.9f, 2}, {0.5f, 0.63f, 0}},
        {{0.5f, 0.1f, 2}, {0.5f, 0.206f, 0}}, {{0.5f, 0.4f, 2}, {0.5f, 0.4f, 2}},  // inside: untouched, z kept
    };
    for (const Case& k : cases) {
        tool.set_position(k.at);
        drag::clamp(tool, c);
        EXPECT_EQ(tool.position(), k.want);
    }
}

TEST(DragArming, ArmOnceAddsNoSecondCompanion) {
    world().reset();
    sprites().add({"unit", {1, 1}, {0.5f, 0.5f}});
    world().load_scene_built("fixture", [&](World& w) { w.create("spoon").add<SpriteRenderer>().sprite = "unit"; });
    FixtureDrag& first = CraftScene::arm_once<FixtureDrag>("spoon");
    FixtureDrag& second = CraftScene::arm_once<FixtureDrag>("spoon");
    EXPECT_EQ(&first, &second);
    int n = 0;
    // Equal addresses alone would not show a second companion added beside the first, so those on
    // the prop are counted.
    for (auto& c : world().find("spoon").components()) n += dynamic_cast<FixtureDrag*>(c.get()) != nullptr;
    EXPECT_EQ(n, 1);
}

}  // namespace
