// Used by the scenes "MainScene_DressUp", "PainterDemo_Draw" and "PainterDemo_Erase".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/components.h"
#include "engine/mesh.h"
#include "engine/object.h"
#include "engine/raster.h"
#include "game/contest/dressup/PaintStroke.h"

// Values of RenderTexturePainter::paintType; kMakeupPaintType (100) is the dress-up scene's own makeup pen.
enum class PaintType : int { Scribble = 0, DrawLine = 1, DrawColorfulLine = 2, None = 3 };

// An off-screen canvas shown on a quad of its own object, painted in canvas pixels (origin top-left, y down) by
// strokes of triangles with round caps or of stamped pen textures.
class RenderTexturePainter : public eng::Component {
public:
    std::string m_SortingLayerName = "Default";
    int m_SortingOrder = 0;
    bool useSourceTexSize = true;
    int m_canvasWidth = 512, m_canvasHeight = 512;
    eng::Color m_canvasColor{1, 1, 1, 0};
    int paintType = 0;
    bool useVectorGraphic = true;
    eng::TexturePtr penTex;
    eng::TexturePtr m_sourceTex;
    eng::TexturePtr m_maskTex;
    eng::Shader m_paintShader = eng::Shader::Paint;
    eng::Shader m_scribbleShader = eng::Shader::Scribble;
    int m_cullMode = 2;
    eng::Color m_penColor{1, 0, 0, 1};
    float brushScale = 1.f;
    float drawLerpDamp = 0.02f;
    bool m_isEraser = false;
    std::vector<eng::Color> paintColorful{{1, 0, 0, 1}, {0, 1, 0, 1}};
    float colorChangeRate = 1.f;
    bool isAutoInit = false;
    bool isAutoDestroy = true;
    bool isShowSource = false;
    // Run time.
    eng::TexturePtr m_rt;
    bool m_inited = false;
    std::shared_ptr<eng::Material> m_penMat, m_canvasMat;
    int m_colorfulIndex = 1;
    float m_colorfulTime = 0;
    bool m_isDrawing = false;
    eng::Vec3 m_prevMousePosition{};
    PixelArea m_uv{0, 0, 1, 1};
    eng::Ref<eng::AudioSource> _audiosource;

    // Properties.
    const std::string& sortingLayerName() const { return m_SortingLayerName; }
    void set_sortingLayerName(const std::string& v);
    int sortingOrder() const { return m_SortingOrder; }
    void set_sortingOrder(int v);
    const eng::TexturePtr& renderTexture() const { return m_rt; }
    bool isInited() const { return m_inited; }
    const std::shared_ptr<eng::Material>& penMat() const { return m_penMat; }
    const std::shared_ptr<eng::Material>& canvasMat() const { return m_canvasMat; }
    bool isErase() const { return m_isEraser; }
    void set_isErase(bool v);
    eng::Color penColor() const { return m_penColor; }
    void set_penColor(eng::Color c) { m_penColor = c; }
    eng::Color canvasColor() const { return m_canvasColor; }
    void set_canvasColor(eng::Color c);
    float canvasAlpha() const { return m_canvasColor.a; }
    void set_canvasAlpha(float a);
    const eng::TexturePtr& sourceTexture() const { return m_sourceTex; }
    void set_sourceTexture(eng::TexturePtr t);
    const eng::TexturePtr& maskTexture() const { return m_maskTex; }
    void set_maskTexture(eng::TexturePtr t);
    int canvasWidth() const { return m_canvasWidth; }
    void set_canvasWidth(int w);
    int canvasHeight() const { return m_canvasHeight; }
    void set_canvasHeight(int h);

    // Operations.
    void Init();
    // A null camera is the main one; null textures and materials are the painter's own.
    void ClickDraw(eng::Vec2 screenPos, const eng::CameraView* camera = nullptr, eng::TexturePtr pen = nullptr,
                   float penScale = 1.f, std::shared_ptr<eng::Material> drawMat = nullptr,
                   eng::TexturePtr rt = nullptr);
    void Drawing(eng::Vec2 screenPos, const eng::CameraView* camera = nullptr, bool drawOutside = false);
    void VectorGraphicDraw(eng::Vec3 current, eng::Vec3 prev, bool drawOutside);
    void LerpDraw(eng::Vec3 current, eng::Vec3 prev, bool drawOutside);
    void EndDraw() { m_isDrawing = false; }
    void ResetCanvas();
    void ClearCanvas();
    void ShowScribbleComplete();
    void ResetImage_fun();
    void ResetImage1_fun();
    std::shared_ptr<eng::Material> CreateMat(eng::Shader shader, eng::Color c, float src, float dst, float alpha,
                                             float cutoff);
    void CreateQuad(const std::shared_ptr<eng::Material>& mat);
    eng::Vec2 SpriteHitPoint2UV(eng::Vec3 hitPoint) const;
    static bool Intersect(const PixelArea& a, const PixelArea& b);
    void Dispose();

    // A screen point as a canvas pixel point (z = 0).
    eng::Vec3 ScreenToCanvas(eng::Vec2 screenPos, const eng::CameraView* camera) const;

    void start() override;
    void on_destroy() override;
    const eng::Texture* canvas() const override { return m_rt.get(); }

private:
    void clear_to(eng::Color c);
    void copy_source();
};

// One held frame of a makeup stroke over a layer's main painter and its temporary painter (same place and size):
// the temporary painter paints the stroke's shape, the main painter's erasing pen clears the same segment, then
// the temporary canvas material stamps the source colour over the whole main canvas where the stroke lies,
// replacing earlier makeup there instead of darkening it, and the temporary canvas is cleared.
void makeup_stroke_frame(RenderTexturePainter& main, RenderTexturePainter& temp, eng::Vec2 toolScreen,
                         eng::Vec2 tempScreen);
