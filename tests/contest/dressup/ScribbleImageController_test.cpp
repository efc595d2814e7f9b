// The makeup brushes of the dress-up scene: strokes by pointer onto the face's canvases, the colour buttons, the
// clear and reset buttons with the daily-task undo, and what the brushes do to the eyes while held.
#include <algorithm>
#include <cmath>

#include "engine/animator.h"
#include "engine/texture.h"
#include "game/contest/dressup/Draggable.h"
#include "game/contest/dressup/MainSceneDU_Script.h"
#include "game/contest/dressup/RenderTexturePainter.h"
#include "game/contest/dressup/ScribbleImageController.h"
#include "tests/contest/dressup/dressup_fixture.h"

namespace {

// One kind of makeup: its layer (painter and colour buttons), its brush, the world path that takes the brush's tip
// across the layer in makeup mode, its tilt while held and after the release, and its first free colour.
struct Kind {
    const char* layer;
    const char* brush;
    const char* path;
    float held_tilt, rest_tilt;
    std::uint32_t colour;  // of "<layer>_1"
};
const Kind kKinds[] = {
    {"Lipstick", "LipstickBrush", "-0.25 -0.15 0.75 -0.15", 16, -1.472f, 0xC2185BFF},
    {"BlushOn", "BlushOnBrush", "-0.46 0.71 1.34 0.71", 23, 0, 0xF48FB1FF},
    {"EyeShade", "EyeShadeBrush", "-0.4 1.45 1.2 1.45", 17, 0, 0x7E57C2FF},
    {"EyeLash", "EyeLashesBrush", "-0.35 1.46 1.25 1.46", 25, 0, 0x212121FF},
};

class MakeupBrushTest : public DressUpTest {
protected:
    void SetUp() override {
        DressUpTest::SetUp();
        gm().ThemeName = "GymBunny";
        eng::world().platform().screen_width = 1080, eng::world().platform().screen_height = 1920;
    }
    void open(int day = 1) {
        store().set_int("Day", day);
        boot("MainScene_DressUp");
        run("wait 2.6\nclick MakeupBtn\nwait 1.6");
    }
    void pick(const Kind& k, int n = 1) {
        run(std::string("click ") + k.layer + "_Panel_Button\nwait 0.5\nclick " + k.layer + "_" + std::to_string(n) +
            "\nwait 0.4");
    }
    void stroke(const Kind& k) { run(std::string("drag-ui ") + k.brush + " " + k.path + "\nwait 0.5"); }

    static RenderTexturePainter& painter(const std::string& name) { return any(name).require<RenderTexturePainter>(); }
    static eng::Texture& canvas(const Kind& k) { return *painter(std::string(k.layer) + "Painter").renderTexture(); }
    static eng::Texture& temp_canvas(const Kind& k) {
        return *painter(std::string(k.layer) + "TempPainter").renderTexture();
    }
    static ScribbleImageController& controller(const Kind& k) {
        return any(std::string(k.layer) + "Painter").require<ScribbleImageController>();
    }
    // Pixels that hold paint, and whether every one of them is exactly `colour`.
    static int painted(const eng::Texture& t, std::uint32_t colour, bool& only) {
        int n = 0;
        only = true;
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x)
                if (t.at(x, y)[3] != 0) {
                    ++n;
                    only = only && t.pixel(x, y) == colour;
                }
        return n;
    }
    static int painted(const eng::Texture& t) {
        bool only;
        return painted(t, 0, only);
    }
    MainSceneDU_Script& scene() { return *eng::world().find_object_of_type<MainSceneDU_Script>(); }

