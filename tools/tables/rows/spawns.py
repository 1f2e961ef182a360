"""Spawn points (对象组生成), object groups (对象组路径) and drop groups (掉落组)."""

# ---- Object groups -------------------------------------------------------------------------
ITEM_GROUPS = [
    (1000, "Prefabs/BonusGroup/ItemGroup-Barrel"),
    (1001, "Prefabs/BonusGroup/ItemGroup-Cannon"),
    (1002, "Prefabs/BonusGroup/ItemGroup-Cobblestone"),
    (1003, "Prefabs/BonusGroup/ItemGroup-ExplodeTyre"),
]
# Enemy groups in source order: units in the group (1 digit), kind (2), unit type (1).
SINGLE_GROUPS = [1101, 1102, 1103, 1104, 1105, 1111, 1112, 1121, 1122, 1123,
                 1201, 1202, 1203, 1204, 1205, 1206, 1211, 1212, 1221, 1222, 1231,
                 1301, 1302, 1303, 1304, 1305, 1401, 1402,
                 2101, 2102, 2103, 2105, 2111, 2112, 2122, 2201,
                 3101, 3102, 3103, 3105, 3111, 3112, 3122, 3201,
                 4101, 4102, 4103, 4111, 4112, 4122,
                 5101, 5102, 5103, 5111, 5112, 5122]
BOSS_GROUPS = [80101, 80102, 80103, 80111, 80112, 80121, 80122, 80123]
# Groups of two unit types: units, kind, then (type, count) twice.
MIXED_GROUPS = [2101121, 2101131, 3101122, 3101221, 3101231, 4101123, 4101222, 4101232, 4101321,
                5101124, 5101223, 5101322, 5101232, 5101421, 5102332]
PATH_EXCEPTIONS = {5101232: "Prefabs/EnemyGroup/EnemyGroup5-10-13-32"}
ENEMY_PREFIX = "Prefabs/EnemyGroup/EnemyGroup"


def group_path(group):
    text = str(group)
    if group in PATH_EXCEPTIONS:
        return PATH_EXCEPTIONS[group]
    if len(text) == 7:
        return f"{ENEMY_PREFIX}{text[0]}-{text[1:3]}-{text[3:5]}-{text[5:7]}"
    if text.startswith("80"):
        return f"{ENEMY_PREFIX}1-B{text[2:4]}-{text[4]}"
    units, kind, unit_type = text[0], text[1:3], text[3]
    return f"{ENEMY_PREFIX}1-{kind}-{unit_type}" if units == "1" else \
        f"{ENEMY_PREFIX}{units}-{kind}-{unit_type}{units}"


def object_group_rows():
    return ITEM_GROUPS + [(g, group_path(g)) for g in SINGLE_GROUPS + BOSS_GROUPS + MIXED_GROUPS]


