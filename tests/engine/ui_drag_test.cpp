// UI drags: begin past the dead zone, moves with their screen-pixel deltas, end on the release, and the player step
// that drags a UI object along a path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/player_script.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "tests/engine/engine_fixture.h"

using namespace eng;

namespace {

// Writes "begin", "drag dx dy" and "end" to its list; moves its object by the world delta, as a dragged brush does.
struct Dragger : Component, DragHandler {
    std::vector<std::string> seen;
    Vec2 total{};
    bool follow = false;
    bool fail = false;
    void on_begin_drag(const PointerDrag&) override {
        seen.push_back("begin");
        if (fail) world().find("missing");
    }
    void on_drag(const PointerDrag& d) override {
        seen.push_back("drag " + std::to_string(int(d.delta.x)) + " " + std::to_string(int(d.delta.y)));
        total = total + d.delta;
        if (follow) {
            const CameraView& cam = world().camera();
            Vec2 s = cam.world_to_screen(object().position()) + d.delta;
            object().set_position(cam.screen_to_world(s));
        }
    }
    void on_end_drag(const PointerDrag&) override { seen.push_back("end"); }
};
const auto dragger_reg = register_type<Dragger>("TestDragger");

class UiDragTest : public enginetest::EngineTest {
public:
    Dragger* brush = nullptr;
    Dragger* panel = nullptr;
    int clicks = 0;
    // The camera's 1080 x 1920 pixels over 10 world units in y: 192 pixels a unit, the screen's centre at (540, 960).
    static Vec2 screen(Vec2 world_point) { return world().camera().world_to_screen({world_point.x, world_point.y, 0}); }

