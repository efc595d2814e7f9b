// The second painter and the painter's demo screens: set-up errors, the stroke canvas and its merge, points from UI
// rectangles and meshes, and each screen played by pointer.
#include <gtest/gtest.h>

#include <functional>

#include "engine/log.h"
#include "engine/material_data.h"
#include "engine/mesh.h"
#include "engine/raster.h"
#include "engine/ui.h"
#include "engine/ui_controls.h"
#include "engine/world.h"
#include "game/painter_demo/Painter.h"
#include "game/painter_demo/Painter2Demos.h"
#include "game/painter_demo/PainterDemos.h"
#include "game/painter_demo/PainterProgressChecker.h"
#include "tests/support/driver.h"

using eng::Color;
using eng::Vec2;
using eng::Vec3;
using P2 = painter2::PaintType;

namespace {

constexpr std::uint32_t kRed = 0xFF0000FF, kBlue = 0x0000FFFF, kClear = 0x00000000;

std::shared_ptr<eng::Material> material(eng::Shader s, float src, float dst, float cutoff,
                                        eng::TexturePtr main = nullptr) {
    auto m = std::make_shared<eng::Material>(s);
    Painter::SetMat(*m, Color::white(), src, dst, 1, cutoff);
    if (main) m->set_texture("_MainTex", main);
    return m;
}

int count_pixels(const eng::Texture& t, std::uint32_t px) {
    int n = 0;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) n += t.pixel(x, y) == px;
    return n;
}

int count_alpha(const eng::Texture& t) {
    int n = 0;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) n += t.at(x, y)[3] != 0;
    return n;
}

Vec2 screen(float x, float y) { return eng::world().camera().world_to_screen({x, y, 0}); }

class Painter2Test : public ::testing::Test {
protected:
    play::Game game;
    void SetUp() override {
        game.boot_fixture("Painter2Fixture", [](eng::World&) {});
    }
    // A 100 x 100 painter at the origin, set up by the callback before it initialises.
    Painter& painter(const std::function<void(Painter&)>& setup, const std::string& name = "painter") {
        auto& p = eng::world().create(name).add<Painter>();
        p.isAutoInit = false;
        p.m_renderTexWidth = p.m_renderTexHeight = 100;
        setup(p);
        p.Init();
        return p;
    }
    static std::shared_ptr<eng::Material> disc_pen(int size = 20) {
        return material(eng::Shader::Paint, 5, 10, 0,
                        eng::textures().get("disc/" + std::to_string(size) + "x" + std::to_string(size)));
    }
};

TEST_F(Painter2Test, InitNeedsItsMaterialsAndStaysUninitialisedWithout) {
    struct Case {
        const char* name;
        bool pen, canvas, canvas2;
        P2 type;
        const char* error;  // nullptr: initialises
    };
    const Case cases[] = {
        {"no materials", false, false, false, P2::DrawLine, "Pen And CanvasMat is Null."},
        {"pen only", true, false, false, P2::DrawLine, "Pen And CanvasMat is Null."},
        {"canvas only", false, true, false, P2::Scribble, "Pen And CanvasMat is Null."},
        {"overlay without its second material", true, true, false, P2::ScribbleOverlay, "canvasMat2 is Null."},
        {"overlay", true, true, true, P2::ScribbleOverlay, nullptr},
        {"line", true, true, false, P2::DrawLine, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::clear_log();
        // A canvas given by the scene, so a refused painter has something it could wrongly draw on.
        auto given = std::make_shared<eng::Texture>(100, 100, Color{0, 0, 1, 1});
        Painter& p = painter([&](Painter& p) {
            p.paintType = int(c.type);
            p.m_rt = given;
            if (c.pen) p.penMat = disc_pen();
            if (c.canvas) p.canvasMat = material(eng::Shader::Paint, 1, 10, 0);
            if (c.canvas2) p.canvasMat2 = material(eng::Shader::Scribble, 1, 0, 0.02f);
        });
        EXPECT_EQ(p.isInited(), c.error == nullptr);
        const auto errors = game.errors();
        if (c.error) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
            p.Drawing({20, 50}, nullptr, nullptr, true, true);
            p.Drawing({70, 50}, nullptr, nullptr, true, true);
            p.ClickDraw({0, 0}, nullptr, nullptr, 1, nullptr, nullptr, true);
            EXPECT_EQ(count_pixels(*given, kBlue), 100 * 100);
            EXPECT_FALSE(p.m_isDrawing);
        } else {
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(p.renderTexture(), given);  // kept, not replaced
            ASSERT_TRUE(p.renderTexture2());
        }
    }
}

