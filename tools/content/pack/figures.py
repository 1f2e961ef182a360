"""Figures: one skeleton per family of fighters and things, drawn from simple shapes.

A fighter family (goblins, ogres, trolls) is a proportion sheet; each unit type adds its kit
(clothes, weapon, headgear), each camp its trim, and a boss a crown and cape. Every combination is
a skin named by the character id, so a template picks its look with m_InitialSkinName. Skeletons
face right; enemy templates flip them.
"""

ENEMY_TRIM = "#d8322c"   # the enemy camp's sash and helmet band
PLAYER_TRIM = "#2f74d6"  # the player's soldiers
GOLD = "#f2c230"
STEEL = "#c9ced6"
WOOD = "#8a5a2e"
DARK = "#26262e"

# ---- Fighter families: proportions and colours ----------------------------------------------
# leg / arm: (length, width); torso: (length, width); walk: seconds per stride cycle.
FAMILIES = {
    "Goblin": dict(leg=(3.6, 1.6), torso=(4.2, 4.0), head=3.8, arm=(3.4, 1.3), skin="#6fcf3f",
                   shade="#4f9a2c", walk=0.55, ears=True, nose=False, belly=False, k=1.0),
    "Ogre": dict(leg=(5.0, 3.6), torso=(7.5, 10.5), head=4.4, arm=(6.2, 3.0), skin="#d99a5b",
                 shade="#a8703a", walk=1.0, ears=False, nose=False, belly=True, k=1.7),
    "Troll": dict(leg=(8.5, 2.0), torso=(8.0, 4.8), head=3.4, arm=(8.2, 1.5), skin="#56b0c6",
                  shade="#3b7f92", walk=0.8, ears=True, nose=True, belly=False, k=1.25),
}

# Unit types by their enemy id: family, clothes, weapon, headgear (player ids add 10000, bosses 20000).
KITS = {
    101: ("Goblin", "#8b5a2b", "sword", "helmet"),
    102: ("Goblin", "#4f6b2a", "bow", "hood"),
    103: ("Goblin", "#6d737d", "lance", "knightHelm"),
    104: ("Goblin", "#7b4b8a", "sling", "cap"),
    111: ("Ogre", "#7a4a2a", "club", None),
    112: ("Ogre", "#3f4f9a", "staff", "wizardHat"),
    121: ("Troll", "#5d4630", "axe", None),
    122: ("Troll", "#6a5a3a", "spear", "cap"),
    123: ("Troll", "#4a2f5e", "skullStaff", "hood"),
}
WEAPONS = ["sword", "bow", "lance", "sling", "club", "staff", "axe", "spear", "skullStaff"]
HEADGEAR = ["helmet", "hood", "cap", "knightHelm", "wizardHat"]


def rect(x, y, w, h, color, visible=True):
    shape = {"type": "rect", "box": [r(x), r(y), r(w), r(h)], "color": color}
    if not visible:
        shape["visible"] = False
    return shape


def ellipse(x, y, w, h, color, visible=True):
    shape = rect(x, y, w, h, color, visible)
    shape["type"] = "ellipse"
    return shape


def polygon(points, color, visible=True):
    shape = {"type": "polygon", "points": [[r(px), r(py)] for px, py in points], "color": color}
    if not visible:
        shape["visible"] = False
    return shape


def r(v):
    """Rounded for stable, readable output."""
    v = round(v, 3)
    return int(v) if v == int(v) else v


def bone(name, parent=None, x=0, y=0, rotation=0, length=0, shape=None):
    b = {"name": name}
    if parent:
        b["parent"] = parent
    for key, value in (("x", x), ("y", y), ("rotation", rotation), ("length", length)):
        if value:
            b[key] = r(value)
    if shape:
        b["shape"] = shape
    return b


def timeline(points):
    return [[r(v) for v in p] for p in points]


