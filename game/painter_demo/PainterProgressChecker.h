// The coverage checker over the second painter, PainterProgressChecker, used by the scene "Painter2Demo_Erase".
#pragma once
#include "game/painter_demo/PaintCompleteChecker.h"

class Painter;

// Check points of the second painter: as the makeup painter's, and whether they are for a flat or a 3D shape.
struct PainterCheckData : ScribbleCheckData {
    bool twoDOrThreeD = true;
};

// The coverage checker over the second painter: its pen is the pen material's main texture, and a UI painter's
// local units are canvas pixels, 100 times the world quad's.
class PainterProgressChecker : public PaintCompleteChecker {
public:
    eng::Ref<Painter> m_painter2;
    Painter* painter() const { return m_painter2.get(); }
    void start() override;

protected:
    bool pen_lerp_size(eng::Vec2& size) const override;
    float unit_factor() const override;
    std::shared_ptr<ScribbleCheckData> new_data() const override { return std::make_shared<PainterCheckData>(); }
};
