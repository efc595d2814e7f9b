// The makeup brush ScribbleImageController and CheckScribble, its twin driven by the pointer's own screen position.
// Used by the scene "MainScene_DressUp".
#include "game/contest/dressup/ScribbleImageController.h"

#include "engine/registry.h"
#include "engine/texture.h"
#include "engine/world.h"
#include "game/contest/dressup/DressUp.h"
#include "game/contest/dressup/MainSceneDU_Script.h"
#include "game/contest/dressup/MakeupTasks.h"

using du::kid;
using eng::Ease;
using eng::Vec2;

namespace {

// Sprites shared by the buttons of a row: set_mark puts kCircle on the unmarked ones and
// kCircleSelected on the chosen one.
constexpr const char* kCircle = "UpdatedAssets/MakeUpData/CicleIcon";
constexpr const char* kCircleSelected = "UpdatedAssets/MakeUpData/CicleIcon_Selected";

// The colour buttons' icon kinds, the scene controller's selector of each, and the brush it shows.
struct MakeupKind {
    // Compared with the part of the icon's sprite name before its first '_': a sprite "Lip_3"
    // gives "Lip" and picks the first row of kKinds.
    const char* icon;
    void (MainSceneDU_Script::*selector)(eng::GameObject* click, const std::string& select, const std::string& c);
    // Child index under BrushesPanel, so the order of the panel's children in the scene must agree
    // with this table.
    std::size_t brush;
};
// A kind without a row here calls no selector and leaves every brush hidden, because
// ChangeScribbleTexture hides them all before it searches the table.
const MakeupKind kKinds[] = {
    {"Lip", &MainSceneDU_Script::LipstickFun, 0},
    {"BlushOn", &MainSceneDU_Script::blushFun, 1},
    {"EyeShade", &MainSceneDU_Script::EyeShadeFun, 2},
    {"Eyelashes", &MainSceneDU_Script::EyelashFun, 3},
};

// An empty name means no texture and gives null without asking the texture store.
eng::TexturePtr texture_named(const std::string& name) { return name.empty() ? nullptr : eng::textures().get(name); }

Vec2 screen_point(const eng::GameObject& o) { return eng::world().camera().world_to_screen(o.position()); }

// Both painters of a layer start as the brush needs them, whatever the scene data gave.
void set_up(RenderTexturePainter& main, RenderTexturePainter& temp) {
    main.paintType = kMakeupPaintType;
    temp.paintType = int(PaintType::Scribble);
    // Derived from the temporary painter's scale, not from the main one's own, so running it twice
    // does not shrink the brush again. A temporary scale of 2 gives 1.84.
    main.brushScale = 0.92f * temp.brushScale;
}

// Both references are tested because this runs from on_disable, when either painter may be unset
// or already gone.
void end_strokes(eng::Ref<RenderTexturePainter>& main, eng::Ref<RenderTexturePainter>& temp) {
    if (auto* m = main.get()) m->EndDraw();
    if (auto* t = temp.get()) t->EndDraw();
}

// One frame of the held pointer: the press frame only hands the source over; the release ends both strokes.
template <class Stroke>
void brush_frame(RenderTexturePainter& main, RenderTexturePainter& temp, Stroke&& stroke) {
    const eng::Input& in = eng::world().input();
    // The temporary painter takes the main one's texture here, which is how a colour picked since
    // the last stroke reaches it: ChangeScribbleTexture sets only the main painter. No stroke is
    // drawn in this frame.
    if (in.button_down(0)) temp.set_sourceTexture(main.sourceTexture());
    else if (in.button(0)) stroke();
    // Tested apart from the press, so a tap that begins and ends within one frame still closes
    // both strokes.
    if (in.button_up(0)) {
        main.EndDraw();
        temp.EndDraw();
    }
}

void set_mark(eng::GameObject& button, const char* sprite, eng::Vec3 scale) {
    du::face(button) = du::resource(sprite);
    du::tweens().scale(button, scale, 0).ease(Ease::Linear);
}
// Resets the pressed button along with its siblings, so mark() has to come after it. A button
// without a parent is left as it is.
void unmark_row(eng::GameObject& button) {
    if (eng::GameObject* row = button.parent())
        for (auto& b : row->children()) set_mark(*b, kCircle, {1, 1, 1});
}
void mark(eng::GameObject& button) { set_mark(button, kCircleSelected, {1.11f, 1.11f, 1}); }

void slide_brushes_out(MainSceneDU_Script& c) {
    // The target is the x of a marker object in the scene, so the resting place is moved there and
    // not in code.
    du::tweens().move_x(*c.BrushesPanel, du::wx(*c.BrushPanel_OutDummy), 0.3f).ease(Ease::Linear);
}

}  // namespace

void set_eye_layer_orders(eng::GameObject& painterGroups, int eyelash, int eyeShade) {
    for (std::size_t i = 0; i < 2; ++i) {
        kid(kid(painterGroups, 3), i).require<RenderTexturePainter>().set_sortingOrder(eyelash);
        kid(kid(painterGroups, 2), i).require<RenderTexturePainter>().set_sortingOrder(eyeShade);
    }
}

// ---- ScribbleImageController ----

// Taken at the scene's wake, so the colour buttons reach the painter of a controller not yet switched on.
void ScribbleImageController::awake() {
    _painterCanvas = object().require<RenderTexturePainter>().ref<RenderTexturePainter>();
}
void ScribbleImageController::start() { set_up(*_painterCanvas, *tempPainter); }