# ---- Fighters -------------------------------------------------------------------------------
def weapon_shapes(f):
    """Weapon shapes along the weapon bone (x points away from the hand), hidden until a skin shows one."""
    k = f["k"]
    return {
        "sword": polygon([(-0.6 * k, -0.3 * k), (3.8 * k, -0.3 * k), (4.6 * k, 0), (3.8 * k, 0.3 * k),
                          (-0.6 * k, 0.3 * k)], STEEL, False),
        "bow": polygon([(-2.6 * k, 0), (-1.4 * k, -0.9 * k), (0, -1.2 * k), (1.4 * k, -0.9 * k), (2.6 * k, 0),
                        (1.4 * k, -0.5 * k), (0, -0.7 * k), (-1.4 * k, -0.5 * k)], WOOD, False),
        "lance": polygon([(-2 * k, -0.25 * k), (7 * k, -0.25 * k), (8.5 * k, 0), (7 * k, 0.25 * k),
                          (-2 * k, 0.25 * k)], "#d9c27a", False),
        "sling": ellipse(0, -0.7 * k, 1.4 * k, 1.4 * k, "#9a9aa0", False),
        "club": polygon([(-0.5 * k, -0.4 * k), (3.5 * k, -0.9 * k), (5 * k, -0.7 * k), (5 * k, 0.7 * k),
                         (3.5 * k, 0.9 * k), (-0.5 * k, 0.4 * k)], "#7b5431", False),
        "staff": polygon([(-2 * k, -0.2 * k), (5 * k, -0.2 * k), (5 * k, -0.7 * k), (6.2 * k, -0.7 * k),
                          (6.2 * k, 0.7 * k), (5 * k, 0.7 * k), (5 * k, 0.2 * k), (-2 * k, 0.2 * k)], "#6fd3ff", False),
        "axe": polygon([(-0.5 * k, -0.25 * k), (4.2 * k, -0.25 * k), (4.2 * k, -1.6 * k), (5.6 * k, -1.2 * k),
                        (5.6 * k, 1.2 * k), (4.2 * k, 1.6 * k), (4.2 * k, 0.25 * k), (-0.5 * k, 0.25 * k)], STEEL, False),
        "spear": polygon([(-3 * k, -0.2 * k), (6 * k, -0.2 * k), (6 * k, -0.5 * k), (7.6 * k, 0), (6 * k, 0.5 * k),
                          (6 * k, 0.2 * k), (-3 * k, 0.2 * k)], "#b8a070", False),
        "skullStaff": polygon([(-2 * k, -0.2 * k), (5 * k, -0.2 * k), (5 * k, -0.8 * k), (6.4 * k, -0.8 * k),
                               (6.4 * k, 0.8 * k), (5 * k, 0.8 * k), (5 * k, 0.2 * k), (-2 * k, 0.2 * k)],
                              "#9cff6a", False),
    }


def headgear_shapes(d):
    """Head pieces in the head bone's space (x up the head, -y towards the face)."""
    return {
        "helmet": polygon([(0.45 * d, 0.55 * d), (0.45 * d, -0.55 * d), (0.8 * d, -0.5 * d), (1.08 * d, 0),
                           (0.8 * d, 0.5 * d)], "#7d7f86", False),
        "hood": polygon([(0.1 * d, 0.62 * d), (0.5 * d, -0.2 * d), (0.95 * d, -0.4 * d), (1.15 * d, 0.1 * d),
                         (0.8 * d, 0.6 * d)], "#3e5a22", False),
        "cap": polygon([(0.6 * d, 0.5 * d), (0.6 * d, -0.65 * d), (0.95 * d, -0.4 * d), (1.05 * d, 0.3 * d)],
                       "#6a3d7a", False),
        "knightHelm": polygon([(0.15 * d, 0.58 * d), (0.15 * d, -0.58 * d), (0.9 * d, -0.58 * d),
                               (1.25 * d, 0), (0.9 * d, 0.58 * d)], STEEL, False),
        "wizardHat": polygon([(0.7 * d, 0.75 * d), (0.7 * d, -0.75 * d), (1.9 * d, 0.35 * d)], "#2e3b8a", False),
    }


def fighter_skeleton(f):
    (leg, leg_w), (torso, torso_w), d, (arm, arm_w) = f["leg"], f["torso"], f["head"], f["arm"]
    k = f["k"]
    skin, shade = f["skin"], f["shade"]
    body = (ellipse(-0.6, -torso_w / 2, torso + 1.2, torso_w, "#777777") if f["belly"]
            else rect(-0.5, -torso_w / 2, torso + 0.5, torso_w, "#777777"))
    bones = [
        bone("root"),
        bone("hip", "root", y=leg, rotation=90),
        bone("cape", "hip", rotation=0, shape=polygon([(torso, torso_w * 0.45), (torso, torso_w * 0.2),
                                                       (-leg * 0.6, torso_w * 0.85), (-leg * 0.5, torso_w * 1.2)],
                                                      "#7a1420", False)),
        bone("legBack", "hip", rotation=180, length=leg, shape=rect(0, -leg_w / 2, leg * 1.05, leg_w, shade)),
        bone("armBack", "hip", x=torso * 0.88, y=torso_w * 0.2, rotation=180, length=arm,
             shape=rect(0, -arm_w / 2, arm, arm_w, shade)),
        bone("legFront", "hip", rotation=180, length=leg, shape=rect(0, -leg_w / 2, leg * 1.05, leg_w, skin)),
        bone("torso", "hip", length=torso, shape=body),
        bone("trim", "torso", x=torso * 0.12, shape=rect(0, -torso_w / 2, torso * 0.2, torso_w, ENEMY_TRIM)),
        bone("shield", "torso", x=torso * 0.2, shape=ellipse(0, -torso_w * 0.75, torso * 0.75, torso_w * 0.5,
                                                            "#9a6a3a", False)),
        bone("head", "torso", x=torso, shape=ellipse(0, -d / 2, d, d, skin)),
    ]
    if f["ears"]:
        bones.append(bone("ear", "head", x=d * 0.55, shape=polygon([(0, d * 0.2), (d * 0.3, d * 0.35),
                                                                  (d * 0.05, d * 1.0)], skin)))
    if f["nose"]:
        bones.append(bone("nose", "head", x=d * 0.35, shape=polygon([(0, -d * 0.3), (d * 0.3, -d * 0.35),
                                                                   (0.05 * d, -d * 1.0)], shade)))
    bones.append(bone("eye", "head", x=d * 0.3, shape=ellipse(0, -d * 0.44, d * 0.22, d * 0.2, DARK)))
    bones += [bone(n, "head", shape=s) for n, s in headgear_shapes(d).items()]
    bones.append(bone("crown", "head", x=d * 0.85, shape=polygon(
        [(0, -d * 0.45), (0.7 * d, -d * 0.5), (0.35 * d, -d * 0.25), (0.75 * d, 0), (0.35 * d, d * 0.25),
         (0.7 * d, d * 0.5), (0, d * 0.45)], GOLD, False)))
    bones.append(bone("armFront", "hip", x=torso * 0.88, y=-torso_w * 0.2, rotation=180, length=arm,
                      shape=rect(0, -arm_w / 2, arm, arm_w, skin)))
    bones.append(bone("hand", "armFront", x=arm, shape=ellipse(-arm_w * 0.6, -arm_w * 0.6, arm_w * 1.2, arm_w * 1.2, skin)))
    weapon_roll = {"bow": 90, "sling": 0}
    for n, s in weapon_shapes(f).items():
        bones.append(bone(n, "armFront", x=arm, rotation=weapon_roll.get(n, 115), shape=s))
    order = ["cape", "legBack", "armBack", "legFront", "torso", "trim", "head", "ear", "nose", "eye"] + HEADGEAR + \
        ["crown", "shield", "armFront", "hand"] + WEAPONS
    names = {b["name"] for b in bones}
    return {
        "bones": bones,
        "drawOrder": [n for n in order if n in names],
        "events": {"hit": {}, "step": {}, "attackOver": {}, "standOver": {}, "launch": {}, "bat_hit": {},
                   "wave": {}, "volley": {}, "hitRight": {}, "hitLeft": {}, "release": {}},
        "animations": fighter_animations(f),
    }