TEST_F(Painter2Test, InitGivesEachTypeItsCanvasAndPenBindings) {
    struct Case {
        const char* name;
        P2 type;
        bool erase;
        float src, dst;
    };
    const Case cases[] = {
        {"scribble paints additively", P2::Scribble, false, 5, 1},
        {"line", P2::DrawLine, false, 5, 10},
        {"colourful line", P2::DrawColorfulLine, false, 5, 10},
        {"erasing line", P2::DrawLine, true, 0, 10},
        {"overlay", P2::ScribbleOverlay, false, 5, 10},
        {"makeup pen", P2(kMakeupPaintType), false, 5, 5},
    };
    auto source = eng::textures().get("solid/FF0000/100x100");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Painter& p = painter([&](Painter& p) {
            p.paintType = int(c.type);
            p.m_isEraser = c.erase;
            p.m_sourceTex = source;
            p.penMat = material(eng::Shader::Paint, 1, 1, 0.5f);
            p.canvasMat = material(eng::Shader::Scribble, 1, 10, 0);
            p.canvasMat2 = material(eng::Shader::Scribble, 5, 10, 0.02f);
        });
        ASSERT_TRUE(p.isInited());
        EXPECT_EQ(p.penMat->get_float("_BlendSrc"), c.src);
        EXPECT_EQ(p.penMat->get_float("_BlendDst"), c.dst);
        if (c.type == P2::ScribbleOverlay) {
            EXPECT_EQ(p.canvasMat->get_texture("_MainTex"), p.renderTexture());
            EXPECT_EQ(p.canvasMat2->get_texture("_RenderTex"), p.renderTexture2());
            EXPECT_EQ(p.canvasMat2->get_texture("_SourceTex"), source);
            EXPECT_EQ(p.canvasMat2->get_float("_BlendSrc"), 1);
            EXPECT_EQ(p.canvasMat2->get_float("_BlendDst"), 0);
        } else if (c.type == P2::Scribble) {
            EXPECT_EQ(p.canvasMat->get_texture("_RenderTex"), p.renderTexture());
            EXPECT_EQ(p.canvasMat->get_texture("_SourceTex"), source);
        } else {
            EXPECT_EQ(p.canvasMat->get_texture("_MainTex"), p.renderTexture());
        }
        // The source property goes to the overlay material when there is one.
        auto other = eng::textures().get("solid/0000FF/100x100");
        p.set_sourceTex(other);
        EXPECT_EQ((p.canvasMat2 ? p.canvasMat2 : p.canvasMat)->get_texture("_SourceTex"), other);
    }
}

