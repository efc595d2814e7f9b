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


def anim(clips, enabled=False, play=None, play_on_enable=None):
    d = {"type": "Animator", "enabled": enabled, "clips": clips}
    if play:
        d["play"] = play
    if play_on_enable:
        d["play_on_enable"] = play_on_enable
    return d


def clip(name, length, events, loop=False):
    d = {"name": name, "length": length, "events": [{"t": t, "method": m, **({"arg": a} if a is not None else {})}
                                                   for (t, m, a) in events]}
    if loop:
        d["loop"] = True
    return d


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

# ---------------------------------------------------------------------------------------------------------------
# "MainScene_DressUp": the model, the wardrobe, the makeup bar, backgrounds, settings, the contest stage.

# category word, handler, clear button, panel (MainPanel_Array order), PanelsScript array, icon folder
# (the item sprite's folder), number of items
WARDROBE = [
    ("Shirt", "Shirts_fun", "ClearBtn_Top", "Tops_Panel", "Tops_Panel1", "Shirts/", 10),
    ("Bottom", "Bottoms_fun", "ClearBtn_Bottom", "Bottoms_Panel", "Bottoms_Panel1", "Bottoms/", 10),
    ("Hair", "Hair_fun", "ClearBtn_Hair", "Hair_Panel", "Hair_Panel1", "HairFolder/", 27),
    ("Shoes", "Shoes_fun", "ClearBtn_Shoes", "Shoes_Panel", "Shoes_Panel1", "Shoes/", 15),
    ("Necklace", "Necklace_fun", "ClearBtn_Necklace", "Necklace_Panel", "Necklace_Panel1", "Necklace/", 15),
    ("Earring", "Earrings_fun", "ClearBtn_Earring", "Earrings_Panel", "Earrings_Panel1", "Earrings/", 18),
    ("Bracelet", "Bracelet_fun", "ClearBtn_Bracelet", "Bracelet_Panel", "Bracelet_Panel1", "Bracelet/", 12),
    ("Bag", "Bag_fun", "ClearBtn_Bag", "Bags_Panel", "Bags_Panel1", "BagsFolder/", 30),
    ("Glasses", "Glasses_fun", "ClearBtn_Glasses", "Glasses_Panel", "Glasses_Panel1", "Glasses/", 12),
    ("BrideVeil", "BrideVeil_fun", "ClearBtn_BrideVeil", "BridalVeil_Panel", "BridalVeil_Panel1", "BrideVeil/", 6),
    ("Belt", "Belt_fun", "ClearBtn_Belt", "Belts_Panel", None, "Belts/", 8),
]
# Per theme (panel index order): category, handler, clear button, PanelsScript array, folder, sprite prefix, count
DRESSES = [
    ("WeddingDress", "WeddingDress_fun", "ClearBtn_Wedding", "WeddingDress_Panel1", "WeddingDresses/", "WeddingDress_", 14),
    ("BeachDress", "BeachDress_fun", "ClearBtn_Beach", "Beach_Panel1", "BeachDresses/", "BeachDress_", 10),
    ("CasualDress", "CasualDress_fun", "ClearBtn_Casual", "Casual_Panel1", "CasualDresses/", "CasualDress_", 15),
    ("GymDress", "GymDress_fun", "ClearBtn_Gym", "Gym_Panel1", "GymDresses/", "GymDress_", 11),
    ("CoffeeDress", "CoffeDress_fun", "ClearBtn_Coffee", "Coffee_Panel1", "CoffeDresses/", "CoffeeDress_", 14),
    ("PartyDress", "PartyDress_fun", "ClearBtn_Party", "Party_Panel1", "PartyDresses/", "PartyDress_", 19),
]
# The wardrobe's item sprite names within their folders (the opponent's pickers use the same names).
SPRITE_PREFIX = {"Shirt": "Shirt_", "Bottom": "Bottom_", "Hair": "Hair_", "Shoes": "Shoes_", "Necklace": "Necklace_",
                 "Earring": "Earring_", "Bracelet": "Braclet_", "Bag": "Bag_", "Glasses": "Glasses_",
                 "BrideVeil": "BrideVeil_", "Belt": "Belt_"}
PAID = {"PartyDress": [4, 5, 6, 10, 11, 12, 13, 16, 17], "WeddingDress": [2, 3, 5, 7, 9, 12, 13],
        "CoffeeDress": [2, 4, 5, 6, 7, 13, 14], "GymDress": [6, 7, 9, 11], "BeachDress": [2, 4, 5, 9],
        "CasualDress": [2, 3, 6, 7, 8, 13], "Shirt": [3, 5, 8, 9], "Bottom": [3, 5, 8, 9],
        "Hair": [2, 4, 5, 8, 11, 14, 16, 20, 22, 23, 26, 27], "Shoes": [2, 4, 5, 10, 11, 15],
        "Necklace": [3, 6, 8, 9, 11, 15], "Earring": [3, 5, 9, 10, 13, 16, 18], "Bracelet": [2, 3, 7, 8, 10],
        "BrideVeil": [3, 5], "Bag": [2, 5, 8, 9, 12, 13, 20, 21, 26, 29, 30], "Glasses": [3, 5, 6, 10, 12], "Belt": []}