# ---- Spawn points --------------------------------------------------------------------------
# Pick-up spawn points and the random enemy spawn points, written out.
PICKUP_POINTS = [
    (1, "1000,10", "油箱"),
    (2, "1001,10", "炮弹"),
    (3, "1002,10", "石头"),
    (4, "1003,10", "轮胎"),
    (5, "1004,10", "转折向下，5个金币点"),
    (6, "1005,10", "下转上，5个金币点"),
    (7, "1006,10", "上转下，5个金币点"),
    (8, "1000,10;1003,10;1004,10", "水平+转折，5个金币点"),
    (9, "1001,10;1002,10", "随机武器"),
    (10, "1005,10;1006,10", "转折上下，5个金币点"),
    (11, "1000,10;1001,10;1002,10;1003,10;1004,10;1005,10;1006,10;1007,10", "全部5个金币，5个金币点"),
    (12, "1000,10;1001,10;1002,10;1003,10;1004,10;1005,10;1006,10;1007,10", "中央空中，5个金币点"),
    (13, "1000,10;1001,10;1002,10", "中央空中，5个金币点"),
    (14, "1003,10;1004,10;1005,10", "中央空中，5个金币点"),
    (15, "1006,10;1007,10", "中央空中，5个金币点"),
    (16, "0,50;1000,10", "水平，5个金币点"),
    (17, "0,50;1001,10", "直线向上，5个金币点"),
    (18, "0,50;1002,10", "直线向下，5个金币点"),
    (19, "0,50;1003,10", "转折向上，5个金币点"),
    (20, "0,50;1004,10", "转折向下，5个金币点"),
    (21, "0,50;1005,10", "下转上，5个金币点"),
    (22, "0,50;1006,10", "上转下，5个金币点"),
    (23, "0,50;1000,10;1003,10;1004,10", "水平+转折，5个金币点"),
    (24, "0,50;1001,10;1002,10", "直线上下，5个金币点"),
    (25, "0,50;1005,10;1006,10", "转折上下，5个金币点"),
    (26, "0,50;1000,10;1001,10;1002,10;1003,10;1004,10;1005,10;1006,10;1007,10", "全部5个金币，5个金币点"),
    (27, "0,50;1000,10;1001,10;1002,10;1003,10;1004,10;1005,10;1006,10", "中央空中，5个金币点"),
    (28, "0,50;1000,10;1001,10;1002,10", "中央空中，5个金币点"),
    (29, "0,50;1003,10;1004,10;1005,10", "中央空中，5个金币点"),
    (30, "0,50;1006,10;1007,10", "中央空中，5个金币点"),
    (31, "1007,10", "地面5个金币"),
    (32, "0,50;1007,10", "概率，地面5个金币"),
    (33, "0,50;1007,50;1000,10;1001,10;1002,10;1003,10;1004,10;1005,10;1006,10", "概率，地面5个金币"),
]
RANDOM_POINTS = [
    (100, "1101,30;1102,20;1103,10;2101,30;2102,20;2103,10;2111,10;2112,10;3101,30;3102,20;3103,10;"
          "3111,10;3112,10;3113,10;4101,30;4102,20;4111,10;4112,10;4113,10;4114,10;5101,30;5102,20;"
          "5111,10;5112,10;5113,10;5114,10;5115,10;5116,10", "随机哥布林1~5战力"),
    (101, "1101,30;1102,20;1103,10", "随机哥布林1战力"),
    (102, "2101,30;2102,20;2103,10;2111,10;2112,10", "随机哥布林2战力"),
    (103, "3101,30;3102,20;3103,10;3111,10;3112,10;3113,10", "随机哥布林3战力"),
    (104, "4101,30;4102,20;4111,10;4112,10;4113,10;4114,10", "随机哥布林4战力"),
    (105, "5101,30;5102,20;5111,10;5112,10;5113,10;5114,10;5115,10;5116,10", "随机哥布林5战力"),
]
# Rows 90100 to 95100 repeat rows 100 to 105.
RANDOM_COPIES = [(90100, 100), (91100, 101), (92100, 102), (93100, 103), (94100, 104), (95100, 105)]
SINGLE_WEIGHT_EXCEPTIONS = {1304: 11, 1305: 11}
GROUPED_POINT = (1300, "1301,10;1302,10;1303,10")  # placed just before 1301
CHANCE_GROUPS = [1101, 1102, 1103, 1104, 1105, 1111, 1112, 1121, 1122, 1123, 1201, 1202,
                 2101, 2102, 2103, 2105, 2111, 2112, 2122, 2201,
                 3101, 3102, 3103, 3105, 3111, 3112, 3122, 3201, 4101, 4102, 4103, 4111, 4112]
# (offset, weight of nothing, weight of the group, note prefix)
CHANCES = [(10000, 90, 10, "低概率出现："), (20000, 55, 45, "中概率出现："), (30000, 20, 80, "高概率出现：")]
EVEN_CHANCE_GROUPS = [4122, 5101, 5102, 5103, 5111, 5112, 5122]
EVEN_NOTE = "概率出现："

# Designers' notes: the leading digit is the number of units, then the kind and the unit type.
KIND_NAMES = {"10": "哥布林", "11": "食人魔", "12": "巨魔"}
UNIT_NAMES = {
    "10": {"1": "战士", "2": "射手", "3": "骑士", "4": "炮手", "5": "热气球"},
    "11": {"1": "战士", "2": "巫师"},
    "12": {"1": "战士", "2": "标枪手", "3": "巫师"},
}
OTHER_KIND_NAMES = {"20": "呆头鸟与哥布林建筑", "21": "伏击草丛", "22": "笼子", "23": "烟花发射器",
                    "30": "带武器的呆头鸟", "40": "快速飞行物"}