// A stroke into the stroke canvas, then merged into a main canvas holding earlier paint: inside the stroke the
// source replaces it, outside it stays.
TEST_F(Painter2Test, StrokeCanvasMergesIntoTheMainCanvas) {
    Painter& p = painter([](Painter& p) {
        p.paintType = int(P2::ScribbleOverlay);
        p.m_sourceTex = eng::textures().get("solid/FF0000/100x100");
        p.penMat = disc_pen();
        p.canvasMat = material(eng::Shader::Paint, 5, 10, 0.02f);
        p.canvasMat2 = material(eng::Shader::Scribble, 1, 0, 0.02f);
    });
    eng::raster::clear(*p.renderTexture(), {0, 0, 1, 1});
    // Rectangle-local points: the quad's units, 100 pixels each, centred.
    p.Drawing({-0.2f, 0}, nullptr, p.renderTexture2(), true, true);
    p.Drawing({0.2f, 0}, nullptr, p.renderTexture2(), true, true);
    EXPECT_EQ(p.renderTexture()->pixel(50, 50), kBlue);  // the stroke went to the stroke canvas only
    EXPECT_GT(count_alpha(*p.renderTexture2()), 0);
    p.DrawRT2OtherRT(p.renderTexture2(), p.renderTexture(), p.canvasMat2);
    p.ClearCanvas(p.renderTexture2());
    const auto& rt = *p.renderTexture();
    EXPECT_EQ(rt.pixel(50, 50), kRed);
    EXPECT_EQ(rt.pixel(31, 50), kRed);   // the cap around (30, 50)
    EXPECT_EQ(rt.pixel(50, 65), kBlue);  // 15 px off the segment
    EXPECT_EQ(rt.pixel(5, 5), kBlue);
    EXPECT_EQ(count_alpha(*p.renderTexture2()), 0);
    EXPECT_EQ(eng::Graphics::active, nullptr);

    // Nothing to merge from or into: nothing happens.
    p.DrawRT2OtherRT(nullptr, p.renderTexture(), p.canvasMat2);
    p.DrawRT2OtherRT(p.renderTexture2(), nullptr);
    EXPECT_EQ(rt.pixel(50, 50), kRed);
}

// Stamped segments into a given target with the pen material's texture; the colourful line moves the pen colour
// towards the next colour of its cycle each step.
TEST_F(Painter2Test, StampedColourfulSegmentGoesToTheGivenTarget) {
    Painter& p = painter([](Painter& p) {
        p.paintType = int(P2::DrawColorfulLine);
        p.useVectorGraphic = false;
        p.drawLerpDamp = 0.5f;
        p.m_penColor = {1, 0, 0, 1};
        p.paintColorful = {{1, 0, 0, 1}, {0, 0, 1, 1}};
        p.colorChangeRate = 6;  // a tenth of the way each 1/60 s step
        p.penMat = material(eng::Shader::Paint, 5, 10, 0, eng::textures().get("solid/FFFFFF/10x10"));
        p.canvasMat = material(eng::Shader::Paint, 1, 10, 0);
    });
    auto target = std::make_shared<eng::Texture>(100, 100);
    game.frames(1);  // the colour cycle runs on the frame's 1/60 s
    // Canvas pixels (25, 25) and (50, 25) as rectangle-local points.
    p.Drawing({-0.25f, 0.25f}, nullptr, target, false, true);
    p.Drawing({0, 0.25f}, nullptr, target, false, true);
    EXPECT_EQ(count_alpha(*p.renderTexture()), 0);
    // Five stamps of 10 px every 5 px from (25, 25): x from 20 to 50, y from 20 to 30.
    EXPECT_NE(target->at(20, 20)[3], 0);
    EXPECT_NE(target->at(49, 29)[3], 0);
    EXPECT_EQ(target->at(50, 25)[3], 0);
    EXPECT_EQ(target->at(25, 30)[3], 0);
    EXPECT_NEAR(p.penColor().b, 1 - 0.9f * 0.9f, 1e-4f);  // two steps towards blue
    EXPECT_EQ(p.penMat->get_color("_Color"), p.penColor());
}

