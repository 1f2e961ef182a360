"""Checks of every total, key list, quoted cell and cross-table reference the designers state.

Each check takes the built tables: name -> list of rows (tuples in column order)."""

from .schema import ROW_COUNTS, TOTAL_ROWS, TABLES


class Tables:
    def __init__(self, rows_by_table):
        self.rows = rows_by_table
        self.by_key = {name: {row[0]: row for row in rows} for name, rows in rows_by_table.items()}

    def keys(self, name):
        return [row[0] for row in self.rows[name]]

    def row(self, name, key):
        return self.by_key[name][key]


def span(first, last):
    return list(range(first, last + 1))


def spans(*pairs):
    keys = []
    for pair in pairs:
        keys += span(*pair) if isinstance(pair, tuple) else [pair]
    return keys


def check_shapes(t):
    for name, _, columns in TABLES:
        rows = t.rows[name]
        assert len(rows) == ROW_COUNTS[name], f"{name}: {len(rows)} rows, expected {ROW_COUNTS[name]}"
        assert len(set(t.keys(name))) == len(rows), f"{name}: a key is used twice"
        for row in rows:
            assert len(row) == len(columns), f"{name} {row[0]}: {len(row)} cells"
            for cell, (column, kind) in zip(row, columns):
                if kind == "int":
                    assert isinstance(cell, int) and -2**31 <= cell < 2**31, f"{name} {row[0]} {column}"
                elif kind == "float":
                    assert isinstance(cell, (int, float)), f"{name} {row[0]} {column}"
                else:
                    assert isinstance(cell, str) and cell, f"{name} {row[0]} {column}: empty or not text"
    assert sum(len(rows) for rows in t.rows.values()) == TOTAL_ROWS
    zero_keyed = {name for name in t.rows if 0 in t.by_key[name]}
    assert zero_keyed == {"关卡", "角色成长", "训练营消耗", "飞机升级"}, zero_keyed


