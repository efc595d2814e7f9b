// The makeup brush ScribbleImageController and CheckScribble, its twin driven by the pointer's own screen position.
// Used by the scene "MainScene_DressUp".
#pragma once
#include <string>

#include "engine/object.h"
#include "game/contest/dressup/RenderTexturePainter.h"

// The makeup brush of one layer of the model's face: while the pointer is held it paints, with the brush tip's
// position, into the layer's main painter and its temporary painter, so a new stroke replaces the makeup under it
// in the colour of the layer's source texture. Its colour, clear and reset buttons are bound in the scene data.
class ScribbleImageController : public eng::Component {
public:
    eng::Ref<RenderTexturePainter> tempPainter;
    eng::Ref<RenderTexturePainter> _painterCanvas;
    eng::Ref<eng::GameObject> Tool;

    void awake() override;
    void start() override;
    void update() override;
    void on_disable() override;

    void ChangeScribbleTexture(const std::string& texture);
    void ClearCanvas_fun();
    void ResetTexture_fun(const std::string& texture);
    void fun_Task();       // the blush task's undo
    void TaskClear_fun();  // the lipstick task's undo
};

// The same two-painter scheme driven by the pointer's own screen position.
class CheckScribble : public eng::Component {
public:
    eng::Ref<RenderTexturePainter> tempPainter;
    eng::Ref<RenderTexturePainter> _painterCanvas;

    void awake() override;
    void start() override;
    void update() override;
    void on_disable() override;
    void ChangeScribbleTexture(const std::string& texture);
};

// Sorting orders of the eye layers under the model's painter groups: the eyelash painters (group 3) and the
// eye-shade painters (group 2), children 0 and 1 of each.
void set_eye_layer_orders(eng::GameObject& painterGroups, int eyelash, int eyeShade);