TEST_F(Painter2Test, UIPainterTakesRectanglePointsInCanvasPixels) {
    Painter& p = painter([](Painter& p) {
        p.paintType = int(P2::DrawLine);
        p.m_isUGUI = true;
        p.m_penColor = {1, 0, 0, 1};
        p.penMat = disc_pen(10);
        p.canvasMat = material(eng::Shader::Paint, 1, 10, 0);
    });
    struct Case {
        Vec2 local, uv;
    };
    for (const Case& c : {Case{{0, 0}, {0.5f, 0.5f}}, Case{{-50, -50}, {0, 0}}, Case{{25, 40}, {0.75f, 0.9f}}}) {
        const Vec2 uv = p.SpriteHitPoint2UV({c.local.x, c.local.y, 0}, true);
        EXPECT_FLOAT_EQ(uv.x, c.uv.x);
        EXPECT_FLOAT_EQ(uv.y, c.uv.y);
    }
    EXPECT_TRUE(p.InRectangle({-50, 49}));
    EXPECT_FALSE(p.InRectangle({50, 0}));
    // A stamp at the rectangle's point (25, 40) lands on canvas pixel (75, 10).
    p.ClickDraw({25, 40}, nullptr, nullptr, 1, nullptr, nullptr, true);
    EXPECT_EQ(p.renderTexture()->pixel(75, 10), kRed);
    EXPECT_EQ(p.renderTexture()->pixel(75, 30), kClear);
}

// A painter whose points come from a mesh: the stroke lands at the ray's texture coordinate, and off the mesh the
// stroke ends instead of joining across the texture.
TEST_F(Painter2Test, MeshPainterDrawsAtTheHitsTextureCoordinate) {
    auto& model = eng::world().create("model");
    model.set_local_position({1, 0, 0});
    auto& collider = model.add<eng::MeshCollider>();
    collider.mesh = ResizePainterQuad::CreateQuad(200, 200);  // 2 x 2 units
    Painter& p = painter([&](Painter& p) {
        p.paintType = int(P2::DrawLine);
        p.m_penColor = {1, 0, 0, 1};
        p.penMat = disc_pen(10);
        p.canvasMat = material(eng::Shader::Paint, 1, 10, 0);
        p.m_colliders = {collider.ref<eng::MeshCollider>()};
    });
    // World (1.5, 0.5) is the quad's uv (0.75, 0.75): canvas pixel (75, 25).
    p.ClickDraw(screen(1.5f, 0.5f));
    EXPECT_EQ(p.renderTexture()->pixel(75, 25), kRed);
    EXPECT_EQ(count_pixels(*p.renderTexture(), kRed), count_alpha(*p.renderTexture()));
    p.ClearCanvas();
    p.Drawing(screen(0.5f, 0.5f));
    p.Drawing(screen(-3, 0.5f));  // off the mesh
    EXPECT_FALSE(p.m_isDrawing);
    p.Drawing(screen(1.5f, 0.5f));
    EXPECT_EQ(count_alpha(*p.renderTexture()), 0);  // a fresh stroke: no segment yet
    p.Drawing(screen(1.5f, -0.5f));
    EXPECT_EQ(p.renderTexture()->pixel(75, 50), kRed);
    EXPECT_EQ(p.renderTexture()->pixel(25, 25), kClear);
}

// The second checker reads its pen from the pen material; a UI painter's units are canvas pixels, so its pen size
// and grid steps are 100 times larger.
TEST_F(Painter2Test, ProgressCheckerMeasuresWithThePenMaterialsTexture) {
    struct Case {
        const char* name;
        bool ugui;
        float lerp, grid;
        std::size_t points;
    };
    for (const Case& c : {Case{"world quad", false, 0.04f, 2, 16}, Case{"UI rectangle", true, 4, 200, 1}}) {
        SCOPED_TRACE(c.name);
        Painter& p = painter(
            [&](Painter& p) {
                p.m_isUGUI = c.ugui;
                p.penMat = material(eng::Shader::Paint, 5, 10, 0, eng::textures().get("solid/FFFFFF/8x8"));
                p.canvasMat = material(eng::Shader::Paint, 1, 10, 0);
            },
            c.name);
        auto& checker = p.object().add<PainterProgressChecker>();
        game.frames(1);
        EXPECT_EQ(checker.painter(), &p);
        checker.SetDataByTexture(*eng::textures().get("solid/FFFFFF/8x8"), *p.penTexture(), 1, 0);
        EXPECT_FLOAT_EQ(checker.m_lerpSize.x, c.lerp);
        EXPECT_EQ(checker.checkData->gridSize.x, c.grid);
        EXPECT_EQ(checker.checkData->checkPoints.size(), c.points);
    }
    // On the world quad the seed of the makeup checker holds: a click at the centre takes 9 of the 16 points.
    auto& p = eng::world().find("world quad").require<Painter>();
    auto& checker = p.object().require<PainterProgressChecker>();
    checker.ClickDraw(screen(0, 0));
    EXPECT_FLOAT_EQ(checker.Progress(), 0.5625f);
}

