"""Pick-ups, supply crates, the aircraft, and the object pool's templates and hit effects."""
from . import sounds, sprites, tables, unit_parts

GROUND_MASK = 1 << 1  # the "Ground" layer (layer 1)
NEUTRAL = 2  # the camp of the pick-up balloon
SOUL_LINE = "Catch me!"  # what a fallen soldier's soul calls out to the aircraft

# Plane weapon types: Cannon 0, CobblestoneMachineGun 1, ExplosionTyre 2.
# Bonus types: Gold 0, Weapon 1, Barrel 2.
PICKUPS = {
    100: dict(name="Barrel", type=2, weapon=0, look=[("Drum", 1, [0, 2.2], [3.6, 4.4], "#2fd35a"),
                                                     ("Band", 0, [0, 2.2], [3.8, 0.7], "#135a26"),
                                                     ("Bolt", 2, [0, 1.4], [1.6, 1.8], "#fff36a")]),
    101: dict(name="Cannon", type=1, weapon=0, look=[("Box", 0, [0, 2], [4.4, 4], "#ff6a2a"),
                                                     ("Barrel", 0, [0.4, 2.2], [3.2, 1.2], "#2a2a2a"),
                                                     ("Wheel", 1, [-0.6, 1.4], [1.6, 1.6], "#2a2a2a")]),
    102: dict(name="Cobblestone", type=1, weapon=1, look=[("Box", 0, [0, 2], [4.4, 4], "#ffcf2a"),
                                                          ("StoneA", 1, [-0.8, 1.8], [1.8, 1.6], "#7d7d86"),
                                                          ("StoneB", 1, [0.9, 2.4], [1.6, 1.5], "#9a9aa4")]),
    103: dict(name="ExplodeTyre", type=1, weapon=2, look=[("Box", 0, [0, 2], [4.4, 4], "#3ad0ff"),
                                                          ("Tyre", 1, [0, 2], [3, 3], "#1e1e1e"),
                                                          ("Hole", 1, [0, 2], [1.2, 1.2], "#3ad0ff")]),
    104: dict(name="PaperPlane", type=1, weapon=3, look=[("Box", 0, [0, 2], [4.4, 4], "#e6e6ff"),
                                                         ("Wing", 2, [0, 1.2], [3.4, 2], "#5a6aff")]),
}
CRATES = [11, 12, 13, 14, 15]  # the supply crates; each shows its buff by the colour of its mark
GOLD_SOUND, PICKUP_SOUND = "Sounds/UI/coin", "Sounds/Battle/pickup"


def shape_child(name, shape, position, size, color, order):
    return {"name": name, "position": position, "components": [
        {"type": "SpriteRenderer", "m_Shape": shape, "m_Size": size, "m_Color": color, "m_SortingOrder": order}]}


def bonus(item, name, kind, weapon, radius, height, amount, speed, look, scale=1.0, sound=PICKUP_SOUND, volume=1.0):
    return {"name": name, "tag": "Neutral", "scale": scale, "components": [
        {"type": "Bonus", "m_BonusType": kind, "m_ItemId": item, "m_LayerMask": GROUND_MASK, "m_Speed": speed,
         "m_Amount": amount, "m_WeaponType": weapon, "m_Radius": radius, "m_Height": height, "m_AbsorbAudio": sound,
         "m_AbsorbVolume": volume}],
        "children": [shape_child(n, s, p, z, c, 20 + i) for i, (n, s, p, z, c) in enumerate(look)]}


def gold():
    # Every gold item shares this one coin; the pool hands it out again for item 1 only.
    # Coins come in showers: each one's sound is quieter than a weapon's or a barrel's.
    return bonus(1, "Gold", 0, 0, 1.7, 3.4, 1, 90, scale=1.4, sound=GOLD_SOUND, volume=0.5, look=[
        ("Rim", 1, [0, 1.2], [2.6, 2.6], "#d98a14"), ("Face", 1, [0, 1.2], [2.0, 2.0], "#ffd52a"),
        ("Shine", 1, [-0.35, 1.6], [0.6, 0.8], "#fff7c2")])


