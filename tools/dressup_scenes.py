#!/usr/bin/env python3
"""Writes the dress-up contest's scene files: scenes/SelectionScreen.json, scenes/MainScene_DressUp.json and
scenes/FinalScene.json. Run it from anywhere after changing it; its output is checked in.

Object names are the contract with the scripts and the player scripts; child order is the contract with the
scene scripts, which address children by index."""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
THEMES = ["Wedding", "Hippie", "BusyBee", "GymBunny", "CoffeeParty", "PartyMonster"]
AVATARS = ["Avatar_%d" % i for i in range(1, 8)]


def o(name, pos=None, children=None, active=None, scale=None, **keys):
    d = {"name": name}
    if pos is not None:
        d["pos"] = list(pos)
    if scale is not None:
        d["scale"] = scale
    if active is not None:
        d["active"] = active
    d.update(keys)
    if children:
        d["children"] = children
    return d


def img(sprite="panel", size=(1, 1), raycast=True, enabled=True, order=None, fill=None):
    d = {"sprite": sprite, "size": list(size)}
    if not raycast:
        d["raycast_target"] = False
    if not enabled:
        d["enabled"] = False
    if order is not None:
        d["order"] = order
    if fill is not None:
        d["fill"] = fill
    return d


def btn(*calls):
    """A button calling each (component, method[, arg]) in order."""
    out = []
    for c in calls:
        b = {"component": c[0], "method": c[1]}
        if len(c) > 2:
            b["arg"] = c[2]
        out.append(b)
    return {"on_click": out}


def ui(name, pos, size, sprite="panel", calls=None, children=None, **keys):
    d = o(name, pos, children, image=img(sprite, size), **keys)
    if calls:
        d["button"] = btn(*calls)
    return d


def label(name, text, pos=(0, 0), **keys):
    return o(name, pos, text=text, **keys)


def deco(name, pos=(0, 0), size=(1, 1), sprite="panel", **keys):
    return o(name, pos, image=img(sprite, size, raycast=False), **keys)


def sounds(name, count, prefix):
    return o(name, children=[o("%s_%d" % (prefix, i), audio={"clip": "%s_%d" % (prefix, i), "length": 0.5})
                             for i in range(count)])


def comp(type_, **fields):
    d = {"type": type_}
    d.update(fields)
    return d


def anim(clips, enabled=False, play=None):
    d = {"type": "Animator", "enabled": enabled, "clips": clips}
    if play:
        d["play"] = play
    return d


def clip(name, length, events):
    return {"name": name, "length": length, "events": [{"t": t, "method": m, **({"arg": a} if a is not None else {})}
                                                      for (t, m, a) in events]}


def sprite_table(names, size=(1, 1)):
    return {n: {"size": list(size)} for n in names}


def write(name, doc):
    path = os.path.join(ROOT, "scenes", name + ".json")
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote %s (%d objects)" % (path, count_objects(doc["objects"])))


def count_objects(objs):
    return sum(1 + count_objects(x.get("children", [])) for x in objs)


def key_bar(pos):
    kids = [o("Key_%d" % i, (-0.5 + 0.5 * i, 0), image=img("key", (0.4, 0.4), raycast=False), active=False)
            for i in range(3)]
    kids += [o("KeyEmpty_%d" % i, (-0.5 + 0.5 * i, 0), image=img("key-empty", (0.4, 0.4), raycast=False))
             for i in range(3)]
    return o("KeyBar", pos, kids)


def gems_bar(pos):
    return o("GemsBar", pos, [deco("GemIcon", (-0.6, 0), (0.4, 0.4), "gem"), label("GemsText", "0", (0.2, 0))],
             image=img("bar", (1.6, 0.5), raycast=False))


# ---------------------------------------------------------------------------------------------------------------
# "SelectionScreen": the hub and its task board.

def day_task(d, p):
    n = "Day%d_Task%d" % (d, p)
    reward = [100, 150, 200, 250, 300, 350, 400][d - 1] + 50 * (p - 1)
    return o(n, (0, 0), [
        label("Desc_%s" % n, "Task %d of day %d" % (p, d), (-1.2, 0)),
        o("Reward_%s" % n, (0.4, 0), [label("RewardText_%s" % n, str(reward))]),
        o("Progress_%s" % n, (-0.4, -0.3), [label("ProgressText_%s" % n, "0")]),
        ui("Claim_%s" % n, (1.5, 0), (0.7, 0.4), "claim", [("TaskScript", "Claim_Btn")], active=False),
        o("Bar_%s" % n, (-0.4, -0.5), [o("BarFill_%s" % n, image=img("bar-fill", (1.6, 0.15), raycast=False, fill=0))]),
    ], active=(d == 1))


