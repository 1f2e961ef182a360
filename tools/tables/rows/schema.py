"""The 21 design tables: Chinese name, English file stem, columns (name, type) in order.

Types: "int" (32-bit signed), "float" (single precision), "str" (UTF-8 text).
The first column is the key.
"""

TABLES = [
    # name, file stem, columns
    ("关卡", "stages", [
        ("关卡", "int"), ("大小", "int"), ("关卡名", "str"), ("关卡说明", "str"), ("配置", "str"),
        ("补充地块", "str"), ("特效", "str"), ("敌人兵种", "str"), ("新兵种", "int")]),
    ("关卡模块", "stage_blocks", [("ID", "int"), ("模块路径", "str")]),
    ("事件列表", "event_lists", [("ID", "int"), ("事件列表", "str")]),
    ("事件", "events", [("ID", "int"), ("事件", "int"), ("参数", "str"), ("等待时间", "int")]),
    ("对象组生成", "spawn_points", [("生成点编号", "int"), ("对象组权重", "str"), ("说明", "str")]),
    ("对象组路径", "object_groups", [("对象组ID", "int"), ("对象组路径", "str")]),
    ("掉落组", "drop_groups", [("ID", "int"), ("掉落组", "str"), ("说明", "str")]),
    ("征服之路生成", "road_bands", [("地块", "int"), ("模组十位", "int"), ("对应米数", "int")]),
    ("征服之路模块", "road_terrains", [("ID", "int"), ("地形", "str"), ("地块生成组", "str")]),
    ("召唤值", "summon_values", [("数量", "int"), ("值", "int")]),
    ("角色", "characters", [
        ("编号", "int"), ("角色", "str"), ("种族", "int"), ("生命值", "float"), ("免伤", "float"),
        ("攻击力", "float"), ("力量", "float"), ("重量", "float"), ("移动速度", "float"),
        ("最大移动速度", "float"), ("反应时间区间", "str"), ("警戒距离", "float"), ("攻击距离", "float"),
        ("资源路径", "str"), ("头像路径", "str"), ("金币掉落", "int"), ("UI宽", "float"), ("UI高", "float"),
        ("UI缩放", "float"), ("UI偏移Y", "float"), ("价格", "str"), ("复活时间", "int"), ("召唤值", "int")]),
    ("角色成长", "growth", [
        ("角色等级", "int"), ("属性倍率1", "float"), ("属性倍率2", "float"), ("属性倍率3", "float"),
        ("挂机收益", "str"), ("购买倍率", "str"), ("回收倍率", "str")]),
    ("基础训练", "basic_training", [
        ("兵种", "int"), ("体质影响效果", "int"), ("攻击影响效果", "int"), ("敏捷影响效果", "int")]),
    ("特效", "effects", [
        ("编号", "int"), ("名称", "str"), ("适用角色", "str"), ("效果", "str"), ("公式", "str"),
        ("说明", "str"), ("Lv取值", "int")]),
    ("训练营", "training_camp", [
        ("Id", "int"), ("兵种id", "int"), ("特效id", "int"), ("前置属性", "str"), ("消耗倍率", "float")]),
    ("训练营消耗", "training_costs", [("等级", "int"), ("消耗1", "str"), ("消耗2", "str"), ("消耗3", "str")]),
    ("道具资源", "item_resources", [("ID", "int"), ("路径", "str"), ("名称", "str"), ("类型", "int")]),
    ("道具使用", "item_use", [("ID", "int"), ("图标", "str"), ("名称", "str")]),
    ("飞机", "aircraft", [
        ("ID", "int"), ("飞机", "str"), ("生命值", "float"), ("免伤", "float"), ("攻击力", "float"),
        ("重量", "float"), ("移动速度", "float"), ("一级能量", "int"), ("二级能量", "int"), ("对空武器", "int"),
        ("对空威力", "int"), ("对空等级上限", "int"), ("对空附加攻击", "int"), ("地面武器", "int")]),
    ("飞机升级", "aircraft_upgrades", [
        ("等级", "int"), ("生命倍率", "float"), ("对空倍率", "float"), ("能量倍率", "float"),
        ("升级消耗", "str"), ("通关奖励倍率", "str")]),
    ("飞机武器", "aircraft_weapons", [
        ("Id", "int"), ("名称", "str"), ("升级1", "str"), ("升级2", "str"), ("升级3", "str"), ("武器说明", "str")]),
]

# Rows in all, and per table.
TOTAL_ROWS = 1687
ROW_COUNTS = {
    "事件": 155, "事件列表": 15, "关卡": 101, "关卡模块": 279, "召唤值": 30, "基础训练": 8,
    "对象组生成": 246, "对象组路径": 83, "征服之路模块": 121, "征服之路生成": 30, "掉落组": 23,
    "特效": 177, "角色": 50, "角色成长": 121, "训练营": 19, "训练营消耗": 151, "道具使用": 10,
    "道具资源": 25, "飞机": 7, "飞机升级": 32, "飞机武器": 4,
}

# Columns that hold keys of the language text table.
TEXT_KEY_COLUMNS = {
    "关卡": ["关卡名", "关卡说明"],
    "特效": ["名称", "说明"],
    "角色": ["角色"],
    "飞机": ["飞机"],
    "飞机武器": ["名称", "升级1", "升级2", "升级3", "武器说明"],
}
