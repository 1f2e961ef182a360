"""Items a killed unit leaves behind (道具资源) and the item-use list (道具使用)."""

GOLD = "Prefabs/Items/Gold"


def item_resource_rows():
    rows = [(n, GOLD, f"{n}金币", 0) for n in range(1, 11)]
    rows += [
        (11, "Prefabs/Items/Airdrop_Invincible", "道具1", 1),
        (12, "Prefabs/Items/Airdrop_IncreateForce", "道具2", 1),
        (13, "Prefabs/Items/Airdrop_IncreaseAgility", "道具3", 1),
        (14, "Prefabs/Items/Airdrop_Recure", "道具4", 1),
        (15, "Prefabs/Items/Airdrop_Moraleup", "道具5", 1),
    ]
    rows += [(n, GOLD, f"道具{n - 10}", 0) for n in range(16, 21)]
    rows += [
        (100, "Prefabs/Items/Barrel", "油桶", 0),
        (101, "Prefabs/Items/Cannon", "大炮", 0),
        (102, "Prefabs/Items/Cobblestone", "机枪", 0),
        (103, "Prefabs/Items/ExplodeTyre", "纸飞机", 0),
        (104, "Prefabs/Items/PaperPlane", "轮胎", 0),
    ]
    return rows


ITEM_USE_NAMES = ["全面保护", "力量祝福", "敏捷祝福", "生命祝福", "士气激发", "征召信号", "故障处理", "飞机护盾",
                  "超级武器", "超能修复"]


def item_use_rows():
    return [(11 + i, "Prefabs/BonusGroup/GoldGroup1", name) for i, name in enumerate(ITEM_USE_NAMES)]
