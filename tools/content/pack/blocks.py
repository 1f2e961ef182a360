"""Ground blocks by chapter family.

Stages 1 to 10 walk through the block families 1xx to 4xx; every later chapter repeats the shapes
of families 5xx to 8xx (the stage effects make them harder chapter by chapter). A family gives the
look of its land and the spawn points its blocks draw from: goblins first, then structures, birds
and balloons, ogres from stage 10 on, trolls in the 7xx and 8xx families. A block's place in its
stage decides its shape: the start block is quiet, middle blocks bring two or three groups, the
final block brings waves (and the boss on boss stages) and, when it is timed, a time limit.
"""
import random

from . import groups, tables, world
from .figures import darker

GROUND_TOP = -30.0
CEILING = 50.0
CORDON = 260.0          # blocks start listening well before they come into view
START_LEFT = 150.0      # squads come in behind the camera, so the first block reaches far back

# Each family: the land's colours, its ground groups (by spawn point) in the order they come,
# its flyers, the pick-up points it scatters, and the boss of its boss stage.
FAMILIES = {
    1: dict(land="meadow", ground=[1101, 1102, 2101, 2101121, 2102, 3101], air=[1201],
            pickups=[1, 2], boss=80101),
    2: dict(land="plains", ground=[2101, 2102, 1103, 2101131, 1202, 3101122, 1204, 3101], air=[2201],
            pickups=[9, 1], boss=80102),
    3: dict(land="forest", ground=[3101, 3102, 1104, 3101221, 1203, 1221, 1211, 4101123, 2103],
            air=[1105, 1301, 1302, 1401], pickups=[9, 4], boss=80103),
    4: dict(land="hills", ground=[4101, 1111, 4102, 4101222, 1231, 3103, 1222, 1112], air=[2105, 1303],
            pickups=[1, 9], boss=80111),
    5: dict(land="desert", ground=[2111, 5101, 4101232, 1111, 2112, 4101321, 1204, 1203, 3105],
            air=[1304, 1401], pickups=[9, 1], boss=80112),
    6: dict(land="swamp", ground=[3111, 3112, 2111, 4111, 5102, 4112, 1206, 1222], air=[1305, 1402, 3201],
            pickups=[1, 9], boss=80121, start=[3101, 2111, 3101]),
    7: dict(land="snow", ground=[1121, 1122, 2122, 1123, 3122, 4122, 1212, 1231, 2103], air=[1402, 1305],
            pickups=[9, 4], boss=80122, start=[1121, 1123, 1121]),
    8: dict(land="volcano", ground=[4122, 23122, 5111, 5112, 5101124, 5102332, 5101421, 1203, 5103],
            air=[1401, 1402, 2105], pickups=[1, 9], boss=80123, start=[2101]),
}
# The swamp, snow and volcano lands open their stages on a quieter point (`start`: goblins, a troll
# fighter, two ogres on a short stage) rather than archers, throwers or a band of ogres, whose
# blows and weight bring the aircraft down at once in the last chapters: it comes in low at the
# start, and the squad is still behind the camera. The troll javelin throwers hit the aircraft
# hardest of all (a tenth of its health a javelin once the stage's level has caught up with it),
# and the volcano land closes every chapter with its boss and the longest road, so its bands come
# on a chance (2xxxx points).

# Final blocks with a time limit, in seconds of play after the camera enters them: boss fights from
# stage 4 on, and the third stage of every three-stage run.
TIME_LIMITS = {206: 150, 222: 120, 305: 150, 327: 150, 405: 180, 503: 180, 522: 150, 604: 180,
               621: 150, 705: 180, 722: 150, 805: 210}

