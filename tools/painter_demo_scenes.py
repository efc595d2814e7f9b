#!/usr/bin/env python3
"""Writes the painter's demo screens under scenes/ (PainterDemo_* and Painter2Demo_*).

Run from the repository root: python3 tools/painter_demo_scenes.py
The output is checked in; edit this file, not the JSON it writes. The screens are started alone
(sweetkit --scene NAME); no road of the game leads to them.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cake_scenes import comp, img, o, ref, write  # noqa: E402  the shared scene-file builders


def call(target, component, method, arg=None):
    b = {"target": ref(target), "component": component, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def mat(shader="paint", floats=None, colors=None, textures=None):
    m = {"shader": shader}
    if floats:
        m["floats"] = floats
    if colors:
        m["colors"] = colors
    if textures:
        m["textures"] = textures
    return m


SPRITES = {
    "demo-bg": {"size": [5.8, 10.4], "tint": [0.95, 0.93, 0.96, 1]},
    "demo-button": {"size": [1.6, 0.6], "tint": [0.55, 0.7, 0.9, 1]},
    "demo-prize": {"size": [3.0, 3.0], "tint": [0.95, 0.75, 0.2, 1]},
    "demo-bar": {"size": [1, 1], "tint": [0.3, 0.75, 0.4, 1]},
}


def scene(comment, objects):
    return {"comment": comment, "camera": {"size": 5, "pos": [0, 0, -10]}, "sprites": SPRITES,
            "objects": [o("bg", sprite={"sprite": "demo-bg", "order": -10})] + objects}


def button(name, pos, binding, label):
    return o(name, pos, image=img("demo-button", (1.6, 0.6)), button=binding, kids=[o(name + "Text", text=label)])


def progress(prefix):
    """The erase screens' bar (300 units wide when full, 0.01 world units a unit) and percentage text."""
    return [o(prefix + "Bar", (-1.5, 3.6), scale=[0.01, 0.01, 1],
              image=img("demo-bar", (0, 20), 111, raycast_target=False)),
            o(prefix + "Text", (0, 4.1), text="Progress:0%")]


# ---- the drawing screens' controls, shared by both painters ---------------------------------------------------

PENS = [("Pen_Disc", "disc/20x20", False), ("Pen_Square", "solid/FFFFFF/16x16", True)]
COLOURS = [("Colour_Red", [1, 0, 0, 1]), ("Colour_Blue", [0, 0, 1, 1]), ("Colour_Green", [0, 0.8, 0, 1])]


def controls():
    pens = [o(n, (-1.0 + 2.0 * i, 0), image=img(tex, (0.8, 0.8), 112),
              toggle={"is_on": i == 0}, comps=[comp("PenSetting", isRawImg=raw)])
            for i, (n, tex, raw) in enumerate(PENS)]
    colours = [o(n, (-1.6 + 1.6 * i, 0), image=img("", (0.8, 0.8), 112, color=c), toggle={"is_on": i == 0})
               for i, (n, c) in enumerate(COLOURS)]
    return [
        o("PenBar", (0, -2.6), comps=[comp("ToggleGroup")], kids=pens),
        o("ColourBar", (0, -3.5), comps=[comp("ToggleGroup")], kids=colours),
        o("PenScale", (-2, -4.3), comps=[comp("Slider", value=1, min=0.2, max=3)]),
        o("PenAlpha", (0, -4.3), comps=[comp("Slider", value=1, min=0, max=1)]),
        o("PenLerp", (2, -4.3), comps=[comp("Slider", value=0.1, min=0.01, max=1)]),
        o("EraserToggle", (-1.2, 3.6), image=img("demo-button", (1.2, 0.5), 112), toggle={"is_on": False},
          kids=[o("EraserText", text="Eraser")]),
        o("ColourfulToggle", (1.2, 3.6), image=img("demo-button", (1.2, 0.5), 112), toggle={"is_on": False},
          kids=[o("ColourfulText", text="Colourful")]),
    ]


def control_fields(painter):
    return dict(leftBar=ref("PenBar"), rightBar=ref("ColourBar"), penScaleBar=ref("PenScale"),
                penAlphaBar=ref("PenAlpha"), penLerp=ref("PenLerp"), isEarseBar=ref("EraserToggle"),
                isColorfulBar=ref("ColourfulToggle"), painterCanvas=ref(painter))


def drawing_screen(comment, controller, painter_object):
    return scene(comment, [
        painter_object,
        o("Controller", comps=[comp(controller, **control_fields(painter_object["name"]))]),
        button("ClearBtn", (0, 4.4), call("Controller", controller, "OnClickClearCanvas"), "Clear"),
    ] + controls())


# ---- second painter materials ---------------------------------------------------------------------------------