def unit_name(kind, unit_type):
    if kind in KIND_NAMES:
        return KIND_NAMES[kind] + UNIT_NAMES[kind][unit_type]
    return f"{OTHER_KIND_NAMES[kind]}{unit_type}"


def group_note(group):
    if group in MIXED_GROUPS:  # the path spells the real mix (see the one path exception)
        parts = group_path(group).rsplit("EnemyGroup", 1)[1].split("-")
        units, kind, mix = parts[0], parts[1], parts[2:]
        members = "".join(f"{piece[1]}{UNIT_NAMES[kind][piece[0]]}" for piece in mix)
        return f"{units}{KIND_NAMES[kind]}{members}"
    text = str(group)
    if text.startswith("80"):
        return "boss" + unit_name(text[2:4], text[4])
    return text[0] + unit_name(text[1:3], text[3])


def single_point(group):
    weight = SINGLE_WEIGHT_EXCEPTIONS.get(group, 10)
    return (group, f"{group},{weight}", group_note(group))


def spawn_point_rows():
    rows = PICKUP_POINTS + RANDOM_POINTS
    for group in SINGLE_GROUPS + MIXED_GROUPS:
        if group == 1301:
            rows.append((GROUPED_POINT[0], GROUPED_POINT[1], "随机" + OTHER_KIND_NAMES["30"]))
        rows.append(single_point(group))
    for offset, nothing, weight, prefix in CHANCES:
        rows += [(g + offset, f"0,{nothing};{g},{weight}", prefix + group_note(g)) for g in CHANCE_GROUPS]
    rows += [(g + 10000, f"0,10;{g},10", EVEN_NOTE + group_note(g)) for g in EVEN_CHANCE_GROUPS]
    rows += [single_point(g) for g in BOSS_GROUPS]
    by_key = {row[0]: row for row in rows}
    rows += [(copy, by_key[source][1], by_key[source][2]) for copy, source in RANDOM_COPIES]
    rows += [(g + 10000000, f"0,10;{g},10", EVEN_NOTE + group_note(g)) for g in MIXED_GROUPS]
    return rows


# ---- Drop groups ---------------------------------------------------------------------------
BOSS_DROP = "10,99;9,1"
DROP_GROUPS = [
    (101, "1,200;100,5;101,1;102,1;103,1", "哥布林战士掉落"),
    (102, "1,200;100,5;101,1;102,1;103,1", "哥布林射手掉落"),
    (103, "1,50;2,50;100,5;101,1;102,1;103,1", "哥布林骑士掉落"),
    (104, "1,50;2,50;100,5;101,1;102,1;103,1", "哥布林炮手掉落"),
    (111, "4,200;5,200;100,5;101,1;102,1;103,1", "食人魔战士掉落"),
    (112, "4,200;5,200;100,5;101,1;102,1;103,1", "食人魔巫师掉落"),
    (121, "2,50;3,50;100,5;101,1;102,1;103,1", "巨魔战士掉落"),
    (122, "2,50;3,50;100,5;101,1;102,1;103,1", "巨魔标枪手掉落"),
    (123, "2,50;3,50;100,5;101,1;102,1;103,1", "巨魔巫师掉落"),
    (201, "0,5;100,5;101,1;102,1;103,1", "哥布林热气球掉落"),
    (301, "0,150;1,50;2,50;11,50;12,50;13,50;14,50;15,50", "呆头鸟掉落"),
    (302, "101,50", "呆头鸟掉炮"),
    (303, "102,50", "呆头鸟掉石头"),
    (304, "103,50", "呆头鸟掉轮胎"),
    (20101, BOSS_DROP, "BOSS哥布林战士掉落"),
    (20102, BOSS_DROP, "BOSS哥布林射手掉落"),
    (20103, BOSS_DROP, "BOSS哥布林骑士掉落"),
    (20104, BOSS_DROP, "BOSS哥布林炮手掉落"),
    (20111, BOSS_DROP, "BOSS食人魔战士掉落"),
    (20112, BOSS_DROP, "BOSS食人魔巫师掉落"),
    (20121, BOSS_DROP, "BOSS巨魔战士掉落"),
    (20122, BOSS_DROP, "BOSS巨魔标枪手掉落"),
    (20123, BOSS_DROP, "BOSS巨魔巫师掉落"),
]


def drop_group_rows():
    return list(DROP_GROUPS)