def fighter_animations(f):
    leg, k, stride = f["leg"][0], f["k"], f["walk"]
    lie = min(0.0, f["torso"][1] / 2 - leg)  # the hip drops to half the body's thickness
    half = stride / 2
    moves = {
        "idle": {"duration": 1.2, "loop": True, "bones": {
            "hip": {"translate": timeline([[0, 0, 0], [0.6, 0, -0.25 * k], [1.2, 0, 0]])},
            "armFront": {"rotate": timeline([[0, 0], [0.6, 5], [1.2, 0]])},
            "armBack": {"rotate": timeline([[0, 0], [0.6, -4], [1.2, 0]])}}},
        "walk": {"duration": stride, "loop": True,
                 "events": [{"name": "step", "time": 0}, {"name": "step", "time": r(half)}],
                 "bones": {
                     "hip": {"translate": timeline([[0, 0, 0], [half / 2, 0, 0.35 * k], [half, 0, 0],
                                                    [half * 1.5, 0, 0.35 * k], [stride, 0, 0]])},
                     "legFront": {"rotate": timeline([[0, 28], [half, -28], [stride, 28]])},
                     "legBack": {"rotate": timeline([[0, -28], [half, 28], [stride, -28]])},
                     "armFront": {"rotate": timeline([[0, -22], [half, 22], [stride, -22]])},
                     "armBack": {"rotate": timeline([[0, 22], [half, -22], [stride, 22]])},
                     "torso": {"rotate": timeline([[0, -5], [stride, -5]])}}},
        "attack": {"duration": 0.6, "loop": False,
                   "events": [{"name": "hit", "time": 0.32}, {"name": "attackOver", "time": 0.55}],
                   "bones": {
                       "armFront": {"rotate": timeline([[0, 0], [0.2, -45], [0.32, 100], [0.45, 100], [0.6, 0]])},
                       "torso": {"rotate": timeline([[0, 0], [0.2, 6], [0.32, -10], [0.45, -10], [0.6, 0]])}}},
        # Falls on its back, lies a moment, then sinks away so the field stays readable.
        "dead": {"duration": 1.8, "loop": False, "bones": {
            "hip": {"rotate": timeline([[0, 0], [0.45, 84], [1.8, 84]]),
                    "translate": timeline([[0, 0, 0], [0.45, 0, lie], [1.8, 0, lie]])},
            "root": {"scale": timeline([[0, 1, 1], [1.2, 1, 1], [1.8, 0.2, 0]])},
            "legFront": {"rotate": timeline([[0, 0], [0.45, -30], [1.8, -30]])},
            "armFront": {"rotate": timeline([[0, 0], [0.45, -60], [1.8, -70]])}}},
    }
    moves.update(unit_moves(f, timeline, moves, lie))
    return moves