def pen_mat(pen="disc/20x20"):
    return mat("paint", floats={"_BlendSrc": 5, "_BlendDst": 10, "_Alpha": 1, "_Cutoff": 0},
               colors={"_Color": [1, 1, 1, 1]}, textures={"_MainTex": pen})


def canvas_mat(shader="paint", cutoff=0.02, blend=(5, 10)):
    return mat(shader, floats={"_BlendSrc": blend[0], "_BlendDst": blend[1], "_Alpha": 1, "_Cutoff": cutoff},
               colors={"_Color": [1, 1, 1, 1]})


def world_quad(name, pos, painter_fields, extra=None):
    """A second painter on a world quad that ResizePainterQuad builds at its canvas size."""
    return o(name, pos, comps=[comp("Painter", **painter_fields), comp("MeshFilter"), comp("MeshRenderer"),
                               comp("MeshCollider"), comp("ResizePainterQuad")] + (extra or []))


def ui_painter(name, pos, painter_fields, size):
    """A second painter in a UI rectangle: one UI unit a canvas pixel."""
    return o(name, pos, scale=[0.01, 0.01, 1],
             comps=[comp("RawImage", size=list(size)), comp("Painter", m_isUGUI=True, **painter_fields)])


# ---- the screens ----------------------------------------------------------------------------------------------

ERASE_PEN = "disc/40x40"
COAT = "solid/A8A8B0/300x300"


def painter_demo_erase():
    return scene("Erase to reveal: the pen scratches a grey coat off a prize; the bar and text show how much is gone.", [
        o("Prize", (0, 0.5), sprite={"sprite": "demo-prize", "order": 0}),
        o("EraseCanvas", (0, 0.5), comps=[
            comp("RenderTexturePainter", paintType=0, useSourceTexSize=True, m_sourceTex=COAT, penTex=ERASE_PEN,
                 m_isEraser=True, isShowSource=True, isAutoInit=True, m_SortingOrder=5),
            comp("PaintCompleteChecker", checkData={"texture": COAT, "pen": ERASE_PEN, "brushScale": 1}),
            comp("EarseController", proBar=ref("ProgressBar"), proTex=ref("ProgressText")),
        ]),
        button("ResetBtn", (0, -3.8), call("EraseCanvas", "EarseController", "OnClickReset"), "Reset"),
    ] + progress("Progress"))


def painter_demo_draw():
    return drawing_screen(
        "Drawing: pen, colour, size, alpha and spacing from the controls; a press stamps, a drag draws.",
        "GameViewController",
        o("DrawCanvas", (0, 0.5), comps=[
            comp("RenderTexturePainter", paintType=1, useSourceTexSize=False, m_canvasWidth=400,
                 m_canvasHeight=400, penTex="disc/20x20", isAutoInit=True, m_SortingOrder=5)]))


def cube(size=1.0):
    """A cube of side 2*size: four corners a face, each face the whole texture."""
    faces = [((0, 0, -1), (1, 0, 0), (0, 1, 0)), ((0, 0, 1), (-1, 0, 0), (0, 1, 0)),
             ((1, 0, 0), (0, 0, 1), (0, 1, 0)), ((-1, 0, 0), (0, 0, -1), (0, 1, 0)),
             ((0, 1, 0), (1, 0, 0), (0, 0, 1)), ((0, -1, 0), (1, 0, 0), (0, 0, -1))]
    verts, uvs, tris = [], [], []
    for n, r, u in faces:
        base = len(verts)
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            verts.append([size * (n[k] + su * r[k] + sv * u[k]) for k in range(3)])
            uvs.append([(su + 1) / 2, (sv + 1) / 2])
        tris += [base, base + 1, base + 2, base + 2, base + 3, base]
    return {"vertices": verts, "uv": uvs, "triangles": tris}


def painter_demo_mesh():
    model_mat = mat("paint", floats={"_BlendSrc": 5, "_BlendDst": 10, "_Alpha": 1},
                    textures={"_PaintTex": {"canvas": [256, 256]}})
    stamp_mat = mat("paint", floats={"_BlendSrc": 5, "_BlendDst": 10, "_Alpha": 1, "_Cutoff": 0.01})
    return scene("Mesh painting: a press stamps the pen on the turning model where the pointer's ray meets it.", [
        o("Model", (0, 0.5), kids=[
            o("ModelMesh", comps=[comp("MeshFilter", mesh=cube(1.2)), comp("MeshRenderer", material=model_mat),
                                  comp("MeshCollider")])]),
        o("Paint3D", comps=[comp("Paint3DController", pen="disc/24x24", penScale=1, map=ref("Model"),
                                 drawMat=stamp_mat, color=[0.9, 0.1, 0.4, 1])]),
    ])


