#pragma once
// The makeup painter's test fixture: a scene of painters at the origin, for the painter's and its checker's tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/world.h"
#include "game/contest/dressup/RenderTexturePainter.h"
#include "tests/support/driver.h"

namespace painter_test {

inline constexpr std::uint32_t kRed = 0xFF0000FF, kBlue = 0x0000FFFF, kClear = 0x00000000;

// A scene of painters at the origin, each set up by a callback before it initialises.
class PainterTest : public ::testing::Test {
protected:
    play::Game game;

    RenderTexturePainter& painter(const std::string& name, const std::function<void(RenderTexturePainter&)>& setup,
                                  bool init = true) {
        auto& o = eng::world().create(name);
        auto& p = o.add<RenderTexturePainter>();
        setup(p);
        if (init) p.Init();
        return p;
    }
    void SetUp() override {
        game.boot_fixture("PainterFixture", [](eng::World&) {});
    }
    // The screen point over canvas pixel (x, y) of a painter at the origin.
    static eng::Vec2 screen_of(const RenderTexturePainter& p, float x, float y) {
        eng::Vec3 world{(x - float(p.m_canvasWidth) / 2) / 100.f, (float(p.m_canvasHeight) / 2 - y) / 100.f, 0};
        return eng::world().camera().world_to_screen(world);
    }
    static float segment_distance(eng::Vec2 c, eng::Vec2 a, eng::Vec2 b) {
        eng::Vec2 ab = b - a, ac = c - a;
        float t = std::clamp((ab.x * ac.x + ab.y * ac.y) / (ab.x * ab.x + ab.y * ab.y), 0.f, 1.f);
        return (c - (a + ab * t)).length();
    }
};

}  // namespace painter_test