TEST_F(Painter2Test, LayerScalerGivesOneCanvasPixelPerUIUnit) {
    auto& canvas = eng::world().create("canvas");
    canvas.set_local_scale({0.01f, 0.02f, 1});
    auto& layer = eng::world().create("layer");
    layer.add<Native2DLayerScaler>().referenceCanvas = canvas.ref();
    eng::world().create("alone").add<Native2DLayerScaler>();
    game.frames(1);
    EXPECT_EQ(layer.local_scale(), (Vec3{1, 2, 100}));
    EXPECT_EQ(eng::world().find("alone").local_scale(), (Vec3{1, 1, 1}));
}

// Meshes and materials written in scene data are checked as they are read: a bad one refuses the field instead of
// reading out of range later.
TEST_F(Painter2Test, SceneDataMeshesAndMaterialsAreChecked) {
    eng::FieldContext ctx;
    struct Case {
        const char* name;
        const char* json;
        bool mesh, ok;
    };
    const Case cases[] = {
        {"triangle", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "uv": [[0,0],[1,0],[0,1]], "triangles": [0,1,2]})",
         true, true},
        {"index past the vertices", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,3]})", true, false},
        {"negative index", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,-1,2]})", true, false},
        {"not triples", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1]})", true, false},
        {"material",
         R"({"shader": "scribble", "floats": {"_Cutoff": 0.02}, "textures": {"_PaintTex": {"canvas": [8, 4]}}})", false,
         true},
        {"unknown shader", R"({"shader": "glow"})", false, false},
        {"empty canvas", R"({"textures": {"_PaintTex": {"canvas": [0, 4]}}})", false, false},
        {"huge canvas", R"({"textures": {"_PaintTex": {"canvas": [100000, 100000]}}})", false, false},
        {"unknown texture", R"({"textures": {"_MainTex": "no/such"}})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto j = nlohmann::json::parse(c.json);
        auto read = [&] {
            if (c.mesh) {
                std::shared_ptr<eng::Mesh> m;
                eng::json_to(j, m, ctx);
            } else {
                std::shared_ptr<eng::Material> m;
                eng::json_to(j, m, ctx);
                EXPECT_EQ(m->get_texture("_PaintTex")->width, 8);
            }
        };
        if (c.ok) EXPECT_NO_THROW(read());
        else EXPECT_THROW(read(), std::exception);
    }
}

TEST_F(Painter2Test, ToggleGroupKeepsOneToggleOn) {
    auto& bar = eng::world().create("bar");
    auto& group = bar.add<eng::ToggleGroup>();
    std::vector<eng::Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        auto& t = eng::world().create("t" + std::to_string(i), &bar).add<eng::Toggle>();
        t.is_on = i == 0;
        toggles.push_back(&t);
    }
    game.frames(1);
    EXPECT_EQ(group.active_toggle(), toggles[0]);
    toggles[2]->click();
    EXPECT_EQ(group.active_toggle(), toggles[2]);
    EXPECT_FALSE(toggles[0]->is_on);
    toggles[2]->click();  // the one that is on stays on
    EXPECT_TRUE(toggles[2]->is_on);
    EXPECT_FALSE(toggles[1]->is_on);
}

// ---- the screens ----

