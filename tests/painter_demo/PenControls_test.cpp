// The drawing screens' spacing and size sliders, given any range at run time: the painter gets only the values its
// scene data could give it.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/ui_controls.h"
#include "engine/world.h"
#include "game/painter_demo/Painter.h"
#include "game/contest/dressup/RenderTexturePainter.h"
#include "tests/support/driver.h"

namespace {

struct Pen {
    float spacing, scale;
};

// The pen numbers the screen's painter holds, whichever painter it draws with.
Pen painter_pen(const std::string& canvas) {
    auto& o = eng::world().find(canvas);
    if (auto* p = o.get<RenderTexturePainter>()) return {p->drawLerpDamp, p->brushScale};
    auto& p = o.require<Painter>();
    return {p.drawLerpDamp, p.brushScale};
}

void set_wide(const char* slider, float v) {
    auto& s = eng::world().find(slider).require<eng::Slider>();
    s.min_value = -1e9f;
    s.max_value = 1e9f;
    s.value = v;  // as a script would, past any check of the slider's own
}

TEST(PenSliders, ThePainterGetsOnlyWhatItsSceneDataCouldGiveIt) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float spacing_set, scale_set;
        float spacing, scale;  // what the painter gets
    };
    const Case cases[] = {
        {"within the range", 0.25f, 2.f, 0.25f, 2.f},
        {"spacing at its floor", 0.001f, 1.f, 0.001f, 1.f},
        {"spacing far below its floor", 1e-8f, 1.f, 0.001f, 1.f},
        {"no spacing", 0.f, 1.f, 0.001f, 1.f},
        {"negative spacing and size", -3.f, -2.f, 0.001f, 0.f},
        {"past both ceilings", 1e6f, 1e6f, 1000.f, 1000.f},
        {"not a number", nan, nan, 0.001f, 0.f},
    };
    const std::pair<const char*, const char*> screens[] = {
        {"PainterDemo_Draw", "DrawCanvas"}, {"Painter2Demo_Draw", "Draw2Canvas"}, {"Painter2Demo_UGUI", "UICanvas"}};
    for (const auto& [scene, canvas] : screens) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(scene) + ": " + c.name);
            play::Game game;
            game.boot(scene);
            game.frames(1);
            set_wide("PenLerp", c.spacing_set);
            set_wide("PenScale", c.scale_set);
            game.frames(1);
            const Pen p = painter_pen(canvas);
            EXPECT_FLOAT_EQ(p.spacing, c.spacing);
            EXPECT_FLOAT_EQ(p.scale, c.scale);
        }
    }
}

}  // namespace