def unit_moves(f, timeline, moves, lie):
    """The moves the unit types play besides those above: the charge, the knock, getting up, the
    pick-up (also the warrior's war shout), and the names the menus play."""
    k, stride = f["k"], f["walk"] * 0.6
    half = stride / 2
    extra = {
        "run": {"duration": r(stride), "loop": True, "bones": {
            "hip": {"translate": timeline([[0, 0, 0], [half / 2, 0, 0.6 * k], [half, 0, 0],
                                           [half * 1.5, 0, 0.6 * k], [stride, 0, 0]])},
            "legFront": {"rotate": timeline([[0, 40], [half, -40], [stride, 40]])},
            "legBack": {"rotate": timeline([[0, -40], [half, 40], [stride, -40]])},
            "armFront": {"rotate": timeline([[0, -35], [half, 35], [stride, -35]])},
            "armBack": {"rotate": timeline([[0, 35], [half, -35], [stride, 35]])},
            "torso": {"rotate": timeline([[0, -14], [stride, -14]])}}},
        "gothit": {"duration": 0.4, "loop": False, "bones": {
            "torso": {"rotate": timeline([[0, 0], [0.1, 22], [0.4, 10]])},
            "armFront": {"rotate": timeline([[0, 0], [0.1, 50], [0.4, 30]])}}},
        "stand": {"duration": 0.6, "loop": False, "events": [{"name": "standOver", "time": 0.6}], "bones": {
            "hip": {"rotate": timeline([[0, 60], [0.6, 0]]), "translate": timeline([[0, 0, lie], [0.6, 0, 0]])}}},
        "pickup": {"duration": 0.5, "loop": False, "bones": {
            "armFront": {"rotate": timeline([[0, 0], [0.2, 150], [0.5, 0]])},
            "armBack": {"rotate": timeline([[0, 0], [0.2, -150], [0.5, 0]])}}},
    }
    for name in ("Aim", "charge", "attack1", "throw"):
        extra[name] = moves["attack"]
    extra["died"] = moves["dead"]
    extra.update(type_moves(timeline, moves, extra))
    return extra


def type_moves(timeline, moves, extra):
    """The moves of the archer, knight, ogres and trolls, with the events their code listens for:
    the bow's draw and loose, the rider's rearing and stop, the club's bat, the casters' chant and
    release, the axe's two swings, the javelin's run-up, throw and new spear."""
    def swing(duration, at, event, arm=100, back=-45):
        return {"duration": duration, "loop": False, "events": [{"name": event, "time": at}], "bones": {
            "armFront": {"rotate": timeline([[0, 0], [at * 0.6, back], [at, arm], [duration, 0]])},
            "torso": {"rotate": timeline([[0, 0], [at * 0.6, 6], [at, -10], [duration, 0]])}}}

    def hold(duration, arm, torso=0):
        return {"duration": duration, "loop": False, "bones": {
            "armFront": {"rotate": timeline([[0, 0], [duration * 0.5, arm], [duration, arm]])},
            "torso": {"rotate": timeline([[0, 0], [duration, torso]])}}}

    return {
        "aim": hold(0.5, -80, 4),                     # the bow drawn up along the shot
        "shoot": swing(0.35, 0.1, "launch", arm=-80, back=-85),
        "ready": hold(0.5, -60, -20),                 # the rider rears before the charge
        "stop": hold(0.6, 20, 10),                    # and pulls up at its end
        "bat": swing(0.7, 0.42, "bat_hit", arm=140),  # the ogre's stone bat
        "chant": hold(1.0, -120, 6),
        "release": {**swing(0.8, 0.3, "wave", arm=60, back=-120),
                    "events": [{"name": "wave", "time": 0.3}, {"name": "volley", "time": 0.3}]},
        "attack1": swing(0.5, 0.28, "hitRight"),
        "attack2": swing(0.5, 0.28, "hitLeft", arm=-20, back=110),
        "run_up": extra["run"],
        "throw": swing(0.5, 0.3, "release", arm=120, back=-100),
        "take": hold(0.4, -40),
    }


def fighter_skin(character):
    """The look of one character: its kit, its camp's trim, and a boss's crown and cape."""
    base = character % 10000
    family, cloth, weapon, hat = KITS[base]
    skin = {"torso": {"color": cloth}, "armBack": {"color": darker(cloth)},
            "trim": {"color": PLAYER_TRIM if 10000 < character < 20000 else ENEMY_TRIM},
            weapon: {"visible": True}}
    if hat:
        skin[hat] = {"visible": True}
    if base == 103:
        skin["shield"] = {"visible": True}
    if character > 20000:
        skin["crown"] = {"visible": True}
        skin["cape"] = {"visible": True}
    return family, skin


def darker(color, amount=0.75):
    value = int(color[1:], 16)
    parts = [int(((value >> shift) & 255) * amount) for shift in (16, 8, 0)]
    return "#" + "".join(f"{p:02x}" for p in parts)


# ---- Things: structures, flyers, pick-ups, the aircraft -------------------------------------
def rigid(parts, animations):
    """A figure of fixed parts under one body bone: parts are (name, shape, x, y, rotation)."""
    bones = [bone("root"), bone("body", "root")]
    for name, shape, x, y, rot in parts:
        bones.append(bone(name, "body", x=x, y=y, rotation=rot, shape=shape))
    events = sorted({e["name"] for a in animations.values() for e in a.get("events", [])})
    data = {"bones": bones, "animations": animations}
    if events:
        data["events"] = {name: {} for name in events}
    return data


def still(duration=1.0):
    return {"duration": duration, "loop": True}


