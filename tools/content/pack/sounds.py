"""The battle's sounds, by the template field that plays them (written by tools/sounds/make_sounds.py)."""


def clip(name):
    return f"Sounds/Battle/{name}"


BATTLE_MUSIC = "Sounds/Music/battle"

# How each kind of unit falls, by component class (the fighters below groan).
DEAD_CLIPS = {"EnemyBucket": clip("explosion"), "EnemyFireworks": clip("explosion"), "FlyWeapon_Fire": clip("explosion"),
              "FlyWeapon_Spear": clip("arrow_hit"), "EnemyBalloon": "Sounds/Battle/balloon_pop",
              "EnemyBird": clip("unit_hurt"), "EnemyRack": clip("ground_bump"), "EnemyWatchtower": clip("crash"),
              "EnemyCage": clip("ground_bump"), "EnemyStake": clip("ground_bump"), "EnemyGrass": clip("ground_bump")}
# The unit types' own sounds, by their component class.
UNIT_CLIPS = {
    "Warrior": {"m_AtkHitClip": clip("blade_hit"), "m_ShoutClip": clip("shout")},
    "Archer": {"m_AtkHitClip": clip("bow")},
    "Knight": {"m_AtkHitClip": clip("blade_hit"), "m_ChargeClip": clip("charge")},
    "OrgeWarrior": {"m_AtkHitClip": clip("club_swing"), "m_SkillClip": clip("ogre_slam")},
    "OrgeWizard": {"m_AtkHitClip": clip("club_swing"), "m_SkillClip": clip("ogre_slam")},
    "TrollWarrior": {"m_AtkHitClip": clip("blade_hit")},
    "TrollJavelin": {"m_SkillClip": clip("javelin")},
    "TrollWizard": {"m_ChantClip": clip("chant"), "m_SkillClip": clip("javelin")},
}
FIGHTERS = set(UNIT_CLIPS)

PLANE = {"m_CannonShoot": clip("cannon"), "m_CobblestoneShoot": clip("stone_shot"), "m_Hit": clip("plane_hit"),
         "m_FallClip": clip("plane_fall"), "m_CrashClip": clip("crash"), "m_HitGroundClip": clip("ground_bump"),
         "m_FaultClip": clip("fault"), "m_BuffClip": clip("buff")}

# What a thrown or shot thing sounds like striking a shield, and a body.
PROJECTILE_STRIKE = {"m_GotShield": clip("blade_hit"), "m_GotActor": clip("unit_hurt")}
# The pooled projectiles' impact, by pool template.
PROJECTILE_HIT = {"Arrow": clip("arrow_hit"), "Spear": clip("arrow_hit"), "OrgeWarriorStone": clip("stone_hit"),
                  "TrollWizardStone": clip("bolt_hit")}


def unit_clips(class_name):
    """The sound fields of a unit of this class."""
    if class_name in FIGHTERS:
        return {"m_DeadClip": clip("unit_dead"), **UNIT_CLIPS[class_name]}
    return {"m_DeadClip": DEAD_CLIPS[class_name]} if class_name in DEAD_CLIPS else {}
