"""Unit templates: every enemy, structure, flyer and boss the object groups name, and the player's
unit types the squads load from the character table's resource paths."""
from . import figures, items, sounds, unit_parts

# The unit class each character plays, by its enemy id (player types add 10000, bosses 20000).
CLASS_OF = {
    101: "Warrior", 102: "Archer", 103: "Knight", 104: "Archer", 105: "EnemyBalloon",
    111: "OrgeWarrior", 112: "OrgeWizard", 121: "TrollWarrior", 122: "TrollJavelin", 123: "TrollWizard",
    201: "EnemyBird", 202: "EnemyRack", 203: "EnemyWatchtower", 204: "EnemyBucket", 205: "EnemyCage",
    206: "EnemyStake", 207: "EnemyBird", 208: "EnemyBird", 209: "EnemyBird", 210: "EnemyGrass",
    211: "EnemyGrass", 212: "EnemyFireworks", 301: "EnemyBird", 302: "EnemyBird", 303: "EnemyBird",
    304: "EnemyBird", 305: "EnemyBird", 401: "FlyWeapon_Fire", 402: "FlyWeapon_Spear",
}
# One component type for every unit while the unit types are stand-ins; None gives each its class.
SINGLE_CLASS = None

JUSTICE, EVIL, NEUTRAL = 0, 1, 2
BIRDS = {201, 207, 208, 209, 301, 302, 303, 304, 305}
FLYERS = BIRDS | {105, 401, 402}

# Body sizes for the character controller: (radius, height) by fighter family, or by thing.
FAMILY_BODY = {"Goblin": (2.2, 12), "Ogre": (5.0, 18), "Troll": (2.6, 20)}
THING_BODY = {
    105: ("Balloon", "enemy", 7, 14), 202: ("Barricade", None, 6, 10), 203: ("Watchtower", None, 8, 30),
    204: ("Barrel", None, 3.4, 8), 205: ("Cage", None, 7, 13), 206: ("Stake", None, 7, 8),
    210: ("Grass", None, 7, 9), 211: ("Grass", None, 7, 9), 212: ("Fireworks", None, 4, 12),
    401: ("Flyer", "401", 3, 4), 402: ("Flyer", "402", 3, 2),
}
BOSS_SCALE = 1.5


def class_name(character):
    return SINGLE_CLASS or CLASS_OF[character % 10000]


def path_of(character, variant=""):
    return f"Prefabs/Enemies/Enemy{character}{variant}"


def figure_of(character):
    """(skeleton, skin, radius, height) of a character."""
    base = character % 10000
    if base in figures.KITS:
        family = figures.KITS[base][0]
        radius, height = FAMILY_BODY[family]
        return family, str(character), radius, height
    if base in BIRDS:
        return "Bird", str(base), 4, 5
    return THING_BODY[base]


# How far a body's lowest point hangs below its origin: the balloon's basket.
BODY_DROP = {105: 3}


def controller(character, radius, height):
    """The body's size; a flyer's controller is off, so it keeps its height instead of falling. The
    balloon's is on: only its wreck moves through it, and it comes to rest on the ground by it."""
    base = character % 10000
    c = {"type": "CharacterController", "m_Radius": radius, "m_Height": height,
         "m_Center": [0, height / 2 - BODY_DROP.get(base, 0), 0]}
    if base in FLYERS and base != 105:
        c["enabled"] = False
    return c


def sorting_order(character):
    """Fighters draw over structures; cages and grass draw over the units they hold."""
    base = character % 10000
    return 4 if base in (205, 210, 211) else 0 if base >= 200 else 2


# A fighter's figure is the mask of what sticks in its body: the arrows and spears the projectiles
# sort at -1 and 0 when they stick in a unit, so the aircraft's stuck arrows passing over it stay whole.
BODY_MASK = {"type": "SpriteMask", "m_IsCustomRangeActive": True, "m_BackSortingOrder": -2, "m_FrontSortingOrder": 0}


def unit_object(character, name, side, tag, position=None, extra_fields=None, children=None, face_left=True,
                ref_prefix=""):
    skeleton, skin, radius, height = figure_of(character)
    actor = {"type": class_name(character), "m_ConfigID": character, "m_IsBoss": character > 20000, "m_Side": side}
    actor.update(sounds.unit_clips(class_name(character)))
    actor.update(extra_fields or {})
    parts = []
    if character % 10000 in figures.KITS:
        fields, parts = unit_parts.parts(CLASS_OF[character % 10000], side, radius, height, ref_prefix)
        actor.update(fields)
    figure = {"type": "SkeletonAnimation", "m_SkeletonData": f"Figures/{skeleton}",
              "m_AnimationName": "walk" if character % 10000 < 200 or character % 10000 in FLYERS else "idle",
              "m_Loop": True, "m_SortingOrder": sorting_order(character)}
    if skin:
        figure["m_InitialSkinName"] = skin
    if face_left:
        figure["m_ScaleX"] = -1
    obj = {"name": name}
    if tag:
        obj["tag"] = tag
    if position:
        obj["position"] = position
    if character > 20000:
        obj["scale"] = BOSS_SCALE
    obj["components"] = [
        actor,
        controller(character, radius, height),
        figure,
    ]
    if parts:
        obj["components"].append(BODY_MASK)
    if children or parts:
        obj["children"] = parts + (children or [])
    return obj