# The land of each family: soil, turf, two hill tones, and its scenery kind.
LANDS = {
    "meadow": dict(bush="#4fa83a", soil="#7a5233", turf="#5fb33b", far="#9fd27f", near="#79bd5a", scenery="broadleaf",
                   leaf="#3f9a34", trunk="#6b4424", accent="#fff27a"),
    "plains": dict(bush="#a8a040", soil="#8a6238", turf="#b5b446", far="#d9cf8a", near="#c4b462", scenery="haystack",
                   leaf="#d9a83a", trunk="#7a5230", accent="#e9643a"),
    "forest": dict(bush="#2f7a30", soil="#5a3c24", turf="#3e8a34", far="#6fa676", near="#4f8a52", scenery="pine",
                   leaf="#2f6b34", trunk="#553519", accent="#d94a8a"),
    "hills": dict(bush="#6f8f4a", soil="#6b5a48", turf="#7fa65a", far="#b3b8a8", near="#939a86", scenery="rocks",
                  leaf="#8c8f88", trunk="#6a6a66", accent="#f2f0e6"),
    "desert": dict(soil="#b58a4e", turf="#e3c27a", far="#f0d9a0", near="#e2bd78", scenery="cactus",
                   leaf="#5f9a44", trunk="#4f7f38", accent="#e85a3a"),
    "swamp": dict(bush="#4a6a3a", soil="#4a4030", turf="#6b7a3a", far="#8f9e7a", near="#73805a", scenery="deadtree",
                  leaf="#3c5a3a", trunk="#4a3a2a", accent="#5aa0a0"),
    "snow": dict(soil="#8a9aa8", turf="#f4f8fc", far="#dce8f2", near="#c2d4e4", scenery="snowpine",
                 leaf="#2f5a4a", trunk="#4a3a2a", accent="#ffffff"),
    "volcano": dict(soil="#3a2a26", turf="#6a3a2a", far="#8a5a4a", near="#6a4036", scenery="lava",
                    leaf="#2a2222", trunk="#3a2a26", accent="#ff6a1a"),
    "road": dict(bush="#5a9a3a", soil="#6e5a40", turf="#7aa650", far="#a9c98f", near="#8ab06c", scenery="broadleaf",
                 leaf="#4a8a3a", trunk="#6b4424", accent="#fff27a"),
}


