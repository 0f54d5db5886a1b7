#!/usr/bin/env python3
"""Writes the board's view prefabs and the view's sorting-order table from the chip table and the art.

  scripts/make_board_views.py            # rewrites content/Match3Chips/*.json, content/Match3Views/*.json and
                                         # content/Match3Datas/SortingOrder.json
  scripts/make_board_views.py --out DIR  # writes them under DIR instead
  scripts/make_board_views.py --check    # writes them into a temporary folder and lists each file that differs
                                         # from content/, and each prefab of its folders that it does not write
                                         # (exit 1): fix such a prefab here, not by hand

Every chip `res` of Configs/PBChipDefs.json gets a prefab at that address: a ViewAnimatorConfig whose animator
rests in one state per grade ("grade{k}", showing the child of the art Art/Match3Chips/<Name>_grade<k>, or the
chip's one picture when it has no grade art) and shrinks away in a "destroy" state when its last grade goes.
The cell background (Grid) and the cross bar (CrossGrid) get their own configurations. Elements that need a
class of their own get their builders here, as do the shared views of the tuning (the booster views among
them): every prefab of content/Match3Chips and content/Match3Views is this script's output.

Run it after changing the chip table or the chip art; the output is committed with them.
"""

import argparse
import filecmp
import json
import math
import os
import re
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
# The folders whose every prefab this script writes.
OWNED_FOLDERS = ["Match3Chips", "Match3Views"]
# Where the prefabs go: content/, or the folder given by --out (a check compares that with content/).
OUT = CONTENT

# Chip types drawn under the pieces (ground layers) and over them (covers); the rest in between.
GROUND = {"EChipType_GroundIce", "EChipType_Carpet", "EChipType_Jelly", "EChipType_RoadPath", "EChipType_RoadBegin",
          "EChipType_RoadEnd", "EChipType_GroundWater", "EChipType_CollectionEntry", "EChipType_InitRandom",
          "EChipType_CollectionCreatorMark", "EChipType_TinBoxMark", "EChipType_YogaMat", "EChipType_MetalTube"}
COVER = {"EChipType_Chain", "EChipType_Curtain", "EChipType_BubbleBag", "EChipType_Roof", "EChipType_PhotoFrame"}
CELLS = {"EChipType_Grid", "EChipType_CrossGrid"}
# The effect a piece shows when it loses a grade (one of the tuning's preloaded effects).
DESTROY_EFFECT = "Match3Effects/HitBlue"

# Pieces a goal counts while they stay on the board (a carpet spreading into a cell): no flight to the goal,
# so the view keeps them in its chip table.
# A mole box counts a goal per mole and stays too: its moles show the loss.
STAY_WHEN_COLLECTED = {"EChipType_Carpet", "EChipType_MoleBox"}

# The shared views of the tuning ("Match3Datas/Preload" m_Views, in their fixed order) that this script
# writes as a body sprite and its sorting order (None: the renderer's default). The booster views have bodies
# of their own (BOOSTER_VIEWS).
SHARED_VIEWS = [
    ("GridGlowView", "Match3Board/BoardCellOdd", None),
    ("ChoseView", "Match3Props/ChoseFrame", 500),
    ("MatchHintSingleView", "Match3Props/HintSingle", 500),
    ("MatchHintHorizontalView", "Match3Props/HintRow", 500),
    ("MatchHintVerticalView", "Match3Props/HintColumn", 500),
    ("SpecialBoomerangView", "Match3PropViews/Boomerang", 0),
]


def art_names(atlas):
    folder = os.path.join(CONTENT, "Art", atlas)
    return {name[:-4] for name in os.listdir(folder) if name.endswith(".svg")}


def grade_clip(state, children):
    return {
        "name": state,
        "length": 0,
        "curves": [{"path": child, "component": "GameObject", "property": "active", "keys": [[0, 1 if child == state else 0]]}
                   for child in children],
    }


def destroy_clip():
    keys = [[0, 1], [0.15, 1.2], [0.3, 0]]
    return {
        "name": "destroy",
        "length": 0.3,
        "curves": [{"path": "", "component": "Transform", "property": "localScale." + axis, "interpolation": "smooth",
                    "keys": keys} for axis in ("x", "y")],
    }


# Falling pieces are hidden where the board's grid masks stand.
OUTSIDE_MASK = {"Bomb", "Cherries", "Color1", "Color2", "Color3", "Color4", "Color5", "Duck", "Gold", "Kite",
                "Pumpkins", "Rainbow", "Ribbon", "RocketH", "RocketV", "Tin"}

# Prefabs of these folders built by hand (meshes, masks and cameras with their own components); the script
# leaves them alone.
HAND_AUTHORED = {"Match3Chips/Camera", "Match3Chips/PhotoFrame", "Match3Chips/RoadBegin", "Match3Chips/RoadEnd",
                 "Match3Chips/RoadPath"}


