// The makeup painter on pixels: strokes, stamps, resets and the makeup composite.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/raster.h"
#include "engine/registry.h"
#include "engine/scene_file.h"
#include "engine/snapshot.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/contest/dressup/DressUp.h"
#include "game/contest/dressup/MakeupTasks.h"
#include "game/contest/dressup/RenderTexturePainter.h"
#include "game/shell/GameManager.h"
#include "tests/contest/dressup/painter_fixture.h"
#include "tests/support/driver.h"

using eng::Color;
using eng::Vec2;
using eng::Vec3;

namespace {

using painter_test::kBlue;
using painter_test::kClear;
using painter_test::kRed;
using painter_test::PainterTest;

// Both stroke calls take the end point first and the start second, so this segment runs from x 30
// to x 70.
TEST_F(PainterTest, CapsuleStrokeCoversTheRadiusAroundTheSegment) {
    auto& p = painter("line", [](RenderTexturePainter& p) {
        p.paintType = int(PaintType::DrawLine);
        p.useSourceTexSize = false;
        p.m_canvasWidth = p.m_canvasHeight = 100;
        p.penTex = eng::textures().get("disc/20x20");
    });
    p.VectorGraphicDraw({70, 50, 0}, {30, 50, 0}, true);
    const auto& rt = *p.renderTexture();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            // Distances are taken from pixel centres. The 20 px disc has a radius of 10, and the
            // half pixel on either side of it is left unchecked because edge pixels may go either
            // way.
            float d = segment_distance({x + 0.5f, y + 0.5f}, {30, 50}, {70, 50});
            if (d <= 9.5f) {
                ASSERT_EQ(rt.pixel(x, y), kRed) << x << "," << y;
            }
            if (d >= 10.5f) {
                ASSERT_EQ(rt.pixel(x, y), kClear) << x << "," << y;
            }
        }
    EXPECT_EQ(rt.pixel(21, 50), kRed);    // the cap, 8.5 px before the start
    EXPECT_EQ(rt.pixel(50, 61), kClear);  // 11.5 px off the body
    EXPECT_EQ(p.penMat()->passes_set, 1);
}

TEST_F(PainterTest, ZeroLengthStrokeChangesNothing) {
    auto& p = painter("line", [](RenderTexturePainter& p) {
        p.paintType = kMakeupPaintType;
        p.useSourceTexSize = false;
        p.m_canvasWidth = p.m_canvasHeight = 40;
    });
    // This is a copy of the bytes, so painting afterwards cannot alter what the canvas is compared
    // with.
    const auto before = p.renderTexture()->rgba;
    p.Drawing(screen_of(p, 20, 20));  // a stroke's first point is a segment of no length
    p.Drawing(screen_of(p, 20, 20));
    EXPECT_EQ(p.renderTexture()->rgba, before);
    // The stroke counts as begun although nothing was painted, so the next point can continue it.
    EXPECT_TRUE(p.m_isDrawing);
}

TEST_F(PainterTest, StampedSegmentPlacesOneStampPerSpacingStep) {
    auto& p = painter("stamps", [](RenderTexturePainter& p) {
        p.paintType = int(PaintType::DrawLine);
        p.useSourceTexSize = false;
        p.useVectorGraphic = false;
        p.m_canvasWidth = p.m_canvasHeight = 64;
        p.penTex = eng::textures().get("solid/FFFFFF/10x10");
        p.drawLerpDamp = 0.5f;
    });
    // Half of the 10 px pen gives a spacing of 5, so the 20 px segment takes four stamps, centred
    // at x 20, 25, 30 and 35.
    p.LerpDraw({40, 20, 0}, {20, 20, 0}, false);
    const auto& rt = *p.renderTexture();
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 50; ++x) {
            // The first stamp reaches back to x 15 and the last ends before x 40. The end point
            // gets no stamp of its own, otherwise the paint would run on to x 45.
            bool inside = x >= 15 && x < 40 && y >= 15 && y < 25;
            ASSERT_EQ(rt.pixel(x, y), inside ? kRed : kClear) << x << "," << y;
        }
}

