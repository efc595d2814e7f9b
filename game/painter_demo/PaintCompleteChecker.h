// The coverage checker over the makeup painter, PaintCompleteChecker, used by the scene "PainterDemo_Erase" (and,
// through PainterProgressChecker, by "Painter2Demo_Erase").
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

// Scene-data field: {"gridSize": [gx, gy], "checkPoints": [[x, y], ...]}, or the points made from a shape's
// texture as SetDataByTexture makes them: {"texture": NAME, "pen": NAME, "brushScale": S, "minAlpha": A}.
void json_to(const nlohmann::json& j, std::shared_ptr<ScribbleCheckData>& v, eng::FieldContext&);
// The check points of a shape: every pixel on a grid of a quarter pen whose alpha byte is above minAlpha.
void fill_check_points(ScribbleCheckData& data, const eng::Texture& texture, int gx, int gy, int minAlpha);

// How much of a shape has been painted: the share of its check points that a stroke has passed near.
class PaintCompleteChecker : public eng::Component {
public:
    std::shared_ptr<ScribbleCheckData> checkData;
    bool canResetData = true;
    eng::Ref<RenderTexturePainter> m_painter;
    bool m_isDown = false;
    eng::Vec3 m_prevMousePosition{};
    eng::Vec2 m_lerpSize{};
    int m_totalCount = 0;
    std::vector<eng::Vec2> m_checkPoints;
    std::vector<eng::Vec2> m_removePoints;

    RenderTexturePainter* painter() const { return m_painter.get(); }
    // 0 with nothing painted (or no points loaded), 1 when every point was reached.
    float Progress() const;
    void SetDataByTexture(const eng::Texture& texture, const eng::Texture& penTexture, float brushScale, int minAlpha);
    void Reset();
    void ClickDraw(eng::Vec2 screenPos, const eng::CameraView* camera = nullptr, bool isReverse = false);
    void Drawing(eng::Vec2 screenPos, const eng::CameraView* camera = nullptr);
    void LerpDraw(eng::Vec3 current, eng::Vec3 prev);
    void EndDraw() { m_isDown = false; }

    void start() override;

protected:
    // The pen's size in local units (half its pixels x brushScale / 100), when the painter has a pen.
    virtual bool pen_lerp_size(eng::Vec2& size) const;
    // How much larger grid steps and pen sizes are in the painter's local units than on a world quad.
    virtual float unit_factor() const { return 1.f; }
    virtual std::shared_ptr<ScribbleCheckData> new_data() const { return std::make_shared<ScribbleCheckData>(); }

private:
    eng::Vec3 local_point(eng::Vec2 screenPos, const eng::CameraView* camera) const;
    // Moves every point of from nearer to p than radius into to (or drops it when to is null).
    static void take_near(std::vector<eng::Vec2>& from, std::vector<eng::Vec2>* to, eng::Vec2 p, float radius);
    // When the checker works on the stored list itself, consuming it empties the stored data too.
    std::vector<eng::Vec2>& points();
};
