#!/usr/bin/env python3
"""Writes the menus' stand-in figures, one skeleton per player unit type, until the figure kit's
own skeletons exist: content/Figures/Placeholder/Hero<id>.skeleton.json.

Each unit type is a short description (race build, weapon, menu animation); the race gives the
build and skin colour (goblins small and green, ogres big and heavy, trolls tall and lean), the
player's camp the blue trim. A figure is authored at battle size and then scaled so that, at the
character table's menu scale (UI缩放) and the figure template's 10 canvas units per skeleton unit,
it fills the table's menu height (UI高). The menus name these files only in the main menu's
skeleton list, so the real figures replace them by content.

Run: python3 tools/figures/menu_placeholders.py [--out DIR]
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tables"))
from rows.characters import ECONOMY  # noqa: E402

UNITS_PER_CANVAS = 10  # the figure template's SkeletonGraphic m_UnitScale
TRIM, TRIM_DARK, SKIN_LINE = "#2f62b8", "#234a8c", "#1d1d24"

RACES = {
    # leg, torso length, torso width, head, arm, skin, skin shade
    "goblin": dict(leg=4.6, torso=4.8, width=5.4, head=4.6, arm=4.2, skin="#6fae3e", shade="#4f8a2a"),
    "ogre": dict(leg=6.5, torso=8.0, width=8.5, head=4.6, arm=7.0, skin="#a08c74", shade="#7c6a56"),
    "troll": dict(leg=9.0, torso=8.0, width=5.4, head=4.4, arm=8.0, skin="#5f8fc4", shade="#44709f"),
}

# id: race, weapon, the menu animation it plays
UNITS = {
    10101: ("goblin", "sword", "attack"),
    10102: ("goblin", "bow", "Aim"),
    10103: ("goblin", "lance", "charge"),
    10111: ("ogre", "club", "attack"),
    10112: ("ogre", "staff", "attack"),
    10121: ("troll", "axe", "attack1"),
    10122: ("troll", "javelin", "throw"),
    10123: ("troll", "orb", "attack"),
}

WEAPONS = {
    "sword": [("blade", "polygon", [[-0.8, -0.35], [5.5, -0.35], [6.6, 0], [5.5, 0.35], [-0.8, 0.35]], "#c9ced6")],
    "bow": [("bow", "polygon", [[-3.5, 0.2], [0, 1.6], [3.5, 0.2], [3.5, -0.2], [0, 0.9], [-3.5, -0.2]], "#8a5a2b")],
    "lance": [("lance", "polygon", [[-3, -0.3], [12, -0.3], [14, 0], [12, 0.3], [-3, 0.3]], "#d8c080"),
              ("shield", "ellipse", [-2.5, -3.5, 5, 7], TRIM)],
    "club": [("club", "polygon", [[-1, -0.6], [7, -1.6], [8.5, -1.1], [8.5, 1.1], [7, 1.6], [-1, 0.6]], "#7a4f2a")],
    "staff": [("staff", "rect", [-2, -0.4, 12, 0.8], "#6b4a2a"), ("orb", "ellipse", [10, -1.4, 2.8, 2.8], "#ffcf4a")],
    "axe": [("handle", "rect", [-1, -0.4, 9, 0.8], "#6b4a2a"),
            ("axeHead", "polygon", [[6, 0], [8.5, 3], [9.5, 2.5], [9.5, -2.5], [8.5, -3]], "#c0c6cf")],
    "javelin": [("javelin", "polygon", [[-4, -0.25], [9, -0.25], [11, 0], [9, 0.25], [-4, 0.25]], "#c8a36a")],
    "orb": [("staff", "rect", [-2, -0.35, 11, 0.7], "#4c3a5c"), ("orb", "ellipse", [9, -1.5, 3, 3], "#b36cf0")],
}

# How each menu animation moves the front arm (degrees from hanging down; 90 points ahead).
SWINGS = {
    "attack": [[0, 0], [0.3, 160], [0.45, 70], [0.8, 0]],
    "attack1": [[0, 0], [0.35, 170], [0.5, 50], [0.9, 0]],
    "throw": [[0, 60], [0.4, 175], [0.55, 70], [0.9, 60]],
    "charge": [[0, 85], [0.4, 95], [0.8, 85]],
    "Aim": [[0, 90], [1.0, 92], [2.0, 90]],
}


def bone(name, parent, shape=None, **pose):
    b = {"name": name}
    if parent:
        b["parent"] = parent
    b.update({k: round(v, 3) for k, v in pose.items()})
    if shape:
        b["shape"] = shape
    return b


def rect(x, y, w, h, color):
    return {"type": "rect", "box": [round(x, 3), round(y, 3), round(w, 3), round(h, 3)], "color": color}


def shape_of(kind, data, color, s):
    if kind == "polygon":
        return {"type": "polygon", "points": [[round(x * s, 3), round(y * s, 3)] for x, y in data], "color": color}
    return {"type": kind, "box": [round(v * s, 3) for v in data], "color": color}


def figure(race, weapon, clip, scale):
    r = {k: (v * scale if isinstance(v, float) else v) for k, v in RACES[race].items()}
    mounted = weapon == "lance"
    seat = 6.0 * scale if mounted else 0
    hip_y = r["leg"] + seat
    bones = [bone("root", None)]
    if mounted:  # a boar to ride
        bones += [bone("mount", "root", {"type": "ellipse", "box": [round(-6 * scale, 3), round(2 * scale, 3), round(13 * scale, 3), round(6.5 * scale, 3)], "color": "#7b5a3c"}, x=0, y=0),
                  bone("mountHead", "mount", {"type": "ellipse", "box": [round(5 * scale, 3), round(4 * scale, 3), round(5 * scale, 3), round(4 * scale, 3)], "color": "#6a4b31"}),
                  bone("mountLegs", "mount", rect(-5 * scale, 0, 11 * scale, 2.5 * scale, "#5a3f29"))]
    bones += [
        bone("hip", "root", x=0, y=hip_y, rotation=90),
        bone("legBack", "hip", rect(0, -0.55 * r["width"] / 3, r["leg"] * 1.02, r["width"] / 3, TRIM_DARK), rotation=180 if not mounted else 150, length=r["leg"]),
        bone("legFront", "hip", rect(0, -0.55 * r["width"] / 3, r["leg"] * 1.02, r["width"] / 3, TRIM), rotation=180 if not mounted else 215, length=r["leg"]),
        bone("torso", "hip", rect(-0.4 * scale, -r["width"] / 2, r["torso"] + 0.4 * scale, r["width"], TRIM), length=r["torso"]),
        bone("belt", "torso", rect(0.6 * scale, -r["width"] / 2, 0.9 * scale, r["width"], "#3b2a18")),
        bone("head", "torso", {"type": "ellipse", "box": [0, round(-r["head"] / 2, 3), round(r["head"], 3), round(r["head"], 3)], "color": r["skin"]}, x=r["torso"]),
    ]
    h = r["head"]
    if race == "goblin":  # pointed ears
        bones.append(bone("ears", "head", {"type": "polygon", "points": [[round(h * 0.6, 3), round(h * 0.4, 3)], [round(h * 1.1, 3), round(h * 0.95, 3)], [round(h * 0.75, 3), round(h * 0.15, 3)]], "color": r["shade"]}))
    elif race == "ogre":  # a heavy jaw with tusks
        bones.append(bone("jaw", "head", {"type": "polygon", "points": [[round(h * 0.1, 3), round(-h * 0.1, 3)], [round(h * 0.45, 3), round(-h * 0.62, 3)], [round(h * 0.3, 3), round(-h * 0.3, 3)]], "color": "#f4ecd8"}))
    else:  # a long nose and a tuft of hair
        bones.append(bone("nose", "head", {"type": "polygon", "points": [[round(h * 0.35, 3), round(-h * 0.35, 3)], [round(h * 0.2, 3), round(-h * 0.95, 3)], [round(h * 0.55, 3), round(-h * 0.45, 3)]], "color": r["shade"]}))
        bones.append(bone("hair", "head", {"type": "polygon", "points": [[round(h * 0.8, 3), round(-h * 0.3, 3)], [round(h * 1.5, 3), 0], [round(h * 0.8, 3), round(h * 0.3, 3)]], "color": "#e0653a"}))
    bones.append(bone("eye", "head", {"type": "ellipse", "box": [round(h * 0.5, 3), round(-h * 0.34, 3), round(h * 0.2, 3), round(h * 0.2, 3)], "color": SKIN_LINE}))
    arm_w = r["width"] / 3.2
    shoulder = r["torso"] * 0.88
    bones += [
        bone("armBack", "torso", rect(0, -arm_w / 2, r["arm"], arm_w, r["shade"]), x=shoulder, rotation=180, length=r["arm"]),
        bone("armFront", "torso", rect(0, -arm_w / 2, r["arm"], arm_w, r["skin"]), x=shoulder, rotation=180, length=r["arm"]),
    ]
    parts = WEAPONS[weapon]
    weapon_rotation = {"bow": 0, "lance": 90, "staff": 80, "orb": 80, "javelin": 80}.get(weapon, 75)
    bones.append(bone("weapon", "armFront", shape_of(parts[0][1], parts[0][2], parts[0][3], scale), x=r["arm"], rotation=weapon_rotation))
    for name, kind, data, color in parts[1:]:
        parent = "armBack" if name == "shield" else "weapon"
        pose = {"x": r["arm"]} if name == "shield" else {}
        bones.append(bone(name, parent, shape_of(kind, data, color, scale), **pose))
    names = [b["name"] for b in bones]
    back = [n for n in ("mountLegs", "mount", "mountHead", "legBack", "armBack", "shield") if n in names]
    front = [n for n in names if n not in back and n != "root"]
    front.remove("armFront"); front.remove("weapon")
    order = back + front + ["armFront", "weapon"] + [n for n, *_ in parts[1:] if n != "shield"]
    order = list(dict.fromkeys(order))
    bob = round(-0.35 * scale * (2 if race == "ogre" else 1), 3)
    anims = {
        "idle": {"duration": 1.2, "loop": True, "bones": {
            "hip": {"translate": [[0, 0, 0], [0.6, 0, bob], [1.2, 0, 0]]},
            "torso": {"rotate": [[0, 0], [0.6, -3], [1.2, 0]]},
            "armFront": {"rotate": [[0, 0], [0.6, 5], [1.2, 0]]},
            "armBack": {"rotate": [[0, 0], [0.6, -4], [1.2, 0]]}}},
        "dead": {"duration": 0.8, "loop": False, "bones": {
            "root": {"rotate": [[0, 0], [0.5, 90], [0.8, 90]]},
            "armFront": {"rotate": [[0, 0], [0.5, 60]]}}},
    }
    anims["died"] = anims["dead"]
    swing = SWINGS.get(clip)
    if swing:
        end = swing[-1][0]
        moves = {"armFront": {"rotate": swing}, "torso": {"rotate": [[0, 0], [end / 2, 8 if clip != "Aim" else 2], [end, 0]]}}
        if clip == "Aim":
            moves["armBack"] = {"rotate": [[0, 80], [1.0, 95], [2.0, 80]]}
        if clip == "charge":
            moves["root"] = {"translate": [[0, 0, 0], [0.4, round(1.5 * scale, 3), round(0.5 * scale, 3)], [0.8, 0, 0]]}
        anims[clip] = {"duration": end, "loop": True, "bones": moves}
    return {"bones": bones, "drawOrder": order, "animations": anims}


def natural_height(race, weapon):
    r = RACES[race]
    return r["leg"] + r["torso"] + r["head"] + (6.0 if weapon == "lance" else 0)


def menu_size(cfg_id):
    for keys, cells in ECONOMY:
        if cfg_id in keys:
            return cells[4], cells[5]  # UI高, UI缩放
    raise KeyError(cfg_id)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", ".."),
                        help="the folder that holds content/ (default: this repository)")
    out = os.path.join(parser.parse_args().out, "content", "Figures", "Placeholder")
    os.makedirs(out, exist_ok=True)
    for cfg_id, (race, weapon, clip) in UNITS.items():
        height, ui_scale = menu_size(cfg_id)
        scale = height * 0.9 / (ui_scale * UNITS_PER_CANVAS * natural_height(race, weapon))
        with open(os.path.join(out, "Hero%d.skeleton.json" % cfg_id), "w", encoding="utf-8") as f:
            json.dump(figure(race, weapon, clip, scale), f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