// A float position plus a spacing far below a pixel stays where it is: the stamps are counted, so the segment
// still ends, covered from end to end.
TEST_F(PainterTest, ATinySpacingStillEndsTheSegment) {
    auto& p = painter("tiny", [](RenderTexturePainter& p) {
        p.paintType = int(PaintType::DrawLine);
        p.useSourceTexSize = false;
        p.useVectorGraphic = false;
        p.m_canvasWidth = p.m_canvasHeight = 64;
        p.penTex = eng::textures().get("solid/FFFFFF/10x10");
        // The spacing becomes 10 times 1e-9, or 1e-8 px. Added to a float near 20 it is lost in
        // rounding, so a loop that advanced the position until it passed the end would never
        // finish.
        p.drawLerpDamp = 1e-9f;
    });
    p.LerpDraw({40, 20, 0}, {20, 20, 0}, false);
    const auto& rt = *p.renderTexture();
    EXPECT_EQ(rt.pixel(15, 20), kRed);
    // Pixel 44 is red only if a stamp lands close to x 40, so limiting the number of stamps must
    // not leave the end of the segment bare.
    EXPECT_EQ(rt.pixel(44, 20), kRed);
    EXPECT_EQ(rt.pixel(45, 20), kClear);
    EXPECT_EQ(rt.pixel(14, 20), kClear);
    // A length of 1e6 at this spacing asks for about 1e14 stamps, more than a 32-bit int can hold,
    // so the count has to be limited before it is used as an integer.
    EXPECT_EQ(paint::stamp_run(1e6f, 1e-8f).count, paint::kMaxStampsPerSegment);
    EXPECT_EQ(paint::stamp_run(20, 5).count, 4);
}

// Pen and canvas numbers from scene data are refused with the file, the object and the field when the painters
// would step, cast or allocate with them.
TEST_F(PainterTest, SceneDataRefusesPenAndCanvasNumbersOutOfRange) {
    struct Case {
        const char* name;
        const char* component;
        const char* error;
    };
    // Two kinds of refusal are covered. Fields that hold fractions report a range, while integer
    // fields given 1e20 report the wrong type, before any cast of a value too large for an int.
    // Errors inside checkData name both the block and the field in it.
    const Case cases[] = {
        {"tiny spacing", R"({"type": "RenderTexturePainter", "drawLerpDamp": 1e-8})",
         "p: components[0] (RenderTexturePainter).drawLerpDamp: the number 1e-08 is out of range (from 0.001 to 1000)"},
        {"tiny spacing of the second painter", R"({"type": "Painter", "drawLerpDamp": 0})",
         "p: components[0] (Painter).drawLerpDamp: the number 0 is out of range"},
        {"huge pen", R"({"type": "Painter", "brushScale": 1e30})",
         "p: components[0] (Painter).brushScale: the number 1e+30 is out of range"},
        {"canvas size as a huge float", R"({"type": "RenderTexturePainter", "m_canvasWidth": 1e20})",
         "p: components[0] (RenderTexturePainter).m_canvasWidth: expected an integer"},
        {"canvas too large", R"({"type": "Painter", "m_renderTexHeight": 100000})",
         "p: components[0] (Painter).m_renderTexHeight: the integer 100000 is out of range (from 1 to 4096)"},
        {"checker pen scale", R"({"type": "PaintCompleteChecker",
             "checkData": {"texture": "solid/FFFFFF/8x8", "pen": "solid/FFFFFF/8x8", "brushScale": 1e30}})",
         "p: components[0] (PaintCompleteChecker).checkData: brushScale: the number 1e+30 is out of range"},
        {"checker alpha as a float", R"({"type": "PaintCompleteChecker",
             "checkData": {"texture": "solid/FFFFFF/8x8", "pen": "solid/FFFFFF/8x8", "minAlpha": 1e20}})",
         "p: components[0] (PaintCompleteChecker).checkData: minAlpha: expected an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The component is wrapped in a scene with one object named p, which is why the expected
        // messages start with p and components[0].
        const auto doc =
            nlohmann::json::parse(std::string(R"({"objects": [{"name": "p", "components": [)") + c.component + "]}]}");
        const eng::SceneFileResult r = eng::read_scene_json(doc, "t.json", "");
        EXPECT_FALSE(r.ok);
        // Stops the case here when there is no error, because front() on an empty list is
        // undefined.
        ASSERT_FALSE(r.errors.empty());
        // A substring is searched for, so a case may leave out the end of the message, as those
        // without the allowed range do.
        EXPECT_NE(r.errors.front().find(std::string("t.json: ") + c.error), std::string::npos) << r.errors.front();
    }
}