def check_key_lists(t):
    assert t.keys("关卡") == span(0, 100)
    assert t.keys("关卡模块") == spans(
        (1, 9), (11, 18), 99, (100, 105), (110, 114), (120, 125), (200, 206), (210, 214), (220, 224),
        (300, 305), (310, 315), (320, 327), (400, 405), (410, 413), (420, 423), (500, 507), (510, 514),
        (520, 524), (600, 605), (610, 612), (620, 621), (700, 705), (710, 712), (720, 722), (800, 805),
        (900, 905), (1000, 1005), (1100, 1109), (1200, 1205), (1300, 1305), (1400, 1405), (1500, 1509),
        (100000, 100014), (100100, 100164), (100200, 100205), (100300, 100304), (100400, 100404))
    assert t.keys("事件") == spans(
        (10101, 10120), (20101, 20115), (30101, 30115), (140101, 140112), (140201, 140207),
        (150101, 150102), (150201, 150202), (40101, 40113), (40201, 40207), (50101, 50102), (50201, 50202),
        (60101, 60109), (60201, 60213), (70101, 70103), (70201, 70214), (80101, 80103), (80201, 80202),
        (90101, 90103), (100101, 100111))
    assert t.keys("事件列表") == [101, 201, 301, 401, 402, 501, 502, 601, 602, 701, 702, 801, 802, 901, 1001]
    groups = spans(
        (1101, 1105), 1111, 1112, (1121, 1123), (1201, 1206), 1211, 1212, 1221, 1222, 1231)
    later = [2101, 2102, 2103, 2105, 2111, 2112, 2122, 2201, 3101, 3102, 3103, 3105, 3111, 3112, 3122,
             3201, 4101, 4102, 4103, 4111, 4112, 4122, 5101, 5102, 5103, 5111, 5112, 5122]
    bosses = [80101, 80102, 80103, 80111, 80112, 80121, 80122, 80123]
    mixed = [2101121, 2101131, 3101122, 3101221, 3101231, 4101123, 4101222, 4101232, 4101321,
             5101124, 5101223, 5101322, 5101232, 5101421, 5102332]
    assert t.keys("对象组路径") == spans((1000, 1003)) + groups + spans((1301, 1305), 1401, 1402) + \
        later + bosses + mixed
    chance = [1101, 1102, 1103, 1104, 1105, 1111, 1112, 1121, 1122, 1123, 1201, 1202, 2101, 2102, 2103,
              2105, 2111, 2112, 2122, 2201, 3101, 3102, 3103, 3105, 3111, 3112, 3122, 3201, 4101, 4102,
              4103, 4111, 4112]
    assert t.keys("对象组生成") == spans((1, 33), (100, 105)) + groups + spans((1300, 1305), 1401, 1402) + \
        later + mixed + [g + 10000 for g in chance] + [g + 20000 for g in chance] + \
        [g + 30000 for g in chance] + [14122, 15101, 15102, 15103, 15111, 15112, 15122] + bosses + \
        [90100, 91100, 92100, 93100, 94100, 95100] + [g + 10000000 for g in mixed]
    assert t.keys("掉落组") == [101, 102, 103, 104, 111, 112, 121, 122, 123, 201, 301, 302, 303, 304,
                              20101, 20102, 20103, 20104, 20111, 20112, 20121, 20122, 20123]
    assert t.keys("征服之路生成") == [3, 7, 12, 18, 25, 33, 42, 52, 63, 75, 88, 102, 117, 133, 150, 168, 187,
                                  207, 228, 250, 273, 297, 322, 348, 375, 403, 432, 462, 493, 999999]
    assert t.keys("征服之路模块") == [1] + [10 * b + c for b in range(1, 31) for c in range(4)]
    assert t.keys("召唤值") == span(1, 30)
    enemy = [101, 102, 103, 111, 112, 121, 122, 123]
    effects = [c * 10 + i for c in enemy for i in range(1, 9 if c < 110 else 8)]
    assert t.keys("特效") == effects + [100000 + e for e in effects] + [200000 + e for e in effects]
    assert t.keys("角色") == spans((101, 105), 111, 112, (121, 123), (201, 212), (301, 305), 401, 402,
                                 (10101, 10105), 10111, 10112, (10121, 10123), 10201, 10202,
                                 (20101, 20104), 20111, 20112, (20121, 20123))
    assert t.keys("角色成长") == span(0, 120)
    assert t.keys("基础训练") == [10101, 10102, 10103, 10111, 10112, 10121, 10122, 10123]
    assert t.keys("训练营") == span(1, 19)
    assert t.keys("训练营消耗") == span(0, 150)
    assert t.keys("道具资源") == spans((1, 20), (100, 104))
    assert t.keys("道具使用") == span(11, 20)
    assert t.keys("飞机") == span(1, 7)
    assert t.keys("飞机升级") == span(0, 30) + [100]
    assert t.keys("飞机武器") == span(1, 4)


