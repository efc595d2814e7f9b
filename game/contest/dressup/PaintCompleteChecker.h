#pragma once
#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/texture.h"

class RenderTexturePainter;

// Check points of a shape in the painter's local units (100 canvas pixels a unit, origin at the canvas centre).
struct ScribbleCheckData {
    eng::Vec2 gridSize;
    std::vector<eng::Vec2> checkPoints;
};

// How much of a shape has been painted: the share of its check points that a stroke has passed near.
class PaintCompleteChecker : public eng::Component {
public:
    std::shared_ptr<ScribbleCheckData> checkData;
    bool canResetData = true;
    RenderTexturePainter* m_painter = nullptr;
    bool m_isDown = false;
    eng::Vec3 m_prevMousePosition{};
    eng::Vec2 m_lerpSize{};
    int m_totalCount = 0;
    std::vector<eng::Vec2> m_checkPoints;
    std::vector<eng::Vec2> m_removePoints;

    RenderTexturePainter* painter() const { return m_painter; }
    // 0 with nothing painted (or no points loaded), 1 when every point was reached.
    float Progress() const;
    void SetDataByTexture(const eng::Texture& texture, const eng::Texture& penTexture, float brushScale, int minAlpha);
    void Reset();
    void ClickDraw(eng::Vec2 screenPos, const eng::CameraView* camera = nullptr, bool isReverse = false);
    void Drawing(eng::Vec2 screenPos, const eng::CameraView* camera = nullptr);
    void LerpDraw(eng::Vec3 current, eng::Vec3 prev);
    void EndDraw() { m_isDown = false; }

    void start() override;

private:
    eng::Vec3 local_point(eng::Vec2 screenPos, const eng::CameraView* camera) const;
    // Moves every point of from nearer to p than radius into to (or drops it when to is null).
    static void take_near(std::vector<eng::Vec2>& from, std::vector<eng::Vec2>* to, eng::Vec2 p, float radius);
    // When the checker works on the stored list itself, consuming it empties the stored data too.
    std::vector<eng::Vec2>& points();
};
