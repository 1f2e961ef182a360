"""Effects (特效): five attribute bonuses and two or three skills per unit type, for the enemy types
and, copied, for the player types (id + 10000) and the bosses (id + 20000)."""

ENEMY_TYPES = [101, 102, 103, 111, 112, 121, 122, 123]
ATTRIBUTE_EFFECTS = ["攻击提升（固定值）", "免伤提升（固定值）", "生命提升（固定值）", "力量提升（固定值）",
                     "敏捷提升（固定值）"]
ATTRIBUTE_LV_SOURCE = [1, 0, 1, 0, 0]  # attack and hit points take 属性倍率1 of the level
# Name number of the race: goblins 10xx, ogres 11xx, trolls 12xx.
RACE_NAME_BASE = {101: 1000, 102: 1000, 103: 1000, 111: 1100, 112: 1100, 121: 1200, 122: 1200, 123: 1200}
# Formulas of attributes 1 to 5: attack, armour, hit points, force, agility.
ATTRIBUTE_FORMULAS = {
    101: ["lv*5", "lv*0.5", "lv*140", "lv*0.17", "lv*1"],
    102: ["lv*4.5", "lv*0.5", "lv*140", "lv*0.16", "lv*1"],
    103: ["lv*4", "lv*0.5", "lv*300", "lv*0.3", "lv*1"],
    111: ["lv*6", "lv*0.5", "lv*1000", "lv*0.45", "lv*1"],
    112: ["lv*4.5", "lv*0.5", "lv*950", "lv*0.40", "lv*1"],
    121: ["lv*5", "lv*0.5", "lv*300", "lv*0.28", "lv*1"],
    122: ["lv*6", "lv*0.5", "lv*280", "lv*0.3", "lv*1"],
    123: ["lv*3", "lv*0.5", "lv*280", "lv*0.26", "lv*1"],
}
# Skills (attributes 6 to 8): 编号 -> (名称, 效果, 公式, 说明); Lv取值 0.
SKILLS = {
    1016: ("Buff_1011", "盾牌格挡触发几率", "lv*0.005+0.05", "Buff_TXT_1011"),
    1017: ("Buff_1012", "最大冲锋速度", "lv*0.1+8", "Buff_TXT_1012"),
    1018: ("Buff_1013", "哥布林狂热触发几率", "lv*0.003+0.03", "Buff_TXT_1013"),
    1026: ("Buff_1021", "瞄准训练瞄准精度", "lv*0.5+5", "Buff_TXT_1021"),
    1027: ("Buff_1022", "双重射击触发几率", "lv*0.003+0.03", "Buff_TXT_1022"),
    1028: ("Buff_1023", "要害射击触发几率", "lv*0.006+0.06", "Buff_TXT_1023"),
    1036: ("Buff_1031", "优化养殖生命提升（固定值）", "lv*2", "Buff_TXT_1031"),
    1037: ("Buff_1032", "超强耐力触发几率", "lv*1", "Buff_TXT_1032"),
    1038: ("Buff_1033", "狂野之击撞击力提升比例", "lv*0.002", "Buff_TXT_1033"),
    1116: ("Buff_1111", "美食白日梦触发几率", "lv*0.003+0.03", "Buff_TXT_1111"),
    1117: ("Buff_1112", "全垒打触发几率", "lv*0.006+0.06", "Buff_TXT_1112"),
    1126: ("Buff_1121", "地震波穿透几率提升", "lv*0.01+0.1", "Buff_TXT_1121"),
    1127: ("Buff_1122", "走开！附加力量", "lv*2", "Buff_TXT_1122"),
    1216: ("Buff_1211", "巨魔狂热触发几率", "lv*0.002+0.02", "Buff_TXT_1211"),
    1217: ("Buff_1212", "生命之力触发几率", "lv*0.003+0.03", "Buff_TXT_1212"),
    1226: ("Buff_1221", "致残标枪触发几率提升", "lv*0.005+0.05", "Buff_TXT_1221"),
    1227: ("Buff_1222", "夺命猎手触发几率提升", "lv*0.004+0.04", "Buff_TXT_1222"),
    1236: ("Buff_1231", "鬼火骷髅伤害", "lv*1", "Buff_TXT_1231"),
    1237: ("Buff_1232", "跳跳乐触发几率", "lv*0.004+4", "Buff_TXT_1232"),
}
# Copy rows whose 名称 differs from their enemy row (their 说明 stays the enemy row's).
COPY_NAME_EXCEPTIONS = {
    101216: "Buff_1021", 101217: "Buff_1022", 201016: "Buff_2011", 201017: "Buff_2012",
    201018: "Buff_2013", 201111: "Buff_1201", 201121: "Buff_1201", 201216: "Buff_1021",
    201217: "Buff_1022",
}
COPY_PREFIXES = [10, 20]  # player types, bosses


def enemy_rows():
    rows = []
    for character in ENEMY_TYPES:
        for index in range(1, 6):
            number = RACE_NAME_BASE[character] + index
            rows.append((character * 10 + index, f"Buff_{number}", str(character),
                         ATTRIBUTE_EFFECTS[index - 1], ATTRIBUTE_FORMULAS[character][index - 1],
                         f"Buff_TXT_{number}", ATTRIBUTE_LV_SOURCE[index - 1]))
        for index in range(6, 9):
            key = character * 10 + index
            if key in SKILLS:
                name, effect, formula, text = SKILLS[key]
                rows.append((key, name, str(character), effect, formula, text, 0))
    return rows


def copy_row(row, prefix):
    key = prefix * 10000 + row[0]
    character = prefix * 1000 + int(row[2])
    name = COPY_NAME_EXCEPTIONS.get(key, row[1])
    return (key, name, str(character)) + row[3:]


def effect_rows():
    base = enemy_rows()
    assert len(base) == 59
    rows = base + [copy_row(row, prefix) for prefix in COPY_PREFIXES for row in base]
    assert not set(COPY_NAME_EXCEPTIONS) - {row[0] for row in rows}
    return rows