MAKEUP = [  # category, panel, PanelsScript array, folder, sprite prefix, count
    ("EyeShade", "EyeShade_Panel", "EyeShade_Panel1", "EyeShades/", "EyeShade_", 5),
    ("BlushOn", "BlushOn_Panel", "BlushOn_Panel1", "BlushOn/", "BlushOn_", 10),
    ("Lipstick", "Lipstick_Panel", "Lisptick_Panel1", "LipticksFolder/", "Lip_", 10),
    ("EyeLash", "EyeLash_Panel", "EyeLash_Panel1", "EyeLashes/", "Eyelashes_", 10),
    ("Lense", "Lense_Panel", "Lense_Panel1", "LenseFolder/", "Lense_", 9),
]
BACKGROUNDS = [("BGs_Folder/WeddingBG/", "BGWedding_", 7, "WeddingBG_fun"), ("BGs_Folder/BeachBG/", "BGBeach_", 7, "BeachBG_fun"),
               ("BGs_Folder/BusyBeeBG/", "BusyBeeBG_", 7, "BusyBee_fun"), ("BGs_Folder/GymBG/", "GymBG_", 7, "GymBG_fun"),
               ("BGs_Folder/CoffeeBG/", "BGCoffee_", 7, "CoffeeBG_fun"), ("BGs_Folder/MonsterPartyBG/", "PartyBG_", 6, "PartyBG_fun")]
SLOTS = ["Dress", "Hair", "Shoes", "Top", "Bottom", "Bag", "Necklace", "Earrings", "Bracelet", "Veil", "Body2",
         "EyeLid", "EyeLash", "EyeShade", "Lens", "Blush", "Lipstick", "Painters", "Glasses", "Belt", "Extra1",
         "Extra2", "LensPreview"]
SLOT_SPRITES = {0: "DefaultDress", 1: "HairDefault", 3: "Shirt_Default", 4: "Bottom_Default", 14: "DefaultLense"}
SLOT_SHOWN = {0, 1, 10, 11, 12, 14, 16}


def item_button(category, n, sprite, handler, x, y, price=None):
    name = "%s_%d" % (category, n)
    tag = o("Tag_" + name, (0.25, -0.25), [deco("TagBg_" + name, size=(0.4, 0.2), sprite="tag"),
                                          deco("TagGem_" + name, (-0.12, 0), (0.12, 0.12), "gem"),
                                          label("Price_" + name, str(price or 0), (0.06, 0))],
            active=price is not None)
    kids = [deco("Icon_" + name, (0, 0.05), (0.6, 0.6), sprite), tag]
    if price is not None:
        kids.append(unlock_button(name, (-0.25, -0.25), (0.3, 0.2)))
    return ui(name, (x, y), (0.8, 0.8), "UpdatedAssets/MakeUpData/SquareIcon", [("MainSceneDU_Script", handler)],
              children=kids)


def unlock_button(item, pos, size):
    """The rewarded-unlock button of a paid item: its child 2; a granted ad unlocks the item (its parent)."""
    return ui("Unlock_" + item, pos, size, "ad-unlock", [("MainSceneDU_Script", "RewardedUnlock")])


