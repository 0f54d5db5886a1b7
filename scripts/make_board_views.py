#!/usr/bin/env python3
"""Writes the board's view prefabs and the view's sorting-order table from the chip table and the art.

  scripts/make_board_views.py            # rewrites content/Match3Chips/*.json, content/Match3Views/*.json and
                                         # content/Match3Datas/SortingOrder.json

Every chip `res` of Configs/PBChipDefs.json gets a prefab at that address: a ViewAnimatorConfig whose animator
rests in one state per grade ("grade{k}", showing the child of the art Art/Match3Chips/<Name>_grade<k>, or the
chip's one picture when it has no grade art) and shrinks away in a "destroy" state when its last grade goes.
The cell background (Grid) and the cross bar (CrossGrid) get their own configurations. Elements that need a
class of their own start as these plain grade views.

Run it after changing the chip table or the chip art; the output is committed with them.
"""

import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")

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
STAY_WHEN_COLLECTED = {"EChipType_Carpet"}

# The shared views of the tuning ("Match3Datas/Preload" m_Views, in their fixed order) and their art.
SHARED_VIEWS = [
    ("HammerView", "Match3Boosters/prop_hammer"),
    ("GridMaskView", "Match3Board/BoardMask"),
    ("GridGlowView", "Match3Board/BoardCellOdd"),
    ("SwapClawsView", "Match3Chips/Rainbow"),
    ("ChoseView", "Match3Board/BoardCellOdd"),
    ("DartBoardView", "Match3Boosters/prop_dart"),
    ("BowlingView", "Match3Boosters/prop_bowling"),
    ("RefreshView", "Match3Boosters/prop_refresh"),
    ("FlyPropsView", "Match3Boosters/prop_missile"),
    ("MatchHintSingleView", "Match3Board/BoardCellOdd"),
    ("MatchHintHorizontalView", "Match3Board/BoardCellOdd"),
    ("MatchHintVerticalView", "Match3Board/BoardCellOdd"),
    ("SpecialBoomerangView", "Match3Chips/Kite"),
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
    child = {"name": name, "transform": transform,
             "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}]}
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
    config["m_BottleAsset"] = "Match3Chips/Color6"
    config["m_DestroyEffect"] = DESTROY_EFFECT
    config["m_FireAnimation"] = ""
    config["m_Renders"][0]["Renders"] += [b["name"] for b in bottles]
    config["m_SpriteRenderers"] += [b["name"] for b in bottles]
    return view


ELEMENT_VIEWS = {"EChipType_Bow": bow_view, "EChipType_BowTie": bow_tie_view,
                 "EChipType_ColoredCase": colored_case_view, "EChipType_ColoredCase8": colored_case_view}


# --- Spanning and collection elements: cola tray, bubble pot and its fire, collection creator, collect point ---

def skeleton(name, skins, animations):
    """A skeletal stand-in one cell large whose skins show the grade pictures."""
    return {"type": "SkeletonAnimation", "sortingOrder": 0,
            "skeletonDataAsset": {"name": name, "size": [116, 116], "image": skins[0][1],
                             "animations": [{"name": n, "duration": d} for n, d in animations],
                             "skins": [{"name": n, "image": i} for n, i in skins]}}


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
        skeleton(name, skins, [("idle", 1.0), ("destroy", 0.3)]),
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
        skeleton(name, skins, [("idle", 1.0), ("destroy", 0.3), ("will_fire", 0.5)]),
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


ELEMENT_VIEWS.update({"EChipType_Continuity": colatray_view, "EChipType_BubblePot": bubble_pot_view,
                      "EChipType_CollectionCreator": collection_creator_view,
                      "EChipType_CollectionEntry": collect_point_view})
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


# The mask over the rows above the board takes the board camera's backdrop colour and draws over the pieces
# that are born there.
MASK_COLOR = [0.36, 0.24, 0.38, 1.0]


def shared_view(name, sprite):
    body = {"type": "SpriteRenderer", "sprite": sprite}
    if name == "GridMaskView":
        body.update({"color": MASK_COLOR, "sortingOrder": 5000})
    return {
        "name": name,
        "transform": {},
        "components": [{"type": "ViewAnimatorConfig", "m_Renders": [{"Name": "View", "Renders": ["Body"]}],
                        "m_SpriteRenderers": ["Body"]}],
        "children": [{"name": "Body", "transform": {}, "components": [body]}],
    }


def write(relative, document):
    path = os.path.join(CONTENT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


def main():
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
    for name, sprite in SHARED_VIEWS:
        write(f"Match3Views/{name}.json", shared_view(name, sprite))
    for address, make in SHARED_ELEMENT_VIEWS.items():
        write(address + ".json", make())
    # Entry i sorts at i x 10: grounds, then pieces, then covers, then the diagonal-fall rule of sliding chips.
    entries = order["ground"] + order["chip"] + order["cover"] + [{"Key": "", "Name": "DiagonalFall"}]
    write("Match3Datas/SortingOrder.json", {"OrderList": entries})


if __name__ == "__main__":
    main()