def check_quoted_cells(t):
    stage = lambda key: t.row("关卡", key)
    assert stage(0) == (0, 0, "Level_name_1", "Level_name_TXT_1", "0", "0", "0", "0", 0)
    assert stage(11)[2:4] == ("Level_name_1", "Level_name_TXT_1") and stage(11)[1] == 1
    assert stage(11)[6].startswith("201011,3#201013,3#201015,3#1013,3#1011,3") and stage(11)[6].endswith("1237,3")
    assert stage(100)[4] == "800,801,802,803,804,805" and stage(100)[6].endswith(",30")
    assert stage(20)[6].endswith(",6") and stage(21)[6].endswith(",6") and stage(12)[1] == 0
    assert stage(3)[6] == "0" and "201037,2#201037,2" in stage(7)[6]
    assert [s[8] for s in t.rows["关卡"] if s[8]] == [10101, 10102, 10103, 10122, 10111, 10112, 10121, 10123]
    block = lambda key: t.row("关卡模块", key)[1]
    assert block(1) == "Prefabs/GroundBlocks/GroundBlocklevel0-0start"
    assert block(9) == "Prefabs/GroundBlocks/GroundBlocklevel0-4 (1)"
    assert block(105) == "Prefabs/GroundBlocks/GroundBlocklevel001-1end"
    assert block(1108) == "Prefabs/GroundBlocks/GroundBlocklevel11-3 (5)end"
    assert block(100000) == "Prefabs/GroundBlocks/GroundBlock00-00start"
    assert block(100164) == "Prefabs/GroundBlocks/GroundBlock01-64start"

    spawn = lambda key: t.row("对象组生成", key)[1]
    assert spawn(11101) == "0,90;1101,10" and spawn(21101) == "0,55;1101,45" and spawn(31101) == "0,20;1101,80"
    assert spawn(12101121) == "0,10;2101121,10" and spawn(1300) == "1301,10;1302,10;1303,10"
    assert spawn(1304) == "1304,11" and spawn(1305) == "1305,11"
    for copy, source in [(90100, 100), (91100, 101), (92100, 102), (93100, 103), (94100, 104), (95100, 105)]:
        assert t.row("对象组生成", copy)[1:] == t.row("对象组生成", source)[1:]
    note = lambda key: t.row("对象组生成", key)[2]
    assert (note(1101), note(11101), note(21101), note(31101)) == (
        "1哥布林战士", "低概率出现：1哥布林战士", "中概率出现：1哥布林战士", "高概率出现：1哥布林战士")
    assert (note(15101), note(80101), note(2101121), note(12101121)) == (
        "概率出现：5哥布林战士", "boss哥布林战士", "2哥布林1战士1射手", "概率出现：2哥布林1战士1射手")
    path = lambda key: t.row("对象组路径", key)[1]
    assert path(1101) == "Prefabs/EnemyGroup/EnemyGroup1-10-1"
    assert path(2101) == "Prefabs/EnemyGroup/EnemyGroup2-10-12"
    assert path(80121) == "Prefabs/EnemyGroup/EnemyGroup1-B12-1"
    assert path(2101121) == "Prefabs/EnemyGroup/EnemyGroup2-10-11-21"
    assert path(5101232) == "Prefabs/EnemyGroup/EnemyGroup5-10-13-32"
    assert len({row[1] for row in t.rows["对象组路径"]}) == len(t.rows["对象组路径"])

    road = lambda key: t.row("征服之路模块", key)
    assert road(1)[1:] == ("起点", ";".join(str(i) for i in span(100000, 100014)))
    assert road(10)[2] == ";".join(str(i) for i in span(100100, 100106))
    assert road(300)[2] == ";".join(str(i) for i in span(100158, 100164))
    assert road(241)[2] == "100200;100201;100202;100203;100204;100206"
    assert road(13)[2] == road(233)[2] == "100400;100401;100402;100403;100404"
    assert road(243)[2] == "100400;100401;100402;100403;100405" and road(303)[1] == "30级山洞出口"
    assert t.rows["征服之路生成"][-1] == (999999, 300, 7395)
    assert [r[1] for r in t.rows["召唤值"]][:3] == [15, 20, 25] and t.row("召唤值", 18)[1] == 100
    assert t.row("召唤值", 30)[1] == 100

    check_quoted_growth(t)
    check_quoted_characters_effects(t)
    check_quoted_training_items_aircraft(t)