TEST_F(PainterTest, StampingWithoutSpacingOrPenDrawsNothing) {
    struct Case {
        const char* what;
        float damp, scale;
    };
    // The fields are set in code, where the scene reader's lower limit of 0.001 does not apply, so
    // the drawing itself has to cope with a zero or negative step and with a pen of no size.
    for (Case c : {Case{"spacing 0", 0.f, 1.f}, Case{"negative spacing", -1.f, 1.f}, Case{"pen scale 0", 0.5f, 0.f}}) {
        auto& p = painter(c.what, [&](RenderTexturePainter& p) {
            p.paintType = int(PaintType::DrawLine);
            p.useSourceTexSize = false;
            p.useVectorGraphic = false;
            p.m_canvasWidth = p.m_canvasHeight = 32;
            p.penTex = eng::textures().get("solid/FFFFFF/8x8");
            p.drawLerpDamp = c.damp;
            p.brushScale = c.scale;
        });
        p.LerpDraw({30, 10, 0}, {2, 10, 0}, true);
        // The canvas starts cleared for this paint type, so any byte other than 0 means that a
        // stamp got through.
        for (auto b : p.renderTexture()->rgba) ASSERT_EQ(b, 0) << c.what;
    }
}

TEST_F(PainterTest, SingleStampOffTheCanvasIsTakenOnlyOnceSomethingWasDrawn) {
    auto& p = painter("click", [](RenderTexturePainter& p) {
        p.paintType = int(PaintType::DrawLine);
        p.useSourceTexSize = false;
        p.m_canvasWidth = p.m_canvasHeight = 100;
        p.penTex = eng::textures().get("solid/FFFFFF/20x20");
    });
    // The 20 px pen centred on x 105 covers x 95 to 115, so its left part would fall on the last
    // five columns.
    const Vec2 off = screen_of(p, 105, 50);  // beside the canvas, the stamp still reaching into it
    p.ClickDraw(off);
    EXPECT_EQ(p.renderTexture()->pixel(97, 50), kClear);
    // This stamp covers x 40 to 60 and cannot colour pixel 97 itself; it only makes the painter
    // accept the next click beside the canvas.
    p.ClickDraw(screen_of(p, 50, 50));
    EXPECT_EQ(p.renderTexture()->pixel(50, 50), kRed);
    p.ClickDraw(off);
    EXPECT_EQ(p.renderTexture()->pixel(97, 50), kRed);
    // Pixel 94 lies just left of the stamp, which shows that it was clipped at the canvas edge and
    // not moved inside.
    EXPECT_EQ(p.renderTexture()->pixel(94, 50), kClear);
}

