// The makeup painter's demo screens, used by the scenes "PainterDemo_Draw", "PainterDemo_Erase" and
// "PainterDemo_Mesh".
#include "game/painter_demo/PainterDemos.h"

#include "engine/material_data.h"
#include "engine/mesh.h"
#include "engine/world.h"
#include "game/contest/dressup/DressUp.h"

using namespace eng;

void show_progress(Image* bar, Text* text, float progress) {
    // The progress is a fraction and is not clamped here: 0.25 gives a bar 75 units wide and a
    // text of 25 percent.
    if (bar) bar->size.x = progress * 300.f;
    if (text) text->text = "Progress:" + du::float_text(progress * 100.f) + "%";
}

// ---- erase to reveal ----

void EarseController::start() {
    // Both are looked up on this object and are not registered as fields below, so the painter and
    // its checker must sit beside this component.
    _painter = object().get_ref<RenderTexturePainter>();
    _completeChecker = object().get_ref<PaintCompleteChecker>();
}

void EarseController::update() { erase_frame(_painter.get(), _completeChecker.get(), proBar.get(), proTex.get()); }

void EarseController::OnClickReset() {
    erase_reset(_painter.get(), _completeChecker.get(), proBar.get(), proTex.get());
}

// ---- drawing ----

void GameViewController::update() {
    RenderTexturePainter* p = painterCanvas.get();
    if (!p) return;
    // The controls first, as a physics step comes before the frame.
    const PenChoice c = read();
    // This painter holds the pen image itself, in penTex, where the second painter takes it
    // through its pen material. Without an active pen image the last one stays.
    if (c.pen) p->penTex = c.pen;
    if (c.colour) p->set_penColor(*c.colour);
    if (p->penMat()) p->penMat()->set_float("_Alpha", c.alpha);
    p->brushScale = c.scale;
    p->drawLerpDamp = c.lerp;
    p->set_isErase(c.erase);
    p->paintType = int(c.colourful ? PaintType::DrawColorfulLine : PaintType::DrawLine);

    // The stamp names its texture, material and target outright, so it reads the penTex and
    // brushScale set just above.
    pointer_frame([&](Vec2 s) { p->ClickDraw(s, nullptr, p->penTex, p->brushScale, p->penMat(), p->renderTexture()); },
                  [&](Vec2 s) { p->Drawing(s); }, [&] { p->EndDraw(); });
}

void GameViewController::OnClickClearCanvas() {
    if (auto* p = painterCanvas.get()) p->ClearCanvas();
}

// ---- scale adapter ----

void Native2DLayerScaler::start() {
    // A canvas scaled to 0.01 gives this object a scale of 1. It is worked out once, so later
    // changes to the canvas are not followed.
    if (GameObject* r = referenceCanvas.get()) object().set_local_scale(r->local_scale() * 100.f);
}

// ---- mesh painting ----

namespace {
TexturePtr paint_texture(const GameObject& o) {
    // Null covers a missing renderer, a missing material and an empty slot alike, so callers need
    // a single test.
    auto* r = o.get<MeshRenderer>();
    return r && r->material ? r->material->get_texture("_PaintTex") : nullptr;
}
}  // namespace

void Paint3DController::start() {
    GameObject* m = map.get();
    if (!m) return;
    // Inactive parts of the model start clean too.
    World::for_each_in(*m, [](GameObject& o) {
        TexturePtr t = paint_texture(o);
        if (!t) return;
        raster::clear(*t, {0, 0, 0, 0});
        // A snapshot draws a renderer's main texture: let it show the paint.
        auto& mat = *o.get<MeshRenderer>()->material;
        // A main texture that is already there is kept. Otherwise both slots share one texture,
        // and later stamps show in both.
        if (!mat.get_texture("_MainTex")) mat.set_texture("_MainTex", t);
    });
}

void Paint3DController::update() {
    if (GameObject* m = map.get()) {
        Vec3 e = m->local_euler();
        // Scaling by the frame time keeps the turn at 5 a second whatever the frame rate: a frame
        // of 0.02 seconds adds 0.1.
        e.y += 5.f * world().delta_time();
        m->set_local_euler(e);
    }
    // One press makes one stamp; holding the button does not draw a line.
    if (world().input().button_down(0) && pen) DrawOnMesh();
}

void Paint3DController::DrawOnMesh() {
    const CameraView& cam = world().camera();
    const Vec3 w = cam.screen_to_world(world().input().mouse_position());
    // The ray starts at the camera's depth and runs straight along z for every pointer position,
    // which suits a camera without perspective.
    const auto hit = raycast_meshes(world(), {w.x, w.y, cam.position.z}, {0, 0, 1});
    if (!hit) return;
    if (TexturePtr rt = paint_texture(hit->collider->object())) Draw(*rt, hit->uv);
}

void Paint3DController::Draw(Texture& rt, Vec2 uv) {
    // DrawOnMesh is also registered to be called by name, past the pen test in update, so the pen
    // is tested again here.
    if (!pen || !drawMat) return;
    drawMat->set_color("_Color", color);
    const float w = float(pen->width) * penScale, h = float(pen->height) * penScale;
    const float W = float(rt.width), H = float(rt.height);
    // The stamp is centred on the hit, and v is flipped because it grows upwards while rows count
    // from the top. For a 512 by 512 texture, uv (0.25, 0.75) and a 64 pixel pen at scale 0.5, the
    // rectangle is 32 wide and starts at x 128 - 16 = 112 and y 512 - 384 - 16 = 112. Near an edge
    // it may reach past the texture.
    raster::texture_rect(rt, {uv.x * W - w / 2, H - uv.y * H - h / 2, w, h}, pen, *drawMat);
    Graphics::active = nullptr;
}

namespace {
const auto reg_erase = register_type<EarseController>("EarseController")
                           .field("proBar", &EarseController::proBar)
                           .field("proTex", &EarseController::proTex)
                           .method("OnClickReset", &EarseController::OnClickReset);
// A named, non-const builder again, because pen_control_fields adds its fields through a
// reference.
auto reg_view_builder = register_type<GameViewController>("GameViewController");
const auto reg_view = pen_control_fields(reg_view_builder)
                          .field("painterCanvas", &GameViewController::painterCanvas)
                          .method("OnClickClearCanvas", &GameViewController::OnClickClearCanvas);
const auto reg_scaler = register_type<Native2DLayerScaler>("Native2DLayerScaler")
                            .field("referenceCanvas", &Native2DLayerScaler::referenceCanvas);
const auto reg_3d = register_type<Paint3DController>("Paint3DController")
                        .field("pen", &Paint3DController::pen)
                        .field("penScale", &Paint3DController::penScale)
                        .field("map", &Paint3DController::map)
                        .field("drawMat", &Paint3DController::drawMat)
                        .field("color", &Paint3DController::color)
                        .method("DrawOnMesh", &Paint3DController::DrawOnMesh);
}  // namespace