# Structures and flyers that carry or hide units: the units by character, where they stand.
CARRIED = {
    105: ("Rider", [(102, [0, -2.5, -0.5])], EVIL, "Evil"),
    203: ("Deck", [(102, [-4, 26.4, -0.5]), (102, [4, 26.4, -0.5])], EVIL, "Evil"),
    210: ("Hidden", [(101, [-3, 0, 0.5]), (101, [3, 0, 0.5])], EVIL, "Evil"),
    211: ("Hidden", [(102, [-3, 0, 0.5]), (102, [3, 0, 0.5])], EVIL, "Evil"),
}
# Where a carrier's archers stand, measured from the carrier's origin: the width they may move in
# (the basket, the deck) and how far below the origin they rest (the deck is above it).
RIDER_LIMITS = {
    105: {"m_LimitX": 8, "m_LimitY": 2.5},
    203: {"m_LimitX": 18, "m_LimitY": -26.4},
}
# Cages hold the player's own soldiers, freed when the cage breaks: variant -> soldiers.
CAGES = {"Warriors": 10101, "Archers": 10102}


def carried_children(holder, units, side, tag, dormant=False, fields=None):
    """The units under the holder object, and refs to them; dormant ones wait in a cage or grass."""
    children = []
    extra = dict(fields or {})
    if dormant:
        extra["m_IsAction"] = False
    for i, (character, position) in enumerate(units):
        children.append(unit_object(character, f"{holder}{i}", side, tag, position=position,
                                    extra_fields=extra or None,
                                    face_left=side != JUSTICE, ref_prefix=f"{holder}/{holder}{i}/"))
    return [{"name": holder, "children": children}], [{"ref": f"{holder}/{holder}{i}"} for i in range(len(units))]


# Grass and the fireworks launcher never lose hit points: they are listed among the neutrals (of
# the enemy camp still), so neither holds the camera or the final block for ever.
LISTED_AS_NEUTRAL = {210, 211, 212}
# Facing of the flyers: a bird faces left with its skeleton unflipped, so does a spear (it turns
# to its flight); the fire bolt keeps its placed turn, flipped to point left.
UNFLIPPED = BIRDS | {402}


def child_effect(name, systems):
    """An effect on a child object of a template: its refs run from the template's root."""
    e = items.effect(name, systems)
    e["components"][0]["m_Particles"] = [{"ref": f"{name}/{s['name']}"} for s in systems]
    return e


def structure_fields(base):
    """Template values and children of a structure or flyer beyond its carried units."""
    if base == 204:
        return {"m_BombEvent": "bomb", "m_BlastEffect": {"ref": "Blast"}}, [child_effect("Blast", [
            items.particles("Fire", "#ffb020", "#d8322c00", 26, 40, 3, 0.5),
            items.particles("Smoke", "#5a5a5a", "#5a5a5a00", 10, 14, 6, 0.8)])]
    if base == 212:
        rocket = items.shape_child("Rocket", 2, [0, 10, 0], [1.8, 4], "#ffd84a", 6)
        return {"m_ShootAni": "shoot", "m_ShootEffect": {"ref": "Rocket"}, "m_BombEffect": {"ref": "Burst"}}, [
            rocket, child_effect("Burst", [items.particles("Stars", "#ffe14a", "#ff5ad200", 30, 34, 1.6, 0.6),
                                           items.particles("Flash", "#ffffff", "#ffffff00", 1, 0, 10, 0.15)])]
    if base == 401:
        return {"m_HitEffect": {"ref": "Hit"}}, [child_effect("Hit", [
            items.particles("Fire", "#ff7b1a", "#ffe14a00", 20, 30, 2.4, 0.4)])]
    if base == 305:
        return {"m_isCharge": True}, []
    if base == 105:
        return {"m_Dead": "down"}, []
    return {}, []


def enemy_template(character, variant=""):
    base = character % 10000
    side, tag = (NEUTRAL, "Neutral") if base in BIRDS else (EVIL, "Neutral" if base in LISTED_AS_NEUTRAL else "Evil")
    extra, children = structure_fields(base)
    if base in CARRIED:
        holder, units, child_side, child_tag = CARRIED[base]
        held, refs = carried_children(holder, units, child_side, child_tag, dormant=base in (210, 211),
                                      fields=RIDER_LIMITS.get(base))
        children = children + held
        extra.update({"m_ActorParent": {"ref": holder}, "m_Children": refs})
    if base == 205:
        held, refs = carried_children("Held", [(CAGES[variant], [-3, 1.4, 0.5]), (CAGES[variant], [3, 1.4, 0.5])],
                                      JUSTICE, None, dormant=True)
        children = children + held
        extra.update({"m_ActorParent": {"ref": "Held"}, "m_Children": refs})
    return unit_object(character, f"Enemy{character}{variant}", side, tag, extra_fields=extra,
                       children=children or None, face_left=base not in UNFLIPPED)


def hero_template(character):
    """A player unit type, facing right, for the squads."""
    return unit_object(character, f"Hero{character}", JUSTICE, None, face_left=False)