TEST_F(PainterTest, CanvasStartsByPaintType) {
    struct Case {
        int type;
        bool show_source;
        std::uint32_t expect;
    };
    // Colours are packed as red, green, blue, alpha. Scribble starts with the canvas colour but
    // with alpha 0, whatever alpha was set, here 0.5. The two line types ignore that colour, and
    // makeup shows its source when asked to.
    for (Case c : {Case{int(PaintType::Scribble), false, 0x336699'00}, Case{int(PaintType::DrawLine), false, kClear},
                   Case{int(PaintType::DrawColorfulLine), false, kClear}, Case{kMakeupPaintType, true, kRed}}) {
        auto& p = painter("start", [&](RenderTexturePainter& p) {
            p.paintType = c.type;
            p.m_canvasColor = {0x33 / 255.f, 0x66 / 255.f, 0x99 / 255.f, 0.5f};
            p.m_sourceTex = eng::textures().get("solid/FF0000/16x8");
            p.isShowSource = c.show_source;
        });
        // The width comes from the 16x8 source, as no canvas size is set here.
        EXPECT_EQ(p.renderTexture()->width, 16);
        EXPECT_EQ(p.renderTexture()->pixel(3, 3), c.expect) << c.type;
        // Setting up the canvas must not leave it bound as the render target, or later drawing
        // would land on it.
        EXPECT_EQ(eng::Graphics::active, nullptr);
    }
}

TEST_F(PainterTest, SourceSizeSetsTheQuadAndHitPointsLandOnCanvasPixels) {
    auto& p = painter("sized", [](RenderTexturePainter& p) {
        p.paintType = kMakeupPaintType;
        p.m_sourceTex = eng::textures().get("solid/FFFFFF/300x200");
    });
    auto* filter = p.object().get<eng::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    // At 100 pixels to the unit, 300x200 pixels make a quad of 3 by 2 units, and extents are half
    // of that.
    EXPECT_FLOAT_EQ(filter->mesh->bounds.extents.x, 1.5f);
    EXPECT_FLOAT_EQ(filter->mesh->bounds.extents.y, 1.0f);
    Vec2 uv = p.SpriteHitPoint2UV({0.5f, -0.25f, 0});
    // Half a unit right of the centre is 150 + 50 = 200 px. A quarter unit below it gives v =
    // 0.375, which is row 200 - 75 = 125 when counted from the top.
    EXPECT_FLOAT_EQ(uv.x * 300, 200);
    EXPECT_FLOAT_EQ(200 - uv.y * 200, 125);
}

TEST_F(PainterTest, EraseThenRestoreBringsTheSourceBack) {
    auto& p = painter("layer", [](RenderTexturePainter& p) {
        p.paintType = kMakeupPaintType;
        p.m_sourceTex = eng::textures().get("solid/00FF00/32x32");
        p.isShowSource = true;
        p.brushScale = 5;
    });
    const auto source = p.renderTexture()->rgba;
    p.set_isErase(true);
    p.VectorGraphicDraw({28, 16, 0}, {4, 16, 0}, false);
    EXPECT_EQ(p.renderTexture()->pixel(16, 16), kClear);
    // Erasing is still switched on at this point, and the reset must bring back the source all the
    // same, byte for byte.
    p.ResetImage_fun();
    EXPECT_EQ(p.renderTexture()->rgba, source);
}

TEST_F(PainterTest, PenModeSwitchWritesTheBlendOfEachType) {
    struct Case {
        int type;
        float paint_dst;
        bool factor;
    };
    for (Case c : {Case{kMakeupPaintType, 5, false}, Case{int(PaintType::DrawLine), 10, true},
                   Case{int(PaintType::Scribble), 1, false}}) {
        auto& p = painter("pen", [&](RenderTexturePainter& p) { p.paintType = c.type; });
        auto& m = *p.penMat();
        // The painter starts in paint mode, so this call finds no change and the cutoff read next
        // is the one from the setup: 0 for DrawLine and 0.01 for the others.
        p.set_isErase(false);  // unchanged: nothing written
        EXPECT_FLOAT_EQ(m.get_float("_Cutoff"), 0.01f * (c.type != int(PaintType::DrawLine)));
        p.set_isErase(true);
        // Erasing uses the same blend pair for the three types. Only the way back differs, in the
        // destination factor, so the switch has to remember which type it serves.
        EXPECT_EQ(m.get_float("_BlendSrc"), 0);
        EXPECT_EQ(m.get_float("_BlendDst"), 10);
        EXPECT_EQ(m.get_float("_Cutoff"), 0);
        p.set_isErase(false);
        EXPECT_EQ(m.get_float("_BlendSrc"), 5);
        EXPECT_EQ(m.get_float("_BlendDst"), c.paint_dst) << c.type;
        // The extra factor is written for DrawLine alone; the other materials must not even have
        // the property.
        EXPECT_EQ(m.has_property("_FactorA"), c.factor);
    }
}

TEST_F(PainterTest, MakeupCompositeReplacesEarlierPaintInsideTheStrokeOnly) {
    auto& main = painter("main", [](RenderTexturePainter& p) {
        p.paintType = kMakeupPaintType;
        p.useSourceTexSize = false;
        p.m_canvasWidth = p.m_canvasHeight = 32;
        p.m_sourceTex = eng::textures().get("solid/FF0000/32x32");
    });
    auto& temp = painter("temp", [](RenderTexturePainter& p) {
        p.paintType = int(PaintType::Scribble);
        p.useSourceTexSize = false;
        p.m_canvasWidth = p.m_canvasHeight = 32;
        p.brushScale = 4;
    });
    // The main pen is a little narrower than the temporary one, 0.92 * 4 = 3.68. Both sizes lie
    // between the 3.5 and 4.5 px limits checked below.
    main.brushScale = 0.92f * temp.brushScale;
    main.renderTexture()->fill({0, 0, 1, 1});  // earlier makeup
    // The temporary painter takes over the main one's source, so the stroke shows the red source
    // texture.
    temp.set_sourceTexture(main.sourceTexture());
    const Vec2 centre = screen_of(temp, 16, 16);
    makeup_stroke_frame(main, temp, screen_of(main, 8, 16), centre);  // the stroke's first point: nothing drawn
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(main.renderTexture()->pixel(x, y), kBlue);
    // The second point closes the segment from x 8 to x 24. The temporary painter's point stays at
    // its centre while the main one's moves.
    makeup_stroke_frame(main, temp, screen_of(main, 24, 16), centre);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float d = segment_distance({x + 0.5f, y + 0.5f}, {8, 16}, {24, 16});
            if (d <= 3.5f) {
                ASSERT_EQ(main.renderTexture()->pixel(x, y), kRed) << x << "," << y;
            }
            if (d >= 4.5f) {
                ASSERT_EQ(main.renderTexture()->pixel(x, y), kBlue) << x << "," << y;
            }
        }
    // The temporary canvas is blank again after the frame, so nothing of this stroke can leak into
    // the next one.
    for (auto b : temp.renderTexture()->rgba) ASSERT_EQ(b, 0);
}