def crate(item):
    # The chute opens as it starts to fall, folds away on landing; the crate then waits on the ground.
    return {"name": tables.ITEMS[item][1].rsplit("/", 1)[1], "components": [
        {"type": "Airdrop", "m_ItemId": item, "m_SkeletonAnimation": {"ref": "."}, "m_IdleAnim": "idle",
         "m_LandAnim": "land", "m_OpenAnim": "open", "m_FallAnim": "fall", "m_DropSpeed": 14,
         "m_LayerMask": GROUND_MASK, "m_Height": 5, "m_Radius": 3.2, "m_OpenClip": "Sounds/Battle/chute_open",
         "m_AbsorbClip": "Sounds/Battle/crate_absorb"},
        {"type": "SkeletonAnimation", "m_SkeletonData": "Figures/Crate", "m_InitialSkinName": str(item),
         "m_AnimationName": "open", "m_Loop": False, "m_SortingOrder": 18}]}


def item_templates():
    """(resource path, template) of every item the drop groups name, items 11 to 15 and the pick-ups."""
    out = [("Prefabs/Items/Gold", gold())]
    out += [(tables.ITEMS[i][1], crate(i)) for i in CRATES]
    for item, p in PICKUPS.items():
        out.append((tables.ITEMS[item][1], bonus(item, p["name"], p["type"], p["weapon"], 3.3, 6.6, 0, 0, p["look"],
                                                 scale=1.5)))
    return out


# The aircraft's weapon looks: the skin of each ground weapon (by PlaneWeaponTypes value).
PLANE_WEAPON_SKINS = ["cannon", "stone", "tyre"]
PLANE_BULLETS = ["Aircraft/PlaneBullet", "Aircraft/Cobblestone", "Aircraft/ExplodeTyre", "Aircraft/A2AStone"]
# The skills 16 to 20 in order: the picture that rises over the aircraft when one is used.
PLANE_SKILLS = ["Summon", "Gold", "Invincible", "Force", "Recover"]


def looping(name, color, end, rate, speed, size, life, position, gravity=0.0, spread=50.0, order=34, shape=0):
    """A steady stream that runs while its fault lasts (particles stay where they were let go, so
    a smoking aircraft leaves its trail behind)."""
    p = particles(name, color, end, 0, speed, size, life, gravity=gravity, spread=spread)
    p["position"] = position
    p["components"][0].update({"loop": True, "duration": 1.0, "emissionRate": rate,
                               "maxParticles": int(rate * life) + 4, "m_SortingOrder": order, "particleShape": shape})
    return p


def burst(name, color, end, count, speed, size, life, position=None, gravity=0.0, order=36):
    p = particles(name, color, end, count, speed, size, life, gravity=gravity)
    if position:
        p["position"] = position
    p["components"][0]["m_SortingOrder"] = order
    return p


def plane_faults():
    """(fields, children) of the four visible faults: a steady effect per fault and a puff that
    marks it starting and getting worse."""
    kinds = {
        # field stem: (the fault's streams, its upgrade puff)
        "WingSmoke": ([looping("WingSmokeTop", "#d8d8d8cc", "#9a9a9a00", 24, 6, 2.6, 1.2, [-1, 4.4, 0], spread=70),
                       looping("WingSmokeLow", "#d8d8d8cc", "#9a9a9a00", 18, 6, 2.2, 1.0, [-1, -2, 0], spread=70)],
                      burst("WingSmokePuff", "#eeeeee", "#bbbbbb00", 14, 14, 3, 0.6, [0, 1, 0])),
        "WeaponSmoke": ([looping("WeaponSmoke", "#3a3a3ae6", "#20202000", 30, 8, 2.4, 1.1, [6, -1.5, 0], spread=60)],
                        burst("WeaponSmokePuff", "#555555", "#22222200", 14, 16, 2.6, 0.6, [6, -1.5, 0])),
        "Fire": ([looping("Flames", "#ffd23a", "#ff3a1a00", 70, 12, 3.2, 0.5, [-3, 1, 0], spread=40, order=36),
                  looping("FireSmoke", "#3a3a3acc", "#2a2a2a00", 18, 9, 3.4, 1.2, [-3, 3, 0], spread=50)],
                 burst("FireFlash", "#ffe88a", "#ff6a1a00", 18, 20, 2.4, 0.4, [-3, 1, 0])),
        # A broken hull: sparks spitting from the fuselage and bits of it falling away.
        "BlowUp": ([looping("Sparks", "#fff27a", "#ff6a1a00", 40, 22, 1.8, 0.4, [-2, 0, 0], gravity=40, spread=140,
                            order=36, shape=1),
                    looping("Debris", "#2e2624", "#2e262400", 10, 10, 1.6, 0.9, [-2, 0, 0], gravity=60, spread=160,
                            shape=1)],
                   burst("BlowUpBang", "#ffffff", "#ffb02000", 24, 28, 2, 0.35, [-2, 0, 0])),
    }
    upgrade_field = {"WingSmoke": "m_WingSmokeUpgradeParticle", "WeaponSmoke": "m_WeaponSmokeUpgradeParticle",
                     "Fire": "m_FireUpgradeParticle", "BlowUp": "m_BlowupUpgradeParticle"}
    fields, children = {}, []
    for stem, (streams, puff) in kinds.items():
        holder = f"Faults/{stem}"
        fields[f"m_{stem}Particles"] = [{"ref": f"{holder}/{s['name']}"} for s in streams]
        fields[upgrade_field[stem]] = {"ref": f"{holder}/{puff['name']}"}
        children.append({"name": stem, "children": streams + [puff]})
    return fields, [{"name": "Faults", "children": children}]


