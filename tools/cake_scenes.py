#!/usr/bin/env python3
"""Writes the cake contest's scene files (and the contests' menu and loaders) under scenes/.

Run from the repository root: python3 tools/cake_scenes.py
The output is checked in; edit this file, not the JSON it writes.
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "scenes")


# ---- small builders -------------------------------------------------------------------------------------------

def o(name, pos=None, **keys):
    """An object entry; `kids` become its children, other keys are scene-file keys."""
    e = {"name": name}
    if pos is not None:
        e["pos"] = list(pos)
    kids = keys.pop("kids", None)
    comps = keys.pop("comps", None)
    e.update(keys)
    if comps:
        e["components"] = comps
    if kids:
        e["children"] = kids
    return e


def spr(sprite, order=0, **extra):
    d = {"sprite": sprite, "order": order}
    d.update(extra)
    return d


def img(sprite, size, order=110, **extra):
    d = {"sprite": sprite, "size": list(size), "order": order}
    d.update(extra)
    return d


def ref(name):
    return {"ref": name}


def path(p):
    return {"path": p}


def comp(type_, **fields):
    c = {"type": type_}
    enabled = fields.pop("enabled", None)
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def tween(id_, target, kind, to, duration, ease=None, loops=-1, loop_type="yoyo", autoplay=False):
    t = {"id": id_, "target": target, "kind": kind, "to": to, "duration": duration, "loops": loops,
         "loop_type": loop_type, "autoplay": autoplay}
    if ease:
        t["ease"] = ease
    return t


def button(method, component, arg=None, target=None):
    b = {"component": component, "method": method}
    if arg is not None:
        b["arg"] = arg
    if target is not None:
        b["target"] = target
    return b


def sprites(names, size=(1, 1), tint=(0.9, 0.8, 0.85, 1)):
    return {n: {"size": list(size), "tint": list(tint)} for n in names}


def scene(comment, objects, sprite_defs=None, tweens=None):
    doc = {"comment": comment, "camera": {"size": 5, "pos": [0, 0, -10]}}
    if sprite_defs:
        doc["sprites"] = sprite_defs
    doc["objects"] = objects
    if tweens:
        doc["tweens"] = tweens
    return doc


def write(rel, doc):
    p = os.path.join(SCENES, rel)
    text = json.dumps(doc, indent=1, ensure_ascii=False) + "\n"
    old = open(p).read() if os.path.exists(p) else None
    if old != text:
        with open(p, "w") as f:
            f.write(text)
        print("wrote", rel)


BG = {"contest-bg": {"size": [5.8, 10.4], "tint": [0.98, 0.88, 0.93, 1]}}


def background(name="contest-bg"):
    return o(name, sprite=spr("contest-bg", -10))


# ---- shared piece: the contests' effects player and music switcher --------------------------------------------

CLIPS = ["bottomSelection", "ExitSound", "playBtn", "cakeSelection", "startBtn", "randomChar", "themeSelection",
         "themeSelected", "vsSceneStart", "audioVs", "vsSound", "entrySound", "coverCut", "liquidpouring",
         "powdersound", "dropSound", "crackingSound", "eggCracked", "whiskSound", "ovenDoorOpen", "placeTheCake",
         "ovenBtn", "ovenSound", "cakeBackedSound", "IcingSound", "cakeCuttingSound", "panelUpSound", "panelBtns",
         "characterUpSound", "btnSound", "miniTaskCompleted", "characterReadySound", "dressUpSound",
         "miniLoadingSound", "CakeAppears", "JudgeAppear", "Counting", "CountingStop", "LevelUp", "Claim",
         "StageBooth", "rewardPanels", "TimerSound"]


def contest_sound_piece():
    fields = {"source": ref("CakeFx"), "sourceForLoop": ref("CakeFxLoop")}
    fields.update({c: "cake_" + c for c in CLIPS})
    return {
        "comment": "Each contest scene brings its effects player (the newest copy serves) and a music switcher "
                   "(the first copy serves; a later one removes itself).",
        "objects": [
            o("CakeSoundManager", kids=[o("CakeFx", audio={"clip": ""}), o("CakeFxLoop", audio={"clip": ""})],
              comps=[comp("SoundManager", **fields)]),
            o("CakeBgSound", kids=[o("CakeBGSound", kids=[
                o("CakeLoadingMusic", active=False, audio={"clip": "contest_loading_music", "loop": True}),
                o("CakeGameplayMusic", active=False, audio={"clip": "contest_gameplay_music", "loop": True}),
                o("CakeVsMusic", active=False, audio={"clip": "contest_vs_music", "loop": True})])],
              comps=[comp("BgSoundScript", BGSound=ref("CakeBGSound"))]),
        ],
    }


SOUND = {"piece": "contest_sound"}


# ---- the loaders, the splash and the contests' menu ------------------------------------------------------------

def loading_scene():
    defs = dict(BG)
    defs.update(sprites(["loading-title"], (3.4, 1.2), (0.9, 0.4, 0.6, 1)))
    defs.update(sprites(["loading-char"], (3, 4), (0.95, 0.75, 0.6, 1)))
    defs.update(sprites(["loading-frame"], (4.4, 0.5), (0.6, 0.3, 0.45, 1)))
    defs.update(sprites(["loading-caption"], (1.6, 0.4), (0.5, 0.3, 0.6, 1)))
    objs = [
        SOUND,
        background(),
        o("SoundsOnOff", comps=[comp("SoundsOnOff_Script")]),
        o("BG_Music", audio={"clip": "dressup_loading_music", "loop": True, "play_on_awake": True}),
        o("Swish2", audio="swish"), o("HeartSound", audio="heart"), o("LastObjSound", audio="last_obj"),
        o("Title", (0, 7.5), sprite=spr("loading-title", 2)),
        o("Character", (0, -1), sprite=spr("loading-char", 1)),
        o("Canvas", kids=[
            o("LoadingBar", (-7, -3.2), image=img("loading-frame", (4.4, 0.5), raycast_target=False), kids=[
                o("LoadingFill", image=img("loading-frame", (4.2, 0.3), 111, fill=0, raycast_target=False))]),
            o("LoadingCaption", (0, -2.4), scale=[0, 0, 0],
              image=img("loading-caption", (1.6, 0.4), raycast_target=False)),
        ]),
        o("Loading", comps=[comp("Loading", Bar=ref("LoadingBar"), tittleObj=ref("Title"), charObj=ref("Character"),
                                 loadingTxt=ref("LoadingCaption"))]),
    ]
    tweens = [tween("BreathingID", ref("Character"), "scale", [1.03, 1.03, 1], 0.8),
              tween("Loading_ID", ref("LoadingCaption"), "scale", [2.4, 2.4, 1], 0.5)]
    return scene("The dress-up contest's loader: title, character and a 4 s bar, then the scene its key names; "
                 "no advertisement.", objs, defs, tweens)


def loading1_scene():
    objs = [SOUND, background(), o("Loading1", comps=[comp("Loading_Script1")])]
    return scene("The cake contest's loader between the menu, the baking scene and the versus scene: the medium "
                 "rectangle for 5 s, then an interstitial and the scene its key names.", objs, dict(BG))


def contest_menu_scene():
    defs = dict(BG)
    defs.update(sprites(["contest-card"], (3.8, 1.4), (1, 0.7, 0.8, 1)))
    entries = [("CakeContest", "CakeContest", 1.8), ("DressUpContest", "DressUpContest", 0.0),
               ("BackToLevels", "LevelSelection", -1.8)]
    objs = [
        background(),
        o("ContestDoors", comps=[comp("ContestDoors")]),
        o("Canvas", kids=[o(name, (0, y), image=img("contest-card", (3.8, 1.4)), button=button(method, "ContestDoors"))
                          for name, method, y in entries]),
    ]
    return scene("The contests' menu: the cake contest (through its first-run loading screen), the dress-up hub "
                 "(through \"Loading\") and back to the level selection.", objs, defs)


def contest_splash_scene():
    defs = dict(BG)
    defs.update(sprites(["contest-title"], (4, 1.6), (0.9, 0.35, 0.6, 1)))
    objs = [
        background(),
        o("BrushesSound", audio="brushes"),
        o("ContestTitle", (0, 7), sprite=spr("contest-title", 2)),
        o("Splash", comps=[comp("SplashScript", TitleObject=ref("ContestTitle"))]),
    ]
    return scene("The contest splash: writes the first-run settings, drops the title in and opens the contests' menu.",
                 objs, defs)


def first_loading_scene():
    defs = dict(BG)
    digits = ["Digit_%d" % d for d in range(10)]
    defs.update(sprites(digits, (0.4, 0.6), (0.4, 0.2, 0.5, 1)))
    defs.update(sprites(["percent-sign"], (0.4, 0.4), (0.4, 0.2, 0.5, 1)))
    defs.update(sprites(["title-part"], (1.6, 0.8), (0.9, 0.4, 0.6, 1)))
    defs.update(sprites(["tool-icon"], (0.8, 0.8), (0.5, 0.6, 0.9, 1)))
    defs.update(sprites(["first-bar"], (4, 0.4), (0.6, 0.3, 0.45, 1)))
    objs = [
        SOUND,
        background(),
        o("TitleGroup", (0, 8), kids=[
            o("TitleBase", (0, 0), sprite=spr("title-part", 1)),
            o("TitleWord", (0, 0.5), active=False, scale=[0, 0, 0], sprite=spr("title-part", 2)),
            o("TitleShine", (0, -0.5), sprite=spr("title-part", 2, color=[1, 1, 1, 0]), kids=[
                o("TitleShineInner", sprite=spr("title-part", 3, color=[1, 1, 1, 0]))]),
            o("TitleBadge", (1.2, 0.8), scale=[0, 0, 0], sprite=spr("title-part", 3)),
        ]),
        o("Tools", (0, 0.5), kids=[o(n, (x, 0), scale=[0, 0, 0], sprite=spr("tool-icon", 2))
                                   for n, x in (("Gloves", -1.2), ("Brush", 0), ("Lipstick", 1.2))]),
        o("Counter", (0, -0.8), kids=[
            o("CounterDigit0", (-0.4, 0), sprite=spr("Digit_0", 3)),
            o("CounterDigit1", (0, 0), sprite=spr("Digit_0", 3)),
            o("CounterDigit2", (0.4, 0), active=False, sprite=spr("Digit_0", 3)),
            o("CounterPercent", (0.8, 0), active=False, sprite=spr("percent-sign", 3)),
        ]),
        o("FirstLoadingBar", (0, -8), sprite=spr("first-bar", 1)),
        o("Canvas", kids=[
            o("FillingBar", (0, -1.5), image=img("first-bar", (4, 0.3), fill=0, raycast_target=False)),
            o("FirstLoadingText", (0, -2.2), scale=[0, 0, 0],
              image=img("contest-bg", (1.6, 0.4), raycast_target=False),
              comps=[comp("Filling_Script", enabled=False, fillingBar=ref("FillingBar"))]),
        ]),
        o("FirstLoading", comps=[comp("Loading_Script", tittleOBJ=ref("TitleGroup"), toolsOBJ=ref("Tools"),
                                      movingIconOBJ=ref("Counter"), loadingBar=ref("FirstLoadingBar"),
                                      loadingText=ref("FirstLoadingText"), FirstDigit=digits)]),
    ]
    tweens = [tween("GlovesID", ref("Gloves"), "rotate", [0, 0, 10], 0.6),
              tween("BrushID", ref("Brush"), "rotate", [0, 0, -10], 0.6),
              tween("LipstickID", ref("Lipstick"), "rotate", [0, 0, 10], 0.6),
              tween("TittleID", ref("TitleGroup"), "scale", [1.05, 1.05, 1], 0.8)]
    return scene("The cake contest's first-run loading screen: writes the first-run settings, plays its intro and "
                 "counts to 100 before the contest menu.", objs, defs, tweens)


# ---- the cake contest's menu, selection screen and versus screen ------------------------------------------------

THEMES = ["Wedding", "Party", "GrandOpening", "Festival", "Birthday", "BabyShower"]
THEME_HANDLERS = ["Wedding_fun", "Party_fun", "GrandOpening_fun", "Festival_fun", "Birthday_fun", "BabyShower_fun"]
BORDER_POS = [[-3.7, 1.77], [0.1, 1.77], [3.8, 1.77], [-3.7, -3.65], [0.1, -3.65], [3.8, -3.65]]
CAKES = ["CakeChocolate", "CakeStraw", "CakeBlueBerry", "CakeGreenApple"]
OPPONENTS = ["Mila", "Zoe", "Ava", "Lily", "Nora", "Ella", "Ruby", "Isla", "Maya", "Leah", "Iris", "Jade", "Luna",
             "Rosa", "Tess", "Vera", "Wren"]
AVATARS = ["Avatars/Avatar_%d" % i for i in range(1, 8)]
MENU = "MenuScripts"


def menu_sprites():
    d = dict(BG)
    d.update(sprites(AVATARS, (1.4, 1.4), (0.95, 0.7, 0.6, 1)))
    d.update(sprites(["TavrinMakeupUI/SelectionScreen/" + t for t in THEMES], (2.4, 1.2), (0.9, 0.5, 0.7, 1)))
    d.update(sprites(["TavrinMakeupUI/Names/%d" % i for i in range(1, 10)], (1.6, 0.5), (0.4, 0.3, 0.6, 1)))
    d.update(sprites(CAKES, (2.4, 2.4), (0.8, 0.55, 0.4, 1)))
    d.update(sprites(["CakeName_%d" % i for i in range(1, 5)], (2.4, 0.6), (0.5, 0.3, 0.4, 1)))
    d.update(sprites(["theme-tile"], (3.4, 4.8), (0.95, 0.85, 0.9, 1)))
    d.update(sprites(["theme-cover"], (3.4, 4.8), (0.4, 0.4, 0.4, 1)))
    d.update(sprites(["theme-border", "theme-flash"], (3.6, 5.0), (1, 0.9, 0.3, 1)))
    d.update(sprites(["menu-button"], (1, 1), (0.95, 0.6, 0.75, 1)))
    d.update(sprites(["menu-panel"], (5.4, 7.0), (1, 0.95, 0.97, 1)))
    d.update(sprites(["next-button"], (1.6, 0.8), (0.3, 0.8, 0.35, 1)))
    d.update(sprites(["vs-frame"], (2.2, 2.2), (0.9, 0.6, 0.8, 1)))
    return d


def ui_button(name, pos, method, size=(1, 1), order=120, component="MainMenu_Script", extra=None, **keys):
    b = {"on_click": [button(method, component)] + (extra or [])}
    return o(name, pos, image=img("menu-button", size, order), button=b, **keys)


def switch(name, pos, method):
    return o(name, pos, image=img("menu-button", (0.8, 0.8), 122), button=button(method, "MainMenu_Script"),
             kids=[o(name + "Off", image=img("menu-button", (0.6, 0.6), 123, enabled=False))])


def toggle(name, pos, method):
    return o(name, pos, image=img("menu-button", (0.8, 0.8), 122),
             toggle={"is_on": True, "on_value_changed": [button(method, "MainMenu_Script")]})


def menu_canvas():
    settings = o("SettingsCanvas", (10, 0), image=img("menu-panel", (5.4, 7.0), 115, raycast_target=False),
                 comps=[comp("PanelShow")], kids=[
        o("SettingsPanel", (0, 1.2), kids=[
            o("SettingsTitle", (0, 1.6), text="Settings"),
            switch("VibrationSwitch", (-1.6, 0), "VibrationSetting_fun"),
            switch("SoundSwitch", (0, 0), "SoundsSetting_fun"),
            switch("MusicSwitch", (1.6, 0), "MusicSetting_fun")]),
        toggle("SoundToggle", (-1.6, -0.4), "SoundToggle"),
        toggle("VibrationToggle", (0, -0.4), "VibrationToggle"),
        toggle("MusicToggle", (1.6, -0.4), "MusicToggle"),
        ui_button("RateBtn", (-1.2, -1.8), "Rateus", (1.6, 0.7)),
        ui_button("MoreGameBtn", (1.2, -1.8), "MoreGame", (1.6, 0.7)),
    ])
    shop = o("ShopCanvas", (10, 0), image=img("menu-panel", (5.4, 7.0), 115, raycast_target=False),
             comps=[comp("PanelShow")], kids=[ui_button("FreeCoinsBtn", (0, 0), "WatchAd", (2.4, 1.0))])
    picker = o("CakePicker", (0, 0), active=False, image=img("menu-panel", (5.2, 5.6), 111, color=[1, 1, 1, 0],
                                                            raycast_target=False), kids=[
        o("CakeImage", (0, 0.6), image=img(CAKES[0], (2.4, 2.4), 112, color=[1, 1, 1, 0], raycast_target=False)),
        ui_button("CakeLeftBtn", (-2.0, 0.6), "CakeLeft", (0.8, 0.8), 113),
        ui_button("CakeRightBtn", (2.0, 0.6), "CakeRight", (0.8, 0.8), 113),
        o("PickerFrame", (0, 2.4), image=img("menu-button", (3, 0.4), 112, color=[1, 1, 1, 0], raycast_target=False)),
        o("StartBar", (0, -2.0), scale=[0, 1, 1], image=img("menu-button", (2.6, 0.9), 112, color=[1, 1, 1, 0],
                                                           raycast_target=False), kids=[
            ui_button("StartBtn", (0, 0), "Start_Wait", (2.2, 0.8), 114)]),
    ])
    home = o("HomeCanvas", (0, 0), image=img("menu-panel", (5.4, 9.0), 110, raycast_target=False), kids=[
        o("HomeDecoTop", (0, 3.6), image=img("menu-button", (4, 0.6), 111, raycast_target=False)),
        o("HomeDecoBottom", (0, -3.0), image=img("menu-button", (4, 0.4), 111, raycast_target=False)),
        o("RewardClaimedNote", (0, 3.0), active=False, text="Well done!"),
        o("SelectionPanel", (0, 8), kids=[picker,
                                          o("CakeNameImage", (0, -0.8), image=img("CakeName_1", (2.4, 0.6), 112,
                                                                                   color=[1, 1, 1, 0],
                                                                                   raycast_target=False))]),
    ])
    tabs = o("TabRow", (0, -4.5), scale=[0.01, 0.01, 1], kids=[
        o(n, (x, -9), image=img("menu-button", (90, 90), 125),
          button={"on_click": [button("Selected_Btn", "MainMenu_Script")] + extra})
        for n, x, extra in (("ShopBtn", -150, [{"target": ref("ShopCanvas"), "method": "Show"}]),
                            ("HomeBtn", -50, []),
                            ("SettingsBtn", 50, [{"target": ref("SettingsCanvas"), "method": "Show"}]),
                            ("PrivacyPolicyBtn", 150, [button("PrivacyPolicy", "MainMenu_Script")]))])
    return o("Canvas", kids=[
        o("CoinBar", (1.6, 4.5), kids=[o("CoinIcon", (-0.5, 0), image=img("menu-button", (0.4, 0.4), 130,
                                                                           raycast_target=False)),
                                      o("CoinText", (0.2, 0), text="0")]),
        o("CanvasContainer", kids=[settings, shop, home, o("FirstVisitNote", (0, -3.6), text="Pick your cake")]),
        tabs,
        o("SelectedBtn", (-0.5, -4.5), image=img("menu-button", (1.0, 0.2), 124, raycast_target=False)),
        o("ScreenRT", active=False),
    ])


def theme_tiles():
    tiles = []
    for i, (theme, handler, pos) in enumerate(zip(THEMES, THEME_HANDLERS, BORDER_POS)):
        tiles.append(o("Tile_" + theme, pos, sprite=spr("theme-tile", 2), kids=[
            o(theme + "Art", sprite=spr("TavrinMakeupUI/SelectionScreen/" + theme, 3)),
            o(theme + "Cover", active=False, sprite=spr("theme-cover", 5),
              tap_button={"target": ref(MENU), "press": handler})]))
    tiles.append(o("ThemeBorder", BORDER_POS[0], sprite=spr("theme-border", 4, enabled=False)))
    tiles.append(o("ThemeFlash", sprite=spr("theme-flash", 6, enabled=False)))
    return o("Themes", kids=tiles)


def selection_screen():
    intro = {"name": "selection_intro", "length": 0.5,
             "events": [{"t": 0.1, "method": "RandomChar_fun"}, {"t": 0.2, "method": "Boarder_fun"}]}
    return o("SelectionScreen", comps=[
        comp("Animator", enabled=False, clips=[intro], play_on_enable="selection_intro"),
        comp("SelectTheme_Script", Themeobject=ref("Themes"), SelectionObject=ref("SelectionScreen"),
             Border_Pos=BORDER_POS),
        comp("SelectionAnim_Script", IconObject=ref("VersusGroup"), SelectionScene_Object=ref("SelectionScreen")),
    ], kids=[
        o("SelectionTitle", (0, 4.2), scale=[0, 0, 0], sprite=spr("next-button", 3),
          comps=[comp("SelectionText", selectionTxt=ref("SelectionTitle"))]),
        o("SelectionBack", sprite=spr("contest-bg", 1)),
        o("VersusGroup", (0, -9), kids=[
            o("PlayerAvatar", (-1.5, 0), sprite=spr(AVATARS[0], 7), kids=[o("PlayerName", (0, -0.9), text="")]),
            o("OpponentIcon", (1.5, 0), sprite=spr(AVATARS[1], 7),
              comps=[comp("BlinkAnimation", enabled=False, animArray=AVATARS[1:], time=0.1, loop=True)],
              kids=[o("OpponentName", (0, -0.9), active=False, text="Rival")])]),
        o("SelectionReady", comps=[comp("Animator", enabled=False,
                                        clips=[{"name": "ready", "length": 0.5}], play_on_enable="ready")]),
        o("NextBtn", (0, -0.9), active=False, scale=[0, 0, 0], sprite=spr("next-button", 8),
          tap_button={"target": ref(MENU), "press": "VsSceneCall", "enabled": False}),
        theme_tiles(),
    ])


def versus_screen():
    intro = {"name": "vs_intro", "length": 2.0, "events": [
        {"t": 0.2, "method": "VS_fun"}, {"t": 0.4, "method": "Particle_VsLine"}, {"t": 0.6, "method": "AudioVs"},
        {"t": 0.9, "method": "vsSound"}, {"t": 1.5, "method": "LogoAnimation"}]}
    logo = {"name": "logo", "length": 2.0, "events": [{"t": 2.0, "method": "Wait_LogoAnimation"}]}
    return o("VersusScreen", (0, 20), comps=[
        comp("Animator", enabled=False, clips=[intro], play_on_enable="vs_intro"),
        comp("ParticlesScript", Theme_Name=ref("VsThemeLogo"), VsScene_Object=ref("VersusScreen")),
    ], kids=[
        o("VsBack", sprite=spr("contest-bg", 1)),
        o("VsPlayerSide", (-1.5, 0), kids=[o("VsPlayerLabel"), o("VsPlayerFrame", sprite=spr("vs-frame", 2), kids=[
            o("VsPlayerGlow"), o("VsPlayerAvatar", sprite=spr(AVATARS[0], 3))])]),
        o("VsOpponentSide", (1.5, 0), kids=[o("VsOpponentLabel"), o("VsOpponentFrame", sprite=spr("vs-frame", 2), kids=[
            o("VsOpponentNamePlate", (0, -1.4), kids=[o("VsOpponentName", sprite=spr("TavrinMakeupUI/Names/1", 3))]),
            o("VsOpponentAvatar", sprite=spr(AVATARS[1], 3))])]),
        o("VsThemeBox", (0, 2.6), kids=[o("VsThemeLogo", sprite=spr("TavrinMakeupUI/SelectionScreen/Wedding", 4),
                                           comps=[comp("Animator", enabled=False, clips=[logo], play_on_enable="logo"),
                                                  comp("LogoAniamtion_Script", Theme_Name=ref("VsThemeLogo"))])]),
        o("VsTitle", (0, 0), sprite=spr("next-button", 4)),
        o("BoltLeft", (-2.4, 0), comps=[comp("LightningEffect")]),
        o("BoltRight", (2.4, 0), comps=[comp("LightningEffect")]),
    ])


def main_menu_scene():
    fields = dict(soundToggle=ref("SoundToggle"), vibrationToggle=ref("VibrationToggle"),
                  musicToggle=ref("MusicToggle"), selectedBtn=ref("SelectedBtn"),
                  canvasContainer=ref("CanvasContainer"), SelectionScene_Object=ref("SelectionScreen"),
                  VSScene_Object=ref("VersusScreen"), Themeobject=ref("Themes"), ScreenRT=ref("ScreenRT"),
                  DummyMidPanel=ref("DummyMidPanel"), DummyOutPanel=ref("DummyOutPanel"),
                  lowerDummy=ref("LowerDummy"), selectionPanel=ref("SelectionPanel"), cakeObj=ref("CakeImage"),
                  textObj=ref("CakeNameImage"), coinBar=ref("CoinBar"), SettingsPanel=ref("SettingsPanel"),
                  RandomChar_Name=OPPONENTS, cakeSelection=CAKES,
                  cakeNames=["CakeName_%d" % i for i in range(1, 5)])
    objs = [
        SOUND,
        background(),
        o(MENU, comps=[comp("MainMenu_Script", **fields)]),
        o("StarParticles", particles={"duration": 1.0}),
        o("ShineParticles", particles={"duration": 1.0}),
        o("DummyMidPanel", (0, 0)), o("DummyOutPanel", (10, 0)), o("LowerDummy", (0, 0.2)),
        selection_screen(),
        versus_screen(),
        menu_canvas(),
    ]
    tweens = [tween("SelectionID", ref("SelectionTitle"), "scale", [0.85, 0.85, 1], 0.6)]
    return scene("The cake contest's menu: coins, tabs, settings and the cake picker; the selection screen with the "
                 "theme roulette and the opponent roll; the versus screen that leads to the baking scene.",
                 objs, menu_sprites(), tweens)


# ---- items shared by the baking scene and the versus scene ------------------------------------------------------

ITEM_FOLDERS = [("Items/Uppers/", "Upper_", 9), ("Items/Lowers/", "Bottom_", 9), ("Eyeshadow/", "EyeShadow_", 9),
                ("BlushOn_Folder/", "BlushOn_", 4), ("Lens/", "Lens_", 9), ("Lips/", "Lips_", 9),
                ("Hair/HairFront/", "Hair_", 9), ("Hair/HairBack/", "Hair_", 9)]
FACES = ["Faces/Face_%d" % i for i in range(1, 4)]


def items_piece():
    d = {}
    for folder, prefix, count in ITEM_FOLDERS:
        d.update(sprites([folder + prefix + str(n) for n in range(1, count + 1)], (1.2, 1.2), (0.85, 0.5, 0.7, 1)))
    d.update(sprites(FACES, (1.0, 1.2), (1, 0.85, 0.75, 1)))
    return {"comment": "The doll's item and face sprites, by resource path.", "sprites": d}


# ---- the versus scene --------------------------------------------------------------------------------------------

def doll(prefix, face_name, x):
    clear = [1, 1, 1, 0]
    kids = [o(prefix + "Body", sprite=spr("doll-body", 1, color=clear)),
            o(face_name, sprite=spr(FACES[0], 2, color=clear)),
            o(prefix + "Eyes", sprite=spr("doll-part", 3, color=clear)),
            o(prefix + "EyeShadow", sprite=spr("", 4, color=clear)),
            o(prefix + "Blush", sprite=spr("", 4, color=clear)),
            o(prefix + "Lens", sprite=spr("", 4, color=clear)),
            o(prefix + "HairFront", sprite=spr("Hair/HairFront/Hair_1", 6, color=clear), kids=[
                o(prefix + "HairBack", sprite=spr("Hair/HairBack/Hair_1", 0, color=clear))]),
            o(prefix + "Lips", sprite=spr("", 4, color=clear)),
            o(prefix + "TopHolder", kids=[o(prefix + "DefaultTop", sprite=spr("doll-part", 5, color=clear))]),
            o(prefix + "Upper", sprite=spr("", 5, color=clear)),
            o(prefix + "Lower", sprite=spr("", 5, color=clear))]
    return o(prefix + "Doll", (x, 3.099694), scale=[0.1796238, 0.1796238, 1], sprite=spr("doll-stand", 0, color=clear),
             comps=[comp("CharMov")], kids=kids)


def vs_scene():
    defs = dict(BG)
    defs.update(sprites(["Number_%d" % n for n in range(10)], (0.6, 0.8), (0.3, 0.2, 0.5, 1)))
    defs.update(sprites(["doll-body", "doll-stand"], (4, 8), (1, 0.85, 0.8, 1)))
    defs.update(sprites(["doll-part"], (2, 2), (0.9, 0.7, 0.8, 1)))
    defs.update(sprites(["stage-part"], (6, 1), (0.6, 0.4, 0.6, 1)))
    defs.update(sprites(["judge"], (1.2, 2), (0.7, 0.6, 0.9, 1)))
    defs.update(sprites(["board"], (1, 1.2), (1, 1, 1, 1)))
    defs.update(sprites(["vs-panel"], (4, 1.6), (1, 0.9, 0.95, 1)))
    defs.update(sprites(["claim-button"], (2, 0.8), (0.3, 0.8, 0.35, 1)))
    numbers = ["Number_%d" % n for n in range(10)]

    def board(n, x):
        return o("Board_%d" % n, (x, -2.2), sprite=spr("board", 3), kids=[
            o("BoardDigit_%d" % n, sprite=spr("Number_0", 4)), o("BoardSparkle_%d" % n, particles={"duration": 0.8})])

    fields = dict(RadezaFace=FACES, stageObj=ref("Stage"), char1Obj=ref("PlayerDoll"), char2Obj=ref("OpponentDoll"),
                  judgeObj=ref("Judges"), board_1=ref("Board_1"), board_2=ref("Board_2"), board_3=ref("Board_3"),
                  winnerObj=ref("WinnerBanner"), rewadScreen=ref("RewardScreen"), coinBar=ref("VsCoinBar"),
                  numbers=numbers, preview_1=ref("Preview_1"), preview_2=ref("Preview_2"),
                  achievedMarks=ref("AchievedMarks"), finalBlast=ref("VsFinalBlast"))
    objs = [
        SOUND, {"piece": "cake_items"},
        background(),
        o("MoveModelSound", audio="move_model"),
        o("VS", comps=[comp("VS_Script", **fields)]),
        o("Stage", (0, 8), kids=[
            o("StageBack", sprite=spr("stage-part", 1)),
            o("StageLights", kids=[o("StageLightBar", scale=[0, 1, 1], sprite=spr("stage-part", 2))]),
            o("StageCurtain", sprite=spr("stage-part", 8)),
            o("StageSpot", scale=[0, 0, 0], sprite=spr("stage-part", 9)),
        ]),
        o("Judges", kids=[o("Judge_%d" % i, (-9, -1), sprite=spr("judge", 3)) for i in (1, 2, 3)]),
        doll("Player", "face", -3.28), doll("Opponent", "OpponentFace", 3.29),
        board(1, -1.4), board(2, 0), board(3, 1.4),
        o("WinnerBanner", (0, 1.2), scale=[0, 1, 1], sprite=spr("vs-panel", 10)),
        o("Preview_1", particles={"duration": 2}), o("Preview_2", particles={"duration": 2}),
        o("AchievedMarks", particles={"duration": 1}), o("VsFinalBlast", particles={"duration": 1.5}),
        o("ModelMarker", comps=[comp("Animator", clips=[{"name": "idle", "length": 1, "loop": True}], play="idle"),
                                comp("CheckScript", ob=ref("ModelMarker"))]),
        o("Canvas", kids=[
            o("VsCoinBar", (1.6, 4.5), kids=[o("VsCoinIcon", (-0.5, 0), image=img("board", (0.4, 0.4), 130,
                                                                                raycast_target=False)),
                                            o("VsCoinText", (0.2, 0), text="0")]),
            o("RewardScreen", image=img("contest-bg", (6, 11), 140, color=[0, 0, 0, 0], raycast_target=False), kids=[
                o("RewardTitle", (0, 2), scale=[0, 0, 0], image=img("vs-panel", (4, 1.6), 141, raycast_target=False)),
                o("RewardBox", (0, 0), scale=[0, 0, 0], image=img("vs-panel", (4, 1.6), 141, raycast_target=False),
                  kids=[o("RewardIcon"), o("RewardRow", kids=[o("RewardCoin"), o("RewardAmount", text="0")])]),
                o("RewardButtons", (0, -2), scale=[0, 0, 0], kids=[
                    o("ClaimBtn", scale=[0, 0, 0], image=img("claim-button", (2, 0.8), 143),
                      button=button("ClaimBtnCall", "VS_Script"))]),
                o("FlyingCoin", (0, 0), image=img("board", (0.4, 0.4), 144, raycast_target=False)),
            ]),
        ]),
    ]
    tweens = [tween("Breathing_%d" % i, ref("Judge_%d" % i), "scale", [1.03, 1.03, 1], 0.7) for i in (1, 2, 3)]
    tweens += [tween("BoardID_%d" % i, ref("Board_%d" % i), "scale", [1.1, 1.1, 1], 0.4) for i in (1, 2, 3)]
    tweens += [tween("WinnerID", ref("WinnerBanner"), "scale", [1.05, 1.05, 1], 0.6),
               tween("rewardID", ref("RewardIcon"), "rotate", [0, 0, 15], 0.5),
               tween("ClaimID", ref("ClaimBtn"), "scale", [1, 1, 1], 0.4, "out-back", loops=1, loop_type="restart")]
    return scene("The versus scene: the player's doll as decorated against a randomly dressed opponent, three judges' "
                 "random marks, the winner and the coin reward.", objs, defs, tweens)


# ---- the baking scene --------------------------------------------------------------------------------------------

COOK = "Cooking"
CLEAR = [1, 1, 1, 0]
FLAVOUR_SPRITES = []
for fl in ["Chocolate", "Straw", "BlueBerry", "GreenApple"]:
    FLAVOUR_SPRITES += ["Scene2/Mixtures/Mixture" + fl]
FLAVOUR_SPRITES += ["Scene2/Mixtures/BakedChocolate", "Scene2/Mixtures/BakedStraw", "Scene2/Mixtures/BerryBaked",
                    "Scene2/Mixtures/AppleBaked"]
FLAVOUR_SPRITES += ["Tavrin Gamr Png's/CakeTypes/CakeMixtures/" + n for n in ("Chocolate", "Straw", "Blueberry",
                                                                               "GreenApple")]
FLAVOUR_SPRITES += ["Tavrin Gamr Png's/FruitSyrupBottles/Syrup_%d" % i for i in range(1, 5)]
FLAVOUR_SPRITES += ["Scene3/CakeLayers/%s%s" % (n, k) for n in ("Chocolate", "StrawBerry", "BlueBerry", "GreenApple")
                    for k in ("Cake", "Masked")]
FLAVOUR_SPRITES += ["Scene2/MixturePoring/ChocolateMixture/Chocolatemixture", "Scene2/MixturePoring/StrawMixture/StrawMixture",
                    "Scene2/MixturePoring/BerryMixture/BerryMixture", "Scene2/MixturePoring/AppleMixture/AppleMixture"]
FLAVOUR_SPRITES += ["Tavrin Gamr Png's/CakeTypes/" + n for n in ("Chocolate", "Straw", "BlueBerry", "GreenApple")]
BUTTON_SPRITES = ["TavrinMakeupUI/GamePlay/IconBtn", "TavrinMakeupUI/GamePlay/SelectedBtn",
                  "TavrinMakeupUI/GamePlay/SelectedBtnSmall"]
STAGES = ["Milk", "Flour", "Egg1", "Egg2", "Egg3", "Butter", "Stage_1", "Stage_2", "Stage_3", "Stage_4", "Stage_5",
          "Stage_6", "Final"]
LOCKED = {7: 100, 8: 200, 9: 300}  # item number -> price in coins


def cook_sprites():
    d = dict(BG)
    d.update(sprites(FLAVOUR_SPRITES, (1.6, 1.2), (0.8, 0.5, 0.4, 1)))
    d.update(sprites(BUTTON_SPRITES, (1, 1), (1, 1, 1, 1)))
    d.update(sprites(["Tavrin Gamr Png's/Egg/Egg-2", "Tavrin Gamr Png's/Egg/Egg-3", "egg"], (0.6, 0.8),
                     (1, 0.95, 0.85, 1)))
    d.update(sprites(["Scene2/GreenButton", "Scene2/RedButton"], (0.5, 0.5), (0.4, 0.8, 0.4, 1)))
    d.update(sprites(["bowl"], (3, 2), (0.8, 0.85, 0.95, 1)))
    d.update(sprites(["bowl-part"], (2.6, 1.4), (0.95, 0.9, 0.8, 1)))
    d.update(sprites(["prop"], (1, 1.6), (0.9, 0.9, 1, 1)))
    d.update(sprites(["prop-small"], (0.6, 0.6), (0.9, 0.8, 0.7, 1)))
    d.update(sprites(["mixer"], (0.5, 1.8), (0.7, 0.7, 0.75, 1)))
    d.update(sprites(["pan"], (1.6, 1.0), (0.6, 0.6, 0.65, 1)))
    d.update(sprites(["slot"], (1.8, 1.2), (0.3, 0.3, 0.3, 1)))
    d.update(sprites(["oven"], (5, 8), (0.5, 0.45, 0.45, 1)))
    d.update(sprites(["cake-piece"], (2.6, 0.9), (0.85, 0.6, 0.45, 1)))
    d.update(sprites(["cake-surface"], (3, 3), (0.9, 0.7, 0.6, 1)))
    d.update(sprites(["knife"], (0.4, 2), (0.8, 0.8, 0.85, 1)))
    d.update(sprites(["strip"], (6, 1), (1, 0.8, 0.9, 1)))
    d.update(sprites(["panel"], (5.6, 3.6), (1, 0.95, 0.97, 1)))
    d.update(sprites(["doll"], (1.6, 2.4), (1, 0.85, 0.8, 1)))
    d.update(sprites(["target"], (1.6, 1.2), (1, 1, 1, 1)))
    return d


def particles(name, pos=None, duration=1.0, **extra):
    p = {"duration": duration}
    p.update(extra)
    return o(name, pos, particles=p)


def drag(enabled, destination=None, listener=None):
    f = {"enabled": enabled}
    if destination:
        f["destination"] = ref(destination)
    if listener:
        f["listener"] = ref(listener)
    return comp("Milk_Drag", **f)


def bowl():
    kids = [o("BowlFront", sprite=spr("bowl-part", 9)),
            o("BowlMilk", scale=[0, 0, 1], sprite=spr("bowl-part", 4)),
            o("BowlFlour", scale=[0, 0, 1], sprite=spr("bowl-part", 5))]
    kids += [o("BowlEgg%d" % i, (-0.4 + 0.4 * i, 0.1), scale=[0, 0, 1], sprite=spr("egg", 6)) for i in range(3)]
    kids.append(o("BowlStages", kids=[o(n, sprite=spr("bowl-part", 7, color=[1, 1, 1, 1 if i < 6 else 0]))
                                      for i, n in enumerate(STAGES)]))
    kids += [o("BowlRim%d" % i) for i in range(7, 12)]
    kids.append(o("BowlBatter", sprite=spr("bowl-part", 6)))
    kids += [particles("BowlSparkle1"), particles("BowlSparkle2"), particles("FlourDust", duration=2),
             particles("PouringStream", duration=2)]
    return o("Bowl", (0, -9), sprite=spr("bowl", 3), comps=[drag(False, "PourTarget")], kids=kids)


def prop(name, pos, kids, destination="Bowl", enabled=False, sprite="prop", order=8, **keys):
    return o(name, pos, sprite=spr(sprite, order), comps=[drag(enabled, destination)],
             kids=kids + [o(name + "Glow")], **keys)


def item_button(name, method, locked_price=None):
    kids = [o(name + "_Icon", image=img(name if "/" in name else "TavrinMakeupUI/GamePlay/IconBtn", (0.8, 0.8), 151,
                                        raycast_target=False))]
    button_desc = {"on_click": [button(method, "Cooking_Script", target=ref(COOK))]}
    if locked_price:
        button_desc["enabled"] = False
        kids.append(o(name + "_Price", (0.3, -0.3), image=img("TavrinMakeupUI/GamePlay/IconBtn", (0.4, 0.4), 153),
                      button=button("Buy_Item", "Cooking_Script", target=ref(COOK)), kids=[o(name + "_PriceText", text=str(locked_price))]))
        kids.append(o(name + "_Ad", (-0.3, -0.3), image=img("TavrinMakeupUI/GamePlay/IconBtn", (0.4, 0.4), 153),
                      button=button("ShowRewardedVideo", "Cooking_Script", target=ref(COOK))))
    else:
        kids.append(o(name + "_Free"))
    return o(name, image=img("TavrinMakeupUI/GamePlay/IconBtn", (1.0, 1.0), 150), button=button_desc, kids=kids)


def item_grid(list_name, prefix, count, method, active=True, pos=(0, 0)):
    items = []
    for n in range(1, count + 1):
        b = item_button(prefix + str(n), method, LOCKED.get(n))
        b["pos"] = [-1.2 + 1.2 * ((n - 1) % 3), 0.9 - 1.1 * ((n - 1) // 3)]
        items.append(b)
    e = o(list_name, pos, kids=items)
    if not active:
        e["active"] = False
    return e, [ref(i["name"]) for i in items]


def doll_layers():
    on = lambda n, order: spr(n, order)
    off = lambda n, order: spr(n, order, enabled=False)
    return o("DollLayers", sprite=spr("doll", 20), kids=[
        o("face", (0, 0.6), sprite=on(FACES[0], 21)),
        o("DollEyes", (0, 0.7), sprite=on("prop-small", 22)),
        o("DollMouth", (0, 0.3), sprite=on("prop-small", 22)),
        o("DollEyeShadow", (0, 0.7), sprite=off("", 23)),
        o("DollBlush", (0, 0.5), sprite=off("", 23)),
        o("DollLens", (0, 0.7), sprite=off("", 23)),
        o("DollHairFront", (0, 0.9), sprite=on("Hair/HairFront/Hair_1", 25),
          kids=[o("DollHairBack", sprite=on("Hair/HairBack/Hair_1", 19))]),
        o("DollLips", (0, 0.3), sprite=on("Lips/Lips_1", 23)),
        o("DollTopHolder", kids=[o("DollDefaultTop", (0, -0.5), sprite=on("prop-small", 24))]),
        o("DollUpper", (0, -0.5), sprite=off("", 24)),
    ])


def cooking_scene():
    lower, lower_refs = item_grid("LowerList", "Bottom_", 9, "Lower")
    upper, upper_refs = item_grid("UpperList", "Upper_", 9, "Upper", active=False)
    eyes, eye_refs = item_grid("EyeShadowList", "EyeShadow_", 9, "EyeShadow_Selection", active=False)
    blush, blush_refs = item_grid("BlushList", "BlushOn_", 4, "BlushOn_Selection", active=False)
    lips, lip_refs = item_grid("LipStickList", "Lips_", 9, "LipStick_Selection", active=False)
    lens, lens_refs = item_grid("LensList", "Lens_", 9, "Lens_Selection", active=False)
    hair, hair_refs = item_grid("HairList", "Hair_", 9, "Hair_Selection", active=False)
    faces = [o("FaceBtn_%d" % i, (-1.2 + 1.2 * i, 0.3), image=img(FACES[i], (1.0, 1.2), 150),
               button=button("CharacterSelection_Process", "Cooking_Script", target=ref(COOK))) for i in range(3)]
    tabs = [o(n, (-2.2 + 1.0 * i, 0), image=img("TavrinMakeupUI/GamePlay/IconBtn", (0.9, 0.6), 150),
              button=button("MakeUp", "Cooking_Script", target=ref(COOK)))
            for i, n in enumerate(["EyeShadowBtn", "BlushOnBtn", "LensBtn", "LipStickBtn", "HairBtn"])]

    fields = dict(
        bowlObj=ref("Bowl"), milkObj=ref("MilkPack"), flourPouchObj=ref("FlourPouch"),
        butterPlateObj=ref("ButterPlate"), eggObj=ref("Eggs"), syrupObj=ref("Syrup"), mixerObj=ref("Mixer"),
        metalBowl1Obj=ref("PourPan_1"), ovenObj=ref("Oven"), OvenBowl1Obj=ref("OvenBowl1"),
        OvenBowl2Obj=ref("OvenBowl2"), OvenBowl3Obj=ref("OvenBowl3"), OvenTable=ref("OvenTable"),
        cakePiecesObj=ref("CakePieces"), icingObj=ref("IcingParent"), finalCake=ref("FinalCake"),
        knifeObj=ref("Knife"), knifeIcingObj=ref("Knife_Icing"), cuttingSurface=ref("CuttingSurface"),
        icingSurface=ref("IcingSurface"), dressUpPanel=ref("DressUpPanel"), bottomPanel_Dummy=ref("BottomPanelDummy"),
        coinBar=ref("CookCoinBar"), loadingObj=ref("MixBar"), loadingBarForCake=ref("CakeBar"), clockObj=ref("Clock"),
        handInd=ref("HintHand"), particle=ref("Burst"),
        FlavorClr=[[0.45, 0.25, 0.15, 1], [1, 0.45, 0.55, 1], [0.35, 0.35, 0.85, 1], [0.55, 0.85, 0.35, 1]],
        eggPos1=[-0.4, -0.9], eggPos2=[0, -0.9], eggPos3=[0.4, -0.9], tra=ref("MixerTip"),
        RadezaFace=FACES, faceObj=ref("DollLayers"), makeUpPanel=ref("MakeUpPanel"),
        BackPanel_Dummy=ref("BackPanelDummy"), lowerDoneObj=ref("LowerDoneBtn"), upperDoneObj=ref("UpperDoneBtn"),
        makeUpDone=ref("MakeUpDoneBtn"), ParticlesObject=ref("Sparkles"), dimScreenObj=ref("DimScreen"),
        finalBlast=ref("CookFinalBlast"),
        bottom_panel=lower_refs, upper_panel=upper_refs, eyeshadow_panel=eye_refs, blushon_panel=blush_refs,
        lipstic_panel=lip_refs, lens_panel=lens_refs, hair_panel=hair_refs,
        notEnoughcoins=ref("NotEnoughCoins"), storePanel=ref("StorePanel"), DummyStoreInPanel=ref("StoreInDummy"),
        DummyStoreOutPanel=ref("StoreOutDummy"))

    pans = o("Pans", kids=[o("PourPan_%d" % i, (-9.39, -2.87), sprite=spr("pan", 2), kids=[
        o("PourPanBack_%d" % i), o("PourPanBatter_%d" % i, scale=[0, 0, 1], sprite=spr("pan", 3)),
        particles("PourPanSparkle_%d" % i), particles("PourPanDust_%d" % i)]) for i in (1, 2, 3)])

    def oven_pan(n):
        return o("OvenBowl%d" % n, (0, 12), sprite=spr("pan", 12), comps=[drag(True, "OvenSlot%d" % n)], kids=[
            o("OvenBowlBack%d" % n), o("OvenBowlMixture%d" % n, sprite=spr("pan", 13)),
            o("OvenBowlBaked%d" % n, sprite=spr("pan", 13, color=CLEAR)), o("OvenBowl%dGlow" % n)])

    def slot(n, pos):
        return o("OvenSlot%d" % n, pos, sprite=spr("slot", 11), kids=[
            o("OvenSlot%dLight" % n, active=False, sprite=spr("slot", 11)),
            o("OvenSlot%dArrow" % n, active=False, sprite=spr("prop-small", 11))])

    def piece(i, pos):
        extra = {"particles": {"duration": 0.8}} if i == 1 else {}
        return o("Piece_%d" % i, pos, sprite=spr("cake-piece", 14 + i), comps=[
            comp("Animator", enabled=False, clips=[{"name": "land", "length": 0.6}], play_on_enable="land")], kids=[
            o("PieceIcing_%d" % i, scale=[0.2, 0.2, 1], sprite=spr("cake-piece", 15 + i)),
            particles("PieceDust_%d" % i)], **extra)

    objs = [
        SOUND, {"piece": "cake_items"},
        background(),
        o(COOK, comps=[comp("Cooking_Script", **fields)]),
        o("Pouring", comps=[comp("Pouring_Script", bowlObj=ref("Bowl"), pouringObj=ref("Pans"))]),
        o("IcingWork", comps=[comp("Icing_Script", icingObj=ref("IcingParent"), cakePiece=ref("CakeStack"),
                                   icingPos=[0, -0.6])]),
        o("StripWipe", comps=[comp("MiniLoading", miniLoading=ref("Strips"))]),
        bowl(),
        o("PourTarget", (-1.04, -2.87), sprite=spr("target", 1, color=CLEAR)),
        o("IcingTarget", (0, -2.4), sprite=spr("target", 1, color=CLEAR)),
        prop("MilkPack", (6, -3.52), [
            o("PackCap", (0, 0.7), sprite=spr("prop-small", 10),
              tap_button={"target": ref(COOK), "press": "CutThePack", "enabled": False}),
            o("PackSeal", (0, 0.5), sprite=spr("prop-small", 9)),
            particles("MilkStream", duration=2), particles("CutSparkle")]),
        prop("FlourPouch", (6, -3.87), [o("PouchTop", (0, 0.7)), particles("FlourStream", duration=2)]),
        prop("ButterPlate", (6, -3.97), [o("ButterBlock", sprite=spr("prop-small", 9))], sprite="pan"),
        o("Eggs", kids=[o("Egg_%d" % i, (6, -0.722), active=False, sprite=spr("egg", 10),
                          tap_button={"target": ref(COOK), "press": "EggHatching", "enabled": False})
                        for i in (1, 2, 3)] + [o("EggsGlow")]),
        prop("Syrup", (6, -3.667), [particles("SyrupStream", duration=2.5)]),
        o("Mixer", (6, -3.73), rot=-87.91, sprite=spr("mixer", 10), comps=[drag(False)],
          kids=[o("MixerTip", (0, 0.8))]),
        pans,
        o("OvenTable", (0, -4.6), active=False, sprite=spr("panel", 0)),
        o("Oven", (0, -9), sprite=spr("oven", 10), kids=[
            o("OvenDoor", sprite=spr("oven", 14)),
            o("OvenButton", (1.8, 3.4), sprite=spr("Scene2/RedButton", 16),
              tap_button={"target": ref(COOK), "press": "OvenStart", "enabled": False}),
            o("OvenLight", (1.2, 3.4), sprite=spr("Scene2/RedButton", 16)),
            particles("OvenPointer", (1.8, 3.0), loop=True), particles("OvenHeat", loop=True)]),
        slot(3, (-0.41, 0.92)), slot(2, (-0.372, -1.158)), slot(1, (-0.34, -3.135)),
        oven_pan(3), oven_pan(2), oven_pan(1),
        o("OvenBowl1_Dummy", (-4, 4), kids=[o("OvenBowl1_DummyBack"), o("OvenBowl1_DummyMix", sprite=spr("pan", 1))]),
        o("OvenBowl2_Dummy", (-4, 4), kids=[o("OvenBowl2_DummyBack"), o("OvenBowl2_DummyMix", sprite=spr("pan", 1))]),
        o("OvenBowl3_Dummy", (-4, 4), kids=[o("OvenBowl3_DummyBack"), o("OvenBowl3_DummyMix", sprite=spr("pan", 1))]),
        o("Clock", (2, 3), scale=[0, 0, 1], sprite=spr("prop-small", 20)),
        o("CakePieces", kids=[o("CakeStack", (0, 9), comps=[
            comp("Animator", enabled=False, clips=[{"name": "settle", "length": 0.6}], play_on_enable="settle")],
            kids=[piece(0, (0, 0)), piece(1, (0, 12)), piece(2, (0, 12))])]),
        o("IcingParent", (9.8, -4), rot=-69.336, sprite=spr("prop", 12), comps=[drag(False, "IcingTarget")], kids=[
            o("Nozzle", (0, 0.9), comps=[comp("Animator", enabled=False, clips=[{"name": "squeeze", "length": 0.5,
                                                                                  "loop": True}],
                                              play_on_enable="squeeze")],
              kids=[particles("IcingStream", loop=True)])]),
        o("CuttingSurface", (0, -1.5), active=False, sprite=spr("cake-surface", 16),
          comps=[comp("ScratchCard", cols=12, rows=12, brush=0.3)],
          kids=[o("CutEdge"), o("CutCrumbs"), o("CutLayer", sprite=spr("cake-surface", 15))]),
        o("IcingSurface", (0, -1.5), active=False, sprite=spr("cake-surface", 17),
          comps=[comp("ScratchCard", cols=12, rows=12, brush=0.3, mode="restore", filled=False)]),
        o("FinalCake", (0, -1.346), active=False, sprite=spr("cake-surface", 12), kids=[
            o("FinalCakeLayers", kids=[o("FinalLayer0"), o("FinalLayer1"), o("FinalLayer2", sprite=spr("cake-piece", 3))]),
            o("DollBody", (-0.04, 0.5), kids=[doll_layers()])]),
        o("Knife", (10.96, 4.73), sprite=spr("knife", 30), comps=[drag(True, listener="CuttingSurface")],
          kids=[o("KnifeGlow")]),
        o("Knife_Icing", (10.96, 4.73), sprite=spr("knife", 30), collider={},
          comps=[comp("Knife_Drag", enabled=False, listener=ref("IcingSurface"))], kids=[o("KnifeIcingGlow")]),
        o("HintHand", (2.6, -3.0), scale=[0, 0, 1], sprite=spr("prop-small", 40)),
        particles("Burst"),
        o("Sparkles", kids=[o("SparklesBase"), particles("SparklesBurst")]),
        particles("CookFinalBlast", duration=1.5),
        o("DimScreen", sprite=spr("contest-bg", 60, color=CLEAR)),
        o("BackPanelDummy", (0, -12)), o("BottomPanelDummy", (0, -2.8)),
        o("StoreInDummy", (0, 0)), o("StoreOutDummy", (10, 0)),
        o("LoadingText", (0, 0), sprite=spr("prop-small", 80)),
        o("Strips", kids=[o("Strip_%d" % i, (0, 5 - i), scale=[1, 0, 1], sprite=spr("strip", 70)) for i in range(11)]),
        o("Canvas", kids=[
            o("CookCoinBar", (1.6, 4.5), kids=[o("CookCoinIcon", (-0.5, 0), image=img("prop-small", (0.4, 0.4), 130,
                                                                                     raycast_target=False)),
                                               o("CookCoinText", (0.2, 0), text="0")]),
            o("MixBarHolder", (0, 0), scale=[0.01, 0.01, 1], kids=[
                o("MixBar", (0, 1307), kids=[o("MixBarFill", image=img("strip", (300, 40), 120, fill=0,
                                                                         raycast_target=False))])]),
            o("CakeBar", (0, 4.0), scale=[0, 0, 1], kids=[o("CakeBarFill", image=img("strip", (3, 0.3), 120, fill=0,
                                                                                      raycast_target=False))]),
            o("DressUpPanel", (0, -12), image=img("panel", (5.6, 3.6), 140, raycast_target=False), kids=[
                upper, lower,
                o("LowerDoneBtn", (2.4, 1.9), scale=[0, 0, 0], image=img("prop-small", (0.8, 0.5), 155),
                  button=button("Done", "Cooking_Script", target=ref(COOK))),
                o("UpperDoneBtn", (2.4, 1.9), scale=[0, 0, 0], image=img("prop-small", (0.8, 0.5), 155),
                  button=button("Done_2", "Cooking_Script", target=ref(COOK))),
                o("FacePanel", (0, 2.6), kids=faces)]),
            o("MakeUpPanel", (0, -12), image=img("panel", (5.6, 3.6), 140, raycast_target=False), kids=[
                o("MakeUpTabs", (0, 1.9), kids=tabs), eyes, blush, lips, lens, hair,
                o("MakeUpDoneBtn", (2.6, 2.6), scale=[0, 0, 0], image=img("prop-small", (0.8, 0.5), 155),
                  button=button("MakeUpDone_Call", "Cooking_Script", target=ref(COOK)))]),
            o("NotEnoughCoins", active=False, kids=[
                o("NotEnoughBox", scale=[0, 0, 0], image=img("panel", (4, 2.4), 170, raycast_target=False), kids=[
                    o("NotEnoughOk", (0, -0.6), image=img("prop-small", (1.2, 0.6), 171),
                      button=button("Ok_Call", "Cooking_Script", target=ref(COOK)))])]),
            o("StorePanel", active=False, kids=[
                o("StoreBody", (10, 0), image=img("panel", (5, 4), 175, raycast_target=False), kids=[
                    o("StoreWatchAd", (0, 0), image=img("prop-small", (2, 0.8), 176),
                      button=button("WatchAd", "Cooking_Script", target=ref(COOK))),
                    o("StoreClose", (2, 1.6), image=img("prop-small", (0.6, 0.6), 176),
                      button=button("CloseTheShop", "Cooking_Script", target=ref(COOK)))])]),
        ]),
    ]
    glow = lambda id_, target: tween(id_, ref(target), "scale", [1.05, 1.05, 1], 0.5)
    tweens = [glow("MilkID", "MilkPackGlow"), glow("HandID", "HintHand"), glow("MilkPackID", "MilkPackGlow"),
              glow("PackMovingID", "MilkPackGlow"), glow("PouchID", "FlourPouchGlow"),
              glow("PouchMovingID", "FlourPouchGlow"), glow("ButterID", "ButterPlateGlow"), glow("EggID", "EggsGlow"),
              glow("SyrupID", "SyrupGlow"), glow("SyrupScalingID", "SyrupGlow"), glow("BowlID", "BowlRim7"),
              glow("BowlMovingID", "BowlRim8"), glow("OvenBtnID", "OvenLight"), glow("TimerID", "Clock"),
              glow("OvenBowl1_ID", "OvenBowl1Glow"), glow("OvenBowl2_ID", "OvenBowl2Glow"),
              glow("OvenBowl3_ID", "OvenBowl3Glow"), glow("KnifeID", "KnifeGlow"), glow("KnifeID", "KnifeIcingGlow"),
              glow("KnifeCutting_ID", "KnifeGlow")]
    return scene("The baking scene: ingredients, mixing, pouring, oven, assembly, cutting and icing, then the doll "
                 "on the cake and the item shop. Written by tools/cake_scenes.py.", objs, cook_sprites(), tweens)


SCENES_OUT = {
    "pieces/contest_sound.json": contest_sound_piece,
    "Loading.json": loading_scene,
    "Loading1.json": loading1_scene,
    "MainMenu.json": contest_menu_scene,
    "Contest_Splash.json": contest_splash_scene,
    "Contest_FirstLoading.json": first_loading_scene,
    "MainMenu_Scene.json": main_menu_scene,
    "pieces/cake_items.json": items_piece,
    "VS_Scene.json": vs_scene,
    "CookingScene.json": cooking_scene,
}

if __name__ == "__main__":
    for rel, make in SCENES_OUT.items():
        write(rel, make())
    sys.exit(0)