def grid(buttons_spec, columns=3, dx=0.9, dy=0.9, top=3.2, left=-0.9):
    return [(left + dx * (i % columns), top - dy * (i // columns)) for i in range(len(buttons_spec))]


def price_of(category, n):
    return (200 + 100 * (n % 4)) if n in PAID[category] else None


def item_panel(panel, category, handler, clear, folder_icons, prefix, count, theme_child=False):
    positions = grid(range(count))
    items = [item_button(category, n, "Icons/" + prefix + str(n), handler, *positions[n - 1],
                         price=price_of(category, n)) for n in range(1, count + 1)]
    return o(panel, (0, 0), [
        o(panel + "_Scroll", components=[comp("ScrollRect")], children=[o(panel + "_Items", children=items)]),
        ui(clear, (-0.9, 4.1), (0.8, 0.6), "clear", [("MainSceneDU_Script", handler)]),
        ui(panel + "_Done", (0.9, 4.1), (0.8, 0.6), "done", [("MainSceneDU_Script", "DoneBtn_fun")]),
    ], active=False)


# The makeup colours and lenses: which numbers cost gems (from the button's name; a lens's from its icon's) and the
# sprite name of each icon. Lipstick icons carry a third part, so a preview names the colour by the first two.
MAKEUP_PAID = {"EyeShade": [2, 4], "BlushOn": [2, 5, 6, 7], "Lipstick": [3, 5, 7, 8], "EyeLash": [2, 4, 6, 9],
               "Lense": [3, 5, 8, 9]}
MAKEUP_ICON = {"EyeShade": "EyeShade_%d", "BlushOn": "BlushOn_%d", "Lipstick": "Lip_%d_icon",
               "EyeLash": "Eyelashes_%d", "Lense": "Lense_%d"}


def makeup_price(category, n):
    return (150 + 50 * (n % 3)) if n in MAKEUP_PAID[category] else None


def colour_place(i):
    """Two lines of five within the screen's width, above the makeup tabs."""
    return (-1.8 + 0.9 * (i % 5), 0.8 - 0.8 * (i // 5))


def colour_button(category, n, pos):
    """A makeup colour or lens button: icon child 0, price tag child 1 (price text on its child 2), and for a paid
    one the rewarded-unlock button. Lenses pick through the scene controller; the colours' click belongs to the
    kind's brush controller."""
    name = "%s_%d" % (category, n)
    price = makeup_price(category, n)
    kids = [deco("Icon_" + name, size=(0.55, 0.55), sprite="Icons/" + MAKEUP_ICON[category] % n),
            o("Tag_" + name, (0.2, -0.2), [deco("TagBg_" + name, size=(0.3, 0.2), sprite="tag"),
                                          deco("TagGem_" + name, size=(0.1, 0.1), sprite="gem"),
                                          label("Price_" + name, str(price or 0))], active=price is not None)]
    if price is not None:
        kids.append(unlock_button(name, (-0.2, -0.2), (0.22, 0.16)))
    calls = [("MainSceneDU_Script", "Lense_fun")] if category == "Lense" else []
    return o(name, pos, kids, image=img("CicleIcon" if category == "Lense" else "UpdatedAssets/MakeUpData/CicleIcon",
                                           (0.65, 0.65)), button=btn(*calls))


def makeup_colour_panels():
    """One panel per makeup kind; its row "<panel>_Colours" holds the kind's buttons (the lens row also its reset)."""
    panels = []
    for (c, panel, arr, folder, prefix, count) in MAKEUP:
        buttons = [colour_button(c, n, colour_place(n - 1)) for n in range(1, count + 1)]
        if c == "Lense":
            buttons.append(ui("Reset_Lense", colour_place(count), (0.65, 0.65), "CicleIcon",
                              [("MainSceneDU_Script", "Lense_fun")],
                              children=[deco("Icon_Reset_Lense", size=(0.55, 0.55), sprite="ResetLenseIcon")]))
        panels.append(o(panel, (0, -8), [o(panel + "_Scroll", components=[comp("ScrollRect")],
                                           children=[o(panel + "_Colours", children=buttons)])], active=False))
    return panels


def makeup_sprites():
    names = ["DefaultLense", "CicleIcon", "CicleIcon_Selected", "UpdatedAssets/MakeUpData/CicleIcon",
             "UpdatedAssets/MakeUpData/CicleIcon_Selected", "ResetLenseIcon"]
    for (c, panel, arr, folder, prefix, count) in MAKEUP:
        icons = [MAKEUP_ICON[c] % n for n in range(1, count + 1)]
        names += ["Icons/" + i for i in icons]
        # What a pick loads: the whole icon name, and for a lipstick preview its first two parts.
        names += [folder + i for i in icons] + [folder + "_".join(i.split("_")[:2]) for i in icons]
    return names


def model(name, pos, scale, slot_names_prefix, orders=None, painters=False):
    slots = []
    for i, s in enumerate(SLOTS):
        n = "%s%s" % (slot_names_prefix, s)
        if i == 17 and painters:
            slots.append(painter_groups(n))
            continue
        if i == 17:
            groups = []
            for g, gname in enumerate(["LipPaint", "BlushPaint", "EyeShadePaint", "EyeLashPaint"]):
                painters = [o("%s%s_%d" % (slot_names_prefix, gname, k), sprite={"sprite": "", "order": 20})
                            for k in range(2 if g >= 2 else 1)]
                groups.append(o(slot_names_prefix + gname, children=painters))
            slots.append(o(n, children=groups))
            continue
        spr = {"sprite": SLOT_SPRITES.get(i, ""), "order": 10 + i}
        if i not in SLOT_SHOWN:
            spr["enabled"] = False
        extra = {}
        if i == 11:
            # The blink: the eye open most of a 3 s loop, shut for its last 0.15 s. Switched back on after a preview
            # or a brush, it starts over with the eye open.
            extra["components"] = [anim([clip("Blink", 3.0, [(0, "Lid", 0), (2.85, "Lid", 1)], loop=True)],
                                        enabled=True, play_on_enable="Blink"),
                                   comp("EyelidBlink")]
        slots.append(o(n, sprite=spr, **extra))
    return o(name, pos, slots, scale=scale, sprite={"sprite": "model-body", "order": 9})


# The makeup layers of the player's model, slot 17's groups in order: the layer's name, where its canvases sit on
# the face (model units; the model shows at x 0.29, y -14.9 and scale 2.13889 in makeup mode), their size in
# pixels, the first colour, the brush, and the brush tip's place on it.
MAKEUP_LAYERS = [
    ("Lipstick", (0, 7.05), (64, 24), "solid/C2185B", "LipstickBrush"),
    ("BlushOn", (0, 7.45), (128, 40), "solid/F48FB1", "BlushOnBrush"),
    ("EyeShade", (0, 7.8), (112, 24), "solid/7E57C2", "EyeShadeBrush"),
    ("EyeLash", (0, 7.8), (112, 24), "solid/212121", "EyeLashesBrush"),
]
BRUSH_TIP = (0, 0.35)
BRUSH_PEN = "disc/16x16"
# The colour textures of each kind's colour buttons, by the button's number (1 first, repeating).
MAKEUP_COLOURS = {
    "Lipstick": ["C2185B", "E53935", "AD1457", "FF7043", "8E24AA", "D81B60", "B71C1C", "F06292", "6D4C41", "EC407A"],
    "BlushOn": ["F48FB1", "F8BBD0", "FFAB91", "EF9A9A", "F06292", "FFCCBC", "E57373", "FF8A80", "CE93D8", "FFB74D"],
    "EyeShade": ["7E57C2", "5C6BC0", "26A69A", "8D6E63", "EC407A"],
    "EyeLash": ["212121", "3E2723", "1A237E", "4A148C", "263238", "004D40", "311B92", "000000", "5D4037", "37474F"],
}


def painter_groups(slot_name):
    """Slot 17: per layer a group whose child 0 holds the main painter (the game's pen, type 100) with the layer's
    brush controller (off until a colour is picked) and stroke sound, and child 1 the temporary painter (type 0) at
    the same place and size."""
    groups = []
    for (layer, pos, (w, h), colour, brush) in MAKEUP_LAYERS:
        canvas = dict(useSourceTexSize=False, m_canvasWidth=w, m_canvasHeight=h, m_canvasColor=[1, 1, 1, 1],
                      penTex=BRUSH_PEN, isAutoInit=True, m_SortingOrder=20)
        main = o(layer + "Painter", audio={"clip": "brush_stroke", "loop": True}, components=[
            comp("RenderTexturePainter", paintType=100, m_sourceTex=colour, _audiosource=layer + "Painter", **canvas),
            comp("ScribbleImageController", enabled=False, tempPainter=layer + "TempPainter",
                 _painterCanvas=layer + "Painter", Tool=brush + "Tip")])
        temp = o(layer + "TempPainter", components=[comp("RenderTexturePainter", paintType=0, **canvas)])
        groups.append(o(layer + "Painters", pos, [main, temp]))
    return o(slot_name, children=groups)


def brushes_panel():
    """The brushes panel: its children 0 to 3 are the four brushes, in the order of the painter groups, each dragged
    by its Draggable back to its resting place; child 0's image shows the picked lipstick's colour. A brush is shown
    only once a colour of its kind is picked."""
    brushes = []
    for i, (layer, pos, size, colour, brush) in enumerate(MAKEUP_LAYERS):
        rest = (0, 1.2 - 0.8 * i)
        brushes.append(o(brush, rest, [o(brush + "Tip", BRUSH_TIP)], active=False,
                         image=img("brush", (0.5, 0.7)), audio={"clip": "brush_move", "loop": True},
                         components=[anim([clip("BrushIdle", 1.0, [])], enabled=True, play="BrushIdle"),
                                     comp("Draggable", pos=list(rest) + [0], sound=brush)]))
    return o("BrushesPanel", (-4.6, 0), brushes)


def brush_call(painter, method, arg=None):
    """A button calling a method of one layer's brush controller."""
    b = {"target": painter, "component": "ScribbleImageController", "method": method}
    if arg is not None:
        b["arg"] = arg
    return {"on_click": [b]}


def bind_makeup_buttons(objects):
    """Binds each makeup colour button ("<Kind>_<n>") to its layer's brush controller with its colour texture, and
    gives each colour row a clear and a reset button of that layer."""
    kinds = {layer: layer + "Painter" for (layer, *_r) in MAKEUP_LAYERS}
    for row in walk(objects):
        for layer, painter in kinds.items():
            names = [k["name"] for k in row.get("children", [])]
            if layer + "_1" not in names:
                continue
            for k in row["children"]:
                kind, _, n = k["name"].partition("_")
                if kind == layer and n.isdigit():
                    colours = MAKEUP_COLOURS[layer]
                    k["button"] = brush_call(painter, "ChangeScribbleTexture",
                                             "solid/" + colours[(int(n) - 1) % len(colours)])
            x = max(k.get("pos", [0, 0])[0] for k in row["children"])
            y = max(k.get("pos", [0, 0])[1] for k in row["children"])
            # A line above the row's right end, clear of the done button and the brushes. The reset takes an empty
            # texture: it removes the layer's makeup.
            for j, (what, method, arg) in enumerate([("Clear", "ClearCanvas_fun", None), ("Reset", "ResetTexture_fun", "")]):
                button = ui(layer + what, (x - 0.9 * (1 - j), y + 0.8), (0.65, 0.65), "UpdatedAssets/MakeUpData/CicleIcon",
                            children=[deco(layer + what + "Icon", size=(0.45, 0.45), sprite=what.lower())])
                button["button"] = brush_call(painter, method, arg)
                row["children"].append(button)


def walk(objs):
    for x in objs:
        yield x
        yield from walk(x.get("children", []))


def brush_sprites():
    return ["brush", "clear", "reset"]


def dressup():
    du = "MainSceneDU_Script"
    tabs = [ui("DressUp_Panel_Button", (2.4, 3.6), (0.6, 0.6), "UpdatedAssets/MakeUpData/SquareIcon",
               [(du, "MainPanel_Btn")])]
    tab_panels = ["Tops_Panel", "Bottoms_Panel", "Hair_Panel", "Shoes_Panel", "Necklace_Panel", "Earrings_Panel",
                  "Bracelet_Panel", "Bags_Panel", "Glasses_Panel", "BridalVeil_Panel", "Belts_Panel"]
    for i, p in enumerate(tab_panels):
        tabs.append(ui(p + "_Button", (2.4, 2.9 - 0.7 * i), (0.6, 0.6), "UpdatedAssets/MakeUpData/SquareIcon",
                       [(du, "MainPanel_Btn")]))
    # The bridal veil's tab is the tab holder's child 10.
    veil = [t for t in tabs if t["name"] == "BridalVeil_Panel_Button"][0]
    tabs.remove(veil)
    tabs.insert(10, veil)
    for i, t in enumerate(tabs):
        t["pos"] = [2.4, 3.6 - 0.7 * i]
    dress_themes = [item_panel("DressUp_%s" % THEMES[i], c, h, clear, None, prefix, count)
                    for i, (c, h, clear, arr, folder, prefix, count) in enumerate(DRESSES)]
    for d in dress_themes:
        d["name"] = d["name"]
    dress_panel = o("DressUp_Panel", (7, 0), dress_themes, active=False)
    panels = [item_panel(p, c, h, clear, None, SPRITE_PREFIX[c], count)
              for (c, h, clear, p, arr, folder, count) in WARDROBE]
    for p in panels:
        p["pos"] = [7, 0]
    for d in dress_themes:
        d["pos"] = [0, 0]
    makeup_panels = makeup_colour_panels()
    makeup_tabs = [ui(p + "_Button", (-2.0 + 1.0 * i, 0), (0.7, 0.6), "UpdatedAssets/MakeUpData/SquareIcon",
                      [(du, "MakeupMainPanel_Btn")]) for i, (_, p, *_r) in enumerate(MAKEUP)]
    bg_panels = []
    for t, (folder, prefix, count, method) in enumerate(BACKGROUNDS):
        pickers = [ui("BGPick_%s_%d" % (THEMES[t], n), (-2.1 + 0.7 * (n - 1), 0), (0.6, 0.6), "Round_Unselected",
                      [("BGs_Script", method)], children=[deco("BGIcon_%s_%d" % (THEMES[t], n), size=(0.5, 0.5),
                                                               sprite="BGIcons/" + prefix + str(n))])
                   for n in range(1, count + 1)]
        bg_panels.append(o("BGPanel_" + THEMES[t], children=[o("BGPickers_" + THEMES[t], children=pickers)],
                           active=False))
    switches = []
    for i, (n, m) in enumerate([("Vibration", "VibrationSetting_fun"), ("Sound", "SoundsSetting_fun"),
                                ("Music", "MusicSetting_fun")]):
        switches.append(ui("DU" + n + "Switch", (0.6, 0.9 - 0.9 * i), (1.2, 0.6), "switch-track",
                           [("PanelsScript", m)],
                           children=[deco("DU%sTrackOn" % n, size=(1.2, 0.6), sprite="track-on"),
                                     deco("DU%sTrackOff" % n, size=(1.2, 0.6), sprite="track-off"),
                                     o("DU%sKnob" % n, (122.6, 0), [deco("DU%sOffMark" % n, size=(0.3, 0.3), sprite="off", active=False),
                                                                   deco("DU%sOnMark" % n, size=(0.3, 0.3), sprite="on")],
                                       scale=0.004)]))
    judges = [o("Judge_%d" % (j + 1), (-1.8 + 1.2 * j, 6), sprite={"sprite": "judge", "order": 30}) for j in range(4)]
    icons = [o("JudgeIcon_%d" % (j + 1), (-1.8 + 1.2 * j, 3.0), [o("Highlight_%d" % (j + 1), image=img("highlight", (0.5, 0.5), raycast=False, enabled=False))],
               image=img("vote", (0.4, 0.4), raycast=False)) for j in range(4)]
    markers = {
        "MakeupBtnIn_Dummy": (2.3, 1.5), "DressupBtnIn_Dummy": (2.3, 0.5), "BGBtnIn_Dummy": (2.3, -0.5),
        "CompIn_Dummy": (2.3, -1.5), "MakeupBtnOut_Dummy": (4.6, 1.5), "DressupBtnOut_Dummy": (4.6, 0.5),
        "BGBtnOut_Dummy": (4.6, -0.5), "CompOut_Dummy": (4.6, -1.5), "SidePanelIn_Dummy": (0.6, 0),
        "SidePanelOut_Dummy": (7, 0), "MainSP_INDummy": (0, 0), "MainSP_OutDummy": (6, 0),
        "BPMain_InDummy": (0, -3.9), "BPMain_OutDummy": (0, -8), "Bottom_InDummy": (0, -3.0),
        "Bottom_OutDummy": (0, -8), "BrushPanel_InDummy": (-2.3, 0), "BrushPanel_OutDummy": (-4.6, 0),
        "PP_InDummy": (-1.3, -3.8), "PP_OutDummy": (-1.3, -8),
        "DummyIn_BG": (0, -3.9), "DummyOut_BG": (0, -8), "ExitIn": (-2.3, 4.4), "ExitOut": (-4.6, 4.4),
        "Setting_InDummy": (2.3, 4.4), "Setting_DummyOut": (4.6, 4.4), "Dummy_GemBar": (-6, 4.4),
        "Dummy_JPIn": (0, 3.2), "Dummy_JPOut": (0, 8), "Judge1_Dummy": (0, 3.6), "Judge2_Dummy": (0, 3.6),
        "Judge3_Dummy": (0, 3.6), "Judge4_Dummy": (0, 3.6), "VotingDummy": (0, 9),
    }
    controller_fields = dict(
        MainPanel_Array=["DressUp_Panel"] + [p for (_, _, _, p, *_r) in WARDROBE],
        MakeupPanel_ArrayMain=[p for (_, p, *_r) in MAKEUP],
        Main_Panelscroll=["DressUp_Wedding_Scroll"] + [p + "_Scroll" for (_, _, _, p, *_r) in WARDROBE],
        MakeupScroll=[p + "_Scroll" for (_, p, *_r) in MAKEUP],
        MainBottomScroll="MainBottomScroll", BG_Object="BG_Object", DimScreen="DimScreen",
        StartPU_Object="StartPU_Object", CharObj="CharObj", DressUp_Panel="DressUp_Panel",
        ParticlesObject="ParticlesObject", PricePanel="PricePanel", GemsBar="GemsBar", MUPricePanel="MUPricePanel",
        ObjectMasking="ObjectMasking", WhiteScreen="WhiteScreen", DimSM="DimSM", ExitBtn="ExitBtn",
        SettingBar="SettingBar", SoundsObject="SoundsObject", MakeupBtn="MakeupBtn", DressupBtn="DressupBtn",
        BGBtn="BGBtn", Comp_Btn="Comp_Btn", SidePanels="SidePanels", MakeupPanels="MakeupPanels",
        BrushesPanel="BrushesPanel", BG_Panels="BG_Panels", MainPanelIcon="MainPanelIcon", ExitPU="ExitPU",
        BPCanvas="BPCanvas", BarsCanvas="BarsCanvas")
    for k in ["MakeupBtnIn_Dummy", "DressupBtnIn_Dummy", "BGBtnIn_Dummy", "SidePanelIn_Dummy", "SidePanelOut_Dummy",
              "MakeupBtnOut_Dummy", "DressupBtnOut_Dummy", "BGBtnOut_Dummy", "MainSP_INDummy", "MainSP_OutDummy",
              "BPMain_InDummy", "BPMain_OutDummy", "Bottom_InDummy", "Bottom_OutDummy", "BrushPanel_InDummy",
              "BrushPanel_OutDummy", "CompIn_Dummy", "CompOut_Dummy", "PP_InDummy", "PP_OutDummy"]:
        controller_fields[k] = k
    panels_fields = {arr: ["%s_%d" % (c, n) for n in range(1, count + 1)]
                     for (c, h, clear, arr, folder, prefix, count) in DRESSES}
    panels_fields["Casual_Panel"] = []
    for (c, h, clear, p, arr, folder, count) in WARDROBE:
        if arr:
            panels_fields[arr] = ["%s_%d" % (c, n) for n in range(1, count + 1)]
    for (c, panel, arr, folder, prefix, count) in MAKEUP:
        panels_fields[arr] = ["%s_%d" % (c, n) for n in range(1, count + 1)]
    panels_fields.update(SettingsPanel="DUSettingsPanel", SoundDM="DUSoundDM", SoundsPU="SoundsPU")
    stage_fields = dict(SubmitPanel="SubmitPanel", MessagePanel="MessagePanel", RandomChar="RandomChar",
                        JudgeScene_Object="JudgeScene_Object", Char1_Object="Char1_Object",
                        JudgePanel_Object="JudgePanel_Object", JudgePanel="JudgePanel", LightStand="LightStand",
                        ScoreBoard="ScoreBoard", NextBtn="NextBtn", BGParticles="BGParticles",
                        CurtainParticle="CurtainParticle", ShineParticles="ShineParticles", WinParticle="WinParticle",
                        JudgeIcons=["JudgeIcon_%d" % (j + 1) for j in range(4)])
    for k in ["Dummy_JPIn", "Dummy_JPOut", "Judge1_Dummy", "Judge2_Dummy", "Judge3_Dummy", "Judge4_Dummy", "VotingDummy"]:
        stage_fields[k] = k
    objects = [
        sounds("SoundsObject", 21, "DUSound"),
        sounds("SoundsPU", 5, "PopupSound"),
        o("BG_Sound2", audio={"clip": "dressup_music", "loop": True}),
        o("SoundsOnOff", components=[comp("SoundsOnOff_Script")]),
        o("Markers", children=[o(k, v) for k, v in markers.items()]),
        o("BG_Object", (-0.4, 0), sprite={"sprite": "", "order": -10}),
        o("ObjectMasking", children=[o("MaskBackground", sprite={"sprite": "", "order": -9}, active=False),
                                     o("SpotMask", components=[comp("SpriteMask")], active=False)]),
        o("BGParticles", particles={"duration": 2, "loop": True, "play_on_awake": True}),
        o("ParticlesObject", children=[o("WinnerSparkle", particles={"duration": 1}),
                                       o("ItemSparkle", particles={"duration": 0.6})]),
        model("CharObj", (0.55, -2.45), 0.6283, "", painters=True),
        o("Char1_Object", (0, -1.5), scale=0.1),
        o("Char2_Object", (0, -1.5), [model("RandomChar", (20, 0), [0.83, 0.825, 1], "Opp")], scale=0.1),
        o("JudgeScene_Object", (0, 0), [
            o("StageFloor", (0, 8), sprite={"sprite": "stage", "order": 1}),
            o("StageCurtain", (0, 0), sprite={"sprite": "curtain", "order": 2}),
            o("StageTitle", (0, 0), sprite={"sprite": "stage-title", "order": 3}),
            o("StageLogo", (0, 12), sprite={"sprite": "", "order": 4},
              components=[anim([clip("LogoSwing", 1.0, [])], play="LogoSwing")]),
            o("StageVs", (0, 1), scale=0, sprite={"sprite": "vs", "order": 5}),
            o("StageUnused", (0, 0)),
            o("StageWinner", (0, 9), sprite={"sprite": "winner", "order": 6}),
            o("StageCrown", (0, 2), scale=0, sprite={"sprite": "crown", "order": 7}),
        ]),
        o("JudgePanel_Object", (0, 8), [o("VotePanel", (0, 0), icons)]),
        o("JudgePanel", children=judges),
        o("LightStand", children=[o("Light_%d" % i, (-2 + 4 * i, 4), [o("Beam_%d" % i, sprite={"sprite": "beam", "order": 8, "color": [1, 1, 1, 0]})])
                                  for i in range(2)]),
        o("ScoreBoard", (0, -4), [o("PlayerBoard", (-1.4, 0), [deco("PlayerBoardBg", size=(1, 0.5), sprite="board"),
                                                                label("PlayerScore", "", (0, 0))], scale=0),
                                  o("OpponentBoard", (1.4, 0), [deco("OpponentBoardBg", size=(1, 0.5), sprite="board"),
                                                                 label("OpponentScore", "", (0, 0))], scale=0)]),
        o("CurtainParticle", particles={"duration": 2, "loop": True}, active=False),
        o("ShineParticles", particles={"duration": 1}),
        o("WinParticle", children=[o("Win_%d" % i, particles={"duration": 1}) for i in range(2)]),
        o("StartPU_Object", (0, 0.5), [o("StartCard", sprite={"sprite": "", "order": 50},
                                         children=[o("StartLogo", sprite={"sprite": "", "order": 51})])],
          components=[anim([clip("StartPU", 1.8, [(0.2, "iconSound", None), (0.4, "slideSound", None),
                                                  (0.5, "BtnMove_Fun", None), (1.7, "PUAnimationEnd_fun", None)])],
                           play="StartPU"),
                      comp("PUStart_Script", MakeupBtn="MakeupBtn", DressupBtn="DressupBtn", BGBtn="BGBtn",
                           Comp_Btn="Comp_Btn", DimScreen="DimScreen", MakeupBtnIn_Dummy="MakeupBtnIn_Dummy",
                           DressupBtnIn_Dummy="DressupBtnIn_Dummy", BGBtnIn_Dummy="BGBtnIn_Dummy",
                           CompIn_Dummy="CompIn_Dummy")]),
        o("DressUp", components=[comp(du, **controller_fields),
                                 comp("BGs_Script", DummyIn_BG="DummyIn_BG", DummyOut_BG="DummyOut_BG", ExitIn="ExitIn",
                                      ExitOut="ExitOut", Setting_DummyOut="Setting_DummyOut",
                                      Setting_InDummy="Setting_InDummy", Dummy_GemBar="Dummy_GemBar"),
                                 comp("PanelsScript", **panels_fields),
                                 comp("RandomScene_Script", **stage_fields)]),
        o("Canvas", children=[
            o("BarsCanvas", components=[comp("Canvas", order=7)], children=[
                gems_bar((0, 4.4)),
                ui("ExitBtn", (-4.6, 4.4), (0.8, 0.8), "exit", [(du, "ExitPU_fun")]),
                o("SettingBar", (4.6, 4.4), [ui("DUSettingBtn", (0, 0), (0.8, 0.8), "settings", [("PanelsScript", "Setting_Btn")]),
                                             ui("DURateBtn", (0, -0.9), (0.8, 0.8), "rate", [(du, "Rateus")])]),
                ui("MakeupBtn", (4.6, 1.5), (1.0, 0.8), "mode-makeup", [(du, "MakeupBtn_fun")]),
                ui("DressupBtn", (4.6, 0.5), (1.0, 0.8), "mode-dressup", [(du, "DressupBtn_fun")]),
                ui("BGBtn", (4.6, -0.5), (1.0, 0.8), "mode-bg", [(du, "BGBtn_fun")]),
                ui("Comp_Btn", (4.6, -1.5), (1.0, 0.8), "mode-submit", [("RandomScene_Script", "Submit")]),
            ]),
            o("SidePanels", (6, 0), [
                deco("SideBg", (2.4, 0), (0.8, 10), "side-bg"),
                o("TabsHolder", children=[o("TabsScroll", children=[o("Tabs", children=tabs)])]),
                ui("DU_Done", (2.4, -4.5), (0.7, 0.6), "done", [(du, "DU_DoneBtn")]),
                o("MainPanelIcon", (2.4, 4.3), [deco("ThemeIcon_" + t, size=(0.6, 0.4), sprite="LogoFolder/" + t)
                                                for t in THEMES]),
            ]),
            o("ItemPanels", children=[dress_panel] + panels),
            o("PricePanel", (-1.3, -8), [
                o("PriceCard", children=[ui("BuyBtn", (0, -0.4), (1.4, 0.5), "buy", [(du, "buy_item")],
                                            children=[deco("BuyGem", (-0.4, 0), (0.2, 0.2), "gem"),
                                                      label("BuyPrice", "0", (0.2, 0))]),
                                         label("PriceMessage", "", (0, 0.3))]),
            ], image=img("price-panel", (2.6, 1.5))),
            o("BPCanvas", components=[comp("Canvas", order=100)], children=[
                brushes_panel(),
            ]),
            o("MakeupPanels", (0, -8), [
                o("MainBottomScroll", components=[comp("ScrollRect")], children=[o("MakeupTabs", children=makeup_tabs)]),
                ui("BottomDone", (2.4, 0.7), (0.7, 0.5), "done", [(du, "BottomPanel_Done")]),
            ] + makeup_panels, active=False),
            o("BG_Panels", (0, -8), [o("BGPanelsHolder", children=[])] and bg_panels +
              [ui("BG_Done", (2.4, 0.8), (0.7, 0.5), "done", [(du, "BG_DoneBtn")])]),
            o("WhiteScreen", image=img("white", (5.8, 10.4), raycast=False), active=False),
            # The makeup preview's dimming takes every click but its price panel's, which shows above it: one
            # preview at a time, closed or bought before the next pick.
            o("DimSM", image=img("dim", (5.8, 10.4)), active=False),
            o("MUPricePanel", (0, -1), [ui("MUBuyBtn", (0, -0.3), (1.4, 0.5), "buy", [(du, "buy_item")],
                                           children=[deco("MUBuyGem", size=(0.2, 0.2), sprite="gem"),
                                                     label("MUBuyPrice", "0", (0.2, 0))]),
                                        ui("MUClose", (1.1, 0.5), (0.5, 0.5), "cross", [(du, "CloseMU_Panel")])],
              image=img("price-panel", (2.6, 1.4)), active=False),
            o("DimScreen", image=img("dim", (5.8, 10.4)), active=False),
            ui("ExitPU", (0, 0.5), (4, 2.6), "exit-panel", scale=0, active=False, children=[
                label("ExitText", "Leave the contest?", (0, 0.6)),
                ui("ExitYes", (-0.9, -0.6), (1.4, 0.6), "yes", [(du, "ExitOk")]),
                ui("ExitNo", (0.9, -0.6), (1.4, 0.6), "no", [(du, "Cross_Exitfun")]),
            ]),
            ui("SubmitPanel", (0, 0.5), (4, 2.6), "submit-panel", scale=0, active=False, children=[
                label("SubmitText", "Ready for the stage?", (0, 0.6)),
                ui("SubmitYes", (-0.9, -0.6), (1.4, 0.6), "yes", [("RandomScene_Script", "RandomChar_fun")]),
                ui("SubmitNo", (0.9, -0.6), (1.4, 0.6), "no", [("RandomScene_Script", "Cross_SPfun")]),
            ]),
            ui("MessagePanel", (0, 0.5), (4, 2.6), "message-panel", scale=0, active=False, children=[
                label("MessageText", "Choose an outfit first", (0, 0.6)),
                ui("MessageOk", (0, -0.6), (1.4, 0.6), "ok", [("RandomScene_Script", "Ok_MPfun")]),
            ]),
            o("DUSoundDM", image=img("dim", (5.8, 10.4)), active=False),
            ui("DUSettingsPanel", (0, 0.5), (4.2, 4.2), "settings", scale=0, children=[
                deco("DUSettingsBg", size=(4.2, 4.2), sprite="settings-bg")] + switches + [
                ui("DUSettingClose", (1.8, 1.8), (0.6, 0.6), "cross", [("PanelsScript", "SettingClose_Btn")])]),
            ui("NextBtn", (0, -4.4), (1.6, 0.7), "next", [("RandomScene_Script", "NextBtn_fun")], active=False),
        ]),
    ]
    bind_makeup_buttons(objects)
    spr = {}
    names = brush_sprites()
    for (c, h, clear, arr, folder, prefix, count) in DRESSES:
        names += [folder + prefix + str(n) for n in range(1, count + 1)]
        names += ["Icons/" + prefix + str(n) for n in range(1, count + 1)]
    for (c, h, clear, p, arr, folder, count) in WARDROBE:
        pre = SPRITE_PREFIX[c]
        high = {"Shirt": 10, "Bottom": 10, "Hair": 27, "Shoes": 15, "Necklace": 15, "Earring": 18, "Bracelet": 12,
                "Bag": 30, "Glasses": 12, "BrideVeil": 6, "Belt": 8}[c]
        names += [folder + pre + str(n) for n in range(1, max(count, high) + 1)]
        names += ["Icons/" + pre + str(n) for n in range(1, count + 1)]
    for (c, panel, arr, folder, prefix, count) in MAKEUP:
        names += [folder + prefix + str(n) for n in range(1, 11)]
    names += makeup_sprites()
    for (folder, prefix, count, method) in BACKGROUNDS:
        names += [folder + prefix + str(n) for n in range(1, count + 1)]
        names += ["BGIcons/" + prefix + str(n) for n in range(1, count + 1)]
    names += ["BGs_Folder/Cards/" + t for t in THEMES] + ["LogoFolder/" + t for t in THEMES]
    names += ["DefaultDress", "Shirt_Default", "Bottom_Default", "HairDefault", "CicleIcon", "Round_Selected",
              "Round_Unselected", "UpdatedAssets/MakeUpData/SquareIcon", "UpdatedAssets/MakeUpData/SquareIcon_Selected"]
    spr.update(sprite_table(sorted(set(names)), (1, 1)))
    write("MainScene_DressUp", {"comment": "The dress-up scene: model, wardrobe, makeup bar, backgrounds, settings, "
                                           "gem prices and the contest stage. Generated by tools/dressup_scenes.py.",
                                "camera": {"size": 5, "pos": [0, 0, -10]}, "sprites": spr, "objects": objects})



def fix_order(objs):
    """UI panels opened over the hub come later in the list, so they cover what lies under them."""
    return objs


if __name__ == "__main__":
    which = sys.argv[1:] or ["hub", "final", "dressup"]
    for w in which:
        globals()[w]()
