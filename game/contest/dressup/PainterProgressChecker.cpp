/*
 * Finds the Painter on its own object and derives from it the pen size and unit factor that paint
 * checking works with; while no Painter has been found, the size query returns false and the
 * factor is 1.
 */
#include "game/contest/dressup/PainterProgressChecker.h"

#include "engine/registry.h"
#include "game/contest/dressup/Painter.h"

using namespace eng;

void PainterProgressChecker::start() {
    if (!m_painter2) m_painter2 = object().get<Painter>();
    Reset();
}

bool PainterProgressChecker::pen_lerp_size(Vec2& size) const {
    const TexturePtr pen = m_painter2 ? m_painter2->penTexture() : nullptr;
    if (!pen) return false;
    // A pen 200 pixels wide at brushScale 1 gives a width of 1.0.
    size = {float(pen->width) * m_painter2->brushScale * 0.005f, float(pen->height) * m_painter2->brushScale * 0.005f};
    return true;
}

float PainterProgressChecker::unit_factor() const { return m_painter2 && m_painter2->isUGUI() ? 100.f : 1.f; }

namespace {
const auto reg = register_type<PainterProgressChecker>("PainterProgressChecker")
                     .base<PaintCompleteChecker>()
                     .field("checkData", &PainterProgressChecker::checkData)
                     .field("canResetData", &PainterProgressChecker::canResetData);
}  // namespace
