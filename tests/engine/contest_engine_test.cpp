// Engine pieces the contests lean on: toggles that hand their handlers the new value and can be set silently,
// animators that play on enable and hold integers, particle start colour and shape from scene data, the
// lightning stand-in and the stroke counter in x or y.
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/effects.h"
#include "engine/log.h"
#include "engine/player_script.h"
#include "engine/registry.h"
#include "engine/scene_file.h"
#include "engine/ui.h"
#include "engine/world.h"

using namespace eng;
using nlohmann::literals::operator""_json;

namespace {

// It keeps each value handed over as 1 or 0, so a missing, extra or wrong call shows in the list;
// clip events are only counted.
struct ToggleProbe : Component {
    std::vector<int> got;
    int plays = 0;
    void Changed(bool on) { got.push_back(on ? 1 : 0); }
    void Played() { ++plays; }
};
const auto probe_reg = register_type<ToggleProbe>("ContestToggleProbe")
                           .method("Changed", &ToggleProbe::Changed)
                           .method("Played", &ToggleProbe::Played);

class ContestEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        world().reset();
        clear_log();
    }
};

TEST_F(ContestEngineTest, ToggleHandlersGetTheNewValueAndASilentSetCallsNone) {
    ToggleProbe* probe = nullptr;
    Toggle* toggle = nullptr;
    world().load_scene_built("toggles", [&](World& w) {
        auto& o = w.create("SoundToggle");
        probe = &o.add<ToggleProbe>();
        toggle = &o.add<Toggle>();
        // The binding holds a target and a registered method name but no argument, so the bool
        // that arrives must come from the toggle.
        Binding b;
        b.target = o.ref();
        b.method = "Changed";
        toggle->on_value_changed.push_back(b);
    });
    // The toggle starts off, so two clicks hand over 1 and then 0.
    toggle->click();
    toggle->click();
    EXPECT_EQ(probe->got, (std::vector<int>{1, 0}));
    // The silent set changes the state without a call. That is why setting true again is no
    // change, while the later false is one and adds the third entry.
    toggle->set_is_on_without_notify(true);
    EXPECT_TRUE(toggle->is_on);
    toggle->set_is_on(true);  // no change, no call
    EXPECT_EQ(probe->got.size(), 2u);
    toggle->set_is_on(false);
    EXPECT_EQ(probe->got, (std::vector<int>{1, 0, 0}));
}

TEST_F(ContestEngineTest, AnimatorPlaysOnEveryEnableAndHoldsIntegers) {
    ToggleProbe* probe = nullptr;
    Animator* anim = nullptr;
    world().load_scene_built("anim", [&](World& w) {
        auto& o = w.create("Screen");
        probe = &o.add<ToggleProbe>();
        anim = &o.add<Animator>();
        anim->clips.push_back({"intro", 0.5f, false, {{0.25f, "Played", {}}}});
        anim->play_on_enable = "intro";
        // The animator is disabled while the scene is being built, so the clip must wait for the
        // first real enable.
        anim->set_enabled(false);
    });
    world().run_for(1.0);
    EXPECT_EQ(probe->plays, 0);  // disabled in the scene: nothing plays
    // The clip does not loop and the second that follows outlasts its 0.5 s, so each enable can
    // add just one call.
    anim->set_enabled(true);
    world().run_for(1.0);
    EXPECT_EQ(probe->plays, 1);
    // Both switches happen with no frame between them, and this must still count as a new enable.
    anim->set_enabled(false);
    anim->set_enabled(true);  // enabling again starts the clip over
    world().run_for(1.0);
    EXPECT_EQ(probe->plays, 2);

    // An integer that was never set reads as 0.
    EXPECT_EQ(anim->GetInteger("test"), 0);
    anim->SetInteger("test", 1);
    EXPECT_EQ(anim->GetInteger("test"), 1);
}