def collapse(duration=0.6):
    """A structure's death: it sinks and flattens."""
    return {"duration": duration, "loop": False, "bones": {
        "body": {"scale": timeline([[0, 1, 1], [duration, 1.1, 0.15]]),
                 "rotate": timeline([[0, 0], [duration, -8]])}}}


def sway(amount, duration):
    return {"duration": duration, "loop": True, "bones": {
        "body": {"rotate": timeline([[0, -amount], [duration / 2, amount], [duration, -amount]])}}}


def structure_figures():
    t = ENEMY_TRIM
    return {
        "Barricade": rigid([
            ("postL", rect(-6, 0, 1.6, 9, WOOD), 0, 0, 0), ("postR", rect(4.4, 0, 1.6, 9, WOOD), 0, 0, 0),
            ("beamA", rect(-7, -0.8, 15, 1.6, "#a06c38"), 0, 4.5, 28), ("beamB", rect(-7, -0.8, 15, 1.6, "#a06c38"), 0, 4.5, -28),
            ("flag", polygon([(0, 9), (0, 13), (3.5, 12), (0, 11)], t), 5, 0, 0)],
            {"idle": still(), "dead": collapse()}),
        "Watchtower": rigid([
            ("legL", rect(-7, 0, 1.6, 26, WOOD), 0, 0, 4), ("legR", rect(5.4, 0, 1.6, 26, WOOD), 0, 0, -4),
            ("braceA", rect(-7, -0.5, 15, 1, "#a06c38"), 0, 10, 35), ("braceB", rect(-7, -0.5, 15, 1, "#a06c38"), 0, 10, -35),
            ("deck", rect(-9, 24, 18, 2.4, "#6e4522"), 0, 0, 0), ("rail", rect(-9, 29, 18, 1, WOOD), 0, 0, 0),
            ("postL", rect(-9, 26.4, 1, 16, WOOD), 0, 0, 0), ("postR", rect(8, 26.4, 1, 16, WOOD), 0, 0, 0),
            ("roof", polygon([(-11, 42), (11, 42), (0, 48)], t), 0, 0, 0)],
            {"idle": still(), "dead": collapse(0.9)}),
        "Barrel": rigid([
            ("barrel", ellipse(-3.4, 0, 6.8, 8, "#c0392b"), 0, 0, 0),
            ("hoopA", rect(-3.2, 1.6, 6.4, 0.8, DARK), 0, 0, 0), ("hoopB", rect(-3.2, 5.6, 6.4, 0.8, DARK), 0, 0, 0),
            ("mark", polygon([(-1, 3), (1, 3), (0, 5.2)], "#ffd84a"), 0, 0, 0)],
            {"idle": still(), "dead": {"duration": 0.5, "loop": False, "events": [{"name": "bomb", "time": 0.2}],
                                        "bones": {"body": {"scale": timeline([[0, 1, 1], [0.2, 1.4, 1.3], [0.5, 0.1, 0.1]])}}}},
        ),
        "Cage": rigid([
            ("floor", rect(-7, 0, 14, 1.4, "#6e4522"), 0, 0, 0), ("top", rect(-7, 12, 14, 1.4, "#6e4522"), 0, 0, 0),
            ("bar1", rect(-6.6, 0, 0.8, 13, DARK), 0, 0, 0), ("bar2", rect(-3.4, 0, 0.8, 13, DARK), 0, 0, 0),
            ("bar3", rect(-0.4, 0, 0.8, 13, DARK), 0, 0, 0), ("bar4", rect(2.6, 0, 0.8, 13, DARK), 0, 0, 0),
            ("bar5", rect(5.8, 0, 0.8, 13, DARK), 0, 0, 0), ("lock", rect(-1, 5.5, 2, 2, GOLD), 0, 0, 0)],
            {"idle": still(), "dead": collapse()}),
        "Stake": rigid([
            ("spike%d" % i, polygon([(-1.2, 0), (1.2, 0), (0, 7 + (i % 2) * 2)], "#b07a44"), -6 + 3 * i, 0, 12 - 6 * i)
            for i in range(5)] + [("band", rect(-7, 1.5, 14, 1, t), 0, 0, 0)],
            {"idle": still(), "dead": collapse()}),
        "Fireworks": rigid([
            ("stand", polygon([(-4, 0), (4, 0), (1.5, 4), (-1.5, 4)], WOOD), 0, 0, 0),
            ("tube", rect(-1.3, 0, 2.6, 9, "#c0392b"), 0, 3, -15), ("band", rect(-1.4, 3, 2.8, 1, GOLD), 0, 3, -15),
            ("rocket", polygon([(-0.8, 9), (0.8, 9), (0, 11.5)], GOLD), 0, 3, -15)],
            # The launch plays at half speed with the launcher's 2 s cooldown: 0.8 s, within it.
            {"idle": still(), "dead": collapse(), "shoot": {"duration": 0.4, "loop": False, "bones": {
                "body": {"scale": timeline([[0, 1, 1], [0.1, 1.1, 0.9], [0.4, 1, 1]])}}}}),
        "Grass": rigid([
            ("blade%d" % i, polygon([(-1.4, 0), (1.4, 0), (0.3 * (i - 3), 6 + 3 * (i % 3))],
                                    "#3f8f2a" if i % 2 else "#5fb23a"), -7 + 2.4 * i, 0, 0) for i in range(7)],
            {"idle": sway(3, 2.0), "dead": collapse(), "action": {"duration": 0.5, "loop": False, "bones": {
                "body": {"scale": timeline([[0, 1, 1], [0.25, 1.3, 0.6], [0.5, 1, 0.2]])}}}}),
    }