class PainterDemoTest : public ::testing::Test {
protected:
    play::Game game;
    void boot(const std::string& scene) {
        game.boot(scene);
        game.frames(1);
    }
    static eng::Texture& canvas_of(const std::string& object) {
        auto& o = eng::world().find(object);
        if (auto* p = o.get<RenderTexturePainter>()) return *p->renderTexture();
        return *o.get<Painter>()->renderTexture();
    }
    void stroke(std::vector<Vec2> points) {
        auto& in = eng::world().input();
        in.press_world(points.front());
        game.frames(1);
        for (std::size_t i = 1; i < points.size(); ++i) {
            in.move_world(points[i]);
            game.frames(1);
        }
        in.release();
        game.frames(1);
    }
    void click(const std::string& name) {
        play::Result r = game.run("click " + name);
        ASSERT_TRUE(r.ok) << r.message;
    }
};

TEST_F(PainterDemoTest, EraseScreenResetShowsTheCoatAndScratchingRaisesTheProgress) {
    struct Case {
        const char* scene;
        const char* canvas;
    };
    for (const Case& c : {Case{"PainterDemo_Erase", "EraseCanvas"}, Case{"Painter2Demo_Erase", "Erase2Canvas"}}) {
        SCOPED_TRACE(c.scene);
        boot(c.scene);
        auto& bar = eng::world().find("ProgressBar").require<eng::Image>();
        auto& text = eng::world().find("ProgressText").require<eng::Text>();
        stroke({{-1, 1}, {1, 1}});
        const int coat = 300 * 300;
        EXPECT_LT(count_alpha(canvas_of(c.canvas)), coat);
        EXPECT_NE(text.text, "Progress:0%");

        click("ResetBtn");
        EXPECT_EQ(count_alpha(canvas_of(c.canvas)), coat);
        EXPECT_EQ(count_pixels(canvas_of(c.canvas), 0xA8A8B0FF), coat);
        EXPECT_EQ(bar.size.x, 0.f);
        EXPECT_EQ(bar.size.y, 20.f);
        EXPECT_EQ(text.text, "Progress:0%");

        stroke({{-1.2f, 0.5f}, {-0.4f, 0.5f}, {0.4f, 0.5f}, {1.2f, 0.5f}});
        const int left = count_alpha(canvas_of(c.canvas));
        EXPECT_LT(left, coat - 240 * 30);  // a band of 2.4 units by at least 0.3 is gone
        EXPECT_EQ(canvas_of(c.canvas).at(150, 150)[3], 0);
        ASSERT_EQ(text.text.rfind("Progress:", 0), 0u);
        const float shown = std::stof(text.text.substr(9));
        EXPECT_GT(shown, 5.f);
        EXPECT_LT(shown, 40.f);
        EXPECT_NEAR(bar.size.x, shown * 3, 0.01f);
        EXPECT_EQ(bar.size.y, 20.f);
        EXPECT_TRUE(game.errors().empty());
    }
}

// The erase screens hold their painter and checker by weak handle: with the painter gone, the reset and the
// scratching go on measuring and touch nothing that is gone.
TEST_F(PainterDemoTest, EraseScreensOutliveTheirPainter) {
    for (const char* scene : {"PainterDemo_Erase", "Painter2Demo_Erase"}) {
        SCOPED_TRACE(scene);
        boot(scene);
        auto& text = eng::world().find("ProgressText").require<eng::Text>();
        PaintCompleteChecker* checker = nullptr;
        eng::world().for_each([&](eng::GameObject& o) {
            if (auto* c = o.get<PaintCompleteChecker>()) {
                checker = c;
                if (auto* p = o.get<RenderTexturePainter>()) eng::world().destroy(*p);
                if (auto* p = o.get<Painter>()) eng::world().destroy(*p);
            }
        });
        ASSERT_NE(checker, nullptr);
        game.frames(1);
        EXPECT_EQ(checker->painter(), nullptr);
        if (auto* second = dynamic_cast<PainterProgressChecker*>(checker)) {
            EXPECT_EQ(second->painter(), nullptr);
        }
        click("ResetBtn");
        EXPECT_EQ(text.text, "Progress:0%");
        stroke({{-1.2f, 0.5f}, {-0.4f, 0.5f}, {0.4f, 0.5f}, {1.2f, 0.5f}});
        EXPECT_NE(text.text, "Progress:0%");
        EXPECT_TRUE(game.errors().empty()) << game.errors().front();
    }
}