def hub():
    tiles = []
    for i, t in enumerate(THEMES):
        x, y = (-1.25 if i % 2 == 0 else 1.25), 1.8 - 1.2 * (i // 2)
        tiles.append(ui("Tile_" + t, (x, y), (2.3, 1.0), "tile-" + t,
                        [("DressUpEntry", "ChooseTheme", t), ("Selection_Script", t + "_fun"),
                         ("Selection_Script", "Start_Wait")],
                        children=[deco("TileIcon_" + t, (-0.7, 0), (0.7, 0.7), "LogoFolder/" + t),
                                  label("TileName_" + t, t, (0.3, 0)),
                                  o("TileTap_" + t, (0, 0), active=False, sprite={"sprite": "tile-tap", "order": 5},
                                    collider={}, tap_button={"target": "Hub", "release": t + "_fun"})]))
    switches = []
    for n, m in [("Vibration", "VibrationSetting_fun"), ("Sound", "SoundsSetting_fun"), ("Music", "MusicSetting_fun")]:
        switches.append(ui(n + "Switch", (0.6, {"Vibration": 0.9, "Sound": 0, "Music": -0.9}[n]), (1.2, 0.6),
                           "switch-on", [("Selection_Script", m)],
                           children=[o(n + "Off", image=img("switch-off", (1.2, 0.6), enabled=False))]))
    avatars = [ui("AvatarPick_%d" % (i + 1), (-1.2 + 1.2 * (i % 3), 0.6 - 1.2 * (i // 3)), (1.0, 1.0), "avatar-slot",
                  [("Selection_Script", "SelectAvatar_fun")], scale=0,
                  children=[deco("AvatarFrame_%d" % (i + 1), (0, 0), (1, 1), "R1"),
                            deco("AvatarIcon_%d" % (i + 1), (0, 0), (0.8, 0.8), "Avatars/" + AVATARS[i])])
               for i in range(6)]
    rows = [o("Panel%d" % p, (0, 1.4 - 1.3 * (p - 1)), [day_task(d, p) for d in range(1, 8)]) for p in (1, 2, 3)]
    objects = [
        o("BG_Sound1", audio={"clip": "hub_music", "loop": True, "play_on_awake": True}),
        o("SoundsOnOff", components=[comp("SoundsOnOff_Script")]),
        sounds("Sounds", 22, "HubSound"),
        o("HubBg", sprite={"sprite": "hub-bg", "order": -20}),
        # The start screen (the player's card) and the versus screen: world sprites under the hub's UI.
        o("SelectionScene_Object", (0, -3.3), [
            o("CardBack", sprite={"sprite": "card-back", "order": 1}),
            o("CardFrame", sprite={"sprite": "card-frame", "order": 2}),
            o("PlayerCard", (0, 0.3), [o("CardAvatar", sprite={"sprite": "", "order": 3},
                                         children=[o("CardName", (0, -0.6), text="")])]),
            o("CardShine", sprite={"sprite": "card-shine", "order": 4}),
            o("CardPlay", (0, -1.0), sprite={"sprite": "card-play", "order": 5}, collider={},
              tap_button={"target": "Hub", "release": "VSScene_StartBtn"}),
        ], components=[anim([clip("StartCard", 0.6, [(0.3, "Sound_fun", None)])], play="StartCard"),
                       comp("AvatarSound")]),
        o("VSScene_Object", (0, -3.3), [
            o("VSBack", sprite={"sprite": "vs-back", "order": 6}),
            o("VSPlayer", (-1.3, 0), [o("VSPlayerBg", sprite={"sprite": "vs-side", "order": 7}),
                                      o("VSPlayerCard", children=[o("VSPlayerFrame", sprite={"sprite": "vs-frame", "order": 8}),
                                                                  o("VSPlayerAvatar", sprite={"sprite": "", "order": 9}),
                                                                  o("VSPlayerName", (0, -0.6), text="")])]),
            o("VSOpponent", (1.3, 0), [o("VSOpponentBg", sprite={"sprite": "vs-side", "order": 7}),
                                       o("VSOpponentCard", children=[o("VSOpponentFrame", sprite={"sprite": "vs-frame", "order": 8}),
                                                                     o("VSOpponentAvatar", sprite={"sprite": "", "order": 9}),
                                                                     o("VSOpponentName", (0, -0.6), text="")])]),
            o("VSLogo", (0, 0.9), [o("VSLogoSprite", sprite={"sprite": "", "order": 10})]),
        ], components=[anim([clip("VSAnim", 2.0, [(0.3, "CurtainSound", None), (1.0, "Sound2", None),
                                                  (2.0, "OpenDressUp", None)])], play="VSAnim"),
                       comp("Event_Script"), comp("DressUpEntry")]),
        o("Hub", components=[comp("Selection_Script", VSScene_Object="VSScene_Object", Profile_Object="Profile_Object",
                                  DimScr="DimScr", AvatarObject="AvatarObject", EventObject="EventObject",
                                  GemsBar="GemsBar", KeyBar="KeyBar", ArrowCross="ArrowCross",
                                  Themeobject="Themeobject", ErrorPanle="ErrorPanle", ErrorDimScr="ErrorDimScr",
                                  SettingsPanel="SettingsPanel", SoundDM="SoundDM", Sounds="Sounds",
                                  ScreenRT="ScreenRT", SelectionScene_Object="SelectionScene_Object",
                                  TaskPanel_Obj="TaskPanel_Obj", Arrow_DummyIn="Arrow_DummyIn",
                                  Arrow_DummyOut="Arrow_DummyOut", DummyIn_Task="DummyIn_Task",
                                  DummyOut_Task="DummyOut_Task", EditField="EditField"),
                             comp("DressUpEntry")]),
        o("TaskBoard", components=[comp("TaskScript", txt_timer="TimerText", Obj_Tasks="Obj_Tasks",
                                        Particle_Obj="TaskParticles")]),
        o("Arrow_DummyIn", (2.2, 3.0)), o("Arrow_DummyOut", (3.8, 3.0)),
        o("DummyIn_Task", (0, 0.2)), o("DummyOut_Task", (0, -7)),
        o("Canvas", children=[
            gems_bar((-1.6, 4.5)),
            key_bar((1.5, 4.5)),
            ui("Profile_Btn", (-2.2, 3.6), (0.9, 0.9), "round", [("Selection_Script", "Profile_Btn"),
                                                               ("Selection_Script", "EditName_btn")]),
            ui("TaskPanel_Btn", (-1.1, 3.6), (0.9, 0.9), "round", [("Selection_Script", "TaskPanel_Btn")]),
            ui("Setting_Btn", (0, 3.6), (0.9, 0.9), "round", [("Selection_Script", "Setting_Btn")]),
            ui("Event_Btn", (1.1, 3.6), (0.9, 0.9), "round", [("Selection_Script", "Event_Btn")]),
            ui("Rateus", (2.2, 3.6), (0.9, 0.9), "round", [("Selection_Script", "Rateus")]),
            o("Themeobject", (0, 0.2), tiles),
            # Blocks the hub's buttons while the start screen or the avatar picker runs; the card below stays free.
            o("ScreenRT", (0, 1.9), image=img("block", (5.8, 6.4)), active=False),
            o("DimScr", image=img("dim", (5.8, 10.4)), active=False),
            ui("Profile_Object", (0, 0.6), (4.8, 6.4), "profile", scale=0, children=[
                deco("ProfileBg", (0, 0), (4.8, 6.4), "profile-bg"),
                label("ProfileTitle", "Profile", (0, 2.8)),
                ui("CloseProfile", (2.0, 2.8), (0.7, 0.7), "cross", [("Selection_Script", "CloseProfile_Btn")]),
                deco("ProfileAvatar", (0, 1.6), (1.4, 1.4), "Avatars/Avatar_1"),
                ui("AvatarEdit", (1.0, 1.0), (0.6, 0.6), "pen", [("Selection_Script", "AvatarEdit_Btn")]),
                ui("EditName", (1.9, 0.2), (0.6, 0.6), "pen", [("Selection_Script", "NameInput")]),
                o("EditField", (-0.3, 0.2), image=img("field", (3.0, 0.7)),
                  components=[comp("InputField", character_limit=10,
                                   end_edit=[{"component": "Selection_Script", "method": "OnEndedit_fun"}])]),
                deco("ProfileDeco1", (0, -0.6), (4, 0.1), "line"),
                deco("ProfileDeco2", (0, -2.6), (4, 0.1), "line"),
                o("WinsRow", (0, -1.2), [label("WinsLabel", "Wins", (-1, 0)), label("WinsText", "0", (1, 0))]),
                o("BestRow", (0, -2.0), [label("BestLabel", "Best score", (-1, 0)), label("BestText", "0", (1, 0))]),
            ]),
            ui("AvatarObject", (0, 0.6), (4.6, 4.6), "avatar-panel", scale=0, children=[
                deco("AvatarPanelBg", (0, 0), (4.6, 4.6), "avatar-bg"),
                ui("AvatarClose", (2.0, 2.0), (0.7, 0.7), "cross", [("Selection_Script", "AvatarClose_Btn")]),
            ] + avatars, components=[anim([clip("AvatarAnimation", 0.8, [(0, "PopIn", None), (0.4, "Sound_fun", None)])]),
                                     comp("AvatarSound"),
                                     comp("PopIn", targets=["AvatarObject"] + ["AvatarPick_%d" % i for i in range(1, 7)],
                                          duration=0.4)]),
            ui("EventObject", (0, 0.6), (4.6, 5.0), "event-panel", active=False, children=[
                deco("EventBg", (0, 0), (4.6, 5.0), "event-bg"),
                label("EventText", "Weekly event", (0, 1.5)),
                ui("ArrowCross", (3.8, 3.0), (0.7, 0.7), "arrow", [("Selection_Script", "EventCross_Btn")]),
            ], components=[anim([clip("EventAnimation", 0.6, [(0.3, "Arrow_fun", None)])]), comp("Event_Script")]),
            o("SoundDM", image=img("dim", (5.8, 10.4)), active=False),
            ui("SettingsPanel", (0, 0.6), (4.2, 4.2), "settings", scale=0, children=[
                deco("SettingsBg", (0, 0), (4.2, 4.2), "settings-bg"),
            ] + switches + [
                ui("SettingClose", (1.8, 1.8), (0.7, 0.7), "cross", [("Selection_Script", "SettingClose_Btn")]),
                label("VibrationLabel", "Vibration", (-1.0, 0.9)), label("SoundLabel", "Sound", (-1.0, 0)),
                label("MusicLabel", "Music", (-1.0, -0.9)),
            ]),
            ui("TaskPanel_Obj", (0, -7), (5.2, 6.0), "task-panel", scale=0, children=[
                deco("TaskBg", (0, 0), (5.2, 6.0), "task-bg"),
                ui("CrossTask", (2.2, 2.6), (0.7, 0.7), "cross", [("Selection_Script", "Cross_TaskPanel")]),
                label("TimerText", "", (0, 2.6)),
                o("Obj_Tasks", (0, 0.2), rows),
                o("TaskParticles", children=[o("TaskParticle_%d" % i, (0, 1.4 - 1.3 * i), active=False,
                                               particles={"duration": 0.4}) for i in range(3)]),
            ]),
            o("ErrorDimScr", image=img("dim", (5.8, 10.4)), active=False),
            ui("ErrorPanle", (0, 0.6), (4, 2.4), "error-panel", active=False, children=[
                label("ErrorText", "Please enter a name", (0, 0.4)),
                ui("OkError", (0, -0.6), (1.4, 0.6), "ok", [("Selection_Script", "OkError_Btn")]),
            ]),
        ]),
    ]
    fix_order(objects)
    spr = {"hub-bg": {"size": [5.8, 10.4], "tint": [0.95, 0.8, 0.9, 1]}}
    spr.update(sprite_table(["Avatars/" + a for a in AVATARS], (1, 1)))
    spr.update(sprite_table(["LogoFolder/" + t for t in THEMES], (1.2, 0.8)))
    spr.update(sprite_table(["R1", "R1_Selected", "card-play"], (1, 1)))
    spr["card-play"] = {"size": [1.6, 0.6]}
    write("SelectionScreen", {"comment": "The dress-up contest's hub: profile, avatar, name, settings, event panel, "
                                         "task board, theme tiles, start and versus screens. Generated by "
                                         "tools/dressup_scenes.py.",
                              "camera": {"size": 5, "pos": [0, 0, -10]}, "sprites": spr, "objects": objects})


# ---------------------------------------------------------------------------------------------------------------
# "FinalScene": the result screen and the chest room.

def chest(i):
    x, y = -1.6 + 1.6 * (i % 3), 1.6 - 1.6 * (i // 3)
    return o("Chest_%d" % i, (x, y), [
        ui("ChestBtn_%d" % i, (0, 0), (1.2, 1.2), "chest", [("ResultFinal_Scene", "ChestRoom_fun")], children=[
            deco("Lid_%d" % i, (0, 0.3), (1.2, 0.5), "chest-lid", active=False),
            deco("ChestSide_%d" % i, (0, 0), (1.2, 1.2), "chest-side"),
            deco("ChestBand_%d" % i, (0, 0), (1.2, 0.2), "chest-band"),
            deco("ChestShadow_%d" % i, (0, -0.6), (1.2, 0.2), "chest-shadow"),
            deco("Closed_%d" % i, (0, 0.3), (1.2, 0.5), "chest-closed"),
            deco("Keyhole_%d" % i, (0, 0), (0.2, 0.2), "keyhole"),
        ], components=[anim([clip("ChestIdle", 1.0, [])], enabled=True, play="ChestIdle")]),
        deco("Glow_%d" % i, (0, 0), (1.4, 1.4), "glow", active=False),
        label("Amount_%d" % i, "", (0, -0.4), active=False),
        deco("ChestDeco_%d" % i, (0, -0.7), (1.0, 0.1), "line"),
        deco("ChestGem_%d" % i, (0, 0), (0.4, 0.4), "gem"),
    ])


def final():
    presentation_events = lambda grow: [(0.2, "PlayParticle", None), (0.3, "RewardSound", None), (0.4, "PopIn", grow),
                                        (0.5, "BtnTrue", None), (0.6, "treasueSound", None)]
    objects = [
        sounds("SoundsObject", 13, "ResultSound"),
        o("Sample", components=[comp("SampleScript", ob="WinScrAniamtor")]),
        o("Result", components=[comp("ResultFinal_Scene", ResultText="ResultText", User1Score="User1Score",
                                     User2Score="User2Score", DimScreen="DimScreen", TreasureBox="TreasureBox",
                                     Char1Avatar="Char1Avatar", Char2Avatar="Char2Avatar", UserName="UserName",
                                     Char2Name="Char2Name", WinScrAniamtor="WinScrAniamtor",
                                     ChestParticles="ChestParticles", ParticleTB="ParticleTB", GemsBar="GemsBar",
                                     KeyBar="KeyBar", DiamondWin="DiamondWin", KeyWin="KeyWin", Home_btn="Home_btn",
                                     CloseBtn="CloseBtn", WinObject="WinObject", ChestRoomm="ChestRoomm",
                                     TreasurePanel="TreasurePanel", KeysObject="KeysObject", WinKeyMove="WinKeyMove",
                                     GemFly="GemFly", Arrow="Arrow", SoundsObject="SoundsObject",
                                     ArrrowIn_Dummy="ArrrowIn_Dummy")]),
        o("ResultBg", sprite={"sprite": "result-bg", "order": -20}),
        o("ResultText", (0, 3.2), sprite={"sprite": "", "order": 1}),
        o("TreasureBox", (0, 1.5), scale=0, sprite={"sprite": "treasure", "order": 2}),
        o("ChestParticles", (0, 1.5), particles={"duration": 1.0}),
        o("GemFly", particles={"duration": 0.5}),
        o("WinKeyMove", (0, 0), sprite={"sprite": "key", "order": 30}, scale=0),
        o("ArrrowIn_Dummy", (2.2, -4.2)),
        o("Canvas", children=[
            gems_bar((-1.6, 4.5)),
            key_bar((1.5, 4.5)),
            o("Char1Avatar", (-1.4, 2.0), [deco("Char1AvatarIcon", size=(1, 1), sprite="")],
              image=img("avatar-frame", (1.2, 1.2), raycast=False)),
            o("Char2Avatar", (1.4, 2.0), [deco("Char2AvatarIcon", size=(1, 1), sprite="")],
              image=img("avatar-frame", (1.2, 1.2), raycast=False)),
            label("UserName", "", (-1.4, 1.2)), label("Char2Name", "", (1.4, 1.2)),
            label("User1Score", "", (-1.4, 0.8)), label("User2Score", "", (1.4, 0.8)),
            # Dims the screen under the reward presentation, whose taps are world tap buttons.
            o("DimScreen", image=img("dim", (5.8, 10.4), raycast=False), active=False),
            o("WinObject", children=[
                o("WinScrAniamtor", components=[anim([clip("WinPresentation", 0.8, presentation_events(2)),
                                                      clip("LossPresentation", 0.8, presentation_events(1))]),
                                                comp("Event_Script"),
                                                comp("PopIn", targets=["DiamondWin", "KeyWin"], duration=0.3)]),
                o("ParticleTB", particles={"duration": 0.6}),
                o("DiamondWin", (-1.0, -1.2), [
                    o("RewardCard", children=[o("RewardFace", children=[
                        deco("RewardGlow", size=(1.4, 1.4), sprite="glow"), deco("RewardGem", size=(0.8, 0.8), sprite="gem"),
                        deco("RewardRibbon", (0, -0.5), (1.2, 0.3), "ribbon"), label("RewardAmount", "0", (0, -0.5))])]),
                    o("GemTap", sprite={"sprite": "gem-tap", "order": 40}, collider={},
                      components=[comp("TapButton", enabled=False, target="Result", release="GetGems_Btn")]),
                ], scale=0),
                o("KeyWin", (1.0, -1.2), [
                    o("KeyFace", sprite={"sprite": "key", "order": 39}),
                    o("KeyTap", sprite={"sprite": "key-tap", "order": 40}, collider={},
                      components=[comp("TapButton", enabled=False, target="Result", release="Keyfun")]),
                    o("KeyTaken", sprite={"sprite": "key-taken", "order": 41}, active=False),
                ], scale=0),
                ui("CloseBtn", (0, -3.0), (1.6, 0.7), "close", [("ResultFinal_Scene", "CloseTB_fun")], active=False),
            ]),
            ui("Home_btn", (0, -3.6), (1.0, 0.7), "home", [("ResultFinal_Scene", "HomeBtn")], active=False, scale=0),
            o("ChestRoomm", active=False, image=img("chest-room", (5.8, 10.4), raycast=False), children=[
                o("TreasurePanel", (0, 0.5), [chest(i) for i in range(9)]),
                ui("Arrow", (4.2, -4.2), (0.9, 0.7), "arrow", [("ResultFinal_Scene", "Arrow_CloseBtn")]),
            ]),
            o("KeysObject", active=False, children=[deco("KeysBg", (0, -3.4), (3, 0.8), "keys-bg")] +
              [deco("RoomKey_%d" % k, (-1.6 + 0.8 * k, -3.4), (0.5, 0.5), "key") for k in (1, 2, 3)] +
              [deco("UsedKey_%d" % k, (-1.6 + 0.8 * k, -3.4), (0.5, 0.5), "key-used", active=False) for k in (1, 2, 3)]),
        ]),
    ]
    spr = {"result-bg": {"size": [5.8, 10.4], "tint": [0.8, 0.85, 1, 1]}}
    spr.update(sprite_table(["BGs_Folder/IconsAvatar/" + a for a in AVATARS], (1, 1)))
    spr.update(sprite_table(["BGs_Folder/Png/Win", "BGs_Folder/Png/Loss"], (3, 1)))
    spr.update(sprite_table(["key", "gem-tap", "key-tap"], (0.8, 0.8)))
    write("FinalScene", {"comment": "The dress-up contest's result screen and chest room. Generated by "
                                    "tools/dressup_scenes.py.",
                         "camera": {"size": 5, "pos": [0, 0, -10]}, "sprites": spr, "objects": objects})


def fix_order(objs):
    """UI panels opened over the hub come later in the list, so they cover what lies under them."""
    return objs


if __name__ == "__main__":
    which = sys.argv[1:] or ["hub", "final"]
    for w in which:
        globals()[w]()
