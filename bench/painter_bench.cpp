// The makeup painter on a 512x512 canvas: one brush stroke segment of radius 20 pixels (target <= 20 us) and one
// whole-canvas makeup composite (target <= 1 ms), beside a plain copy of the canvas's bytes, the memory bandwidth
// floor that the composite's cost is read against. Then a drawing screen's stroke frame with its spacing slider
// pulled to 1e-8 of the pen, which the painter holds at its smallest spacing (target <= 4 ms a frame).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/raster.h"
#include "engine/ui_controls.h"
#include "engine/world.h"
#include "game/contest/dressup/RenderTexturePainter.h"
#include "tests/support/driver.h"

namespace {

constexpr int kSize = 512;

struct Layer {
    play::Game game;
    RenderTexturePainter* main = nullptr;
    RenderTexturePainter* temp = nullptr;

    Layer() {
        game.boot_fixture("PainterBench", [](eng::World&) {});
        auto make = [](const char* name, int type, float scale) {
            auto& p = eng::world().create(name).add<RenderTexturePainter>();
            p.paintType = type;
            p.useSourceTexSize = false;
            p.m_canvasWidth = p.m_canvasHeight = kSize;
            p.m_sourceTex = eng::textures().get("solid/FF3366/512x512");
            p.brushScale = scale;
            p.Init();
            return &p;
        };
        main = make("main", kMakeupPaintType, 18.4f);
        temp = make("temp", int(PaintType::Scribble), 20.f);
        temp->set_sourceTexture(main->sourceTexture());
    }
};

void BM_StrokeSegmentRadius20(benchmark::State& state) {
    Layer l;
    float x = 100;
    for (auto _ : state) {
        l.main->VectorGraphicDraw({x + 12, 256, 0}, {x, 256, 0}, false);  // a finger's move in one frame
        x = x > 380 ? 100 : x + 12;
    }
    benchmark::DoNotOptimize(l.main->renderTexture()->rgba.data());
}
BENCHMARK(BM_StrokeSegmentRadius20)->Unit(benchmark::kMicrosecond);

void BM_WholeCanvasComposite(benchmark::State& state) {
    Layer l;
    l.temp->VectorGraphicDraw({300, 256, 0}, {200, 256, 0}, false);
    auto mat = l.temp->canvasMat();
    mat->set_float("_BlendSrc", 1);
    mat->set_float("_BlendDst", 0);
    const auto centre = eng::world().camera().world_to_screen({0, 0, 0});
    for (auto _ : state) l.main->ClickDraw(centre, nullptr, l.main->renderTexture(), 1.f, mat, l.main->renderTexture());
    benchmark::DoNotOptimize(l.main->renderTexture()->rgba.data());
}
BENCHMARK(BM_WholeCanvasComposite)->Unit(benchmark::kMicrosecond);

void BM_PlainCanvasCopy(benchmark::State& state) {
    std::vector<unsigned char> a(std::size_t(kSize) * kSize * 4, 1), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainCanvasCopy)->Unit(benchmark::kMicrosecond);

// One frame of a held stroke: the pointer moves 0.6 units, as the screens' scripts move it.
void BM_StrokeFrameAtTheSmallestSpacing(benchmark::State& state, const char* scene) {
    play::Game game;
    game.boot(scene);
    game.frames(1);
    auto& spacing = eng::world().find("PenLerp").require<eng::Slider>();
    spacing.min_value = 1e-8f;
    spacing.set_value(1e-8f);
    auto& in = eng::world().input();
    in.press_world({-1.2f, 0.5f});
    game.frames(1);
    float x = -1.2f;
    for (auto _ : state) {
        x = x > 0.6f ? -1.2f : x + 0.6f;
        in.move_world({x, 0.5f});
        game.frames(1);
    }
    in.release();
    game.frames(1);
}
BENCHMARK_CAPTURE(BM_StrokeFrameAtTheSmallestSpacing, PainterDemo_Draw, "PainterDemo_Draw")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StrokeFrameAtTheSmallestSpacing, Painter2Demo_Draw, "Painter2Demo_Draw")
    ->Unit(benchmark::kMillisecond);

}  // namespace