def bird_figure():
    """Birds of the road: a round body and flapping wings; skins colour them and hang a crate."""
    bones = [
        bone("root"), bone("body", "root"),
        bone("wingBack", "body", x=-0.5, y=1.5, shape=polygon([(0, 0), (-3, 4.5), (2.5, 1.5)], "#c8c8c8")),
        bone("tail", "body", x=-3.6, y=0.5, shape=polygon([(0, 0), (-2.6, 1.6), (-2.6, -1.2)], "#e0e0e0")),
        bone("torso", "body", shape=ellipse(-3.8, -2.2, 7.6, 4.6, "#f2f2f2")),
        bone("head", "body", x=3.2, y=1.6, shape=ellipse(-1.6, -1.6, 3.2, 3.2, "#f2f2f2")),
        bone("beak", "head", x=1.3, shape=polygon([(0, 0.5), (2.2, 0), (0, -0.6)], "#ffb020")),
        bone("eye", "head", x=0.5, y=0.5, shape=ellipse(-0.35, -0.35, 0.7, 0.7, DARK)),
        bone("crate", "body", y=-3.4, shape=rect(-1.8, -3.2, 3.6, 3.2, "#c97a2a", False)),
        bone("wingFront", "body", x=-0.5, y=1.2, shape=polygon([(0, 0), (-3.4, 5), (2.8, 1.2)], "#dcdcdc")),
    ]
    flap = {"wingFront": {"rotate": timeline([[0, 0], [0.2, -70], [0.4, 0]])},
            "wingBack": {"rotate": timeline([[0, 0], [0.2, -60], [0.4, 0]])},
            "body": {"translate": timeline([[0, 0, 0], [0.2, 0, 0.6], [0.4, 0, 0]])}}
    skins = {}
    colours = {201: "#f2f2f2", 207: "#f0e28a", 208: "#bfe3f0", 209: "#e8c0d8", 301: "#ffffff", 302: "#f7d9a8",
               303: "#d8d8d8", 304: "#c9e6b8", 305: "#ff9a6a"}
    for character, colour in colours.items():
        skin = {"torso": {"color": colour}, "head": {"color": colour}}
        if character in (302, 303, 304):
            skin["crate"] = {"visible": True, "color": {302: "#c0392b", 303: "#8d8d8d", 304: "#2e2e2e"}[character]}
        skins[str(character)] = skin
    fast = {name: {kind: timeline([[key[0] / 2] + key[1:] for key in track]) for kind, track in channels.items()}
            for name, channels in flap.items()}
    return mirrored({"bones": bones, "skins": skins, "animations": {
        "idle": {"duration": 0.4, "loop": True, "bones": flap},
        "walk": {"duration": 0.4, "loop": True, "bones": flap},
        "fly": {"duration": 0.4, "loop": True, "bones": flap},
        # The wind-up of a charger: it rears back and flaps hard, then dives along its line.
        "ready": {"duration": 0.6, "loop": False, "bones": dict(fast, body={
            "rotate": timeline([[0, 0], [0.3, 25], [0.6, 15]])})},
        "charge": {"duration": 0.2, "loop": True, "bones": fast},
        "gothit": {"duration": 0.3, "loop": False, "bones": {
            "body": {"rotate": timeline([[0, 0], [0.1, -25], [0.3, 0]])}}},
        "dead": {"duration": 0.8, "loop": False, "bones": {
            "body": {"rotate": timeline([[0, 0], [0.8, 180]]),
                     "translate": timeline([[0, 0, 0], [0.8, 0, -8]])}}}}})


def mirrored(data):
    """The figure turned to face left: x of bones, shapes and moves negated, turns reversed."""
    def shape(s):
        s = dict(s)
        if "box" in s:
            x, y, w, h = s["box"]
            s["box"] = [r(-x - w), y, w, h]
        if "points" in s:
            s["points"] = [[r(-px), py] for px, py in s["points"]]
        return s

    bones = []
    for b in data["bones"]:
        b = dict(b)
        if "x" in b:
            b["x"] = r(-b["x"])
        if "rotation" in b:
            b["rotation"] = r(-b["rotation"])
        if "shape" in b:
            b["shape"] = shape(b["shape"])
        bones.append(b)
    animations = {}
    for name, a in data["animations"].items():
        a = dict(a)
        moves = {}
        for bone_name, channels in a.get("bones", {}).items():
            turned = {}
            for kind, track in channels.items():
                if kind == "rotate":
                    turned[kind] = [[t, r(-v)] for t, v in track]
                elif kind == "translate":
                    turned[kind] = [[t, r(-x), y] for t, x, y in track]
                else:
                    turned[kind] = track
            moves[bone_name] = turned
        if moves:
            a["bones"] = moves
        animations[name] = a
    return dict(data, bones=bones, animations=animations)