    // What `seconds` of play show of the eyelid: how often it shut and opened, its longest shut spell, and whether
    // the painted eyelashes and eye shade lay under a shut lid and over an open eye on every steady frame.
    struct Blinks {
        int shut = 0, opened = 0;
        double longest_shut = 0;
        bool layers_follow = true;
    };
    Blinks watch_eyelid(double seconds) {
        Blinks b;
        const eng::SpriteRenderer& lid = any("EyeLid").require<eng::SpriteRenderer>();
        bool was = lid.enabled();
        double shut_for = 0;
        const int n = int(seconds * 60 + 0.5);
        for (int i = 0; i < n; ++i) {
            frames(1);
            const bool now = lid.enabled();
            if (now != was) ++(now ? b.shut : b.opened);
            else if (painter("EyeLashPainter").sortingOrder() != (now ? -40 : 25) ||
                     painter("EyeShadePainter").sortingOrder() != (now ? 29 : 18))
                b.layers_follow = false;
            shut_for = now ? shut_for + 1 / 60.0 : 0;
            b.longest_shut = std::max(b.longest_shut, shut_for);
            was = now;
        }
        return b;
    }
};

}  // namespace

TEST_F(MakeupBrushTest, OneStrokeOfEachKindPaintsItsOwnLayerInItsColour) {
    open();
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.layer);
        pick(k);
        EXPECT_TRUE(controller(k).enabled());
        EXPECT_EQ(image(std::string(k.layer) + "_1"), "UpdatedAssets/MakeUpData/CicleIcon_Selected");
        stroke(k);
        bool only = false;
        EXPECT_GT(painted(canvas(k), k.colour, only), 50);
        EXPECT_TRUE(only);
        EXPECT_EQ(painted(temp_canvas(k)), 0);
        // The brush glides back to where it rests, tilted as it rests.
        const eng::Vec3 rest = any(k.brush).require<Draggable>().pos;
        EXPECT_NEAR(any(k.brush).local_position().x, rest.x, 1e-4);
        EXPECT_NEAR(any(k.brush).local_position().y, rest.y, 1e-4);
        EXPECT_NEAR(any(k.brush).local_euler().z, k.rest_tilt, 1e-3);
    }
    // Each stroke landed only on its own layer: every canvas holds its own colour alone.
    for (const Kind& k : kKinds) {
        bool only = false;
        painted(canvas(k), k.colour, only);
        EXPECT_TRUE(only) << k.layer;
    }
    expect_no_errors();
}

namespace {
// The pointer held on a brush: pressed at its centre and moved by `by` (world units, at most 0.25 a frame).
void hold_brush(const std::string& brush, eng::Vec2 by) {
    eng::World& w = eng::world();
    const eng::Vec2 from = w.find(brush).position().xy();
    w.input().press_world(from);
    w.step();
    const int steps = std::max(1, int(std::ceil(by.length() / 0.25f)));
    for (int i = 1; i <= steps; ++i) {
        w.input().move_world(from + by * (float(i) / float(steps)));
        w.step();
    }
}
void release() {
    eng::world().input().release();
    eng::world().step();
}
}  // namespace

TEST_F(MakeupBrushTest, HoldingStillDrawsNothingButTheCompositeRunsEveryFrame) {
    open();
    const Kind& lips = kKinds[0];
    pick(lips);
    hold_brush(lips.brush, {2.05f, -1.35f});  // the tip on the lips
    frames(30);
    const std::vector<std::uint8_t> before = canvas(lips).rgba;
    ASSERT_GT(painted(canvas(lips)), 0);
    frames(5);
    EXPECT_EQ(canvas(lips).rgba, before);
    EXPECT_EQ(painted(temp_canvas(lips)), 0);
    // Whatever the temporary canvas holds at a held frame lands on the face in the layer's colour, and is cleared.
    const int x = canvas(lips).width - 1, y = canvas(lips).height - 1;
    ASSERT_EQ(canvas(lips).at(x, y)[3], 0);  // beside the stroke
    temp_canvas(lips).set(x, y, {1, 1, 1, 1});
    frames(1);
    EXPECT_EQ(canvas(lips).pixel(x, y), lips.colour);
    EXPECT_EQ(painted(temp_canvas(lips)), 0);
    release();
    EXPECT_FALSE(painter("LipstickPainter").m_isDrawing);
    EXPECT_FALSE(painter("LipstickTempPainter").m_isDrawing);
    expect_no_errors();
}

