#!/usr/bin/env python3
"""Writes level 2's kit designer and final showcase scenes (and the art of their kit parts) under scenes/.

Run from the repository root: python3 tools/l2_kit_scenes.py
The output is checked in; edit this file, not the JSON and player scripts it writes.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "scenes")
FOLDER = "seen28/"
TINTS = [[0.95, 0.7, 0.8, 1], [0.75, 0.85, 0.95, 1], [0.85, 0.95, 0.75, 1]]

# Page order: (category, method, template, container, item sprite stem, art size, template scale, template order).
CATEGORIES = [
    ("kitfront", "KitFront_fun", "cake", "kit_cointainer", "front", [3.4, 1.6], 0.4, 3),
    ("Nailpolish", "NailPolish_fun", "nailpolish1", "Nailpaint_cointainer", "nail", [0.5, 0.9], 1, 4),
    ("lipstick", "Lipstick_fun", "lipstick1", "lipstick_cointainer", "lip", [0.45, 1.1], 1, 4),
    ("kit", "Kit_fun", "kit1", "kit1_cointainer", "kit", [3.4, 0.9], 1, 4),
    ("Try", "Try_fun", "try1", "Try_cointainer", "tray", [1.8, 0.7], 0.6, 2),
]
CONTAINERS = {"kit_cointainer": [0, 0.2], "Nailpaint_cointainer": [0.8, -1.2], "lipstick_cointainer": [0, -1.0],
              "kit1_cointainer": [0, -1.4], "Try_cointainer": [0, 0.9]}


def o(name, pos=None, **keys):
    e = {"name": name}
    if pos is not None:
        e["pos"] = list(pos) + [0] * (3 - len(pos))
    kids = keys.pop("kids", None)
    e.update(keys)
    if kids:
        e["children"] = kids
    return e


def button(method):
    return {"target": {"ref": "Script"}, "method": method}


def write_json(path, data):
    """One object a line: readable diffs without a line per number."""
    lines = ["{"]
    if "comment" in data:
        lines.append('  "comment": %s,' % json.dumps(data["comment"]))
    lines.append('  "sprites": {')
    sprites = list(data["sprites"].items())
    for i, (k, v) in enumerate(sprites):
        lines.append("    %s: %s%s" % (json.dumps(k), json.dumps(v), "," if i + 1 < len(sprites) else ""))
    lines.append("  },")
    lines.append('  "objects": [')
    for i, ob in enumerate(data["objects"]):
        lines.append("    %s%s" % (json.dumps(ob), "," if i + 1 < len(data["objects"]) else ""))
    lines.append("  ]")
    lines.append("}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def kit_parts():
    sprites = {}
    for _, _, _, _, stem, size, _, _ in CATEGORIES:
        for i in range(3):
            sprites["%s%s-%d" % (FOLDER, stem, i + 1)] = {"size": size, "tint": TINTS[i]}
    return {"comment": "The art of level 2's kit parts, all in one folder, as its kit designer and final showcase load it.",
            "sprites": sprites, "objects": []}


def designer():
    fields = {"panel": {"ref": "Panels"}, "next": {"ref": "next"}, "back": {"ref": "back"}}
    prefab_fields = ["kit_prefab", "nail_prefab", "lipstick_prefab", "kit1_prefab", "try_prefab"]
    for (panel, _, template, *_), field in zip(CATEGORIES, prefab_fields):
        fields[field] = {"ref": template}
        fields[panel] = {"ref": panel + "_panel"}
    templates, panels = [], []
    for page, (panel, method, template, container, stem, _, scale, order) in enumerate(CATEGORIES):
        templates.append(o(template, scale=[scale, scale, 1], sprite={"sprite": "%s%s-1" % (FOLDER, stem), "order": order}))
        items = [o(method + ("" if i == 0 else " (%d)" % i), [-1.6 + 1.6 * i, 0],
                   image={"sprite": "%s-%d" % (stem, i + 1), "size": [1.2, 1.2], "order": 102}, button=button(method))
                 for i in range(3)]
        entry = o(panel + "_panel", [0, -3.3], image={"sprite": "designer-panel", "size": [5.4, 1.6], "order": 101}, kids=items)
        if page:
            entry["active"] = False
        panels.append(entry)
    objects = [
        {"piece": "craft_common"},
        {"piece": "l2_kit_parts"},
        o("Script", components=[{"type": "L2_scene23", "fields": fields}]),
        o("bg", sprite={"sprite": "designer-bg", "order": -10}),
        o("FinalKit", kids=[o("kit-base", [0, 0.2], sprite={"sprite": "designer-kit-base", "order": 1})]),
    ]
    objects += [o(name, pos) for name, pos in CONTAINERS.items()]
    objects += [
        o("Templates", [6, 0], active=False, kids=templates),
        o("particles1", [0, 0.3], particles={}),
        o("Panels", kids=panels),
        o("next", [2.1, -2.2], active=False, image={"sprite": "designer-next", "size": [1.2, 0.6]}, button=button("Next")),
        o("back", [-2.1, -2.2], active=False, image={"sprite": "designer-back", "size": [1.2, 0.6]}, button=button("Back")),
    ]
    sprites = {
        "designer-bg": {"size": [5.8, 10.4], "tint": [0.99, 0.93, 0.95, 1]},
        "designer-kit-base": {"size": [3.9, 4.5], "tint": [0.96, 0.86, 0.72, 1]},
        "designer-panel": {"size": [5.4, 1.6], "tint": [1, 1, 1, 0.9]},
        "designer-next": {"size": [1.2, 0.6], "tint": [0.3, 0.6, 0.95, 1]},
        "designer-back": {"size": [1.2, 0.6], "tint": [0.95, 0.6, 0.3, 1]},
    }
    return {"comment": "Level 2's kit designer: five pages of item buttons (kit front, nail polish, lipstick, kit, tray) "
                       "dress the kit; the item buttons' sprite names name the art in \"seen28/\".",
            "sprites": sprites, "objects": objects}


def showcase():
    objects = [
        {"piece": "craft_common"},
        {"piece": "l2_kit_parts"},
        o("Script", components=[{"type": "L2_scene24", "fields": {"popup": {"ref": "popup"}}}]),
        o("bg", sprite={"sprite": "showcase-bg", "order": -10}),
        o("kit-tap-area", [0.03, 0.28], collider={"size": [4.4, 5.2, 0]}, components=[{"type": "EatScript1"}]),
        o("DepthMask", [6, 0], mask={"sprite": "showcase-bite"}, sprite={"sprite": "showcase-bite", "order": 30}),
        o("particles1", particles={}),
        o("complete_sound", audio={"clip": "showcase-bite"}),
        o("ConfettiDirectionalMagic", [-1.5, 4.0], particles={"duration": 2}),
        o("ConfettiDirectionalRainbow", [1.5, 4.0], particles={"duration": 2}),
        o("tap-to-eat", [0, 3.7], scale=[0, 0, 1], sprite={"sprite": "tap-to-eat", "order": 20}),
        o("Buttons", kids=[
            o("Exit_btn", [2.3, 4.4], image={"sprite": "showcase-exit", "size": [0.8, 0.8]}, button=button("Exit_btn")),
            o("popup", [0, 0.3], active=False, image={"sprite": "showcase-popup", "size": [4.6, 3.0], "order": 120}, kids=[
                o("exit-question", [0, 0.6], text="Do you want to leave this level?"),
                o("Yes_btn", [-1.1, -0.7], image={"sprite": "showcase-yes", "size": [1.6, 0.8], "order": 121},
                  button=button("Yes_btn")),
                o("No_btn", [1.1, -0.7], image={"sprite": "showcase-no", "size": [1.6, 0.8], "order": 121},
                  button=button("No_btn")),
            ]),
            o("EatAgain", [0, -2.9], image={"sprite": "showcase-eat-again", "size": [2.2, 0.9], "enabled": False},
              button=button("eatagain")),
        ]),
    ]
    sprites = {
        "showcase-bg": {"size": [5.8, 10.4], "tint": [0.99, 0.95, 0.93, 1]},
        "tap-to-eat": {"size": [3.0, 0.8], "tint": [0.95, 0.4, 0.55, 1]},
        "showcase-bite": {"size": [0.7, 0.7], "tint": [0.99, 0.95, 0.93, 1]},
        "showcase-eat-again": {"size": [2.2, 0.9], "tint": [0.95, 0.6, 0.25, 1]},
        "showcase-exit": {"size": [0.8, 0.8], "tint": [0.85, 0.3, 0.3, 1]},
        "showcase-popup": {"size": [4.6, 3.0], "tint": [1, 1, 1, 1]},
        "showcase-yes": {"size": [1.6, 0.8], "tint": [0.3, 0.75, 0.35, 1]},
        "showcase-no": {"size": [1.6, 0.8], "tint": [0.85, 0.35, 0.3, 1]},
    }
    return {"comment": "Level 2's final showcase: the kept kit is dressed again from the chosen names and eaten in 30 "
                       "bites on the tap area over it; \"EatAgain\" is switched on at the end.",
            "sprites": sprites, "objects": objects}


def designer_play():
    lines = ["# Dress each of the five parts, paging on after each choice; the fifth Next ends the design.",
             "until armed KitFront_fun"]
    for page, (_, method, *_) in enumerate(CATEGORIES):
        item = method if page % 2 else '"%s (1)"' % method
        lines += ["click %s" % item, "until armed next" if page == 0 else "", "click next"]
    lines += ["until shown Next_button", "click Next_button", "until scene ZEF_L2_scene24"]
    return "\n".join(l for l in lines if l) + "\n"


def showcase_play():
    lines = ["# Wait for the kit to be dressed again, take 30 bites across it, then leave by Next.",
             "until active tap-to-eat", "wait 2.1"]
    for y in (2.2, 1.4, 0.6, -0.2, -1.0, -1.8):
        for x in (-1.6, -0.8, 0, 0.8, 1.6):
            lines += ["press %g %g" % (x, y), "release"]
    lines += ["until shown Next_button", "click Next_button", "until scene ZEF_Loading"]
    return "\n".join(lines) + "\n"


def main():
    write_json(os.path.join(SCENES, "pieces", "l2_kit_parts.json"), kit_parts())
    write_json(os.path.join(SCENES, "ZEF_L2_scene23.json"), designer())
    write_json(os.path.join(SCENES, "ZEF_L2_scene24.json"), showcase())
    with open(os.path.join(SCENES, "play", "ZEF_L2_scene23.play"), "w") as f:
        f.write(designer_play())
    with open(os.path.join(SCENES, "play", "ZEF_L2_scene24.play"), "w") as f:
        f.write(showcase_play())


if __name__ == "__main__":
    main()