def plane_crash():
    """The crash: a fireball, flying debris and smoke."""
    systems = [burst("Smoke", "#5a5a5a", "#5a5a5a00", 16, 12, 7, 1.4, order=40),
               burst("Debris", "#3a2a22", "#3a2a2200", 18, 40, 1.4, 0.9, gravity=70, order=41),
               burst("Fireball", "#ffd84a", "#e8322c00", 48, 34, 5, 0.7, order=42)]
    for s in systems:
        s["components"][0]["spreadAngle"] = 300
    return {"m_Explosion": [{"ref": f"Explosion/{s['name']}"} for s in systems]}, [
        {"name": "Explosion", "children": systems}]


def plane_skill_icons(count=3):
    """The slots a used skill's picture rises from, and the flag shown after the summon skill."""
    icons = [{"name": f"SkillIcon{i}", "position": [-2, 0, -1], "components": [
        {"type": "PlaneSkillIcon"}, {"type": "SpriteRenderer", "m_SortingOrder": 45}]} for i in range(count)]
    flag = {"name": "SummonFlag", "position": [-9, 5, 0], "components": [
        {"type": "SpriteRenderer", "m_Sprite": sprites.path_of("SummonFlag"), "m_SortingOrder": 29}]}
    fields = {"m_SkillIcons": [{"ref": f"SkillIcons/SkillIcon{i}"} for i in range(count)],
              "m_SkillSprites": [sprites.path_of(f"Skill{name}") for name in PLANE_SKILLS],
              "m_SummonFlag": {"ref": "SummonFlag"}}
    return fields, [{"name": "SkillIcons", "children": icons}, flag]


def plane():
    # The aircraft's figure is the mask of the enemy arrows and spears stuck in it (sorted at 1 and 2).
    # Its speech bubble is the units' one, hanging over or under the wings.
    fields = {"m_Radius": 7, "m_Height": 6, "m_Speed": 40, "m_Weapons": PLANE_WEAPON_SKINS,
              "m_Bullets": PLANE_BULLETS, "m_SpriteMask": {"ref": "."}, "m_Talking": {"ref": "Talk"}}
    children = [unit_parts.talk(0, lambda path: {"ref": path}, low=-4, side=4)]
    for part_fields, part_children in (plane_faults(), plane_crash(), plane_skill_icons()):
        fields.update(part_fields)
        children += part_children
    return {"name": "Plane", "components": [
        {"type": "Plane", **fields, **sounds.PLANE},
        {"type": "SkeletonAnimation", "m_SkeletonData": "Figures/Plane", "m_AnimationName": "fly", "m_Loop": True,
         "m_SortingOrder": 30},
        {"type": "SpriteMask", "m_IsCustomRangeActive": True, "m_BackSortingOrder": 0, "m_FrontSortingOrder": 2}],
        "children": children}


# ---- The object pool's templates -------------------------------------------------------------
def particles(name, color, end, count, speed, size, life, gravity=0.0, spread=360.0):
    return {"name": name, "components": [
        {"type": "ParticleSystem", "duration": 0.2, "loop": False, "playOnAwake": False, "startLifetime": life,
         "startSpeed": speed, "startSize": size, "startColor": color, "endColor": end, "emissionRate": 0,
         "burstCount": count, "maxParticles": count, "spreadAngle": spread, "gravity": gravity,
         "m_SortingOrder": 40}]}


