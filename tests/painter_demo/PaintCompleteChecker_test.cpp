// The coverage checker over the makeup painter: points from a shape's texture, what a click and a stroke take, and
// strokes of pens of no size.
#include <gtest/gtest.h>

#include "engine/world.h"
#include "game/contest/dressup/RenderTexturePainter.h"
#include "game/painter_demo/PaintCompleteChecker.h"
#include "tests/contest/dressup/painter_fixture.h"

using eng::Vec2;

namespace {

class CheckerTest : public painter_test::PainterTest {
protected:
    PaintCompleteChecker& checker(RenderTexturePainter& p) {
        auto& c = p.object().add<PaintCompleteChecker>();
        game.frames(1);  // its start takes the painter
        return c;
    }
};

TEST_F(CheckerTest, ClickTakesPointsAndTheReverseClickRestoresThem) {
    auto& p = painter("shape", [](RenderTexturePainter& p) {
        p.paintType = int(PaintType::Scribble);
        p.penTex = eng::textures().get("solid/FFFFFF/8x8");
    });
    auto& c = checker(p);
    c.SetDataByTexture(*eng::textures().get("solid/FFFFFF/8x8"), *p.penTex, 1, 0);
    ASSERT_EQ(c.m_totalCount, 16);
    EXPECT_FLOAT_EQ(c.checkData->checkPoints.front().x, -0.04f);
    const Vec2 centre = eng::world().camera().world_to_screen({0, 0, 0});
    c.ClickDraw(centre);
    EXPECT_FLOAT_EQ(c.Progress(), 0.5625f);
    c.ClickDraw(centre, nullptr, true);
    EXPECT_FLOAT_EQ(c.Progress(), 0.f);
}

TEST_F(CheckerTest, StrokesConsumeTheStoredListWhenItMayNotBeCopied) {
    auto& p = painter("shape", [](RenderTexturePainter& p) { p.penTex = eng::textures().get("solid/FFFFFF/8x8"); });
    auto& c = checker(p);
    c.canResetData = false;
    c.SetDataByTexture(*eng::textures().get("solid/FFFFFF/8x8"), *p.penTex, 1, 0);
    auto& cam = eng::world().camera();
    c.Drawing(cam.world_to_screen({-0.05f, 0, 0}));
    c.Drawing(cam.world_to_screen({0.05f, 0, 0}));
    c.EndDraw();
    EXPECT_GT(c.Progress(), 0.f);
    const auto left = c.checkData->checkPoints.size();
    EXPECT_LT(left, 16u);
    c.Reset();  // the stored points are gone: the reset cannot bring them back
    EXPECT_EQ(c.m_totalCount, int(left));
}

TEST_F(CheckerTest, NoPointsOrNoPenMeasuresNothing) {
    auto& p = painter("bare", [](RenderTexturePainter&) {});
    auto& c = checker(p);
    EXPECT_EQ(c.Progress(), 0.f);  // nothing loaded
    c.SetDataByTexture(*eng::textures().get("solid/FFFFFF/8x8"), *eng::textures().get("solid/FFFFFF/2x2"), 1, 0);
    EXPECT_TRUE(c.checkData->checkPoints.empty());  // grid step 0
    EXPECT_EQ(c.Progress(), 0.f);
    c.LerpDraw({1, 0, 0}, {0, 0, 0});  // pen of no size: returns instead of stepping forever
}

// A pen scaled far below a pixel steps in counted stamps: the stroke ends.
TEST_F(CheckerTest, ATinyPenStillEndsItsStroke) {
    auto& p = painter("tiny", [](RenderTexturePainter& p) {
        p.penTex = eng::textures().get("solid/FFFFFF/8x8");
        p.brushScale = 1e-7f;
    });
    auto& c = checker(p);
    c.SetDataByTexture(*eng::textures().get("solid/FFFFFF/8x8"), *eng::textures().get("solid/FFFFFF/8x8"), 1, 0);
    c.LerpDraw({1, 0, 0}, {-1, 0, 0});
    EXPECT_LT(c.Progress(), 0.5f);  // a pen of almost no width takes next to nothing
}

}  // namespace