TEST_F(MakeupBrushTest, OverpaintShowsTheNewestColourWithoutDarkening) {
    open();
    const Kind& lips = kKinds[0];
    pick(lips, 1);
    stroke(lips);
    const int first = painted(canvas(lips));
    ASSERT_GT(first, 50);
    pick(lips, 2);
    stroke(lips);
    // The second stroke takes nearly the same path (the brush now starts from its resting tilt): where it went the
    // face shows the new colour, elsewhere the old one, and no pixel holds a mixture of the two.
    int newest = 0, older = 0, other = 0;
    const eng::Texture& t = canvas(lips);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            const std::uint32_t p = t.pixel(x, y);
            if (p == 0xE53935FF) ++newest;
            else if (p == lips.colour) ++older;
            else if (t.at(x, y)[3] != 0) ++other;
        }
    EXPECT_GT(newest, first * 9 / 10);
    EXPECT_LT(older, first / 10);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(image("Lipstick_1"), "UpdatedAssets/MakeUpData/CicleIcon");
    EXPECT_EQ(image("Lipstick_2"), "UpdatedAssets/MakeUpData/CicleIcon_Selected");
}

TEST_F(MakeupBrushTest, ResetAndClearUndoTheirDailyTaskOncePerCountedStroke) {
    struct Case {
        const char* name;
        int day;
        const Kind& kind;
        const char* counter;
        std::vector<std::pair<const char*, int>> steps;  // "stroke", "pick" or a button, and the counter after it
    };
    const Case cases[] = {
        {"day 2: the lipstick reset undoes one counted stroke",
         2,
         kKinds[0],
         "UseLipstick",
         {{"stroke", 1},
          {"LipstickReset", 0},
          {"LipstickReset", 0},
          {"pick", 0},
          {"stroke", 1},
          {"LipstickClear", 1},
          {"pick", 1},
          {"stroke", 1}}},
        {"day 4: the blush clear undoes every counted stroke",
         4,
         kKinds[1],
         "UseBlushon",
         {{"stroke", 1}, {"BlushOnClear", 0}, {"pick", 0}, {"stroke", 1}, {"BlushOnReset", 1}, {"BlushOnClear", 0}}},
        {"another day counts nothing", 3, kKinds[0], "UseLipstick", {{"stroke", 0}, {"LipstickReset", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        SetUp();
        open(c.day);
        pick(c.kind);
        for (auto& [step, after] : c.steps) {
            SCOPED_TRACE(step);
            const std::string s = step;
            if (s == "stroke") stroke(c.kind);
            else if (s == "pick") pick(c.kind);
            else click(s);
            EXPECT_EQ(store().get_int(c.counter), after);
            if (s.ends_with("Clear") || s.ends_with("Reset")) {
                EXPECT_EQ(painted(canvas(c.kind)), 0);  // both take the layer's makeup away
                EXPECT_EQ(image(s), "UpdatedAssets/MakeUpData/CicleIcon_Selected");
            }
        }
        EXPECT_EQ(store().get_int(c.kind.layer == std::string("Lipstick") ? "UseBlushon" : "UseLipstick"), 0);
        expect_no_errors();
    }
}

TEST_F(MakeupBrushTest, HeldBrushesTiltAndTheEyeBrushesArrangeTheEye) {
    struct Case {
        const Kind& kind;
        // While held: the eyelid and the eye layers' orders (0 for a brush that leaves the eyes alone).
        bool eyelid_shown;
        int lash_order, shade_order;
    };
    const Case cases[] = {
        {kKinds[0], false, 0, 0},
        {kKinds[1], false, 0, 0},
        {kKinds[2], true, -40, 29},
        {kKinds[3], false, 25, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.layer);
        fresh();
        SetUp();
        open();
        pick(c.kind);
        eng::GameObject& eyelid = any("EyeLid");
        hold_brush(c.kind.brush, {0.5f, 0.5f});
        frames(20);
        EXPECT_NEAR(any(c.kind.brush).local_euler().z, c.kind.held_tilt, 1e-3);
        EXPECT_FALSE(any(c.kind.brush).require<eng::Animator>().enabled());
        EXPECT_EQ(any("BarsCanvas").require<eng::Canvas>().sorting_order, 200);
        const bool eye = c.lash_order != 0;
        EXPECT_EQ(scene().BlinkHelper, !eye);
        if (eye) {
            EXPECT_FALSE(eyelid.require<eng::Animator>().enabled());
            EXPECT_EQ(eyelid.require<eng::SpriteRenderer>().enabled(), c.eyelid_shown);
            for (const char* p : {"EyeLashPainter", "EyeLashTempPainter"})
                EXPECT_EQ(painter(p).sortingOrder(), c.lash_order) << p;
            for (const char* p : {"EyeShadePainter", "EyeShadeTempPainter"})
                EXPECT_EQ(painter(p).sortingOrder(), c.shade_order) << p;
        }
        release();
        frames(30);
        EXPECT_NEAR(any(c.kind.brush).local_euler().z, c.kind.rest_tilt, 1e-3);
        EXPECT_TRUE(any(c.kind.brush).require<eng::Animator>().enabled());
        EXPECT_EQ(any("BarsCanvas").require<eng::Canvas>().sorting_order, 7);
        EXPECT_TRUE(scene().BlinkHelper);
        EXPECT_TRUE(eyelid.require<eng::Animator>().enabled());
        if (eye) {
            // The blink starts over with the eye open, the eyelashes over it.
            EXPECT_FALSE(eyelid.require<eng::SpriteRenderer>().enabled());
            EXPECT_EQ(painter("EyeLashPainter").sortingOrder(), 25);
            EXPECT_EQ(painter("EyeShadePainter").sortingOrder(), 18);
        }
        // The eye blinks on after the release, the painted layers under the lid while it is shut.
        const Blinks after = watch_eyelid(3.1);
        EXPECT_GE(after.shut, 1);
        EXPECT_GE(after.opened, 1);
        EXPECT_TRUE(after.layers_follow);
        expect_no_errors();
    }
}

namespace {
// The pointer-driven scheme on a bare fixture: a main painter with CheckScribble and a temporary painter, both at
// the origin on a 100 x 100 canvas, painting red.
class CheckScribbleTest : public ::testing::Test {
protected:
    play::Game game;
    CheckScribble* check = nullptr;
    RenderTexturePainter* main = nullptr;
    void SetUp() override {
        game.boot_fixture("ScribbleFixture", [this](eng::World& w) {
            auto canvas = [](RenderTexturePainter& p, int type) {
                p.paintType = type;
                p.useSourceTexSize = false;
                p.m_canvasWidth = p.m_canvasHeight = 100;
                p.penTex = eng::textures().get("disc/10x10");
                p.isAutoInit = true;
            };
            auto& temp = w.create("Temp");
            canvas(temp.add<RenderTexturePainter>(), 0);
            auto& m = w.create("Main");
            main = &m.add<RenderTexturePainter>();
            canvas(*main, kMakeupPaintType);
            main->m_sourceTex = eng::textures().get("solid/FF0000");
            check = &m.add<CheckScribble>();
            check->tempPainter = temp.get<RenderTexturePainter>()->ref<RenderTexturePainter>();
        });
    }
    // Canvas pixel (x, y) as a world point: 100 pixels a unit, the canvas centred on the origin.
    static eng::Vec2 at(float x, float y) { return {(x - 50) / 100.f, (50 - y) / 100.f}; }
    static void press(float x, float y) {
        eng::world().input().press_world(at(x, y));
        eng::world().step();
    }
    static void move(float x, float y) {
        eng::world().input().move_world(at(x, y));
        eng::world().step();
    }
    static void release() {
        eng::world().input().release();
        eng::world().step();
    }
    bool red(int x, int y) const { return main->renderTexture()->pixel(x, y) == 0xFF0000FF; }
};
}  // namespace

TEST_F(CheckScribbleTest, StrokesFollowThePointerAndEndOnTheRelease) {
    EXPECT_FLOAT_EQ(main->brushScale, 0.92f);  // 8 % thinner than the temporary pen
    // The first held frame starts the stroke where the pointer is; the frames after it draw.
    press(20, 20);
    move(20, 20);
    move(40, 20);
    release();
    EXPECT_TRUE(red(30, 20));
    EXPECT_FALSE(main->m_isDrawing);
    EXPECT_FALSE(check->tempPainter->m_isDrawing);
    // The next stroke starts where it is pressed, not where the last one ended.
    press(20, 80);
    move(20, 80);
    move(40, 80);
    EXPECT_TRUE(red(30, 80));
    EXPECT_FALSE(red(30, 50));
    // Switched off while held, it misses the release: its strokes end all the same, so the next one draws no line
    // from here.
    check->set_enabled(false);
    release();
    check->set_enabled(true);
    press(80, 20);
    move(80, 20);
    move(80, 40);
    release();
    EXPECT_TRUE(red(80, 30));
    for (float t : {0.25f, 0.5f, 0.75f}) EXPECT_FALSE(red(int(40 + 40 * t), int(80 - 60 * t))) << t;
    check->ChangeScribbleTexture("solid/0000FF");
    EXPECT_EQ(main->sourceTexture(), eng::textures().get("solid/0000FF"));
}

TEST_F(MakeupBrushTest, TheEyeBlinksExceptWhileAColourIsPreviewed) {
    open();
    const Blinks open_eye = watch_eyelid(6.1);
    EXPECT_GE(open_eye.shut, 2);
    EXPECT_GE(open_eye.opened, 2);
    EXPECT_LE(open_eye.longest_shut, 0.2) << "a blink, not a closed eye";
    EXPECT_TRUE(open_eye.layers_follow);

    struct Case {
        const Kind& kind;
        int paid;
        bool lid_shut;  // during the preview
    };
    const Case cases[] = {{kKinds[0], 3, false}, {kKinds[2], 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.layer);
        pick(c.kind);
        pick(c.kind, c.paid);  // no gems to buy it: a preview with the price panel
        ASSERT_TRUE(active("MUPricePanel"));
        const Blinks preview = watch_eyelid(4);
        EXPECT_EQ(preview.shut + preview.opened, 0) << "the eye holds still";
        EXPECT_EQ(any("EyeLid").require<eng::SpriteRenderer>().enabled(), c.lid_shut);
        click("MUClose");
        frames(1);
        EXPECT_FALSE(any("EyeLid").require<eng::SpriteRenderer>().enabled()) << "the blink starts with the eye open";
        const Blinks after = watch_eyelid(3.1);
        EXPECT_GE(after.shut, 1);
        EXPECT_GE(after.opened, 1);
        EXPECT_TRUE(after.layers_follow);
    }
    expect_no_errors();
}

TEST_F(MakeupBrushTest, APaidColourNotBoughtLeavesEveryBrushOff) {
    open();
    pick(kKinds[0]);
    pick(kKinds[0], 3);  // paid, and no gems to buy it: a preview with the price panel
    EXPECT_TRUE(active("MUPricePanel"));
    for (const Kind& k : kKinds) EXPECT_FALSE(controller(k).enabled()) << k.layer;
    // The lipstick brush still follows a drag across the lips, and paints nothing.
    run(std::string("drag-ui LipstickBrush ") + kKinds[0].path + "\nwait 0.5");
    for (const Kind& k : kKinds) EXPECT_EQ(painted(canvas(k)), 0) << k.layer;
    expect_no_errors();
}