def balloon_figure():
    """A hot-air balloon: the envelope in the camp's colours, a basket to stand in."""
    bones = [
        bone("root"), bone("body", "root"),
        bone("ropeL", "body", shape=rect(-3.6, 0, 0.3, 7, DARK)), bone("ropeR", "body", shape=rect(3.3, 0, 0.3, 7, DARK)),
        bone("envelope", "body", shape=ellipse(-7, 5.5, 14, 15, ENEMY_TRIM)),
        bone("stripe", "body", shape=ellipse(-2.4, 5.5, 4.8, 15, "#f5e6c8")),
        bone("basket", "body", shape=rect(-3.8, -3, 7.6, 3.4, WOOD)),
    ]
    skins = {"enemy": {}, "player": {"envelope": {"color": PLAYER_TRIM}}}
    bob = {"body": {"translate": timeline([[0, 0, 0], [1, 0, 1], [2, 0, 0]])}}
    collapse = {"envelope": {"scale": timeline([[0, 1, 1], [1, 0.6, 0.2]])},
                "stripe": {"scale": timeline([[0, 1, 1], [1, 0.6, 0.2]])}}
    return {"bones": bones, "skins": skins,
            "animations": {"idle": {"duration": 2, "loop": True, "bones": bob},
                           "walk": {"duration": 2, "loop": True, "bones": bob},
                           "dead": {"duration": 1.0, "loop": False, "bones": collapse},
                           # A shot-down carrier: the same collapse, then it goes on sinking long
                           # enough to reach the ground from the top of its band.
                           "down": {"duration": 1.8, "loop": False, "bones": collapse}}}


def flyer_figure():
    """Fast flyers: a fire bolt (401) and a flying spear (402)."""
    bones = [
        bone("root"), bone("body", "root"),
        bone("flame", "body", shape=polygon([(2.5, 0), (-1, 2.2), (-6, 0), (-1, -2.2)], "#ff7b1a")),
        bone("core", "body", shape=ellipse(-1.5, -1.3, 3.6, 2.6, "#ffe14a")),
        bone("shaft", "body", shape=rect(-7, -0.3, 10, 0.6, "#b8a070", False)),
        bone("tip", "body", shape=polygon([(3, -0.8), (5.5, 0), (3, 0.8)], STEEL, False)),
    ]
    flicker = {"flame": {"scale": timeline([[0, 1, 1], [0.1, 1.15, 0.85], [0.2, 1, 1]])}}
    return {"bones": bones,
            "skins": {"401": {}, "402": {"flame": {"visible": False}, "core": {"visible": False},
                                         "shaft": {"visible": True}, "tip": {"visible": True}}},
            "animations": {"idle": {"duration": 0.2, "loop": True, "bones": flicker},
                           "walk": {"duration": 0.2, "loop": True, "bones": flicker},
                           "dead": {"duration": 0.3, "loop": False, "bones": {
                               "body": {"scale": timeline([[0, 1, 1], [0.3, 0.1, 0.1]])}}}}}


def plane_figure():
    """The player's biplane: red and cream with a spinning propeller, plain against the sky."""
    red, cream = "#e8452c", "#fff1c9"
    bones = [
        bone("root"), bone("body", "root"),
        bone("wingBack", "body", shape=rect(-3, 3.2, 8, 1.3, "#b8321f")),
        bone("tail", "body", shape=polygon([(-9, 0), (-11.5, 5), (-8.5, 5), (-6, 1)], red)),
        bone("fuselage", "body", shape=polygon([(-9, -1.2), (5, -2.4), (7.5, -1.4), (7.5, 1.6), (5, 2.4),
                                                (-9, 1.4)], red)),
        bone("stripe", "body", shape=rect(-6, -0.5, 11, 1.1, cream)),
        bone("pilot", "body", shape=ellipse(-1.8, 1.6, 3, 3, "#f0c8a0")),
        bone("goggles", "body", shape=rect(-0.6, 2.9, 2, 0.8, DARK)),
        bone("scarf", "body", shape=polygon([(-2, 2), (-5.5, 3.2), (-5, 1.6)], "#ffe14a")),
        bone("strutA", "body", shape=rect(-2.2, -1.5, 0.5, 5.2, DARK)),
        bone("strutB", "body", shape=rect(3.2, -1.5, 0.5, 5.2, DARK)),
        bone("wingTop", "body", shape=rect(-4, 3.6, 10, 1.4, cream)),
        bone("wingLow", "body", shape=rect(-4, -2.6, 10, 1.4, cream)),
        bone("wheel", "body", shape=ellipse(0, -5, 2.4, 2.4, DARK)),
        # The ground weapon slung under the lower wing, one look per weapon skin, in the colour
        # of its pick-up crate.
        bone("cannon", "body", shape=rect(2.6, -4.3, 6.6, 1.5, "#2a2a2a", False)),
        bone("cannonBand", "body", shape=rect(3.4, -4.5, 1.6, 1.9, "#ff6a2a", False)),
        bone("stoneDrum", "body", shape=ellipse(2.4, -5.4, 3.6, 3, "#ffcf2a", False)),
        bone("stoneBarrel", "body", shape=rect(5.4, -4.3, 3.6, 1, "#7d7d86", False)),
        bone("tyreRack", "body", shape=rect(-4.2, -3.9, 4, 1.1, "#3ad0ff", False)),
        bone("tyreHook", "body", shape=rect(-2.6, -5, 0.8, 1.4, "#2a2a2a", False)),
        bone("hub", "body", x=7.6, shape=ellipse(0, -0.8, 1.2, 1.6, "#f2c230")),
        bone("propeller", "body", x=8.4, shape=ellipse(-0.4, -4.5, 0.8, 9, "#eeeeee")),
    ]
    spin = {"propeller": {"scale": timeline([[0, 1, 1], [0.05, 1, 0.15], [0.1, 1, 1]])}}
    shown = {"visible": True}
    skins = {"cannon": {"cannon": shown, "cannonBand": shown},
             "stone": {"stoneDrum": shown, "stoneBarrel": shown},
             "tyre": {"tyreRack": shown, "tyreHook": shown}}
    return {"bones": bones, "skins": skins,
            "animations": {"idle": {"duration": 0.1, "loop": True, "bones": spin},
                           "fly": {"duration": 0.1, "loop": True, "bones": spin},
                           "dead": {"duration": 1.2, "loop": False, "bones": {
                               "body": {"rotate": timeline([[0, 0], [1.2, -50]])}}}}}