def painter2_demo_erase():
    return scene("Erase to reveal over the second painter: the pen scratches the coat off; the checker measures it.", [
        o("Prize", (0, 0.5), sprite={"sprite": "demo-prize", "order": 0}),
        world_quad("Erase2Canvas", (0, 0.5), dict(
            paintType=0, m_renderTexWidth=300, m_renderTexHeight=300, m_sourceTex=COAT, m_isEraser=True,
            isShowSource=True, penMat=pen_mat(ERASE_PEN), canvasMat=canvas_mat("scribble")),
            [comp("PainterProgressChecker", checkData={"texture": COAT, "pen": ERASE_PEN, "brushScale": 1})]),
        o("Erase2", comps=[comp("Earse2Controller", proBar=ref("ProgressBar"), proTex=ref("ProgressText"),
                                painter=ref("Erase2Canvas"), proChecker=ref("Erase2Canvas"))]),
        button("ResetBtn", (0, -3.8), call("Erase2", "Earse2Controller", "OnClickReset"), "Reset"),
    ] + progress("Progress"))


def painter2_demo_draw():
    return drawing_screen(
        "Drawing with the second painter on a world quad, with the same controls.",
        "PaintCanvas2Controller",
        world_quad("Draw2Canvas", (0, 0.5), dict(
            paintType=2, m_renderTexWidth=400, m_renderTexHeight=400, penMat=pen_mat(),
            canvasMat=canvas_mat(cutoff=0, blend=(1, 10)))))


def painter2_demo_ugui():
    return drawing_screen(
        "Drawing with the second painter in a UI rectangle: pointer points become points in the rectangle.",
        "PaintCanvas2UGUIController",
        ui_painter("UICanvas", (0, 0.5), dict(paintType=2, m_renderTexWidth=400, m_renderTexHeight=400,
                                              penMat=pen_mat(), canvasMat=canvas_mat(cutoff=0, blend=(1, 10))),
                   (400, 400)))


def painter2_demo_layer():
    merge = mat("paint", floats={"_BlendSrc": 5, "_BlendDst": 10, "_Alpha": 1, "_Cutoff": 0.01})
    return scene("Layer painting: a stroke is drawn on the painter's canvas and merged into the layer on release, "
                 "only inside the layer's shape.", [
        o("LayerImage", (0, 0.5), scale=[0.01, 0.01, 1], comps=[comp("RawImage", texture="disc/300x300",
                                                                      size=[300, 300])]),
        ui_painter("LayerPainter", (0, 0.5), dict(paintType=2, m_renderTexWidth=300, m_renderTexHeight=300,
                                                  m_penColor=[0, 0, 1, 1], penMat=pen_mat("disc/24x24"),
                                                  canvasMat=canvas_mat(cutoff=0, blend=(1, 10))), (300, 300)),
        o("Layer", comps=[comp("PainterCanva2Controller2", rawImg=ref("LayerImage"),
                               painterCanvas=ref("LayerPainter"), drawOtherRtMat=merge, penAlpha=1,
                               penColor=[0, 0, 1, 1])]),
    ])


def painter2_demo_scribble():
    overlay = canvas_mat("scribble", cutoff=0.02, blend=(1, 0))
    swatches = [("Swatch_Red", "solid/E02030/300x300"), ("Swatch_Blue", "solid/2040E0/300x300")]
    return scene("Scribble overlay: each held frame paints the stroke canvas, merges it into the main canvas with "
                 "the chosen colour, and clears it; a swatch changes the colour.", [
        world_quad("ScribbleCanvas", (0, 0.5), dict(
            paintType=1, m_renderTexWidth=300, m_renderTexHeight=300, m_sourceTex=swatches[0][1],
            penMat=pen_mat("disc/30x30"), canvasMat=canvas_mat(cutoff=0, blend=(5, 10)), canvasMat2=overlay)),
        o("Scribble", comps=[comp("ScribbleImage2Controller", painter=ref("ScribbleCanvas"))]),
    ] + [button(n, (-1 + 2 * i, -3.8), call("Scribble", "ScribbleImage2Controller", "ChangeScribbleTexture", tex),
                n.split("_")[1]) for i, (n, tex) in enumerate(swatches)])


SCREENS = {
    "PainterDemo_Erase": painter_demo_erase,
    "PainterDemo_Draw": painter_demo_draw,
    "PainterDemo_Mesh": painter_demo_mesh,
    "Painter2Demo_Erase": painter2_demo_erase,
    "Painter2Demo_Draw": painter2_demo_draw,
    "Painter2Demo_UGUI": painter2_demo_ugui,
    "Painter2Demo_Layer": painter2_demo_layer,
    "Painter2Demo_Scribble": painter2_demo_scribble,
}


def main():
    for name, build in SCREENS.items():
        write(name + ".json", build())


if __name__ == "__main__":
    main()