def effect(name, systems):
    return {"name": name, "components": [
        {"type": "Effect", "m_Particles": [{"ref": s["name"]} for s in systems]}], "children": systems}


EFFECTS = {
    "AxeHit": [particles("Sparks", "#fff2a0", "#ff8a2a00", 12, 30, 1.2, 0.3),
               particles("Flash", "#ffffff", "#ffffff00", 1, 0, 5, 0.12)],
    "ArrowHit": [particles("Chips", "#e8d6a0", "#a0804000", 8, 22, 0.8, 0.3, gravity=40)],
    "Collision": [particles("Dust", "#d8c8a8", "#d8c8a800", 14, 18, 2.2, 0.5),
                  particles("Stars", "#ffe14a", "#ffe14a00", 6, 26, 1, 0.35)],
    "HitGround": [particles("Clods", "#7a5233", "#7a523300", 16, 28, 1.4, 0.6, gravity=60, spread=120),
                  particles("Puff", "#eeeeee", "#eeeeee00", 6, 8, 4, 0.5)],
}


def icon(name, component, color, mark):
    return {"name": name, "components": [{"type": component}], "children": [
        shape_child("Disc", 1, [0, 0], [3.2, 3.2], color, 45), shape_child("Mark", mark, [0, 0], [1.6, 1.6], "#ffffff", 46)]}


def projectile(name, component, look, order=25):
    fields = {"m_AtkHitClip": sounds.PROJECTILE_HIT[name]} if name in sounds.PROJECTILE_HIT else {}
    if component != "SeismicWave":
        fields.update(sounds.PROJECTILE_STRIKE)
    return {"name": name, "components": [{"type": component, **fields}],
            "children": [shape_child(n, s, p, z, c, order + i) for i, (n, s, p, z, c) in enumerate(look)]}


def wizard_bolt():
    """The troll wizard's bolt: a green orb trailing square flames (turned to its heading at launch)
    and a burst of its own where it stops."""
    bolt = projectile("TrollWizardStone", "TrollWizardBullet", [("Glow", 1, [0, 0], [3, 3], "#9cff6a88"),
                                                               ("Core", 1, [0, 0], [1.6, 1.6], "#eaffd0")])
    bolt["components"][0].update({"m_FireObj": {"ref": "Fire"}, "m_HitEffect": {"ref": "Hit"}})
    flame = particles("Flame", "#c8ff7a", "#3aa02a00", 0, 4, 2.2, 0.3, spread=50)
    flame["components"][0].update({"loop": True, "playOnAwake": True, "emissionRate": 70, "maxParticles": 30,
                                   "particleShape": 1, "m_SortingOrder": 24})
    hit = effect("Hit", [particles("Burst", "#d8ff9a", "#3aa02a00", 16, 26, 1.6, 0.35)])
    hit["components"][0]["m_Particles"] = [{"ref": "Hit/Burst"}]
    bolt["children"] += [{"name": "Fire", "children": [flame]}, hit]
    return bolt


def stretched(name, image, inset):
    """A child filling its parent's rectangle less `inset` on every side."""
    return {"name": name, "components": [
        {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_Pivot": [0.5, 0.5],
         "m_SizeDelta": [-2 * inset, -2 * inset], "m_AnchoredPosition": [0, 0]}, image]}