TEST_F(ContestEngineTest, ParticleColourShapeAndLightningComeFromSceneData) {
    auto doc = R"({"objects": [
        {"name": "Batter", "sprite": {"sprite": "", "order": 4}},
        {"name": "Splash", "components": [{"type": "ParticleSystem", "start_color": [1, 0.5, 0, 1],
                                           "shape_sprite": {"ref": "Batter"}, "sorting_order": 5}]},
        {"name": "Bolt", "components": [{"type": "LightningEffect"}]}
    ]})"_json;
    // The roots come in the order of the document: 0 is Batter and 1 is Splash. The reference by
    // name must resolve to the sprite renderer of that same Batter, not to a copy.
    SceneFileResult r = read_scene_json(doc, "fixture", "");
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors.front());
    auto& ps = *r.roots[1]->get<ParticleSystem>();
    EXPECT_FLOAT_EQ(ps.start_color.g, 0.5f);
    EXPECT_EQ(ps.shape_sprite.get(), r.roots[0]->get<SpriteRenderer>());
    EXPECT_EQ(ps.sorting_order, 5);
    // The document above only shows that the component type can be read. Its behaviour is checked
    // on a Bolt in a live scene, where it shows just as long as it is enabled.
    world().load_scene_built("bolts", [&](World& w) { w.create("Bolt").add<LightningEffect>(); });
    auto* bolt = world().find("Bolt").get<LightningEffect>();
    EXPECT_TRUE(bolt->showing());
    bolt->set_enabled(false);
    EXPECT_FALSE(bolt->showing());
}

TEST(StrokeCounter, CountsMovesPastTheThresholdInXOrY) {
    struct Case {
        const char* name;
        bool count_y;
        std::vector<Vec3> path;
        int strokes;
    };
    // A move is measured from the last counted position, which starts at the origin, and must
    // exceed 0.4. With steps of 0.3, 0.6 is the first to count; 0.9 is only 0.3 further on, and
    // 1.2 is the second. Moves below the threshold thus leave the reference in place, while a jump
    // of 3 still counts once.
    const Case cases[] = {
        {"first frame far from the origin counts at once", true, {{1, 1, 0}}, 1},
        {"exactly the threshold does not count", true, {{0.4f, 0, 0}, {0, 0.4f, 0}}, 0},
        {"a vertical stroke counts when y is counted", true, {{0, 0.5f, 0}, {0, 0, 0}}, 2},
        {"a vertical stroke is ignored in x only", false, {{0, 0.5f, 0}, {0, 0, 0}}, 0},
        {"a long jump counts one stroke", true, {{3, 0, 0}}, 1},
        {"small steps add up from the last counted position",
         true,
         {{0.3f, 0, 0}, {0.6f, 0, 0}, {0.9f, 0, 0}, {1.2f, 0, 0}},
         2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new counter, since both the count and the last counted position carry
        // over between ticks.
        StrokeCounter s;
        s.count_y = c.count_y;
        for (Vec3 p : c.path) s.tick(p);
        EXPECT_EQ(s.count, c.strokes);
    }
}

}  // namespace

namespace {

// Nothing scaled to zero takes a press: the claim button that grows in later cannot be pressed before.
TEST(ZeroSizePicking, ScaledToNothingTakesNoPointAndAnEdgeIsOutside) {
    // Box has no width of its own, while Claim has a full size under a Panel with no height, so
    // both a local and an inherited zero are covered. Edge sits at the same point at normal scale,
    // to show that picking there does work.
    world().reset();
    world().load_scene_built("zero", [](World& w) {
        auto& box = w.create("Box");
        box.add<BoxCollider>().size = {1, 1, 0};
        box.set_local_scale({0, 1, 1});
        auto& panel = w.create("Panel");
        panel.set_local_scale({1, 0, 1});
        auto& claim = w.create("Claim", &panel);
        claim.add<Image>().size = {2, 1};
        claim.add<Button>();
        w.create("Edge").add<BoxCollider>().size = {1, 1, 0};
    });
    EXPECT_TRUE(world().pick({0, 0}).size() == 1u && world().pick({0, 0}).front()->name() == "Edge");
    // Edge is 1 wide around the origin, so x = 0.5 lies exactly on its border, and the border
    // belongs to the outside.
    EXPECT_TRUE(world().pick({0.5f, 0}).empty());  // on the edge
    EXPECT_FALSE(player_pickable(world().find("Box")));
    EXPECT_FALSE(player_clickable(world().find("Claim")));
    // Only the parent's scale changes, so the button becomes clickable through the size it
    // inherits.
    world().find("Panel").set_local_scale({1, 1, 1});
    EXPECT_TRUE(player_clickable(world().find("Claim")));
}

}  // namespace