    void SetUp() override {
        EngineTest::SetUp();
        game.boot_fixture("drags", [this](World& w) {
            auto& p = w.create("BrushesPanel");
            p.add<Image>().size = {4, 4};
            panel = &p.add<Dragger>();
            auto& b = w.create("LipstickBrush", &p);
            b.add<Image>().size = {1, 1};
            b.get<Image>()->sorting_order = 101;
            b.add<Button>().add_listener([this] { ++clicks; });
            brush = &b.add<Dragger>();
            auto& tip = w.create("Tip", &b);  // an image without handler: its drags go to the brush
            tip.set_local_position({0, 0.4f, 0});
            tip.add<Image>().size = {0.2f, 0.2f};
            tip.get<Image>()->sorting_order = 102;
            auto& sheet = w.create("Sheet");
            sheet.set_position({2, -3, 0});
            sheet.add<Image>().size = {1, 1};
            sheet.add<Dragger>();
            auto& sticker = w.create("Sticker");
            sticker.set_position({2, -3, 0});
            sticker.add<Image>().sorting_order = 120;
        });
    }
    void press(Vec2 s) {
        world().input().press(s);
        world().step();
    }
    void move(Vec2 s) {
        world().input().move(s);
        world().step();
    }
    void release() {
        world().input().release();
        world().step();
    }
};

using Seen = std::vector<std::string>;

TEST_F(UiDragTest, BeginsPastTheDeadZoneAndFollowsEveryMove) {
    const Vec2 c = screen({0, 0});
    struct Case {
        const char* name;
        std::vector<Vec2> moves;  // offsets from the press, one frame each
        Seen seen;
        int clicks;
    };
    const Case cases[] = {
        {"held still: a tap", {}, {}, 1},
        {"a tremble inside the dead zone: still a tap", {{3, 0}, {7, 0}, {0, 5}}, {}, 1},
        // The first notified move carries the whole way since the press.
        {"past the dead zone", {{5, 0}, {10, 0}, {10, 0}, {10, -20}}, {"begin", "drag 10 0", "drag 0 -20", "end"}, 0},
        {"back to the press point after beginning", {{8, 0}, {0, 0}}, {"begin", "drag 8 0", "drag -8 0", "end"}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        brush->seen.clear();
        clicks = 0;
        press(c);
        for (Vec2 m : k.moves) move(c + m);
        world().step();  // a held frame without a move notifies nothing
        release();
        EXPECT_EQ(brush->seen, k.seen);
        EXPECT_EQ(clicks, k.clicks);
        EXPECT_TRUE(panel->seen.empty());
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(UiDragTest, OneNotificationPerFrameAndTheRightReceiver) {
    struct Case {
        const char* name;
        Vec2 press;  // world
        std::function<void(UiDragTest&)> before;
        Seen brush, panel;
    };
    const Case cases[] = {
        {"a child image without handler drags its parent", {0, 0.4f}, nullptr, {"begin", "drag 30 0", "end"}, {}},
        {"a disabled handler passes the drag up",
         {0, 0},
         [](UiDragTest& t) { t.brush->set_enabled(false); },
         {},
         {"begin", "drag 30 0", "end"}},
        {"outside the brush: the panel", {1.5f, 1.5f}, nullptr, {}, {"begin", "drag 30 0", "end"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        brush->seen.clear();
        panel->seen.clear();
        brush->set_enabled(true);
        if (k.before) k.before(*this);
        const Vec2 c = screen(k.press);
        press(c);
        // Three moves in one frame: one notification with their sum.
        world().input().move(c + Vec2{10, 0});
        world().input().move(c + Vec2{20, 5});
        world().input().move(c + Vec2{30, 0});
        world().step();
        release();
        EXPECT_EQ(brush->seen, k.brush);
        EXPECT_EQ(panel->seen, k.panel);
    }
    brush->set_enabled(true);

    // Press, move and release within one frame: the drag still begins, moves and ends.
    brush->seen.clear();
    const Vec2 c = screen({0, 0});
    world().input().press(c);
    world().input().move(c + Vec2{0, 40});
    world().input().release();
    world().step();
    EXPECT_EQ(brush->seen, (Seen{"begin", "drag 0 40", "end"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiDragTest, AGoneOrFailingHandlerEndsQuietly) {
    const Vec2 c = screen({0, 0});
    press(c);
    move(c + Vec2{20, 0});
    brush->object().set_active(false);  // hidden mid-drag: no more notifications
    move(c + Vec2{40, 0});
    release();
    EXPECT_EQ(brush->seen, (Seen{"begin", "drag 20 0"}));
    EXPECT_TRUE(errors().empty());

    // A handler whose lookup misses logs one line and ends that handler; the drag goes on.
    brush->object().set_active(true);
    brush->seen.clear();
    brush->fail = true;
    press(c);
    move(c + Vec2{20, 0});
    release();
    EXPECT_EQ(brush->seen, (Seen{"begin", "drag 20 0", "end"}));
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("missing"), std::string::npos);
}

TEST_F(UiDragTest, PlayerStepDragsAlongAPath) {
    brush->follow = true;
    const std::int64_t f0 = world().frame();
    auto r = game.run("drag-ui LipstickBrush 1 0 1 1 hold 3");
    ASSERT_TRUE(r.ok) << r.message;
    // Press, 4 + 4 moves of 0.25 units, 3 held frames, release.
    EXPECT_EQ(world().frame() - f0, 1 + 8 + 3 + 1);
    EXPECT_NEAR(world().find("LipstickBrush").position().x, 1.f, 1e-3);
    EXPECT_NEAR(world().find("LipstickBrush").position().y, 1.f, 1e-3);
    EXPECT_EQ(brush->seen.front(), "begin");
    EXPECT_EQ(brush->seen.back(), "end");
    EXPECT_EQ(clicks, 0);

    struct Bad {
        const char* script;
        const char* message;
    };
    const Bad bad[] = {
        {"drag-ui LipstickBrush", "usage: drag-ui NAME X Y [X Y]... [hold N]"},
        {"drag-ui LipstickBrush 1", "usage"},
        {"drag-ui LipstickBrush 1 2 3", "usage"},
        {"drag-ui LipstickBrush 1 2 hold", "usage"},
        {"drag-ui LipstickBrush 1 x", "\"x\" is not a coordinate"},
        {"drag-ui LipstickBrush 1 2 hold -1", "is not a frame count"},
        {"drag-ui Nowhere 1 2", "unknown object \"Nowhere\""},
        // A child image without handler of its own drags its parent.
        {"drag-ui Tip 0 0", ""},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.script);
        r = game.run(b.script);
        if (std::string(b.message).empty()) {
            EXPECT_TRUE(r.ok) << r.message;
            continue;
        }
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(b.message), std::string::npos) << r.message;
    }
    r = game.run("drag-ui Sheet 1 1");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("is covered by the UI object \"Sticker\""), std::string::npos) << r.message;
}

// A drag-ui that drags nothing fails: nothing under the press takes drags, or the pointer never left the dead zone.
// A drag that began and dropped anywhere is a drag.
TEST_F(UiDragTest, PlayerStepThatNeverDragsFails) {
    auto r = game.run("drag-ui Sticker 3 -3");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message,
              "script:1: drag-ui: nothing at (2, -3) takes drags: neither \"Sticker\" nor a parent has an enabled "
              "drag handler");
    EXPECT_EQ(brush->seen.size(), 0u);
    r = game.run("drag-ui LipstickBrush 0.01 0");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message,
              "script:1: drag-ui: \"LipstickBrush\" was pressed but never dragged: the pointer stayed within 8 px of "
              "the press");
    EXPECT_TRUE(brush->seen.empty());
    EXPECT_TRUE(game.run("drag-ui LipstickBrush 0.1 0").ok);
    EXPECT_EQ(brush->seen.front(), "begin");
}

}  // namespace