def chip_view(chip, art, order_name):
    name = chip["res"].split("/", 1)[1]
    grades = sorted(int(m.group(1)) for m in (re.fullmatch(re.escape(name) + r"_grade(\d+)", a) for a in art) if m)
    if grades:
        children = [{"name": f"grade{g}", "active": g == grades[0],
                     "transform": {},
                     "components": [{"type": "SpriteRenderer", "sprite": f"Match3Chips/{name}_grade{g}",
                                     "sortingOrder": 0}]} for g in grades]
    else:
        sprite = f"Match3Chips/{name}" if name in art else "Match3Chips/Color6"
        children = [{"name": "grade0", "transform": {},
                     "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 0}]}]
    if name in OUTSIDE_MASK:
        for child in children:
            child["components"][0]["maskInteraction"] = "VisibleOutsideMask"
    child_names = [c["name"] for c in children]
    states = [{"name": n, "clip": n} for n in child_names]
    clips = [grade_clip(n, child_names) for n in child_names]
    states.append({"name": "destroy", "clip": "destroy", "behaviours": [{"type": "ViewStateMachineBehaviour"}]})
    states.append({"name": "gone"})
    clips.append(destroy_clip())
    color = chip.get("color", "EColor_None")
    config = {"type": "ViewAnimatorConfig", "m_Animator": ".",
              "m_Renders": [{"Name": order_name, "Renders": child_names}],
              "m_SpriteRenderers": child_names,
              # Losing the lowest grade shrinks the piece away; a higher grade lost shows the next one down.
              # Every grade lost bursts into the hit sparks.
              "m_Grades": [{"Grade": g, "Color": color, "DestroyState": "destroy" if g == (grades or [0])[0] else "",
                            "DestroyEffect": DESTROY_EFFECT}
                           for g in (grades or [0])]}
    if chip.get("chipType") in STAY_WHEN_COLLECTED:
        config["m_HasCollectAnimation"] = False
    return {
        "name": name,
        "transform": {},
        "components": [
            {"type": "Animator", "keepAnimatorStateOnDisable": True,
             "controller": {"name": name, "defaultState": child_names[0], "states": states, "clips": clips,
                            "parameters": [{"name": "state", "type": "int"}],
                            "transitions": [{"from": "destroy", "to": "gone", "hasExitTime": True, "exitTime": 1.0}]}},
            config,
        ],
        "children": children,
    }


# Corner points of a cell, where the nine-grid pieces stand: left-top, right-top, left-bottom, right-bottom.
CORNERS = [("LT", [-0.58, 0.58]), ("RT", [0.58, 0.58]), ("LB", [-0.58, -0.58]), ("RB", [0.58, -0.58])]


def sprite_child(name, sprite, position=None, scale=None, order=0, active=True):
    transform = {}
    if position:
        transform["localPosition"] = position + [0]
    if scale:
        transform["localScale"] = [scale, scale, 1]
    # An empty sprite (a corner the view fills at run time) is left out: the renderer starts with none.
    renderer = {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order} if sprite else \
        {"type": "SpriteRenderer", "sortingOrder": order}
    child = {"name": name, "transform": transform, "components": [renderer]}
    if not active:
        child["active"] = False
    return child


def bow_view(chip, art, order_name):
    """A bow whose ribbon border runs on around neighbouring bows of its group (BowRibbon<pattern>)."""
    view = chip_view(chip, art, order_name)
    config = view["components"][1]
    config["type"] = "ViewBowConfig"
    corners = [sprite_child(name, "", position, order=1) for name, position in CORNERS]
    view["children"] += corners
    for name, _ in CORNERS:
        config["m_" + name + "Renderer"] = name
    config["m_Sprites"] = [f"Match3Chips/BowRibbon{p}" for p in range(1, 16)]
    config["m_Renders"][0]["Renders"] += [name for name, _ in CORNERS]
    config["m_SpriteRenderers"] += [name for name, _ in CORNERS]
    return view


def chain_view(chip):
    """A chain: a lock over the chip and four arms towards the corners that pass over the chip where
    neighbouring chains reach that corner ("chain") and under it where none do ("chain_under"). Grade 1 is the
    double chain; grade 0 keeps the left-top to right-bottom arms."""
    arms = ["Arm" + name for name, _ in CORNERS]
    children = [sprite_child("Lock", "Match3Chips/ChainLock", order=2)]
    children += [sprite_child(arm, f"Match3Chips/Chain{arm}", order=1) for arm in arms]
    shown = {"grade1": ["Lock"] + arms, "grade0": ["Lock", "ArmLT", "ArmRB"]}
    names = [c["name"] for c in children]
    clips = [{"name": state, "length": 0,
              "curves": [{"path": n, "component": "GameObject", "property": "active",
                          "keys": [[0, 1 if n in shown[state] else 0]]} for n in names]} for state in shown]
    clips.append(destroy_clip())
    states = [{"name": state, "clip": state} for state in shown]
    states.append({"name": "destroy", "clip": "destroy", "behaviours": [{"type": "ViewStateMachineBehaviour"}]})
    states.append({"name": "gone"})
    config = {"type": "ViewChainConfig", "m_Animator": ".",
              "m_Renders": [{"Name": "chain", "Renders": ["Lock"]}, {"Name": "chain_under", "Renders": arms}],
              "m_SpriteRenderers": names,
              "m_Grades": [{"Grade": 0, "Color": chip.get("color", "EColor_None"), "DestroyState": "destroy",
                            "DestroyEffect": DESTROY_EFFECT},
                           {"Grade": 1, "Color": chip.get("color", "EColor_None"), "DestroyEffect": DESTROY_EFFECT}]}
    for arm, (name, _) in zip(arms, CORNERS):
        config["m_" + name + "Renders"] = [arm]
    return {
        "name": "Chain",
        "transform": {},
        "components": [
            {"type": "Animator", "keepAnimatorStateOnDisable": True,
             "controller": {"name": "Chain", "defaultState": "grade1", "states": states, "clips": clips,
                            "parameters": [{"name": "state", "type": "int"}],
                            "transitions": [{"from": "destroy", "to": "gone", "hasExitTime": True, "exitTime": 1.0}]}},
            config,
        ],
        "children": children,
    }


def bow_tie_view(chip, art, order_name):
    """A bow tie that closes on gaining grade 1 and opens on going back to 0 (its grade states)."""
    view = chip_view(chip, art, order_name)
    config = view["components"][1]
    config["type"] = "ViewBowTieConfig"
    config["m_OpenAnimaiton"] = "grade0"
    config["m_CloseAnimaiton"] = "grade1"
    return view


# Bottle slots of the coloured cases, in slot order (bit i of the grade is slot i).
CASE_SLOTS = {"EChipType_ColoredCase": [[-0.3, 0.02], [0.0, 0.02], [0.3, 0.02]],
              "EChipType_ColoredCase8": [[-0.2, 0.2], [0.2, 0.2], [-0.2, -0.16], [0.2, -0.16]]}


CASE_BOTTLE_VIEW = "Match3Views/CaseBottle"


def colored_case_view(chip, art, order_name):
    """A case of bottles coloured by its birth pattern's chips; the last bottle out sets it burning."""
    name = chip["res"].split("/", 1)[1]
    view = chip_view(chip, art, order_name)
    config = view["components"][1]
    config["type"] = "ViewColoredCaseConfig"
    # The case is drawn empty; its bottles stand in it.
    for child in view["children"]:
        child["components"][0]["sprite"] = f"Match3Chips/{name}_grade0"
    bottles = []
    for i, position in enumerate(CASE_SLOTS[chip["chipType"]]):
        bottle = sprite_child(f"Bottle{i}", "Match3Chips/Color1", position, scale=0.34, order=1)
        bottle["components"].append({"type": "ViewAnimatorConfig",
                                      "m_Skins": [{"Renderer": ".", **{f"Color{c}Sprite": f"Match3Chips/Color{c}"
                                                                       for c in range(1, 6)}}]})
        bottles.append(bottle)
    view["children"] += bottles
    config["m_ViewBottles"] = [b["name"] for b in bottles]
    # The bottle that flies to the goal, in the colour of the slot it left; loaded with the case.
    config["m_BottleAsset"] = CASE_BOTTLE_VIEW
    view["components"].append({"type": "ViewResPreload", "m_Views": [CASE_BOTTLE_VIEW]})
    config["m_DestroyEffect"] = DESTROY_EFFECT
    config["m_FireAnimation"] = ""
    config["m_Renders"][0]["Renders"] += [b["name"] for b in bottles]
    config["m_SpriteRenderers"] += [b["name"] for b in bottles]
    return view


ELEMENT_VIEWS = {"EChipType_Bow": bow_view, "EChipType_BowTie": bow_tie_view,
                 "EChipType_ColoredCase": colored_case_view, "EChipType_ColoredCase8": colored_case_view}


# --- Chip-flying and skeletal elements: curtain, drill, magic hat, tin box, seed box, receipt printer; the
# cookie jar, which sends a piece of its own to the goal like the printer ---

ELEMENT_ART = "Match3Elements"
# The chip colours of the style sheet (Color1..Color5), for tints that follow a chip's colour.
CHIP_TINTS = [[0.937, 0.290, 0.373, 1], [1.0, 0.788, 0.235, 1], [0.247, 0.655, 0.961, 1],
              [0.373, 0.812, 0.416, 1], [0.659, 0.408, 0.910, 1]]
RECEIPT_VIEW = "Match3Views/Receipt"
COOKIE_VIEW = "Match3Views/Cookie"
SEED_FLY_EFFECT = "Match3Effects/SeedFly"


def animator(name, states, clips, transitions, default="grade0"):
    return {"type": "Animator", "keepAnimatorStateOnDisable": True,
            "controller": {"name": name, "defaultState": default, "states": states, "clips": clips,
                           "parameters": [{"name": "state", "type": "int"}], "transitions": transitions}}


def scale_clip(name, path, keys, length, also=()):
    return {"name": name, "length": length,
            "curves": [{"path": p, "component": "Transform", "property": "localScale." + axis,
                        "interpolation": "smooth", "keys": keys} for p in [path, *also] for axis in ("x", "y")]}


def text_child(name, position, order, font=0.42):
    return {"name": name, "transform": {"localPosition": position + [0]},
            "components": [{"type": "WorldText", "text": "0", "fontSize": font, "color": "#FFFFFFFF",
                            "bold": True, "size": [0.9, 0.5], "sortingOrder": order}]}


def curtain_view(chip, art, order_name):
    """A cloth over the pattern's cells with a counter tag hanging on a rope at its middle; drawn for a 4 x 4
    curtain (cloth 4.84 units, rope top at 2.37 above the middle) and sized to the pattern when it shows."""
    tag = {"name": "Tag", "transform": {"localPosition": [0, -2.37, 0]},
           "children": [sprite_child("Back", f"{ELEMENT_ART}/CurtainTag", scale=1.5, order=2),
                        text_child("Count", [0, -0.04], 3, 0.5)]}
    rope = sprite_child("Rope", f"{ELEMENT_ART}/CurtainRope", [0, 2.37], order=1)
    rope["components"][0].update({"drawMode": "Sliced", "size": [0.16, 2.37]})
    rope["children"] = [tag]
    cloth = sprite_child("Cloth", f"{ELEMENT_ART}/CurtainCloth", order=0)
    cloth["components"][0].update({"drawMode": "Sliced", "size": [4.84, 4.84]})
    offset = {"name": "Offset", "transform": {}, "children": [cloth, rope]}
    renders = ["Offset/Cloth", "Offset/Rope", "Offset/Rope/Tag/Back", "Offset/Rope/Tag/Count"]
    states = [{"name": "grade0", "clip": "grade0"}, {"name": "collect", "clip": "collect"},
              {"name": "destroy", "clip": "destroy", "behaviours": [{"type": "ViewStateMachineBehaviour"}]},
              {"name": "gone"}]
    clips = [{"name": "grade0", "length": 0, "curves": []},
             scale_clip("collect", "Offset/Rope/Tag", [[0, 1], [0.1, 1.25], [0.25, 1]], 0.25),
             scale_clip("destroy", "Offset", [[0, 1], [0.15, 1.05], [0.35, 0]], 0.35)]
    transitions = [{"from": "collect", "to": "grade0", "hasExitTime": True, "exitTime": 1.0},
                   {"from": "destroy", "to": "gone", "hasExitTime": True, "exitTime": 1.0}]
    config = {"type": "ViewCurtainConfig", "m_Animator": ".",
              "m_Renders": [{"Name": order_name, "Renders": renders}],
              "m_SpriteRenderers": ["Offset/Cloth", "Offset/Rope", "Offset/Rope/Tag/Back"],
              "m_Grades": [{"Grade": 0, "Color": "EColor_None", "DestroyState": "destroy"}],
              "m_Offset": "Offset", "m_Sprite": "Offset/Cloth", "m_Text": "Offset/Rope/Tag/Count",
              "m_TextBG": {"Renderer": "Offset/Rope/Tag/Back",
                           **{f"Color{i + 1}": tint for i, tint in enumerate(CHIP_TINTS)}},
              "m_Rope": "Offset/Rope", "m_Tag": "Offset/Rope/Tag", "m_CollectAnimation": "collect",
              "m_DestroyEffect": DESTROY_EFFECT}
    return {"name": "Curtain", "transform": {},
            "components": [animator("Curtain", states, clips, transitions), config], "children": [offset]}


# The drill's arms: the arm object of each direction (half a cell out, sideways ones to the right, upright
# ones above: where the configuration puts them), its bit turned that way standing out of the end of the
# body (the standing body for up and down, the lying one for right and left), and its counter on the body's
# dial. The view stands at the middle of the drill's two cells: one above the other, or side by side.
DRILL_ARMS = [("Top", 0, [0, 0.58], [0, 0.72]), ("Right", -90, [0.58, 0], [0.72, 0]),
              ("Bottom", 180, [0, 0.58], [0, -1.88]), ("Left", 90, [0.58, 0], [-1.88, 0])]


def drill_view(chip, art, order_name):
    """A drill body over its two cells with one arm out of four showing (its pattern's direction) and a
    counter on the body's dial; a landing chip plays the click state (a nudge of the body)."""
    arms = []
    for name, degrees, at, bit_at in DRILL_ARMS:
        bit = sprite_child("Bit", f"{ELEMENT_ART}/DrillBit", bit_at, order=-1)
        bit["transform"]["localEulerAngles"] = [0, 0, degrees]
        dial = [-at[0], -at[1]]
        arms.append({"name": name, "transform": {"localPosition": at + [0]},
                     "children": [bit, text_child("Count", dial, 3, 0.4)]})
    body = sprite_child("Body", f"{ELEMENT_ART}/DrillBody", order=0)
    side_body = sprite_child("SideBody", f"{ELEMENT_ART}/DrillBodySide", order=0)
    states = [{"name": "grade0", "clip": "grade0"}, {"name": "click", "clip": "click"},
              {"name": "destroy", "clip": "destroy", "behaviours": [{"type": "ViewStateMachineBehaviour"}]},
              {"name": "gone"}]
    clips = [{"name": "grade0", "length": 0, "curves": []},
             scale_clip("click", "Body", [[0, 1], [0.08, 1.08], [0.2, 1]], 0.2, also=["SideBody"]),
             scale_clip("destroy", "", [[0, 1], [0.15, 1.2], [0.3, 0]], 0.3)]
    transitions = [{"from": "click", "to": "grade0", "hasExitTime": True, "exitTime": 1.0},
                   {"from": "destroy", "to": "gone", "hasExitTime": True, "exitTime": 1.0}]
    bits = [f"{name}/Bit" for name, _, _, _ in DRILL_ARMS]
    counts = [f"{name}/Count" for name, _, _, _ in DRILL_ARMS]
    config = {"type": "ViewDrillConfig", "m_Animator": ".",
              "m_Renders": [{"Name": order_name, "Renders": ["Body", "SideBody"] + bits + counts}],
              "m_SpriteRenderers": ["Body", "SideBody"] + bits,
              "m_Grades": [{"Grade": 0, "Color": color, "DestroyState": "destroy", "ClickState": "click",
                            "DestroyEffect": DESTROY_EFFECT} for color in ["EColor_None"] +
                           [f"EColor_Color{i}" for i in range(1, 6)]],
              "m_CollectChipEffect": "Match3Effects/ChipComp", "m_Body": "Body", "m_SideBody": "SideBody"}
    for name, _, _, _ in DRILL_ARMS:
        config[f"m_{name}"] = name
        config[f"m_{name}Text"] = f"{name}/Count"
    return {"name": "Drill", "transform": {},
            "components": [animator("Drill", states, clips, transitions), config],
            "children": [body, side_body] + arms}


# Baked frames (30 a second) of the skeletal elements, as [x, y, scaleX, scaleY, degrees, alpha] rows.
def bake_frames(seconds, pose):
    count = max(2, round(seconds * 30))
    return [[round(v, 4) for v in pose(i / (count - 1))] for i in range(count)]


def hop(t):
    """Squash, jump and land back on the rest pose."""
    lift = math.sin(math.pi * t) * 0.28
    squash = 1 - 0.16 * math.sin(math.pi * min(1.0, t * 4)) if t < 0.25 else 1 + 0.06 * math.sin(math.pi * t)
    return [0, lift, 2 - squash, squash, 0, 1]


def shake(t):
    return [0.05 * math.sin(t * math.pi * 6) * (1 - t), 0, 1, 1 + 0.05 * math.sin(t * math.pi), 0, 1]


def nod(t):
    return [0, 0, 1, 1, 8 * math.sin(t * math.pi * 2) * (1 - t), 1]


def glow(t):
    return [0, 0, 1 + 0.12 * math.sin(t * math.pi), 1 + 0.12 * math.sin(t * math.pi), 0, 1]


def skeleton(name, image, animations, skins=()):
    # 116 pixels at the skeleton's 100 a unit: one cell, the size of the baked frames' sprites.
    return {"type": "SkeletonAnimation", "sortingOrder": 0,
            "skeletonDataAsset": {"name": name, "size": [116, 116], "image": image,
                                  "animations": [{"name": n, "duration": d} for n, d in animations],
                                  "skins": [{"name": s, "image": i} for s, i in skins]}}


def spine_view(name, skeleton_component, bakes, config, order_name, extra_components=()):
    """A skeletal element: the skeleton stand-in, the baked-mesh player and its renderer on one object."""
    config = {"m_Renders": [{"Name": order_name, "Renders": ["."]}], **config}
    return {"name": name, "transform": {},
            "components": [skeleton_component, {"type": "MeshRenderer", "sortingOrder": 0},
                           {"type": "ViewSpineBakeAnimation", "m_Bakes": bakes}, config, *extra_components]}


def bake(animation, skin, sprite, seconds, pose):
    return {"AnimationName": animation, "SkinName": skin, "Sprite": sprite, "Frames": bake_frames(seconds, pose)}


def magic_hat_view(chip, art, order_name):
    """A hat that hops as it throws each wave of chips out; a grade skin per stage of its trim."""
    color = chip.get("color", "EColor_None")
    skins = [("grade1", "Match3Chips/MagicHat_grade1"), ("grade2", "Match3Chips/MagicHat_grade2")]
    sprite_of = {"default": "Match3Chips/MagicHat_grade0", "grade1": skins[0][1], "grade2": skins[1][1]}
    bakes = []
    for skin, sprite in sprite_of.items():
        bakes += [bake("destroy", skin, sprite, 0.5, hop), bake("click", skin, sprite, 0.3, nod),
                  bake("reset", skin, sprite, 0.3, glow)]
    bakes.append(bake("complete_idle", "default", "Match3Chips/MagicHat_grade0", 0.6, glow))
    grades = [{"Grade": g, "Color": color, "Skin": "default" if g == 0 else f"grade{g}", "IdleAnimation": "idle",
               "ClickAnimation": "click", "DestroyAnimation": "destroy", "DestroyEffect": DESTROY_EFFECT}
              for g in range(3)]
    config = {"type": "ViewMagicHatConfig", "m_Grades": grades, "m_ResetAnimation": "reset",
              "m_DefualtIdleAnimation": "idle", "m_CompleteIdleAnimation": "complete_idle",
              "m_CompleteEffect": "Match3Effects/ChipComp", "m_NeedRandomDelayIdleAnimation": True}
    anims = [("idle", 1.2), ("destroy", 0.5), ("click", 0.3), ("reset", 0.3), ("complete_idle", 0.6)]
    return spine_view("MagicHat", skeleton("MagicHat", sprite_of["default"], anims, skins), bakes, config, order_name)


def tin_box_view(chip, art, order_name):
    """A box that shakes as it sends a tin out; grade 1 is the closed box, grade 0 the open one."""
    skins = [("grade1", "Match3Chips/TinBox_grade1")]
    sprite_of = {"default": "Match3Chips/TinBox_grade0", "grade1": skins[0][1]}
    bakes = []
    for skin, sprite in sprite_of.items():
        bakes += [bake("destroy", skin, sprite, 0.4, shake), bake("click", skin, sprite, 0.3, nod)]
    grades = [{"Grade": g, "Color": "EColor_None", "Skin": "default" if g == 0 else f"grade{g}",
               "IdleAnimation": "idle", "ClickAnimation": "click", "DestroyAnimation": "destroy",
               "DestroyEffect": DESTROY_EFFECT} for g in range(2)]
    config = {"type": "ViewTinBoxConfig", "m_Grades": grades, "m_FlyTrailEffect": "Match3Effects/VfxFlyStepTrail"}
    anims = [("idle", 1.0), ("destroy", 0.4), ("click", 0.3)]
    return spine_view("TinBox", skeleton("TinBox", sprite_of["default"], anims, skins), bakes, config, order_name)


def receipt_printer_view(chip, art, order_name):
    """A printer that stays on the board and prints a receipt for each collection; the receipt flies."""
    sprite = "Match3Chips/ReceiptPrinter"
    bakes = [bake("print", "default", sprite, 0.5, shake), bake("click", "default", sprite, 0.3, nod),
             bake("complete", "default", sprite, 0.5, glow)]
    config = {"type": "ViewReceiptPrintConfig",
              "m_Grades": [{"Grade": 0, "Color": "EColor_None", "Skin": "default", "IdleAnimation": "idle",
                            "ClickAnimation": "click", "DestroyEffect": DESTROY_EFFECT}],
              "m_ReceiptAsset": RECEIPT_VIEW, "m_FireAnimation1": "print", "m_FireCompleteAnimation": "complete",
              "m_CompeteEffect": "Match3Effects/ChipComp"}
    anims = [("idle", 1.0), ("print", 0.5), ("click", 0.3), ("complete", 0.5)]
    return spine_view("ReceiptPrinter", skeleton("ReceiptPrinter", sprite, anims), bakes, config, order_name,
                      [{"type": "ViewResPreload", "m_Views": [RECEIPT_VIEW]}])


def seed_box_view(chip, art, order_name):
    """The grade views of the box, throwing a seed to each cell where the engine spawns its chips."""
    view = chip_view(chip, art, order_name)
    config = view["components"][1]
    config["type"] = "ViewSeedBoxConfig"
    config["m_FlyEffect"] = SEED_FLY_EFFECT
    view["components"].append({"type": "ViewResPreload", "m_Effects": [SEED_FLY_EFFECT]})
    return view


def cookie_jar_view(chip, art, order_name):
    """A jar that stays while its goal counts: each collection sends a cookie off and bumps the jar."""
    view = chip_view(chip, art, order_name)
    controller = view["components"][0]["controller"]
    controller["states"].append({"name": "collect", "clip": "collect"})
    controller["clips"].append(scale_clip("collect", "", [[0, 1], [0.1, 1.12], [0.25, 1]], 0.25))
    controller["transitions"].append({"from": "collect", "to": controller["defaultState"], "hasExitTime": True,
                                      "exitTime": 1.0})
    config = view["components"][1]
    config.update({"type": "ViewCookieJarConfig", "m_CookieAsset": COOKIE_VIEW, "m_CollectAnimation": "collect",
                   "m_DestroySound": ""})
    view["components"].append({"type": "ViewResPreload", "m_Views": [COOKIE_VIEW]})
    return view


def flying_piece_view(name, sprite):
    """A goal piece that an element sends off (a receipt, a bottle): it flies as soon as it is collected."""
    return {"name": name, "transform": {},
            "components": [{"type": "ViewAnimatorConfig", "m_Renders": [{"Name": "View", "Renders": ["Body"]}],
                            "m_SpriteRenderers": ["Body"]}],
            "children": [sprite_child("Body", sprite)]}


def case_bottle_view():
    view = flying_piece_view("CaseBottle", "Match3Chips/Color1")
    view["children"][0]["transform"]["localScale"] = [0.5, 0.5, 1]
    view["components"][0]["m_Skins"] = [{"Renderer": "Body", **{f"Color{c}Sprite": f"Match3Chips/Color{c}"
                                                                for c in range(1, 6)}}]
    return view


def seed_fly_effect():
    return {"name": "SeedFly", "transform": {}, "components": [{"type": "Effect", "m_Duration": 0}],
            "children": [{"name": "Seed", "transform": {},
                          "components": [{"type": "SpriteRenderer", "sprite": f"{ELEMENT_ART}/Seed",
                                          "sortingLayerName": "MatchEffect", "sortingOrder": 5}]}]}


def write_element_extras():
    write(f"{RECEIPT_VIEW}.json", flying_piece_view("Receipt", f"{ELEMENT_ART}/Receipt"))
    write(f"{CASE_BOTTLE_VIEW}.json", case_bottle_view())
    write(f"{COOKIE_VIEW}.json", flying_piece_view("Cookie", f"{ELEMENT_ART}/Cookie"))
    write(f"{SEED_FLY_EFFECT}.json", seed_fly_effect())


ELEMENT_VIEWS.update({"EChipType_Curtain": curtain_view, "EChipType_Drill": drill_view,
                      "EChipType_MagicHat": magic_hat_view, "EChipType_TinBox": tin_box_view,
                      "EChipType_ReceiptPrinter": receipt_printer_view, "EChipType_SeedBox": seed_box_view,
                      "EChipType_CookieJar": cookie_jar_view})


# --- Spanning and collection elements: cola tray, bubble pot and its fire, collection creator, collect point ---


def spine_grades(name, grades, destroy="destroy"):
    return [{"Grade": g, "Skin": f"grade{g}", "IdleAnimation": "idle", "DestroyAnimation": destroy,
             "DestroyEffect": DESTROY_EFFECT} for g in grades]


def bubble_pot_view(chip, art, order_name):
    """A lidded pot (grade 1) that loses its lid (grade 0); fired, it spawns its bubble fire view.

    The engine sends a pot's fire (and a creator's pieces) after it has counted the element for its goal: a
    goal flight would take the view off the board before they arrive, so both burst where they stand and their
    goal counts without a flight."""
    name = chip["res"].split("/", 1)[1]
    skins = [(f"grade{g}", f"Match3Chips/{name}_grade{g}") for g in (1, 0)]
    return {"name": name, "transform": {}, "components": [
        skeleton(name, skins[0][1], [("idle", 1.0), ("destroy", 0.3)], skins),
        {"type": "ViewBubblePotConfig", "m_Skeleton": ".", "m_Renders": [{"Name": order_name, "Renders": ["."]}],
         "m_Grades": spine_grades(name, (1, 0)), "m_FireAnimation": "Match3Views/BubblePotFire",
         "m_HasCollectAnimation": False},
        {"type": "ViewResPreload", "m_Views": ["Match3Views/BubblePotFire"], "m_Effects": []}]}


def bubble_fire_view():
    """Nine outline pieces over the 3 x 3 area of a bubble pot; the fire state swells and fades them."""
    pieces = []
    for i in range(9):
        x, y = (i % 3 - 1) * 1.16, (1 - i // 3) * 1.16
        corners = [sprite_child(c, "", position, order=0) for c, position in CORNERS]
        pieces.append({"name": f"P{i}", "transform": {"localPosition": [x, y, 0]}, "children": corners,
                       "components": [{"type": "View9GridConfig", **{f"m_{c}Renderer": c for c, _ in CORNERS},
                                       "m_Sprites": [f"Match3Chips/BubbleOutline{p}" for p in range(1, 16)]}]})
    renders = [f"P{i}/{c}" for i in range(9) for c, _ in CORNERS]
    fire = {"name": "fire", "length": 0.6, "curves": [
        {"path": "", "component": "Transform", "property": "localScale." + axis, "interpolation": "smooth",
         "keys": [[0, 0.9], [0.2, 1.05], [0.6, 1.0]]} for axis in ("x", "y")]}
    return {"name": "BubblePotFire", "transform": {}, "components": [
        {"type": "Animator", "keepAnimatorStateOnDisable": True,
         "controller": {"name": "BubblePotFire", "defaultState": "idle",
                        "states": [{"name": "idle"}, {"name": "fire", "clip": "fire",
                                                       "behaviours": [{"type": "ViewStateMachineBehaviour"}]}],
                        "clips": [fire],
                        "transitions": [{"from": "fire", "to": "idle", "hasExitTime": True, "exitTime": 1.0}]}},
        {"type": "ViewBubblePotEffectConfig", "m_Animator": ".", "m_Renders": [{"Name": "Cover", "Renders": renders}],
         "m_SpriteRenderers": renders, "m_BubbleConfigs": [f"P{i}" for i in range(9)], "m_FireAnimation": "fire"}],
        "children": pieces}


def colatray_view(chip, art, order_name):
    """A tray of colas: the cola and frame templates are copied per cell and per outline corner."""
    name = chip["res"].split("/", 1)[1]
    cola = {"name": "Cola", "active": False, "transform": {},
            "children": [sprite_child("Body", "Match3Chips/Cola", order=1),
                         sprite_child("Balloon", "Match3Chips/ColaBalloon2", order=2)],
            "components": [{"type": "ViewAnimatorConfig", "m_SpriteRenderers": ["Body", "Balloon"],
                            "m_Grades": [{"Grade": 0, "DestroyEffect": DESTROY_EFFECT}]}]}
    frame = sprite_child("Frame", "Match3Chips/ColaTray15", order=0, active=False)
    alpha = lambda keys: {"path": "", "component": "ViewColatrayConfig", "property": "m_Alpha", "keys": keys}
    scale = lambda keys: [{"path": "", "component": "Transform", "property": "localScale." + axis,
                           "interpolation": "smooth", "keys": keys} for axis in ("x", "y")]
    # Only the destroy clip writes m_Alpha: the resting tray leaves its alpha to the board's fades.
    clips = [{"name": "grade0", "length": 0, "curves": []},
             {"name": "click", "length": 0.24, "curves": scale([[0, 1], [0.08, 1.04], [0.24, 1]])},
             {"name": "destroy", "length": 0.35, "curves": scale([[0, 1], [0.15, 1.08], [0.35, 0.9]]) +
                                                           [alpha([[0, 1], [0.35, 0]])]}]
    states = [{"name": "grade0", "clip": "grade0"}, {"name": "click", "clip": "click"},
              {"name": "destroy", "clip": "destroy", "behaviours": [{"type": "ViewStateMachineBehaviour"}]},
              {"name": "gone"}]
    return {"name": name, "transform": {}, "components": [
        {"type": "SortingGroup"},
        {"type": "Animator", "keepAnimatorStateOnDisable": True,
         "controller": {"name": name, "defaultState": "grade0", "states": states, "clips": clips,
                        "transitions": [{"from": "destroy", "to": "gone", "hasExitTime": True, "exitTime": 1.0},
                                        {"from": "click", "to": "grade0", "hasExitTime": True, "exitTime": 1.0}]}},
        {"type": "ViewColatrayConfig", "m_Animator": ".",
         "m_Renders": [{"Name": order_name, "Renders": [], "SortingGroup": "."}],
         "m_Grades": [{"Grade": 0, "DestroyState": "destroy", "ClickState": "click", "DestroyEffect": DESTROY_EFFECT}],
         "m_Sprites": [f"Match3Chips/ColaTray{p}" for p in range(1, 16)], "m_ColaTemplate": "Cola",
         "m_ColatrayTemplates": ["Frame"], "m_Alpha": 1, "m_ColaAsset": "",
         "m_Balloon1": "Match3Chips/ColaBalloon1", "m_Balloon2": "Match3Chips/ColaBalloon2"}],
        "children": [frame, cola]}


def collection_creator_view(chip, art, order_name):
    """A bag that loses its ribbons, then shakes about to fire until the engine sends its pieces."""
    name = chip["res"].split("/", 1)[1]
    skins = [(f"grade{g}", f"Match3Chips/{name}_grade{g}") for g in (1, 0)]
    return {"name": name, "transform": {}, "components": [
        skeleton(name, skins[0][1], [("idle", 1.0), ("destroy", 0.3), ("will_fire", 0.5)], skins),
        {"type": "ViewCollectionCreatorConfig", "m_Skeleton": ".",
         "m_Renders": [{"Name": order_name, "Renders": ["."]}], "m_Grades": spine_grades(name, (1, 0)),
         "m_OffsetPos1": [-0.9, -0.24], "m_OffsetPos2": [-0.58, -0.12], "m_OffsetPos3": [-0.26, -0.24],
         "m_WillFireAnimation": "will_fire", "m_HasCollectAnimation": False}]}


def collect_point_view(chip, art, order_name):
    """The exit arrow of collections: it bobs once the board has faded in."""
    view = chip_view(chip, art, order_name)
    bob = {"name": "bob", "length": 1.0, "loop": True, "curves": [
        {"path": "grade0", "component": "Transform", "property": "localPosition.y", "interpolation": "smooth",
         "keys": [[0, 0], [0.5, -0.08], [1.0, 0]]}]}
    view["components"] = [
        {"type": "Animator", "keepAnimatorStateOnDisable": True,
         "controller": {"name": view["name"], "defaultState": "bob", "states": [{"name": "bob", "clip": "bob"}],
                        "clips": [bob]}},
        {"type": "ViewCollectPointConfig", "m_Animator": ".", "m_Renders": view["components"][1]["m_Renders"],
         "m_SpriteRenderers": view["components"][1]["m_SpriteRenderers"]}]
    return view


# The rolled elements' arms: direction, its turn, and the middle piece's side (the left arm's own sprite
# runs the other way).
ROLL_ARMS = [("Up", 90, 2.9, "Middle"), ("Right", None, 2.9, "Middle"), ("Down", -90, 2.9, "Middle"),
             ("Left", None, -2.9, "MiddleLeft")]


def rolled_view(chip, art, order_name):
    """A yoga mat or metal tube: one view per group, an arm per direction (a sliced middle and an end piece)
    rolled up a cell per lost member. Grade 1 lost bumps the view; grade 0 lost shrinks it away."""
    name = chip["res"].split("/", 1)[1]
    prefix = {"YogaMat": "Yoga", "MetalTube": "Tube"}[name]
    bump = lambda clip, keys, length: {"name": clip, "length": length, "curves": [
        {"path": "", "component": "Transform", "property": "localScale." + axis, "interpolation": "smooth",
         "keys": keys} for axis in ("x", "y")]}
    renders = [f"{arm}/{piece}" for arm, _, _, _ in ROLL_ARMS for piece in ("Middle", "End")]
    config = {"type": "ViewYogaMatConfig", "m_Animator": ".", "m_Renders": [{"Name": order_name, "Renders": renders}],
              "m_SpriteRenderers": renders,
              "m_Grades": [{"Grade": g, "Color": "EColor_None", "DestroyState": f"destroy{g}",
                            "DestroyEffect": DESTROY_EFFECT} for g in (0, 1)]}
    children = []
    for arm, degrees, middle_x, middle in ROLL_ARMS:
        config.update({f"m_{arm}Root": arm, f"m_{arm}MiddleRender": f"{arm}/Middle",
                       f"m_{arm}EndRender": f"{arm}/End"})
        # A sliced middle piece: the view sizes it to the run from this size.
        body = {"name": "Middle", "transform": {"localPosition": [middle_x, 0, 0]},
                "components": [{"type": "SpriteRenderer", "sprite": f"Match3Props/{prefix}{middle}",
                                "drawMode": "Sliced", "size": [3.48, 1.16], "sortingOrder": 0}]}
        children.append({"name": arm, "transform": {} if degrees is None else {"localRotation": degrees},
                         "components": [],
                         "children": [body, sprite_child("End", f"Match3Props/{prefix}End", order=1)]})
    return {"name": name, "transform": {}, "components": [
        {"type": "Animator", "keepAnimatorStateOnDisable": True,
         "controller": {"name": name, "defaultState": "grade0",
                        "states": [{"name": "grade0"}, {"name": "destroy0", "clip": "destroy0"},
                                   {"name": "destroy1", "clip": "destroy1"}],
                        "clips": [bump("destroy0", [[0, 1], [0.1, 1.08], [0.2, 1]], 0.2),
                                  bump("destroy1", [[0, 1], [0.15, 1.15], [0.3, 0]], 0.3)]}},
        config], "children": children}


ELEMENT_VIEWS.update({"EChipType_Continuity": colatray_view, "EChipType_BubblePot": bubble_pot_view,
                      "EChipType_CollectionCreator": collection_creator_view,
                      "EChipType_CollectionEntry": collect_point_view, "EChipType_YogaMat": rolled_view,
                      "EChipType_MetalTube": rolled_view})
SHARED_ELEMENT_VIEWS = {"Match3Views/BubblePotFire": bubble_fire_view}


def grid_view():
    sprites = [{"LT": f"Match3Board/BoardRim{p}"} for p in range(1, 15)]
    sprites += [{"LT": "Match3Board/BoardCellOdd"}, {"LT": "Match3Board/BoardCellEven"}]
    return {
        "name": "Grid",
        "transform": {},
        "components": [
            {"type": "MeshRenderer", "sortingOrder": -1000},
            {"type": "ViewCellGroupConfig", "m_MeshRenderer": ".", "m_Renders": [{"Name": "Grid", "Renders": ["."]}],
             "m_CellSprites": sprites},
        ],
    }


def cross_view():
    return {
        "name": "CrossGrid",
        "transform": {},
        "components": [{"type": "ViewCellConfig", "m_LTRenderer": "Bar",
                        "m_Renders": [{"Name": "CrossGrid", "Renders": ["Bar"]}], "m_SpriteRenderers": ["Bar"]}],
        "children": [{"name": "Bar", "transform": {},
                      "components": [{"type": "SpriteRenderer", "sprite": "Match3Chips/CrossGrid", "drawMode": "Sliced",
                                      "size": [0.3, 1.16], "sortingOrder": -900}]}],
    }


def grid_mask_view():
    # The board's grid mask hides the pieces over masked cells without drawing anything itself: the falling
    # pieces are drawn outside masks.
    return {
        "name": "GridMaskView",
        "transform": {},
        "components": [{"type": "ViewAnimatorConfig", "m_Renders": [{"Name": "View", "Renders": ["Body"]}]}],
        "children": [{"name": "Body", "transform": {},
                      "components": [{"type": "SpriteMask", "sprite": "Match3Board/BoardMask", "alphaCutoff": 0.2}]}],
    }


def shared_view(name, sprite, order):
    body = [{"type": "SpriteRenderer", "sprite": sprite}]
    if order is not None:
        body[0]["sortingOrder"] = order
    if name == "SpecialBoomerangView":
        # The boomerang spins as it flies.
        spin = {"name": "spin", "length": 0.45, "loop": True, "curves": [
            {"path": "", "component": "Transform", "property": "localRotation", "keys": [[0, 0], [0.45, -360]]}]}
        body.append({"type": "Animator", "controller": {"name": "Boomerang", "states": [{"name": "spin", "clip": "spin"}],
                                                        "clips": [spin]}})
    config = "ViewAnimatorConfig"
    return {
        "name": name,
        "transform": {},
        "components": [{"type": config, "m_Renders": [{"Name": "View", "Renders": ["Body"]}],
                        "m_SpriteRenderers": ["Body"]}],
        "children": [{"name": "Body", "transform": {}, "components": body}],
    }


# --- Booster views: hammer, refresh, bowling, dart, swap claws, and the winning-streak plate that brings the
# streak's boosters onto the board. Drawn over the board (sorting orders from 10000). ---

PROP_ART = "Match3PropViews"


def curve(path, component, prop, keys, smooth=False):
    c = {"path": path, "component": component, "property": prop, "keys": keys}
    if smooth:
        c["interpolation"] = "smooth"
    return c


def scale_curves(path, keys):
    return [curve(path, "Transform", "localScale." + axis, keys, True) for axis in ("x", "y")]


def fade(path, keys, component="SpriteRenderer"):
    return curve(path, component, "color.a", keys)


def prop_part(name, sprite, order, transform=None, active=None, **extra):
    part = {"name": name, "transform": transform or {}}
    if active is not None:
        part["active"] = active
    part["components"] = [{"type": "SpriteRenderer", "sprite": f"{PROP_ART}/{sprite}", "sortingOrder": order, **extra}]
    return part


def prop_skeleton(name, size, animations, order, transform=None):
    """An object with a skeleton stand-in drawing the prop art of its name."""
    return {"name": name, "transform": transform or {}, "components": [
        {"type": "SkeletonAnimation",
         "skeletonDataAsset": {"name": name, "image": f"{PROP_ART}/{name}", "size": size,
                               "animations": [{"name": n, "duration": d} for n, d in animations]},
         "sortingOrder": order}]}


def prop_view(name, config, clip, children):
    """A prop view that plays its one clip once."""
    return {"name": name, "transform": {}, "components": [
        config, {"type": "Animator", "controller": {"name": name, "states": [{"name": clip["name"], "clip": clip["name"]}],
                                                    "clips": [clip]}}], "children": children}


def hammer_view():
    """The hammer swings down on its pivot and the cell bursts under it."""
    clip = {"name": "hit", "length": 0.6, "curves": [
        curve("Pivot", "Transform", "localRotation", [[0, 60], [0.2, 70], [0.3, -18], [0.36, -8], [0.6, -8]], True),
        curve("Burst", "GameObject", "active", [[0, 0], [0.3, 1]]),
        *scale_curves("Burst", [[0.3, 0.3], [0.42, 1.15], [0.6, 1.3]]),
        fade("Burst", [[0.3, 1], [0.45, 1], [0.6, 0]]),
        fade("Pivot/Hammer", [[0, 0], [0.08, 1], [0.48, 1], [0.6, 0]], "SkeletonAnimation")]}
    config = {"type": "ViewPropConfig", "m_Skeleton": "Pivot/Hammer", "InitAnimationName": "hit",
              "m_Renders": [{"Name": "View", "Renders": ["Burst", "Pivot/Hammer"]}], "m_SpriteRenderers": ["Burst"]}
    hammer = prop_skeleton("Hammer", [170, 170], [("hit", 0.6)], 10010, {"localPosition": [-0.35, 0.8, 0]})
    return prop_view("HammerView", config, clip, [
        prop_part("Burst", "HammerBurst", 10005, {"localPosition": [0, 0, 0]}, active=False),
        {"name": "Pivot", "transform": {"localPosition": [0.55, -0.45, 0]}, "components": [], "children": [hammer]}])


def refresh_view():
    """A swirl that grows, turns and fades while the board shuffles."""
    clip = {"name": "refresh", "length": 0.8, "curves": [
        curve("Swirl", "Transform", "localRotation", [[0, 0], [0.8, -420]]),
        *scale_curves("Swirl", [[0, 0.3], [0.22, 1.15], [0.5, 1.0], [0.8, 0.4]]),
        fade("Swirl", [[0, 0], [0.12, 1], [0.6, 1], [0.8, 0]], "SkeletonAnimation")]}
    config = {"type": "ViewPropConfig", "m_Skeleton": "Swirl", "InitAnimationName": "refresh",
              "m_Renders": [{"Name": "View", "Renders": ["Swirl"]}]}
    swirl = prop_skeleton("Refresh", [320, 320], [("refresh", 0.8)], 10005)
    swirl["name"] = "Swirl"
    return prop_view("RefreshView", config, clip, [swirl])


def bowling_view():
    """The ball rolls along its row out of a burst at the board's edge."""
    clip = {"name": "roll", "length": 0.8, "wrapMode": "ClampForever", "curves": [
        curve("Ball", "Transform", "localRotation", [[0, 0], [0.8, -900]]),
        *scale_curves("Burst", [[0, 0.5], [0.2, 1.15], [0.5, 1.25]]),
        fade("Burst", [[0, 1], [0.25, 1], [0.5, 0]], "SkeletonAnimation")]}
    config = {"type": "ViewPropBowlingConfig", "m_Bowling": "Burst", "m_Ball": "Ball", "m_BowlingAnimation": "throw",
              "m_Renders": [{"Name": "View", "Renders": ["Burst", "Ball"]}]}
    burst = prop_skeleton("BowlingBurst", [170, 142], [("throw", 0.8)], 10005, {"localPosition": [0, -0.55, 0]})
    ball = prop_skeleton("BowlingBall", [104, 104], [("roll", 0.8)], 10006)
    burst["name"], ball["name"] = "Burst", "Ball"
    return prop_view("BowlingView", config, clip, [burst, ball])


def dart_board_view():
    """A board pops up, shakes as the dart lands, and fades with it."""
    clip = {"name": "appear", "length": 1.1, "curves": [
        *scale_curves("Board", [[0, 0.2], [0.18, 1.15], [0.28, 1.0], [1.1, 1.0]]),
        curve("Board", "Transform", "localRotation", [[0, 0], [0.5, 0], [0.6, 9], [0.7, -6], [0.8, 3], [0.9, 0]], True),
        fade("Board", [[0, 1], [0.9, 1], [1.1, 0]], "SkeletonAnimation"),
        fade("Dart", [[0, 0], [0.1, 1], [0.9, 1], [1.1, 0]], "SkeletonAnimation")]}
    config = {"type": "ViewPropDartConfig", "m_Board": "Board", "m_Dart": "Dart", "m_BoardAppearAnimation": "appear",
              "m_DartBeginAnimation": "fly", "m_Renders": [{"Name": "View", "Renders": ["Board", "Dart"]}]}
    board = prop_skeleton("DartBoard", [130, 143], [("appear", 1.1)], 10005)
    board["name"] = "Board"
    return prop_view("DartBoardView", config, clip, [board, prop_skeleton("Dart", [150, 55], [("fly", 0.6)], 10006)])


def swap_claws_view():
    """Two claws close in on the swapped pair (turned upright for a vertical swap) and spark as they meet."""
    def swap_clip(name, degrees):
        return {"name": name, "length": 0.6, "curves": [
            curve("Rig", "Transform", "localRotation", [[0, degrees]]),
            curve("Rig/Left", "Transform", "localPosition.x", [[0, -1.5], [0.28, -0.5], [0.6, -0.42]], True),
            curve("Rig/Right", "Transform", "localPosition.x", [[0, 1.5], [0.28, 0.5], [0.6, 0.42]], True),
            curve("Rig/Spark", "GameObject", "active", [[0, 0], [0.26, 1]]),
            *scale_curves("Rig/Spark", [[0.26, 0.3], [0.4, 1.5], [0.6, 1.2]]),
            fade("Rig/Left", [[0, 1], [0.45, 1], [0.6, 0]]), fade("Rig/Right", [[0, 1], [0.45, 1], [0.6, 0]]),
            fade("Rig/Spark", [[0.26, 1], [0.45, 1], [0.6, 0]])]}
    parts = ["Rig/Left", "Rig/Right", "Rig/Spark"]
    swaps = [("swap_h", 0), ("swap_v", 90)]
    states = [{"name": "idle"}]
    states += [{"name": n, "clip": n, "behaviours": [{"type": "ViewStateMachineBehaviour"}]} for n, _ in swaps]
    states.append({"name": "gone"})
    rig = {"name": "Rig", "transform": {}, "components": [], "children": [
        prop_part("Left", "SwapClaw", 10005, {"localPosition": [-1.5, 0, 0]}),
        prop_part("Right", "SwapClaw", 10005, {"localPosition": [1.5, 0, 0]}, flipX=True),
        prop_part("Spark", "SwapSpark", 10006, active=False)]}
    return {"name": "SwapClawsView", "transform": {}, "components": [
        {"type": "ViewSwapClawsConfig", "m_Animator": ".", "m_SwapHorizontalState": "swap_h",
         "m_SwapVerticalState": "swap_v", "m_Renders": [{"Name": "View", "Renders": parts}], "m_SpriteRenderers": parts},
        {"type": "Animator", "controller": {
            "name": "SwapClawsView", "states": states, "clips": [swap_clip(n, d) for n, d in swaps],
            "defaultState": "idle",
            "transitions": [{"from": n, "to": "gone", "hasExitTime": True, "exitTime": 1.0} for n, _ in swaps]}}],
        "children": [rig]}


# The winning-streak plate's tiers: the x of each booster slot.
STREAK_TIERS = [[0], [-0.85, 0.85], [-1.4, 0, 1.4]]


def fly_props_view():
    """The winning-streak plate: it drops in with the tier of slots the streak has won (the boosters fly from
    the slots onto the board) and rises away fading."""
    tiers = [(f"Tier{t}", [f"Tier{t}/Slot{i + 1}" for i in range(len(xs))]) for t, xs in enumerate(STREAK_TIERS, 1)]
    renders = ["Plate"] + [slot for _, slots in tiers for slot in slots] + [f"{tier}/Badge" for tier, _ in tiers]
    still = lambda prop: curve("", "Transform", "localPosition." + prop, [[0, 0]])
    opening = {"name": "open", "length": 1.0, "wrapMode": "ClampForever", "curves": [
        still("x"), curve("", "Transform", "localPosition.y", [[0, 9], [0.45, -0.25], [0.6, 0.08], [0.7, 0], [1.0, 0]], True),
        still("z"), *scale_curves("", [[0, 0.85], [0.45, 1.05], [0.7, 1.0]]), fade("Plate", [[0, 1]])],
        "events": [{"time": 1.0, "function": "OnOpenCompleted"}]}
    closing = {"name": "close", "length": 0.55, "wrapMode": "ClampForever", "curves": [
        still("x"), curve("", "Transform", "localPosition.y", [[0, 0], [0.55, 0.6]], True),
        *scale_curves("", [[0, 1.0], [0.55, 0.8]]), fade("Plate", [[0, 1], [0.15, 1], [0.55, 0]])] +
        [fade(path, [[0, 1], [0.45, 0]]) for tier, slots in tiers for path in slots + [f"{tier}/Badge"]],
        "events": [{"time": 0.55, "function": "OnCloseCompleted"}]}
    children = [prop_part("Plate", "StreakPlate", 10000)]
    for t, xs in enumerate(STREAK_TIERS, 1):
        slots = [prop_part(f"Slot{i + 1}", "StreakSlot", 10001, {"localPosition": [x, 0.05, 0], "localScale": [0.78, 0.78, 1]})
                 for i, x in enumerate(xs)]
        children.append({"name": f"Tier{t}", "transform": {}, "active": t == 1, "components": [],
                         "children": [prop_part("Badge", f"StreakTier{t}", 10001, {"localPosition": [0, 1.5, 0]})] + slots})
    return {"name": "FlyPropsView", "transform": {}, "components": [
        {"type": "ViewWinningStreakConfig", "m_Animator": ".", "m_OpenAnimation": "open", "m_CloseAnimation": "close",
         "m_PropRoots": [{"Parent": tier, "Roots": slots} for tier, slots in tiers],
         "m_Renders": [{"Name": "View", "Renders": renders}], "m_SpriteRenderers": renders},
        {"type": "Animator", "controller": {"name": "FlyPropsView",
                                            "states": [{"name": "idle"}, {"name": "open", "clip": "open"},
                                                       {"name": "close", "clip": "close"}],
                                            "clips": [opening, closing], "defaultState": "idle"}}],
        "children": children}


BOOSTER_VIEWS = {"HammerView": hammer_view, "RefreshView": refresh_view, "BowlingView": bowling_view,
                 "DartBoardView": dart_board_view, "SwapClawsView": swap_claws_view, "FlyPropsView": fly_props_view}


def write(relative, document):
    if relative.removesuffix(".json") in HAND_AUTHORED:
        return
    path = os.path.join(OUT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(document, indent=1)
    # Baked frame rows (six numbers) stay on one line each.
    number = r"-?[0-9.e+-]+"
    text = re.sub(r"\[\s*(" + number + r"(?:,\s*" + number + r"){5})\s*\]",
                  lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", text)
    with open(path, "w") as f:
        f.write(text)
        f.write("\n")


def main():
    global OUT
    parser = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0])
    parser.add_argument("--out", help="write into this folder instead of content/")
    parser.add_argument("--check", action="store_true", help="compare what this writes with content/")
    args = parser.parse_args()
    if args.check:
        with tempfile.TemporaryDirectory() as folder:
            OUT = folder
            write_all()
            written = sorted(os.path.relpath(os.path.join(d, f), folder) for d, _, files in os.walk(folder) for f in files)
            differ = [f for f in written if not os.path.exists(os.path.join(CONTENT, f)) or
                      not filecmp.cmp(os.path.join(folder, f), os.path.join(CONTENT, f), shallow=False)]
        # The folders the script owns hold nothing else.
        stray = sorted(f"{folder_name}/{f}" for folder_name in OWNED_FOLDERS
                       for f in os.listdir(os.path.join(CONTENT, folder_name))
                       if f.endswith(".json") and f"{folder_name}/{f}" not in written
                       and f"{folder_name}/{f[:-5]}" not in HAND_AUTHORED)
        for f in differ:
            print(f"content/{f} differs from what scripts/make_board_views.py writes")
        for f in stray:
            print(f"content/{f} is not written by scripts/make_board_views.py")
        print(f"{len(written)} files compared, {len(differ)} differ, {len(stray)} not written")
        return 1 if differ or stray else 0
    OUT = args.out or CONTENT
    write_all()
    return 0


def write_all():
    chips = [row["value"] for row in json.load(open(os.path.join(CONTENT, "Configs", "PBChipDefs.json")))["chips"]]
    art = art_names("Match3Chips")
    order = {"ground": [], "chip": [], "cover": []}
    seen = set()
    for chip in chips:
        res = chip.get("res", "")
        if not res.startswith("Match3Chips/") or res in seen:
            continue
        seen.add(res)
        chip_type = chip.get("chipType", "")
        if chip_type == "EChipType_Grid":
            write(res + ".json", grid_view())
            continue
        if chip_type == "EChipType_CrossGrid":
            write(res + ".json", cross_view())
            continue
        if chip_type == "EChipType_Chain":
            # The arms under the chip sort with the grounds, the lock and the linked arms with the covers.
            order["ground"].append({"Key": res, "Name": "chain_under"})
            order["cover"].append({"Key": res, "Name": "chain"})
            write(res + ".json", chain_view(chip))
            continue
        band = "ground" if chip_type in GROUND else "cover" if chip_type in COVER else "chip"
        render_name = {"ground": "Ground", "chip": "Chip", "cover": "Cover"}[band]
        order[band].append({"Key": res, "Name": render_name})
        write(res + ".json", ELEMENT_VIEWS.get(chip_type, chip_view)(chip, art, render_name))
    for name, sprite, order_value in SHARED_VIEWS:
        write(f"Match3Views/{name}.json", shared_view(name, sprite, order_value))
    write("Match3Views/GridMaskView.json", grid_mask_view())
    for name, make in BOOSTER_VIEWS.items():
        write(f"Match3Views/{name}.json", make())
    write_element_extras()
    for address, make in SHARED_ELEMENT_VIEWS.items():
        write(address + ".json", make())
    # Entry i sorts at i x 10: grounds, then pieces, then covers, then the diagonal-fall rule of sliding chips.
    entries = order["ground"] + order["chip"] + order["cover"] + [{"Key": "", "Name": "DiagonalFall"}]
    write("Match3Datas/SortingOrder.json", {"OrderList": entries})


if __name__ == "__main__":
    sys.exit(main())