// The drawing screens take pen, colour, size, alpha and spacing from their controls.
TEST_F(PainterDemoTest, DrawingScreensStampAndDrawWithTheControlsValues) {
    struct Case {
        const char* scene;
        const char* canvas;
    };
    const Case cases[] = {
        {"PainterDemo_Draw", "DrawCanvas"}, {"Painter2Demo_Draw", "Draw2Canvas"}, {"Painter2Demo_UGUI", "UICanvas"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        boot(c.scene);
        click("Colour_Blue");
        eng::world().find("PenScale").require<eng::Slider>().set_value(2);
        // A press stamps the disc pen (20 px) at twice its size: a disc 40 px across around canvas (200, 150).
        stroke({{0, 1}});
        eng::Texture& rt = canvas_of(c.canvas);
        EXPECT_EQ(rt.pixel(200, 150), kBlue);
        EXPECT_EQ(rt.pixel(200 + 18, 150), kBlue);
        EXPECT_EQ(rt.pixel(200 + 22, 150), kClear);
        EXPECT_EQ(rt.pixel(200, 150 - 18), kBlue);

        // Half alpha: a red stamp blends half over the transparent canvas, its alpha halved again.
        eng::world().find("PenAlpha").require<eng::Slider>().set_value(0.5f);
        click("Colour_Red");
        stroke({{-1, 1.5f}});
        const std::uint8_t* px = rt.at(100, 100);
        EXPECT_EQ(px[0], 128);
        EXPECT_EQ(px[2], 0);
        EXPECT_EQ(px[3], 64);

        // A drag draws a stroke of the pen's radius, 20 px, from the first point it moves to.
        eng::world().find("PenAlpha").require<eng::Slider>().set_value(1);
        stroke({{-1, -0.5f}, {-0.8f, -0.5f}, {1, -0.5f}});
        EXPECT_EQ(rt.pixel(200, 300), kRed);
        EXPECT_EQ(rt.pixel(200, 300 - 18), kRed);
        EXPECT_EQ(rt.pixel(200, 300 - 23), kClear);

        // The eraser clears what it passes over.
        click("EraserToggle");
        stroke({{0, 0.6f}, {0, 0.7f}, {0, 1.4f}});
        EXPECT_EQ(rt.at(200, 150)[3], 0);
        click("ClearBtn");
        EXPECT_EQ(count_alpha(rt), 0);

        // A pen drawn in its own colours paints white; the colourful line leaves the colour to its cycle.
        click("EraserToggle");
        click("Pen_Square");
        stroke({{0, 1}});
        EXPECT_EQ(rt.pixel(200, 150), 0xFFFFFFFF);
        click("ColourfulToggle");
        click("Colour_Blue");
        stroke({{-1, 1}, {-0.8f, 1}, {1, 1}});
        EXPECT_NE(rt.pixel(250, 150), kBlue);
        EXPECT_TRUE(game.errors().empty());
    }
}

// With the spacing slider at 1e-8 of the pen, a stroke's stamps are counted, not stepped: each drawing screen's
// script plays to its end and paints.
TEST_F(PainterDemoTest, ATinySpacingPlaysToTheEnd) {
    const std::pair<const char*, const char*> cases[] = {
        {"PainterDemo_Draw", "DrawCanvas"}, {"Painter2Demo_Draw", "Draw2Canvas"}, {"Painter2Demo_UGUI", "UICanvas"}};
    for (const auto& [scene, canvas] : cases) {
        SCOPED_TRACE(scene);
        boot(scene);
        auto& spacing = eng::world().find("PenLerp").require<eng::Slider>();
        spacing.min_value = 1e-8f;
        spacing.set_value(1e-8f);
        play::Result r = game.run_file(play::scene_dir() + "/play/" + scene + ".play");
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_GT(count_pixels(canvas_of(canvas), kBlue), 0);
        EXPECT_TRUE(game.errors().empty());
    }
}

TEST_F(PainterDemoTest, MeshScreenStampsAtTheHitsTextureCoordinate) {
    boot("PainterDemo_Mesh");
    auto& mesh = eng::world().find("ModelMesh");
    auto tex = mesh.require<eng::MeshRenderer>().material->get_texture("_PaintTex");
    ASSERT_TRUE(tex);
    EXPECT_EQ(count_alpha(*tex), 0);
    game.seconds(2);  // the model has turned 10 degrees
    stroke({{0.3f, 0.8f}});
    const auto hit = eng::raycast_meshes(eng::world(), {0.3f, 0.8f, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    const int x = int(hit->uv.x * 256), y = int(256 - hit->uv.y * 256);
    EXPECT_EQ(tex->at(x, y)[3], 255);
    EXPECT_EQ(tex->at((x + 128) % 256, y)[3], 0);
    const int one = count_alpha(*tex);
    EXPECT_GT(one, 20 * 20);  // one stamp of the 24 px disc
    EXPECT_LE(one, 24 * 24);
    // A press beside the model paints nothing.
    stroke({{2.5f, 4}});
    EXPECT_EQ(count_alpha(*tex), one);
}

TEST_F(PainterDemoTest, EachScreenPlaysByItsPlayerScript) {
    struct Case {
        const char* scene;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"PainterDemo_Erase", [] { EXPECT_LT(count_alpha(canvas_of("EraseCanvas")), 300 * 300 - 2 * 240 * 30); }},
        {"Painter2Demo_Erase", [] { EXPECT_LT(count_alpha(canvas_of("Erase2Canvas")), 300 * 300 - 2 * 240 * 30); }},
        {"PainterDemo_Draw", [] { EXPECT_GT(count_pixels(canvas_of("DrawCanvas"), kBlue), 0); }},
        {"Painter2Demo_Draw", [] { EXPECT_GT(count_pixels(canvas_of("Draw2Canvas"), kBlue), 0); }},
        {"Painter2Demo_UGUI", [] { EXPECT_GT(count_pixels(canvas_of("UICanvas"), kBlue), 0); }},
        {"PainterDemo_Mesh",
         [] {
             auto tex = eng::world().find("ModelMesh").require<eng::MeshRenderer>().material->get_texture("_PaintTex");
             EXPECT_GT(count_alpha(*tex), 2 * 24 * 24);  // three stamps apart
         }},
        {"Painter2Demo_Layer",
         [] {
             // Merged into the layer, inside the disc only; the painter's own canvas is clear again.
             const eng::Texture& layer = *eng::world().find("LayerImage").require<eng::RawImage>().texture_data;
             EXPECT_EQ(layer.pixel(150, 150), kBlue);
             EXPECT_EQ(layer.pixel(150, 20), kBlue);
             EXPECT_EQ(layer.at(40, 20)[3], 0);  // under the stroke, outside the layer's disc
             EXPECT_EQ(count_alpha(canvas_of("LayerPainter")), 0);
         }},
        {"Painter2Demo_Scribble",
         [] {
             const eng::Texture& rt = canvas_of("ScribbleCanvas");
             EXPECT_EQ(rt.pixel(50, 150), 0xE02030FF);   // red stroke, left of the crossing
             EXPECT_EQ(rt.pixel(150, 150), 0x2040E0FF);  // the blue stroke replaced it where they cross
             EXPECT_EQ(rt.at(150, 280)[3], 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        play::Game g;
        g.boot(c.scene);
        play::Result r = g.run_file(play::scene_dir() + "/play/" + c.scene + ".play");
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(eng::world().scene_name(), c.scene);
        c.check();
        EXPECT_TRUE(g.errors().empty());
    }
}

}  // namespace
