// The coverage checker over the second painter, PainterProgressChecker, used by the scene "Painter2Demo_Erase".
#include "game/painter_demo/PainterProgressChecker.h"

#include "engine/registry.h"
#include "game/painter_demo/Painter.h"

using namespace eng;

void PainterProgressChecker::start() {
    // A painter set beforehand is kept; the lookup on this object comes before Reset so that the
    // reset runs with the painter in place.
    if (!m_painter2) m_painter2 = object().get_ref<Painter>();
    Reset();
}

bool PainterProgressChecker::pen_lerp_size(Vec2& size) const {
    const Painter* p = m_painter2.get();
    const TexturePtr pen = p ? p->penTexture() : nullptr;
    // Without a painter or pen texture, size is left untouched, so callers must test the result
    // first.
    if (!pen) return false;
    // A pen 100 pixels wide at brush scale 1 gives 0.5.
    size = {float(pen->width) * p->brushScale * 0.005f, float(pen->height) * p->brushScale * 0.005f};
    return true;
}

float PainterProgressChecker::unit_factor() const {
    const Painter* p = m_painter2.get();
    return p && p->isUGUI() ? 100.f : 1.f;
}

namespace {
const auto reg = register_type<PainterProgressChecker>("PainterProgressChecker")
                     .base<PaintCompleteChecker>()
                     .field("checkData", &PainterProgressChecker::checkData)
                     .field("canResetData", &PainterProgressChecker::canResetData);
}  // namespace
