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
        band = "ground" if chip_type in GROUND else "cover" if chip_type in COVER else "chip"
        render_name = {"ground": "Ground", "chip": "Chip", "cover": "Cover"}[band]
        order[band].append({"Key": res, "Name": render_name})
        write(res + ".json", chip_view(chip, art, render_name))
    for name, sprite in SHARED_VIEWS:
        write(f"Match3Views/{name}.json", shared_view(name, sprite))
    # Entry i sorts at i x 10: grounds, then pieces, then covers, then the diagonal-fall rule of sliding chips.
    entries = order["ground"] + order["chip"] + order["cover"] + [{"Key": "", "Name": "DiagonalFall"}]
    write("Match3Datas/SortingOrder.json", {"OrderList": entries})


if __name__ == "__main__":
    main()