# ---- Which blocks exist, and each one's place --------------------------------------------------
def stage_roles():
    """block id -> (family, index in its stage, blocks in the stage, stage)."""
    roles = {}
    for stage in range(1, 101):
        ids = tables.stage_blocks(stage)
        for i, block in enumerate(ids):
            roles.setdefault(block, (block // 100, i, len(ids), stage))
    return roles


def boss_blocks():
    """Final blocks of the boss stages (大小 1)."""
    return {tables.stage_blocks(s)[-1] for s in range(1, 101) if tables.STAGES[s][1] == 1}


def spawner(x, y, point, count=1, interval=0.0, countdown=0.0, boss=False, air=False):
    return dict(x=x, y=y, point=point, count=count, interval=interval, countdown=countdown, boss=boss, air=air)


def pick(pool, n):
    return pool[n % len(pool)]


def plan(block, family, index, count, is_boss):
    """The spawners of one block: (length, spawners)."""
    f = FAMILIES[family]
    ground, air, pickups = f["ground"], f["air"], f["pickups"]
    final = index == count - 1
    seed = block % 100
    if index == 0:
        return 130.0, [spawner(60, GROUND_TOP, pick(f.get("start", ground), seed)),
                       spawner(100, GROUND_TOP, pick(pickups, seed))]
    if not final:
        length = 200.0 + 20 * (block % 3)
        # In the desert and swamp lands (the first six stages of each later chapter, flown through
        # with the aircraft hardly touched otherwise) a middle block's second point comes once more.
        again = 1 if family in (5, 6) else 0
        out = [spawner(40, GROUND_TOP, pick(ground, seed + index)),
               spawner(120, GROUND_TOP, pick(ground, seed + index + 2), count=1 + index % 2 + again, interval=6)]
        if index % 2 == 0:
            out.append(spawner(160, 12, pick(air, seed + index), air=True))
        if index == 1:
            out.append(spawner(180, GROUND_TOP, pick(pickups, seed + 1)))
        return length, out
    # The short stages of the later chapters (three blocks or fewer) end on a third wave: with
    # two, they were flown through with the aircraft hardly touched.
    waves = 3 if family >= 5 and count <= 3 else 2
    out = [spawner(60, GROUND_TOP, pick(ground, seed + 3), count=waves, interval=8),
           spawner(140, GROUND_TOP, pick(ground, seed + 5), count=2, interval=10, countdown=4),
           spawner(200, 12, pick(air, seed + 1), count=1, countdown=8, air=True)]
    if is_boss:
        out.append(spawner(220, GROUND_TOP, f["boss"], count=1, countdown=2, boss=True))
    return 260.0, out


# ---- Templates ------------------------------------------------------------------------------------
def sprite(name, position, size, color, order, shape=0, pivot=None):
    c = {"type": "SpriteRenderer", "m_Shape": shape, "m_Size": [round(size[0], 2), round(size[1], 2)],
         "m_Color": color, "m_SortingOrder": order}
    if pivot:
        c["m_Pivot"] = pivot
    return {"name": name, "position": [round(v, 2) for v in position], "components": [c]}


def ground_objects(block, left, right, land):
    """The ground the units stand on (a box on the "Ground" layer), drawn as soil under turf with
    stones in it, so the scroll shows even where the land is bare; and the ceiling's box."""
    width = left + right
    mid = (right - left) / 2
    soil = land["soil"]
    out = [
        {"name": "Ground", "layer": "Ground", "position": [mid, GROUND_TOP - 15, 0], "components": [
            {"type": "BoxCollider", "m_Size": [width, 30, 20]},
            {"type": "SpriteRenderer", "m_Shape": 0, "m_Size": [width + 0.5, 30], "m_Color": soil,
             "m_SortingOrder": -12},
            # Arrows, spears and stones stuck in the ground hide their buried part in it.
            {"type": "SpriteMask"}]},
        sprite("Subsoil", [mid, GROUND_TOP - 19, 0], [width + 0.5, 10], darker(soil, 0.82), -11),
        sprite("Turf", [mid, GROUND_TOP - 1.5, 0], [width + 0.5, 4], land["turf"], -9),
        {"name": "Ceiling", "layer": "Ceil", "position": [mid, CEILING + 5, 0], "components": [
            {"type": "BoxCollider", "m_Size": [width, 10, 20]}]},
    ]
    rng = random.Random(block * 7 + 1)
    x, i = -left + 8 * rng.random(), 0
    while x < right - 2:
        w = 2 + rng.random() * 3
        out.append(sprite(f"Stone{i}", [x, GROUND_TOP - 6 - rng.random() * 14, 0], [w, w * 0.55],
                          darker(soil, 0.7 + rng.random() * 0.15), -10, shape=1))
        x += 14 + rng.random() * 22
        i += 1
    return out


def scenery(block, left, right, land):
    """Hills behind and a few pieces of the land's own scenery, placed from the block id."""
    rng = random.Random(block)
    out = []
    x = -left
    i = 0
    while x < right:
        w = 50 + rng.random() * 50
        out.append(sprite(f"HillFar{i}", [x + w / 2, GROUND_TOP, 8], [w * 1.6, 30 + rng.random() * 30],
                          land["far"], -30, shape=1))
        x += w
        i += 1
    x, i = -left + 20 * rng.random(), 0
    while x < right:
        w = 40 + rng.random() * 40
        out.append(sprite(f"HillNear{i}", [x, GROUND_TOP, 6], [w, 14 + rng.random() * 16], land["near"], -25, shape=1))
        x += w + 20 + rng.random() * 40
        i += 1
    x, i = -left + 10 + 30 * rng.random(), 0
    while x < right - 10:
        out += scenery_piece(land, f"Scenery{i}", x, rng)
        if land.get("bush"):
            bx, bw = x + 15 + rng.random() * 10, 5 + rng.random() * 4
            out.append(sprite(f"Bush{i}", [bx, GROUND_TOP, 3], [bw, bw * 0.6], land["bush"], -19, shape=1,
                              pivot=[0.5, 0.25]))
        x += 35 + rng.random() * 45
        i += 1
    return out


def scenery_piece(land, name, x, rng):
    kind, leaf, trunk, accent = land["scenery"], land["leaf"], land["trunk"], land["accent"]
    y, order = GROUND_TOP, -20
    h = 10 + rng.random() * 8
    if kind == "broadleaf":
        return [sprite(name + "Trunk", [x, y, 4], [2, h * 0.6], trunk, order, pivot=[0.5, 0]),
                sprite(name + "Crown", [x, y + h * 0.75, 4], [h * 0.9, h * 0.7], leaf, order + 1, shape=1),
                sprite(name + "Flower", [x + 6, y, 3], [1.4, 1.4], accent, order + 2, shape=1, pivot=[0.5, 0])]
    if kind == "pine" or kind == "snowpine":
        parts = [sprite(name + "Trunk", [x, y, 4], [1.6, h * 0.3], trunk, order, pivot=[0.5, 0]),
                 sprite(name + "Low", [x, y + h * 0.2, 4], [h * 0.8, h * 0.6], leaf, order + 1, shape=2, pivot=[0.5, 0]),
                 sprite(name + "High", [x, y + h * 0.5, 4], [h * 0.6, h * 0.6], leaf, order + 2, shape=2, pivot=[0.5, 0])]
        if kind == "snowpine":
            parts.append(sprite(name + "Snow", [x, y + h * 0.85, 4], [h * 0.3, h * 0.25], accent, order + 3, shape=2,
                                pivot=[0.5, 0]))
        return parts
    if kind == "haystack":
        return [sprite(name + "Hay", [x, y, 4], [h * 0.9, h * 0.7], leaf, order, shape=1, pivot=[0.5, 0.3]),
                sprite(name + "Poppy", [x + 7, y, 3], [1.2, 1.2], accent, order + 1, shape=1, pivot=[0.5, 0])]
    if kind == "rocks":
        return [sprite(name + "Rock", [x, y, 4], [h * 0.9, h * 0.55], leaf, order, shape=1, pivot=[0.5, 0.3]),
                sprite(name + "Pebble", [x + h * 0.5, y, 3], [h * 0.4, h * 0.3], trunk, order + 1, shape=1,
                       pivot=[0.5, 0.3])]
    if kind == "cactus":
        return [sprite(name + "Stem", [x, y, 4], [2.4, h], leaf, order, pivot=[0.5, 0]),
                sprite(name + "Arm", [x + 2, y + h * 0.45, 4], [3, 1.6], leaf, order, pivot=[0, 0]),
                sprite(name + "ArmUp", [x + 4.2, y + h * 0.45, 4], [1.6, h * 0.35], leaf, order, pivot=[0.5, 0]),
                sprite(name + "Bloom", [x, y + h, 3], [1.6, 1.6], accent, order + 1, shape=1)]
    if kind == "deadtree":
        return [sprite(name + "Pool", [x + 6, y + 0.2, 3], [h * 1.4, 2], accent, order + 1, shape=1),
                sprite(name + "Trunk", [x, y, 4], [1.8, h], trunk, order, pivot=[0.5, 0]),
                sprite(name + "Branch", [x, y + h * 0.7, 4], [h * 0.6, 1.2], trunk, order, pivot=[0, 0.5]),
                sprite(name + "Moss", [x, y + h, 4], [h * 0.5, h * 0.3], leaf, order + 1, shape=1)]
    if kind == "lava":
        return [sprite(name + "Rock", [x, y, 4], [h * 0.8, h * 0.9], leaf, order, shape=2, pivot=[0.5, 0]),
                sprite(name + "Glow", [x, y + h * 0.8, 3], [h * 0.2, h * 0.15], accent, order + 1, shape=1),
                sprite(name + "Crack", [x + 8, y - 1.2, 3], [h * 0.8, 1], accent, order + 20)]
    raise ValueError(kind)


def spawner_object(i, s):
    height = 20 if s["air"] else 0.5
    y = s["y"] + (0 if s["air"] else 0.5)
    return {"name": f"Spawner{i}", "position": [s["x"], round(y, 2), 0], "components": [
        {"type": "BoxCollider", "m_Size": [20, height, 1], "m_IsTrigger": True},
        {"type": "Spawner", "m_GroupId": s["point"], "m_IsBoss": s["boss"], "m_IsStoryOnly": False,
         "m_GenerateCount": s["count"], "m_VariableKey": "", "m_Variable": 0,
         "m_Interval": s["interval"], "m_CountDown": s["countdown"]}]}


def block_template(block, name, left, right, land, spawners, final=False, pass_condition=0, limit=0.0):
    children = ground_objects(block, left, right, land) + scenery(block, left, right, land)
    children += [spawner_object(i, s) for i, s in enumerate(spawners)]
    component = {"type": "Block", "m_Final": final, "m_PassCondition": pass_condition, "m_PassCounter": limit,
                 "m_LeftBorder": left, "m_RightBorder": right, "m_TotalLength": left + right,
                 "m_Cordon": CORDON, "m_EnterDistance": 0, "m_EnterEventId": 0, "m_ExitEventId": 0,
                 "m_Spawners": [{"ref": f"Spawner{i}"} for i in range(len(spawners))]}
    return {"name": name, "components": [component], "children": children}


def block_templates():
    """(resource path, template) of the filler and of every block a stage names."""
    out = []
    filler = tables.FILLER_BLOCK
    out.append((tables.BLOCK_PATHS[filler],
                block_template(filler, name_of(filler), 0.0, 200.0, LANDS["road"], [])))
    bosses = boss_blocks()
    for block, (family, index, count, _stage) in sorted(stage_roles().items()):
        land = LANDS[FAMILIES[family]["land"]]
        length, spawners = plan(block, family, index, count, block in bosses)
        left = START_LEFT if index == 0 else 10.0
        right = length if index == 0 else length - left
        final = index == count - 1
        templ = block_template(block, name_of(block), left, right, land, spawners, final=final,
                               pass_condition=1 if final and block in bosses else 0,
                               limit=float(TIME_LIMITS.get(block, 0)) if final else 0.0)
        out.append((tables.BLOCK_PATHS[block], world.add_events(block, templ)))
    return out


def name_of(block):
    return tables.BLOCK_PATHS[block].rsplit("/", 1)[1]


def check():
    """Every spawn point a family names exists and, for flyers, brings only flyers."""
    for family in FAMILIES.values():
        for point in family["ground"] + family["air"] + family["pickups"] + [family["boss"]]:
            assert point in tables.SPAWN_POINTS, f"spawn point {point} has no row"
        for point in family["air"]:
            for g in tables.weighted_ids(tables.SPAWN_POINTS[point]):
                assert groups.is_air_group(g), f"air spawn point {point} brings ground group {g}"
