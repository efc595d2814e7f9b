// The second painter core Painter and its quad helper ResizePainterQuad, used by the scenes "Painter2Demo_Draw",
// "Painter2Demo_Erase", "Painter2Demo_Layer", "Painter2Demo_Scribble" and "Painter2Demo_UGUI".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/object.h"
#include "engine/raster.h"
#include "game/contest/dressup/PaintStroke.h"

// The second painter core: materials come from the scene, a main canvas and a stroke canvas, and points may come
// from a UI rectangle or from a ray on a mesh's texture coordinates.
namespace painter2 {
// Values of Painter::paintType; they number apart from the makeup painter's.
enum class PaintType : int { Scribble = 0, ScribbleOverlay = 1, DrawLine = 2, DrawColorfulLine = 3, None = 4 };
}  // namespace painter2

class Painter : public eng::Component {
public:
    int paintType = 0;
    bool useVectorGraphic = true;
    bool m_renderTexMipmap = false;
    eng::TexturePtr m_sourceTex;
    int m_renderTexWidth = 256, m_renderTexHeight = 256;
    eng::Color m_penColor{1, 1, 1, 1};
    float brushScale = 1.f;
    float drawLerpDamp = 0.02f;
    bool m_isEraser = false;
    bool m_isUGUI = false;
    std::vector<eng::Color> paintColorful{{1, 0, 0, 1}, {0, 1, 0, 1}};
    float colorChangeRate = 1.f;
    bool isAutoInit = true;
    bool isAutoDestroy = true;
    bool isShowSource = false;
    std::shared_ptr<eng::Material> penMat, canvasMat, canvasMat2;
    eng::TexturePtr m_rt, m_rt2;
    bool m_inited = false;
    int m_colorfulIndex = 1;
    eng::Vec3 m_prevMousePosition{};
    float m_colorfulTime = 0;
    bool m_isDrawing = false;
    PixelArea m_uv{0, 0, 1, 1};
    eng::Color m_canvasColor{1, 1, 1, 0};
    std::vector<eng::Ref<eng::MeshCollider>> m_colliders;

    // Properties.
    const eng::TexturePtr& sourceTex() const { return m_sourceTex; }
    void set_sourceTex(eng::TexturePtr t);
    int renderTexWidth() const { return m_renderTexWidth; }
    int renderTexHeight() const { return m_renderTexHeight; }
    bool isUGUI() const { return m_isUGUI; }
    bool isInited() const { return m_inited; }
    const eng::TexturePtr& renderTexture() const { return m_rt; }
    void set_renderTexture(eng::TexturePtr t);
    const eng::TexturePtr& renderTexture2() const { return m_rt2; }
    void set_renderTexture2(eng::TexturePtr t);
    eng::Color penColor() const { return m_penColor; }
    void set_penColor(eng::Color c) { m_penColor = c; }
    bool isErase() const { return m_isEraser; }
    void set_isErase(bool v);
    // The pen texture is the pen material's main texture.
    eng::TexturePtr penTexture() const;

    // Operations. A null camera is the main one; null targets, pens and materials are the painter's own.
    void Init();
    static void SetMat(eng::Material& m, eng::Color c, float src, float dst, float alpha, float cutoff);
    void ShowTexture(const eng::TexturePtr& texture);
    void Drawing(eng::Vec2 screenPosOrUV, const eng::CameraView* camera = nullptr, eng::TexturePtr rt = nullptr,
                 bool drawOutside = false, bool posIsInRectangle = false);
    // One segment between two canvas points into the active render target (the main canvas when none is).
    void VectorGraphicDraw(eng::Vec3 current, eng::Vec3 prev, bool drawOutside);
    void LerpDraw(eng::Vec3 current, eng::Vec3 prev, bool drawOutside);
    void ClickDraw(eng::Vec2 screenPosOrUV, const eng::CameraView* camera = nullptr, eng::TexturePtr pen = nullptr,
                   float penScale = 1.f, std::shared_ptr<eng::Material> drawMat = nullptr, eng::TexturePtr rt = nullptr,
                   bool posIsInRectangle = false);
    void DrawRT2OtherRT(const eng::TexturePtr& rt, const eng::TexturePtr& otherRt,
                        std::shared_ptr<eng::Material> drawMat = nullptr);
    void EndDraw() { m_isDrawing = false; }
    void ResetCanvas(const eng::TexturePtr& rt = nullptr);
    void ClearCanvas(const eng::TexturePtr& rt = nullptr);
    void ShowScribbleComplete();
    eng::Vec2 SpriteHitPoint2UV(eng::Vec3 hitPointOrUV, bool posIsInRectangle = false) const;
    static bool Intersect(const PixelArea& a, const PixelArea& b) { return paint::intersect(a, b); }
    void Dispose();

    // The canvas UV under a screen point (or a rectangle-local point); empty when a mesh painter's ray misses.
    std::optional<eng::Vec2> PointToUV(eng::Vec2 screenPosOrLocal, const eng::CameraView* camera,
                                       bool posIsInRectangle) const;
    // A screen point as a point in the painter's own rectangle (local units).
    eng::Vec2 ScreenToLocal(eng::Vec2 screen, const eng::CameraView* camera = nullptr) const;
    // Whether a local point lies inside the painter's rectangle.
    bool InRectangle(eng::Vec2 local) const;

    void start() override;
    void on_destroy() override;
    const eng::Texture* canvas() const override { return m_rt.get(); }

private:
    eng::Texture* target() const;
    bool line_type() const;
    bool mesh_painter() const;
};

// Gives a painter's object a quad of its canvas size, for its mesh holder and its mesh collider.
class ResizePainterQuad : public eng::Component {
public:
    std::shared_ptr<eng::Mesh> _mesh;
    void ReiszeMesh();
    static std::shared_ptr<eng::Mesh> CreateQuad(int canvasWidth, int canvasHeight);
    void start() override { ReiszeMesh(); }
};