def crate_figure():
    """A supply crate under its parachute."""
    bones = [
        bone("root"), bone("body", "root"),
        bone("lines", "body", shape=polygon([(-3, 4), (0, 13), (3, 4), (2.4, 4), (0, 11), (-2.4, 4)], "#eeeeee")),
        bone("chute", "body", y=12, shape=polygon([(-7, 0), (-5, 4), (0, 5.5), (5, 4), (7, 0)], "#ff5a8a")),
        bone("box", "body", shape=rect(-3.2, 0, 6.4, 5, "#c98a3a")),
        bone("band", "body", shape=rect(-3.2, 2, 6.4, 1, "#7a4a1a")),
        bone("mark", "body", shape=ellipse(-1.2, 1.3, 2.4, 2.4, "#ffffff")),
    ]
    skins = {"11": {"mark": {"color": "#ffe14a"}}, "12": {"mark": {"color": "#ff4a3a"}},
             "13": {"mark": {"color": "#5ad1ff"}}, "14": {"mark": {"color": "#5aff7a"}},
             "15": {"mark": {"color": "#c77dff"}}}
    return {"bones": bones, "skins": skins, "animations": {
        "open": {"duration": 0.4, "loop": False, "bones": {"chute": {"scale": timeline([[0, 0.1, 0.1], [0.4, 1, 1]])},
                                                           "lines": {"scale": timeline([[0, 1, 0.2], [0.4, 1, 1]])}}},
        "fall": {"duration": 1.6, "loop": True, "bones": {"body": {"rotate": timeline([[0, -6], [0.8, 6], [1.6, -6]])}}},
        "land": {"duration": 0.4, "loop": False, "bones": {"chute": {"scale": timeline([[0, 1, 1], [0.4, 0, 0]])},
                                                           "lines": {"scale": timeline([[0, 1, 1], [0.4, 1, 0]])}}},
        "idle": {"duration": 1.0, "loop": True, "bones": {"chute": {"scale": timeline([[0, 0, 0], [1, 0, 0]])},
                                                          "lines": {"scale": timeline([[0, 1, 0], [1, 1, 0]])}}}}}


def soul_figure():
    bones = [bone("root"), bone("body", "root"),
             bone("ghost", "body", shape=polygon([(-2.5, 0), (-2.5, 4), (0, 6.5), (2.5, 4), (2.5, 0), (1.2, 1),
                                                  (0, 0), (-1.2, 1)], "#e6f4ffcc")),
             bone("eyes", "body", shape=rect(-1.3, 3.6, 2.6, 0.7, "#2f74d6"))]
    return {"bones": bones, "animations": {"idle": {"duration": 1.2, "loop": True, "bones": {
        "body": {"translate": timeline([[0, 0, 0], [0.6, 0, 1], [1.2, 0, 0]])}}}}}


def all_figures(fighter_ids):
    """Every skeleton of the pack by file stem; fighter skins for the given character ids."""
    out = {}
    for family, f in FAMILIES.items():
        data = fighter_skeleton(f)
        skins = {}
        for character in fighter_ids:
            fam, skin = fighter_skin(character)
            if fam == family:
                skins[str(character)] = skin
        data["skins"] = skins
        out[family] = data
    out.update(structure_figures())
    out["Bird"] = bird_figure()
    out["Balloon"] = balloon_figure()
    out["Flyer"] = flyer_figure()
    out["Plane"] = plane_figure()
    out["Crate"] = crate_figure()
    out["Soul"] = soul_figure()
    return out
