// Used by the scene "MainScene_DressUp".
#pragma once
#include "engine/components.h"
#include "engine/object.h"
#include "engine/ui.h"

// One of the makeup brushes: follows the finger while dragged, tilts, and, for the eye brushes, closes or opens
// the eye and puts the painted eye layers in the order the brush needs; on release it glides back to `pos`.
class Draggable : public eng::Component, public eng::DragHandler {
public:
    eng::Ref<eng::GameObject> m_transform;
    eng::Vec3 pos{};
    eng::Ref<eng::AudioSource> sound;
    eng::Vec3 vec{};  // the brush's screen point during a drag (x, y pixels; z its depth)

    void start() override { m_transform = object().ref(); }
    void on_begin_drag(const eng::PointerDrag& d) override;
    void on_drag(const eng::PointerDrag& d) override;
    void on_end_drag(const eng::PointerDrag& d) override;
};