void ScribbleImageController::update() {
    RenderTexturePainter& main = *_painterCanvas;
    RenderTexturePainter& temp = *tempPainter;
    // The main painter follows the Tool's screen position and the temporary one the position of
    // its own object. Both are worked out inside the stroke, so they are read only on frames that
    // paint.
    brush_frame(main, temp, [&] { makeup_stroke_frame(main, temp, screen_point(*Tool), screen_point(temp.object())); });
}

// A brush switched off while the pointer is held would miss the release, and its next stroke would start with a
// line from where this one stopped.
void ScribbleImageController::on_disable() { end_strokes(_painterCanvas, tempPainter); }

void ScribbleImageController::ChangeScribbleTexture(const std::string& texture) {
    auto& c = du::scene<MainSceneDU_Script>();
    c.Tap_Items();
    // Each group under the model's child 17 keeps its brush controller on child 0. All of them go
    // off, and all brushes are hidden, before the chosen kind's selector runs, so the previous
    // layer's brush does not keep painting.
    for (auto& group : kid(*c.CharObj, 17).children())
        kid(*group, 0).require<ScribbleImageController>().set_enabled(false);
    for (auto& brush : c.BrushesPanel->children()) brush->set_active(false);
    eng::GameObject& button = du::pressed();
    c.Selected_Save = button.ref();
    const std::string select = du::sprite_name(du::face(kid(button, 0)));
    // A sprite name without '_' is used whole, since find() then returns npos and substr() runs to
    // the end.
    const std::string kind = select.substr(0, select.find('_'));
    unmark_row(button);
    for (const MakeupKind& k : kKinds)
        if (kind == k.icon) {
            (c.*k.selector)(&button, select, button.name());
            kid(*c.BrushesPanel, k.brush).set_active(true);
            break;
        }
    // Follows unmark_row, which has just put the plain circle on this button too.
    mark(button);
    // Only the main painter changes here; brush_frame copies the texture to the temporary one at
    // the next press.
    _painterCanvas->set_sourceTexture(texture_named(texture));
}

// Wipes both painters, so nothing of a stroke remains in either, takes back the blush task through
// fun_Task and moves the mark to the clear button.
void ScribbleImageController::ClearCanvas_fun() {
    auto& c = du::scene<MainSceneDU_Script>();
    du::play_sound(*c.SoundsObject, 6);
    eng::GameObject& button = du::pressed();
    unmark_row(button);
    slide_brushes_out(c);
    _painterCanvas->ClearCanvas();
    tempPainter->ClearCanvas();
    fun_Task();
    mark(button);
}

void ScribbleImageController::ResetTexture_fun(const std::string& texture) {
    TaskClear_fun();
    auto& c = du::scene<MainSceneDU_Script>();
    du::play_sound(*c.SoundsObject, 6);
    eng::GameObject& button = du::pressed();
    unmark_row(button);
    slide_brushes_out(c);
    // Unlike ChangeScribbleTexture, a reset hands the texture to both painters at once instead of
    // leaving the temporary one to the next press. ResetImage_fun runs last, when the new texture
    // is already in place.
    _painterCanvas->set_sourceTexture(texture_named(texture));
    tempPainter->set_sourceTexture(texture_named(texture));
    mark(button);
    _painterCanvas->ResetImage_fun();
}

void ScribbleImageController::fun_Task() { undo_blush_task(); }
void ScribbleImageController::TaskClear_fun() { undo_lipstick_task(); }

// ---- CheckScribble ----

void CheckScribble::awake() { _painterCanvas = object().require<RenderTexturePainter>().ref<RenderTexturePainter>(); }
void CheckScribble::start() { set_up(*_painterCanvas, *tempPainter); }

void CheckScribble::update() {
    RenderTexturePainter& main = *_painterCanvas;
    RenderTexturePainter& temp = *tempPainter;
    // The pointer is read directly, so this twin needs no Tool. The temporary painter still paints
    // from its own object's position, as in ScribbleImageController.
    const Vec2 pointer = eng::world().input().mouse_position();
    brush_frame(main, temp, [&] { makeup_stroke_frame(main, temp, pointer, screen_point(temp.object())); });
}

void CheckScribble::on_disable() { end_strokes(_painterCanvas, tempPainter); }

// Changes the main painter's colour only: it selects no brush and marks no button, and the
// temporary painter catches up at the next press.
void CheckScribble::ChangeScribbleTexture(const std::string& texture) {
    _painterCanvas->set_sourceTexture(texture_named(texture));
}

namespace {
using S = ScribbleImageController;
// The strings are the names the scene data binds to. A method renamed in code must keep its string
// here, or the scene has to change with it.
const auto reg = eng::register_type<S>("ScribbleImageController")
                     .field("tempPainter", &S::tempPainter)
                     .field("_painterCanvas", &S::_painterCanvas)
                     .field("Tool", &S::Tool)
                     .method("ChangeScribbleTexture", &S::ChangeScribbleTexture)
                     .method("ClearCanvas_fun", &S::ClearCanvas_fun)
                     .method("ResetTexture_fun", &S::ResetTexture_fun)
                     .method("fun_Task", &S::fun_Task)
                     .method("TaskClear_fun", &S::TaskClear_fun);
const auto check_reg = eng::register_type<CheckScribble>("CheckScribble")
                           .field("tempPainter", &CheckScribble::tempPainter)
                           .field("_painterCanvas", &CheckScribble::_painterCanvas)
                           .method("ChangeScribbleTexture", &CheckScribble::ChangeScribbleTexture);
}  // namespace
