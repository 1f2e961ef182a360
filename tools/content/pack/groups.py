"""Object groups by the designers' digit rule.

A four-digit group a bc d holds a units of kind bc, type d; a seven-digit group a bc de fg holds
types d and f, e and g of each (read from the group's path, which spells the real mix); a boss
group 80bcd holds the one boss of kind bc, type d; groups 1000 to 1003 hold one pick-up.
"""
from . import figures, tables, units

# Kind bc and type d -> character id (kinds 10 to 12 and 20, 30, 40 count straight on from the kind).
KIND_BASE = {"10": 100, "11": 110, "12": 120, "20": 200, "30": 300, "40": 400}
GRASS = {1: 210, 2: 211}            # kind 21: ambush grass, tall grass
CAGE_VARIANTS = {1: "Warriors", 2: "Archers"}  # kind 22: the cage and whom it holds
FIREWORKS = 212                      # kind 23: the fireworks launcher
BONUS_GROUP_ITEMS = {1000: 100, 1001: 101, 1002: 102, 1003: 103}  # barrel, cannon, cobblestone, tyre

# Spacing of members along the road, by how wide they stand.
SPACING = {"Goblin": 6, "Ogre": 12, "Troll": 8}
LANES = [0, -3, 3, -5, 5]


def member(kind, unit_type):
    """The member template path for kind bc and type d."""
    if kind == "20" and unit_type == 5:  # the plain cage of the structures holds warriors
        return units.path_of(205, CAGE_VARIANTS[1])
    if kind in KIND_BASE:
        return units.path_of(KIND_BASE[kind] + unit_type)
    if kind == "21":
        return units.path_of(GRASS[unit_type])
    if kind == "22":
        return units.path_of(205, CAGE_VARIANTS[unit_type])
    if kind == "23":
        return units.path_of(FIREWORKS)
    raise ValueError(f"no unit for kind {kind}, type {unit_type}")


def members(group):
    """The member template paths of a group, in order."""
    if group in BONUS_GROUP_ITEMS:
        return [tables.ITEMS[BONUS_GROUP_ITEMS[group]][1]]
    text = str(group)
    if text.startswith("80"):
        return [units.path_of(20000 + int(text[2:4]) * 10 + int(text[4]))]
    if len(text) == 7:
        pieces = tables.GROUP_PATHS[group].rsplit("EnemyGroup", 1)[1].split("-")
        kind = pieces[1]
        out = []
        for piece in pieces[2:]:
            out += [member(kind, int(piece[0]))] * int(piece[1])
        return out
    return [member(text[1:3], int(text[3]))] * int(text[0])


def character_of(path):
    """The character id and variant of a member path (Prefabs/Enemies/Enemy205Warriors -> 205, "Warriors")."""
    stem = path.rsplit("Enemy", 1)[1]
    digits = "".join(c for c in stem if c.isdigit())
    return int(digits), stem[len(digits):]


def spacing_of(path):
    if not path.startswith("Prefabs/Enemies/"):
        return 4
    character, _ = character_of(path)
    base = character % 10000
    if base in figures.KITS:
        return SPACING[figures.KITS[base][0]] * (units.BOSS_SCALE if character > 20000 else 1)
    return 16 if base in (203, 205, 202, 206, 210, 211) else 8


def group_template(group):
    paths = members(group)
    step = max(spacing_of(p) for p in paths)
    flying = [p.startswith("Prefabs/Enemies/") and character_of(p)[0] % 10000 in units.FLYERS for p in paths]
    points = []
    for i, path in enumerate(paths):
        x = (i - (len(paths) - 1) / 2) * step
        y = (6 if i % 2 else 0) if flying[i] else 0
        points.append({"name": f"P{i}", "position": [round(x, 2), y, LANES[i % len(LANES)]]})
    name = tables.GROUP_PATHS[group].rsplit("/", 1)[1]
    return {"name": name, "components": [{"type": "SpawnGroup",
                                          "m_Points": [{"ref": p["name"]} for p in points],
                                          "m_Prefabs": paths}],
            "children": points}


def is_air_group(group):
    """Groups whose members fly: spawned up in the sky rather than on the ground."""
    paths = members(group)
    return all(p.startswith("Prefabs/Enemies/") and character_of(p)[0] % 10000 in units.FLYERS for p in paths)


def member_characters():
    """Every (character, variant) the groups name."""
    seen = []
    for group in tables.GROUP_PATHS:
        for path in members(group):
            if path.startswith("Prefabs/Enemies/"):
                c = character_of(path)
                if c not in seen:
                    seen.append(c)
    return seen