def check_quoted_growth(t):
    growth = lambda level: t.row("角色成长", level)
    assert growth(0) == (0, 0, 0, 0, "7", "1000", "800")
    assert growth(10) == (10, 100, 100, 10, "2380", "1024000", "819200")
    assert [growth(level)[4] for level in range(11)] == [
        "7", "12", "22", "39", "70", "126", "227", "408", "735", "1322", "2380"]
    assert growth(47)[4:] == ("6633099023559", "140737488355328000", "112589990684262000")
    assert growth(48)[4] == "11939578242407"
    assert growth(50)[5:] == ("1125899906842620000", "900719925474096000")
    assert growth(56)[4] == "1315736815253870"
    assert growth(120) == (120, 14400, 14400, 120, "28616028082671200000000000000000",
                           "1329227995784920000000000000000000000000", "1063382396627940000000000000000000000000")
    for row in t.rows["角色成长"]:
        for cell in row[4:]:
            assert len(cell.rstrip("0")) <= 15, f"growth {row[0]}: {cell} has more than 15 digits"
    assert t.row("基础训练", 10123) == (10123, 101233, 101231, 101235)


def check_quoted_characters_effects(t):
    on_sale = [row[0] for row in t.rows["角色"] if row[20] != "0"]
    assert on_sale == [10101, 10102, 10103, 10111, 10112, 10121, 10122, 10123]
    assert [t.row("角色", k)[20] for k in on_sale] == ["1", "1", "1", "10", "10", "4", "4", "4"]
    assert [t.row("角色", k)[21] for k in on_sale] == [5000, 5000, 5000, 10000, 10000, 6000, 6000, 6000]
    for key, alert in [(210, 10), (211, 50), (212, 20)]:
        row = t.row("角色", key)
        assert row[3:10] == (0,) * 7 and row[11] == alert
    assert t.row("角色", 105)[1:3] == ("Object_201", 9) and t.row("角色", 105)[15] == 201
    assert t.row("角色", 10105)[8:10] == (22, 22)

    effect = lambda key: t.row("特效", key)
    assert effect(101011) == (101011, "Buff_1001", "10101", "攻击提升（固定值）", "lv*5", "Buff_TXT_1001", 1)
    assert effect(201111)[1] == "Buff_1201" and effect(201111)[5] == "Buff_TXT_1101"
    assert effect(201016)[1] == "Buff_2011" and effect(201016)[5] == "Buff_TXT_1011"
    assert effect(1126)[3] == "地震波穿透几率提升" and effect(1127)[3] == "走开！附加力量"
    assert effect(1124)[4] == "lv*0.40" and effect(1237)[4] == "lv*0.004+4"
    assert t.keys("特效")[0] == 1011 and t.keys("特效")[-1] == 201237


def check_quoted_training_items_aircraft(t):
    cost = lambda level: t.row("训练营消耗", level)[1:]
    assert cost(0) == ("920", "1150", "1380") and cost(1) == ("1058", "1323", "1587")
    assert cost(2) == ("1217", "1521", "1825") and cost(10) == ("3722", "4652", "5583")
    assert cost(50) == ("996965", "1246206", "1495447")
    assert cost(100) == ("1080368375", "1350460468", "1620552562")
    assert cost(149) == ("1018042807683", "1272553509603", "1527064211524")
    assert cost(150) == ("MAX", "MAX", "MAX")
    assert [r[2] for r in t.rows["训练营"] if r[1] == 10102] == [101026, 101028, 101027]

    assert [r[0] for r in t.rows["道具资源"] if r[3] == 1] == [11, 12, 13, 14, 15]
    assert t.row("道具资源", 104)[2] == "轮胎" and t.row("道具资源", 103)[2] == "纸飞机"
    names = [r[2] for r in t.rows["道具使用"]]
    assert names[0] == "全面保护" and names[-1] == "超能修复"

    upgrade = lambda level: t.row("飞机升级", level)
    assert upgrade(0)[1:] == (0, 0, 0, "500", "100") and upgrade(3)[4] == "80000"
    assert upgrade(30)[1:] == (900, 900, 60, "10737418240000", "2304666179")
    assert upgrade(100)[1:] == (961, 961, 200, "12676506002282300000000000000000000", "75051624198251900000000000000")
    assert t.row("飞机", 1)[1:9] == ("Object_100", 800, 10, 3, 300, 70, 100, 50)
    assert t.row("飞机武器", 4)[1:] == ("Aircraft_weapon_004", "Aircraft_weapon_attribute1_004",
                                       "Aircraft_weapon_attribute2_004", "Aircraft_weapon_attribute3_004",
                                       "Aircraft_weapon_TXT_004")