TEST_F(PainterTest, DisposeReleasesCanvasAndQuad) {
    auto& p = painter("gone", [](RenderTexturePainter& p) { p.paintType = kMakeupPaintType; });
    p.Dispose();
    // The painter's own state is gone at once, but the renderer is looked for only after a frame
    // has passed. The object itself stays, so p can still be used.
    EXPECT_FALSE(p.isInited());
    EXPECT_EQ(p.renderTexture(), nullptr);
    game.frames(1);
    EXPECT_EQ(p.object().get<eng::MeshRenderer>(), nullptr);
    p.ClearCanvas();  // no canvas: nothing happens
}

// ---- daily tasks ----

struct TaskController : eng::Component, MakeupTaskFlags {};
// Registering happens as a side effect of initialising this constant, which nothing reads, hence
// the attribute.
[[maybe_unused]] const auto task_controller_registration = eng::register_type<TaskController>("TestTaskController");

TEST_F(PainterTest, LipstickStrokeCountsOncePerVisitOnDayTwo) {
    // The once-per-visit flags live on a controller in the scene, so one has to exist before the
    // first stroke.
    eng::world().create("controller").add<TaskController>();
    eng::store().set_int("Day", 2);
    GameManager::Instance().val = 1;
    auto& p = painter("lips", [](RenderTexturePainter& p) {
        p.paintType = kMakeupPaintType;
        p.useSourceTexSize = false;
        p.m_canvasWidth = p.m_canvasHeight = 64;
    });
    // Three separate strokes add one in total, because the first sets the flag that holds back the
    // others.
    for (float x : {10.f, 20.f, 30.f}) p.VectorGraphicDraw({x + 10, 32, 0}, {x, 32, 0}, false);
    EXPECT_EQ(eng::store().get_int("UseLipstick"), 1);
    undo_blush_task();  // the other task's undo changes nothing
    EXPECT_EQ(eng::store().get_int("UseLipstick"), 1);
    // The first undo takes the count from 1 to 0. The second finds nothing to undo and must not
    // bring it to -1.
    undo_lipstick_task();
    undo_lipstick_task();
    EXPECT_EQ(eng::store().get_int("UseLipstick"), 0);
    GameManager::Instance().val = 3;  // eye shade counts nothing
    p.VectorGraphicDraw({50, 32, 0}, {40, 32, 0}, false);
    EXPECT_EQ(eng::store().get_int("UseLipstick"), 0);
}

