/*
 * Checks the mechanics that crafting scenes share, such as buttons, swipes, stirring, press
 * counters, re-parenting, rotations and pop-ups. Tests that need a world clear the engine's global
 * state with fresh(), build a small scene by hand, feed it input or call a CraftScene helper, step
 * the world and compare what is left. Pure counters and guards are called directly with no world.
 * The last test instead boots whole level scenes and plays their scripts up to the Next button.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/store.h"
#include "engine/trace.h"
#include "engine/world.h"
#include "game/crafting/common/CraftScene.h"
#include "game/shell/GameManager.h"
#include "tests/support/driver.h"

using namespace eng;

namespace {

// Keeps the messages in the order they arrive, so a test can compare the whole sequence and also
// catch a message sent twice.
struct Receiver : Component {
    std::vector<std::string> calls;
    void Pressed() { calls.push_back("Pressed"); }
    void Repointed() { calls.push_back("Repointed"); }
    void Released() { calls.push_back("Released"); }
    void Numbered(int n) { calls.push_back("Numbered " + std::to_string(n)); }
};
// A button knows its target's methods only by name, so they are registered under the texts the
// cases use. As a namespace-scope constant this runs before the tests do.
const auto reg = register_type<Receiver>("MechanicsReceiver")
                     .method("Pressed", &Receiver::Pressed)
                     .method("Repointed", &Receiver::Repointed)
                     .method("Released", &Receiver::Released)
                     .method("Numbered", &Receiver::Numbered);

// The world, log, trace, store and GameManager are global and outlive a test or a case, so each is
// cleared here. The store is reopened in memory, which keeps saved values out of the next case.
// The unit sprite is 1 by 1 with its pivot in the middle, so an unscaled object at the origin
// covers -0.5 to 0.5 on both axes.
void fresh() {
    world().reset();
    clear_log();
    trace().clear();
    open_store(":memory:");
    GameManager::Reset();
    sprites().add({"unit", {1, 1}, {0.5f, 0.5f}});
}

TEST(TapButton, PressAndReleaseMessages) {
    struct Case {
        const char* name;
        const char* press;
        const char* release;
        int item;
        // In world units: the button covers -0.5 to 0.5, so (0.2, 0.2) is still over it and (2, 2)
        // is well off it.
        Vec2 release_at;
        bool enabled;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"press and release over it", "Pressed", "Released", 0, {0, 0}, true, {"Pressed", "Released"}},
        {"an item number goes with the release",
         "Pressed",
         "Numbered",
         3,
         {0.2f, 0.2f},
         true,
         {"Pressed", "Numbered 3"}},
        {"an item number is dropped by a method without one",
         "Pressed",
         "Released",
         5,
         {0, 0},
         true,
         {"Pressed", "Released"}},
        {"lifted off the button: no release message", "Pressed", "Released", 0, {2, 2}, true, {"Pressed"}},
        {"a disabled button does nothing", "Pressed", "Released", 0, {0, 0}, false, {}},
        {"an empty press message sends only the release", "", "Released", 0, {0, 0}, true, {"Released"}},
        {"an empty release message sends only the press", "Pressed", "", 4, {0, 0}, true, {"Pressed"}},
        {"a re-pointed press message", "Repointed", "Released", 0, {0, 0}, true, {"Repointed", "Released"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        Receiver* r = nullptr;
        world().load_scene_built("fixture", [&](World& w) {
            r = &w.create("Script").add<Receiver>();
            auto& b = w.create("button");
            b.add<SpriteRenderer>().sprite = "unit";
            auto& tb = b.add<TapButton>();
            tb.target = w.find("Script").ref();
            tb.press_message = "Pressed";
            tb.release_message = c.release;
            // The button starts with Pressed, and a case with another press text changes it
            // through repoint, by the button's object name. The empty press message takes this
            // path as well.
            if (std::string(c.press) != "Pressed") CraftScene::repoint("button", c.press);
            tb.item_number = c.item;
            tb.set_enabled(c.enabled);
        });
        // The press, the move and the release each get a step of their own, so the button sees
        // them in separate frames.
        world().input().press_world({0, 0});
        world().step();
        world().input().move_world(c.release_at);
        world().step();
        world().input().release();
        world().step();
        EXPECT_EQ(r->calls, c.want);
    }
}

// The argument is an exclusive bound: 3 may play sounds 1 and 2, and 4 adds sound 3. All three
// sources exist in both rounds, so a draw that is one too high is heard and fails the comparison.
TEST(WinSound, DrawsOnlyBelowItsUpperBound) {
    for (int k : {3, 4}) {
        SCOPED_TRACE(k);
        fresh();
        // A fixed seed gives the same 200 draws on every run. With only two or three sounds to
        // choose from, that many draws bring up each of them, so a sound missing from the set
        // points to the range and not to chance.
        eng::random().seed(7);
        world().load_scene_built("fixture", [&](World& w) {
            for (int i = 1; i <= 3; ++i) w.create("complete_sound" + std::to_string(i)).add<AudioSource>();
        });
        std::set<std::string> heard;
        for (int i = 0; i < 200; ++i) CraftScene::win_sound_play(k);
        for (auto& e : trace().of_kind("sound")) heard.insert(e.data["object"].get<std::string>());
        std::set<std::string> want;
        for (int i = 1; i < k; ++i) want.insert("complete_sound" + std::to_string(i));
        EXPECT_EQ(heard, want);
    }
}

// The edge cases are swipes 1000 pixels long. At 29 degrees the unit vector's y is 484.81 / 1000 =
// 0.485, under the limit of 0.5; at 31 degrees it is 515.04 / 1000 = 0.515, over it. The leftward
// pair goes downwards, so the sign of y must not matter.
TEST(Swipe, DirectionsWithinThirtyDegreesOfTheHorizontal) {
    struct Case {
        const char* name;
        Vec2 from, to;
        bool right, left;
    };
    const Case cases[] = {
        {"right", {100, 500}, {600, 520}, true, false},
        {"left", {600, 500}, {100, 480}, false, true},
        {"zero vector matches nothing", {300, 300}, {300, 300}, false, false},
        {"steep matches nothing", {300, 300}, {400, 600}, false, false},
        // 29 degrees from the horizontal still counts, 31 does not (y of the unit vector against 0.5)
        {"right at 29 degrees", {300, 300}, {1174.62f, 784.81f}, true, false},
        {"right at 31 degrees", {300, 300}, {1157.17f, 815.04f}, false, false},
        {"left at 29 degrees down", {1300, 900}, {425.38f, 415.19f}, false, true},
        {"left at 31 degrees down", {1300, 900}, {442.83f, 384.96f}, false, false},
        {"downward matches nothing", {300, 600}, {300, 100}, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        world().load_scene_built("fixture", [](World&) {});
        SwipeReader s;
        world().input().press(c.from);
        world().step();
        // This poll runs while the pointer is down, so the reader can take the start point. The
        // poll after the release must return true even for a swipe that is neither right nor left:
        // it tells that a swipe ended, not that it matched.
        s.poll();
        world().input().move(c.to);
        // Released in the same frame as the move, so the end of the swipe has to be the pointer's
        // place at the release.
        world().input().release();
        world().step();
        EXPECT_TRUE(s.poll());
        EXPECT_EQ(s.right(), c.right);
        EXPECT_EQ(s.left(), c.left);
    }
}

TEST(Stir, OneStrokePerFrameAndStrictThreshold) {
    fresh();
    GameObject* tool = nullptr;
    world().load_scene_built("fixture", [&](World& w) { tool = &w.create("spoon"); });
    StirCounter s;
    struct Step {
        float x;
        bool counts;
    };
    // LastPos starts at 0: the first frame already counts when the tool is more than 0.4 from 0.
    // A stroke of exactly 0.4 does not count; however far the tool goes in one call, it counts once.
    const Step steps[] = {{0.4f, false}, {-0.4f, false}, {0.5f, true}, {0.9f, false}, {0.91f, true},
                          {5.f, true},   {5.f, false},   {-5.f, true}, {-5.f, false}};
    // Only a counted stroke moves the reference point. From 0, neither 0.4 nor -0.4 counts, though
    // they lie 0.8 apart; 0.5 counts and becomes the reference. Then 0.9 is 0.4 away and does not
    // count, 0.91 is 0.41 away and does. The jumps to 5 and to -5 count once each, which makes
    // four.
    for (auto& st : steps) {
        tool->set_position({st.x, 0, 0});
        EXPECT_EQ(s.tick(*tool), st.counts) << st.x;
    }
    EXPECT_EQ(s.a, 4);
}

// The mechanics level 2 adds: press counters, any-order sets, children re-parented under a moving parent,
// rotations about three axes, intro pop-ups that hold play.
void seconds(double s) {
    // The world runs at 60 steps a second. Adding 0.5 before the cut to int rounds to the nearest
    // step, so 0.7 s is 42 steps even if the product falls just short of 42.
    for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) world().step();
}

// The tolerance holds for each axis by itself, not for the distance between the points.
void expect_near(Vec3 got, Vec3 want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

// press_step returns the action for this press and moves the count on until it reaches the last
// action. With last = 1, the presses pick 0, 1, 1, 1.
TEST(PressCounter, TheCountPicksTheActionAndRestsOnTheLast) {
    struct Case {
        const char* name;
        int last;
        std::vector<int> picks;  // the action each press picks, in order
    };
    const Case cases[] = {
        {"two presses (the bowl into the oven, then the door shuts); more repeat the second", 1, {0, 1, 1, 1}},
        {"three presses (clouds, pestle, tray)", 2, {0, 1, 2, 2, 2}},
        {"four presses (the clock's needle)", 3, {0, 1, 2, 3, 3}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        int count = 0;
        std::vector<int> got;
        for (std::size_t i = 0; i < c.picks.size(); ++i) got.push_back(CraftScene::press_step(count, c.last));
        EXPECT_EQ(got, c.picks);
        // The count must stop at the last action: if it ran on, further presses would pick actions
        // that do not exist.
        EXPECT_EQ(count, c.last);
    }
}

TEST(AnyOrderSet, EveryOrderCompletesOnItsLastNewMember) {
    // next_permutation ends when it wraps round to sorted order, so the walk has to start sorted
    // to reach all 4! = 24 orders.
    std::array<std::size_t, 4> order{0, 1, 2, 3};
    int orders = 0;
    do {
        SCOPED_TRACE(::testing::PrintToString(order));
        AnyOrder<4> set;
        for (std::size_t k = 0; k < order.size(); ++k) {
            EXPECT_FALSE(set.complete());
            EXPECT_TRUE(set.take(order[k]));
            // Taking a member again counts nothing.
            EXPECT_FALSE(set.take(order[k]));
            // From the second member on, the first one taken is offered again too, so a repeat is
            // refused even when it is not the latest member.
            if (k > 0) {
                EXPECT_FALSE(set.take(order[0]));
            }
            // After the refused repeats the count is still the number of different members: 1, 2,
            // 3, then 4.
            EXPECT_EQ(set.count, int(k + 1));
        }
        EXPECT_TRUE(set.complete());
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 24);
}

TEST(OnceGuard, FiresOnTheFirstReadyCallOnly) {
    bool guard = false;
    // A call that is not ready must leave the guard unset, or the ready call after it would be
    // refused as well.
    EXPECT_FALSE(CraftScene::once(guard, false));
    EXPECT_TRUE(CraftScene::once(guard, true));
    EXPECT_FALSE(CraftScene::once(guard, true));
    EXPECT_TRUE(guard);
}

// A child started on a local move and re-parented in the same frame ends at that local position inside the
// parent, whether the parent stands, moves meanwhile, is scaled, or moves later (the child rides along).
TEST(MoveInto, TheChildLandsInsideItsMovingParent) {
    struct Case {
        const char* name;
        Vec3 parent_scale;
        Vec3 parent_move;  // the parent's own move, started in the same frame (0.5 s); (0, 0, 0) for none
        Vec3 later_move;   // a parent move after the child has landed
    };
    const Case cases[] = {
        {"parent still", {1, 1, 1}, {}, {}},
        {"parent moving while the child travels", {1, 1, 1}, {3, 1, 0}, {}},
        {"parent scaled", {2, 2, 1}, {}, {}},
        {"parent moves on afterwards", {1, 1, 1}, {}, {-2, 4, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        world().load_scene_built("fixture", [&](World& w) {
            auto& bar = w.create("bar-back");
            bar.set_local_position({1, 1, 0});
            bar.set_local_scale(c.parent_scale);
            bar.add<SpriteRenderer>().sprite = "unit";
            auto& heart = w.create("heart");
            heart.set_local_position({-2, -3, 0});
            heart.add<SpriteRenderer>().sprite = "unit";
        });
        // Without this check a case with no parent move would send the bar from (1, 1) to (0, 0),
        // since move takes a place to go to and not an offset.
        const bool moving = c.parent_move.x != 0 || c.parent_move.y != 0;
        if (moving) CraftScene::move("bar-back", c.parent_move.x, c.parent_move.y, 0.5f);
        CraftScene::move_into("heart", "bar-back", 0.25f, -0.5f, 0.5f);
        EXPECT_EQ(world().find("heart").parent(), &world().find("bar-back"));
        // Longer than the 0.5 s of both moves, so parent and child have come to rest.
        seconds(0.7);
        GameObject& bar = world().find("bar-back");
        GameObject& heart = world().find("heart");
        expect_near(heart.local_position(), {0.25f, -0.5f, 0});
        // With the parent at (1, 1) and scaled by 2, local (0.25, -0.5) is world (1 + 0.5, 1 - 1)
        // = (1.5, 0). This check fails if the child has the right local numbers but its world
        // place does not follow the parent.
        expect_near(heart.position(), bar.transform_point({0.25f, -0.5f, 0}));
        if (c.later_move.x != 0 || c.later_move.y != 0) {
            CraftScene::move("bar-back", c.later_move.x, c.later_move.y, 0.3f);
            seconds(0.5);
            // The parent ends at later_move itself, here (-2, 4), so the child must be at (-1.75,
            // 3.5). The plain sum holds because this case leaves the parent unscaled.
            expect_near(heart.position(), c.later_move + Vec3{0.25f, -0.5f, 0});
        }
    }
}

// Rotations about x, y and z end on the rotation their Euler angles give, and turn back to none.
TEST(RotateXyz, EndsOnTheGivenThreeAxisRotation) {
    const Vec3 cases[] = {{11.133f, 0, 82.402f}, {0, -96.07f, 0}, {209.6f, 0, 0}, {-113.156f, 0, 0}};
    for (const Vec3& euler : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{euler.x, euler.y, euler.z}));
        fresh();
        world().load_scene_built("fixture", [](World& w) { w.create("door").add<SpriteRenderer>().sprite = "unit"; });
        CraftScene::rotate_xyz("door", euler.x, euler.y, euler.z, 0.7f);
        seconds(0.9);
        const Quat want = Quat::euler(euler);
        const Quat got = world().find("door").rotation();
        // Turned axes are compared, not quaternion components, because q and -q are the same
        // rotation. Three axes together fix a rotation completely.
        for (Vec3 v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) expect_near(got.rotate(v), want.rotate(v));
        // Starts from where the first turn ended, so it must undo the whole rotation; afterwards
        // each axis maps onto itself.
        CraftScene::rotate_xyz("door", 0, 0, 0, 0.7f);
        seconds(0.9);
        const Quat back = world().find("door").rotation();
        for (Vec3 v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) expect_near(back.rotate(v), v);
    }
}

// A minimal scene script whose armed flag shows when the pop-up lets play go on: the line that
// sets it is reached only after the awaited pop-up is over.
struct PopupScript : CraftScene {
    const SceneInfo& info() const override {
        static const SceneInfo i{.start = {"s", "s"}, .end = {"e", "e"}, .next_scene = "x"};
        return i;
    }
    bool armed = false;
    Steps intro() {
        co_await intro_popup("pop", 1, 1.0f, 3);
        // The shrinking is started but not awaited, so play is released while the pop-up is still
        // closing.
        scale("pop", 0, 0, 1);
        armed = true;
    }
};

// The 3 s hold counts from the start and includes the 1 s of growing. At 1.1 s the pop-up has its
// full size and play is held, at 2.9 s play is still held, at 3.1 s it is released, and by 4.2 s
// the pop-up has shrunk away.
TEST(IntroPopup, GrowsAndHoldsPlayForItsTime) {
    fresh();
    PopupScript* s = nullptr;
    world().load_scene_built("fixture", [&](World& w) {
        s = &w.create("Script").add<PopupScript>();
        auto& pop = w.create("pop");
        pop.set_local_scale({0, 0, 1});
        pop.add<SpriteRenderer>().sprite = "unit";
    });
    s->intro();
    seconds(1.1);
    EXPECT_NEAR(world().find("pop").local_scale().x, 1, 1e-3f);
    EXPECT_FALSE(s->armed);
    seconds(1.8);
    EXPECT_FALSE(s->armed);
    seconds(0.2);
    EXPECT_TRUE(s->armed);
    seconds(1.1);
    EXPECT_NEAR(world().find("pop").local_scale().x, 0, 1e-3f);
}

// Children re-parented under a moving parent end at the places inside it that the scene gives, and ride with it:
// the hearts in the whisking bar (which then leaves), the stars in the mortar (which then rises), the candies in
// the kettle (which then moves onto the burner).
TEST(Level2Reparenting, ChildrenLandInsideTheirMovingParent) {
    struct Case {
        const char* scene;
        const char* parent;
        eng::Vec3 parent_at;  // where the parent ends
        std::vector<std::pair<const char*, eng::Vec2>> children;
    };
    const Case cases[] = {
        {"ZEF_L2_scene1",
         "bar-back",
         {-0.3f, 5.19f, 0},
         {{"heart", {-0.75f, 0}}, {"heart (1)", {0.231f, 0.00999999f}}, {"heart (2)", {1.35f, -0.0152f}}}},
        {"ZEF_L2_scene8",
         "pestal-front",
         {-0.05999994f, -0.67f, 0},
         {{"star", {-0.684f, 0.64f}},
          {"star (3)", {-0.3340001f, -0.1f}},
          {"star (7)", {0.837f, 0.7900009f}},
          {"star (10)", {-0.6399999f, 0.44f}}}},
        {"ZEF_L2_scene10",
         "kittle-front",
         {0.58f, -0.7f, 0},
         {{"candy-2", {-0.72f, 0.37f}},
          {"candy-2 (1)", {-0.94f, 0.63f}},
          {"candy-2 (2)", {-0.23f, 0.61f}},
          {"candy-2 (3)", {-0.72f, 0.35f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        play::Game g;
        g.boot_with_services(c.scene);
        std::ifstream in(play::scene_dir() + "/play/" + c.scene + ".play");
        std::stringstream text;
        text << in.rdbuf();
        const std::string script = text.str();
        // The script is cut off just before the click on Next, so the scene is still loaded and
        // its objects can be read. If the text did not occur, find would give npos and the whole
        // script would run.
        play::Result r = g.run(script.substr(0, script.find("click Next_button")));
        ASSERT_TRUE(r.ok) << r.message;
        eng::GameObject& parent = eng::world().find(c.parent);
        EXPECT_NEAR(parent.position().x, c.parent_at.x, 1e-3f);
        EXPECT_NEAR(parent.position().y, c.parent_at.y, 1e-3f);
        for (auto& [name, at] : c.children) {
            SCOPED_TRACE(name);
            eng::GameObject& child = eng::world().find(name);
            // Compared by address, so another object with the parent's name would not pass.
            EXPECT_EQ(child.parent(), &parent);
            EXPECT_NEAR(child.local_position().x, at.x, 1e-3f);
            EXPECT_NEAR(child.local_position().y, at.y, 1e-3f);
            // The world place is checked as well as the local one, against the parent's transform
            // after its own move, to show that the child rode along.
            const eng::Vec3 want = parent.transform_point({at.x, at.y, 0});
            EXPECT_NEAR(child.position().x, want.x, 1e-3f);
            EXPECT_NEAR(child.position().y, want.y, 1e-3f);
        }
    }
}

}  // namespace