def pool_templates():
    """(field name on ObjectPool, resource path, template) of the 18 pooled kinds."""
    t = []

    def add(field, name, template):
        t.append((field, f"Prefabs/Pool/{name}", template))

    add("m_ArrowPrefab", "Arrow", projectile("Arrow", "Arrow", [("Shaft", 0, [0, 0], [5, 0.35], "#8a5a2e"),
                                                                ("Head", 2, [2.8, 0], [1, 1], "#c9ced6")]))
    add("m_SpearPrefab", "Spear", projectile("Spear", "TrollJavelinSpear", [("Shaft", 0, [0, 0], [8, 0.45], "#b8a070"),
                                                                           ("Head", 2, [4.4, 0], [1.2, 1.4], "#c9ced6")]))
    for field, name in (("m_AxeHitPrefab", "AxeHit"), ("m_ArrowHitPrefab", "ArrowHit"),
                        ("m_CollisionPrefab", "Collision"), ("m_HitGroundPrefab", "HitGround")):
        add(field, name, effect(name, EFFECTS[name]))
    for field, name, color, mark in (("m_InvinciblePrefab", "InvincibleIcon", "#ffd52a", 1),
                                     ("m_IncreaseForcePrefab", "IncreaseForceIcon", "#ff4a3a", 2),
                                     ("m_IncreaseAgilityPrefab", "IncreaseAgilityIcon", "#3ad0ff", 2),
                                     ("m_RecurePrefab", "RecureIcon", "#3ae06a", 0),
                                     ("m_MoraleUpPrefab", "MoraleUpIcon", "#c77dff", 2),
                                     ("m_SummonIconPrefab", "SummonIcon", "#2f74d6", 1)):
        add(field, name, icon(name, "BuffIcon", color, mark))
    add("m_OrgeWarriorStonePrefab", "OrgeWarriorStone", projectile("OrgeWarriorStone", "Stone",
                                                                   [("Stone", 1, [0, 0], [2.6, 2.2], "#8d8d96")]))
    add("m_TrollWizardStonePrefab", "TrollWizardStone", wizard_bolt())
    add("m_SeismicWavePrefab", "SeismicWave", projectile("SeismicWave", "SeismicWave",
                                                         [("Wave", 1, [0, 1.5], [6, 3], "#6fd3ff99"),
                                                          ("Crest", 1, [0, 2.4], [4, 1.2], "#e6fbff")]))
    add("m_BonusBalloonPrefab", "BonusBalloon", {"name": "BonusBalloon", "components": [
        {"type": "BonusBalloon", "m_ConfigID": 201, "m_Side": NEUTRAL, "m_Idle": "idle", "m_Dead": "dead",
         "m_ItemParent": {"ref": "ItemParent"},
         "m_DeadClip": "Sounds/Battle/balloon_pop"},
        {"type": "CharacterController", "m_Radius": 7, "m_Height": 20, "m_Center": [0, 10, 0]},
        {"type": "SkeletonAnimation", "m_SkeletonData": "Figures/Balloon", "m_InitialSkinName": "player",
         "m_AnimationName": "idle", "m_Loop": True, "m_SortingOrder": 16}],
        "children": [{"name": "ItemParent", "position": [0, -3, 0]}]})
    add("m_ReviveItemPrefab", "ReviveItem", {"name": "ReviveItem", "components": [
        {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [0, 0], "m_Pivot": [0.5, 0.5],
         "m_SizeDelta": [110, 110], "m_AnchoredPosition": [0, 0]},
        {"type": "Image", "m_Color": "#2f74d6"},
        {"type": "ReviveItem", "m_ActorImg": {"ref": "Portrait"}, "m_Cooldown": {"ref": "Fill"}}],
        # The soldier's portrait, and a light radial fill over it that grows until it returns.
        "children": [stretched("Portrait", {"type": "Image", "m_Color": "#ffffff", "m_PreserveAspect": True}, 8),
                     stretched("Fill", {"type": "Image", "m_Color": "#ffffff66", "m_Type": 2, "m_FillMethod": 4,
                                        "m_FillOrigin": 2, "m_FillAmount": 0}, 0)]})
    add("m_ActorSoulPrefab", "ActorSoul", {"name": "ActorSoul", "components": [
        {"type": "ActorSoul", "m_TalkObj": {"ref": "Talk"}},
        {"type": "SkeletonAnimation", "m_SkeletonData": "Figures/Soul", "m_AnimationName": "idle", "m_Loop": True,
         "m_SortingOrder": 22}],
        # What the soul calls out from its second bounce: a bubble over its head, its tail at the head,
        # laid out as a speaker's one-line bubble opening to the right.
        "children": [{"name": "Talk", "active": False, "position": [1, 4, 0], "children": [
            {"name": "Frame", "components": [
                {"type": "SpriteRenderer", "m_Sprite": "Units/Bubble", "m_DrawMode": 1, "m_Size": [28.2, 9],
                 "m_SortingLayer": 1, "m_SortingOrder": 40}]},
            {"name": "Text", "position": [4.5, 1.75, -1], "components": [
                {"type": "TextMesh", "m_Text": SOUL_LINE, "m_FontSize": 4.2, "m_Color": "#26262e", "m_Size": [21.2, 6],
                 "m_Pivot": [0, 0], "m_Wrap": True, "m_Alignment": 0, "m_SortingLayer": 1, "m_SortingOrder": 41}]}]}]})
    return t