def weighted_ids(cell):
    return [int(entry.split(",")[0]) for entry in cell.split(";")]


MISSING_GROUPS = {1004, 1005, 1006, 1007, 3113, 4113, 4114, 5113, 5114, 5115, 5116}
MISSING_ROAD_BLOCKS = set(span(100206, 100209) + span(100305, 100308) + span(100405, 100408))
# Story blocks that no stage names (a range stands for the keys in it).
UNUSED_STORY_BLOCKS = set(spans((1, 9), (11, 18), 104, 105, 113, 114, (123, 125), 213, 214, 223, 224,
                                (410, 413), (420, 423), (504, 507), 513, 514, 523, 524, 605, (900, 1509)))


def check_references(t):
    blocks = t.by_key["关卡模块"]
    named = set()
    for stage in t.rows["关卡"][1:]:
        ids = [int(piece) for piece in stage[4].split(",")] + [int(stage[5])]
        assert all(i in blocks for i in ids), f"stage {stage[0]} names a missing block"
        named.update(ids)
        for pair in stage[6].split("#") if stage[6] != "0" else []:
            effect, level = (int(x) for x in pair.split(","))
            assert effect in t.by_key["特效"] and 1 <= level <= 120, f"stage {stage[0]}: {pair}"
        assert stage[8] == 0 or stage[8] in t.by_key["角色"]
    story = {k for k in blocks if k < 100000}
    assert story - named == UNUSED_STORY_BLOCKS & story and len(story - named) == 95

    events = t.by_key["事件"]
    listed = set()
    for list_id, cell in t.rows["事件列表"]:
        ids = [int(piece) for piece in cell.split(";")]
        assert all(e in events and e // 100 == list_id for e in ids), f"event list {list_id}"
        listed.update(ids)
    assert set(events) - listed == {e for e in events if e // 100 in (1401, 1402, 1501, 1502)}

    groups = t.by_key["对象组路径"]
    missing = set()
    for point, cell, _ in t.rows["对象组生成"]:
        missing |= {g for g in weighted_ids(cell) if g and g not in groups}
    assert missing == MISSING_GROUPS, missing
    assert {g for g in groups if g not in (1000, 1001, 1002, 1003)} <= set(t.by_key["对象组生成"])

    items = t.by_key["道具资源"]
    for drop, cell, _ in t.rows["掉落组"]:
        assert all(i == 0 or i in items for i in weighted_ids(cell)), f"drop group {drop}"
    for row in t.rows["角色"]:
        assert row[15] == 0 or row[15] in t.by_key["掉落组"], f"character {row[0]} drop group"

    road_named = set()
    for terrain, _, cell in t.rows["征服之路模块"]:
        road_named.update(int(piece) for piece in cell.split(";"))
    assert road_named - set(blocks) == MISSING_ROAD_BLOCKS
    assert {k for k in blocks if k >= 100000} <= road_named

    effects, characters = t.by_key["特效"], t.by_key["角色"]
    for key, name, character, *_ in t.rows["特效"]:
        assert int(character) in characters and key // 10 == int(character), f"effect {key}"
    for row in t.rows["基础训练"]:
        assert row[0] in characters and all(e in effects for e in row[1:])
    for row in t.rows["训练营"]:
        assert row[1] in characters and row[2] in effects and row[2] // 10 == row[1]
        assert all(int(e) in effects and int(e) // 10 == row[1] for e in row[3].split(";"))


def check_all(rows_by_table):
    t = Tables(rows_by_table)
    check_shapes(t)
    check_key_lists(t)
    check_quoted_cells(t)
    check_references(t)
