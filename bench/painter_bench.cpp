// The makeup painter on a 512x512 canvas: one brush stroke segment of radius 20 pixels (target <= 20 us) and one
// whole-canvas makeup composite (target <= 1 ms), beside a plain copy of the canvas's bytes, the memory bandwidth
// floor that the composite's cost is read against.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/raster.h"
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

}  // namespace