// The scene's controller is held between strokes and sounds: what is held must follow the scene as it changes.
TEST_F(PainterTest, HeldSceneLookupsFollowDestroyDeactivationAndSceneChange) {
    using Lookup = std::function<MakeupTaskFlags*()>;
    // Both lookups are brought to one signature. The scene lookup throws when there is no
    // controller, which is turned into null so that the same steps fit both.
    const std::pair<const char*, Lookup> lookups[] = {
        {"makeup flags", [] { return makeup_task_flags(); }},
        {"scene controller",
         []() -> MakeupTaskFlags* {
             try {
                 return &du::scene<TaskController>();
             } catch (const eng::LookupError&) {
                 return nullptr;
             }
         }},
    };
    for (const auto& [name, find] : lookups) {
        SCOPED_TRACE(name);
        eng::World& w = eng::world();
        auto& a = w.create("a").add<TaskController>();
        EXPECT_EQ(find(), &a);
        a.object().set_active(false);  // no longer found, as the scene's lookup finds active objects only
        EXPECT_EQ(find(), nullptr);
        auto& b = w.create("b").add<TaskController>();
        EXPECT_EQ(find(), &b);
        // Until the frame ends b is still in memory, so a held pointer to it would look usable;
        // the lookup has to notice the destruction and go back to a.
        w.destroy(b.object());  // gone at once, freed at the end of the frame
        a.object().set_active(true);
        EXPECT_EQ(find(), &a);
        // Now b is really freed, and the lookup must not touch it any more.
        w.step();
        EXPECT_EQ(find(), &a);
        // A new scene frees the old one's controller; the new scene's is found.
        TaskController* next = nullptr;
        game.boot_fixture("NextFixture", [&](eng::World& nw) { next = &nw.create("c").add<TaskController>(); });
        EXPECT_EQ(find(), next);
        // Destroying the last controller also leaves the world without one for the next lookup in
        // the list.
        w.destroy(next->object());
        EXPECT_EQ(find(), nullptr);
        w.step();
        EXPECT_EQ(find(), nullptr);
    }
}

}  // namespace

namespace {

TEST_F(PainterTest, SnapshotShowsThePaintedCanvas) {
    auto& p = painter("shown", [](RenderTexturePainter& p) {
        p.paintType = kMakeupPaintType;
        p.useSourceTexSize = false;
        p.m_canvasWidth = p.m_canvasHeight = 100;
        p.brushScale = 10;
    });
    // Blue marks the canvas, so that the snapshot can tell it from the red band and from the
    // background.
    p.renderTexture()->fill({0, 0, 1, 1});
    p.VectorGraphicDraw({90, 50, 0}, {10, 50, 0}, false);  // a red band across the middle
    eng::Image8 img = eng::render_snapshot(eng::world());
    // Image rows count downwards, so subtracting from cy moves up. The canvas is one unit high and
    // ends 0.5 units above the centre, between the two upper samples.
    const int cx = img.width / 2, cy = img.height / 2;
    EXPECT_EQ(img.pixel(cx, cy), 0xFF0000FFu);
    EXPECT_EQ(img.pixel(cx, cy - 30), 0x0000FFFFu);  // 0.31 units up: the blue canvas above the band
    EXPECT_EQ(img.pixel(cx, cy - 60), 0x282828FFu);  // 0.62 units up: off the canvas, the background
}

}  // namespace
