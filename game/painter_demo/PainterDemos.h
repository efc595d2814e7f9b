// The makeup painter's demo screens, used by the scenes "PainterDemo_Draw", "PainterDemo_Erase" and
// "PainterDemo_Mesh".
#pragma once
#include <type_traits>

#include "engine/ui.h"
#include "engine/world.h"
#include "game/contest/dressup/RenderTexturePainter.h"
#include "game/painter_demo/PaintCompleteChecker.h"
#include "game/painter_demo/PenControls.h"

// How much of a coat the player has scratched off, on a bar 300 units wide and as a percentage text.
void show_progress(eng::Image* bar, eng::Text* text, float progress);

// One frame of an erase screen over either painter and its checker: while held the pen and the checker follow the
// pointer (the pen off the draw-area test) and the progress shows; the release ends both strokes.
template <class P, class C>
void erase_frame(P* painter, C* checker, eng::Image* bar, eng::Text* text) {
    const auto& in = eng::world().input();
    if (in.button(0)) {
        if (painter) {
            if constexpr (std::is_same_v<P, RenderTexturePainter>) painter->Drawing(in.mouse_position(), nullptr, true);
            else painter->Drawing(in.mouse_position(), nullptr, nullptr, true);
        }
        if (checker) {
            checker->Drawing(in.mouse_position());
            show_progress(bar, text, checker->Progress());
        }
    } else if (in.button_up(0)) {
        if (painter) painter->EndDraw();
        if (checker) checker->EndDraw();
    }
}

// An erase screen's reset: the full source shows again, the checker starts over and the pen erases.
template <class P, class C>
void erase_reset(P* painter, C* checker, eng::Image* bar, eng::Text* text) {
    if (painter) {
        painter->set_isErase(false);
        painter->ShowScribbleComplete();
    }
    if (checker) checker->Reset();
    if (painter) painter->set_isErase(true);
    show_progress(bar, text, 0);
}

// Erase to reveal: the pen erases the canvas and the checker tells how much is gone.
class EarseController : public eng::Component {
public:
    eng::Ref<eng::Image> proBar;
    eng::Ref<eng::Text> proTex;
    eng::Ref<RenderTexturePainter> _painter;
    eng::Ref<PaintCompleteChecker> _completeChecker;

    void OnClickReset();
    void start() override;
    void update() override;
};

// Drawing with the pen, colour, size, alpha and spacing that the screen's controls choose.
class GameViewController : public PenControls {
public:
    eng::Ref<RenderTexturePainter> painterCanvas;

    void OnClickClearCanvas();
    void update() override;
};

// One canvas pixel per UI unit on a painter quad of 100 pixels a unit.
class Native2DLayerScaler : public eng::Component {
public:
    eng::Ref<eng::GameObject> referenceCanvas;
    void start() override;
};

// Stamps on a turning model where the pointer's ray meets it, through the model's texture coordinates.
class Paint3DController : public eng::Component {
public:
    eng::TexturePtr pen;
    float penScale = 1.f;
    eng::Ref<eng::GameObject> map;
    std::shared_ptr<eng::Material> drawMat;
    eng::Color color{1, 0, 0, 1};

    void DrawOnMesh();
    void Draw(eng::Texture& rt, eng::Vec2 uvPos);
    void start() override;
    void update() override;
};
