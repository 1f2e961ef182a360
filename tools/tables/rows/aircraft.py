"""Aircraft (飞机), aircraft upgrades (飞机升级) and aircraft weapons (飞机武器)."""
from .growth import round15

AIRCRAFT_COUNT = 7


def aircraft_rows():
    # ID, 飞机, 生命值, 免伤, 攻击力, 重量, 移动速度, 一级能量, 二级能量, 对空武器, 对空威力, 对空等级上限,
    # 对空附加攻击, 地面武器; the first aircraft is the fastest.
    return [(n, f"Object_{99 + n}", 800, 10, 3, 300, 70 if n == 1 else 50, 100, 50, 1, 30, 5, 0, 1)
            for n in range(1, AIRCRAFT_COUNT + 1)]


MAX_AIRCRAFT_LEVEL = 30
FIRST_UPGRADE_COSTS = {0: "500", 1: "5000", 2: "20000"}
CLEAR_REWARD = {
    0: "100", 1: "171", 2: "288", 3: "483", 4: "780", 5: "1240", 6: "1880", 7: "2682", 8: "3396",
    9: "4840", 10: "6131", 11: "11649", 12: "22133", 13: "42053", 14: "79901", 15: "151811",
    16: "288441", 17: "548039", 18: "1041274", 19: "1978420", 20: "3758997", 21: "7142095",
    22: "13569980", 23: "25782963", 24: "48987629", 25: "93076496", 26: "176845342", 27: "336006149",
    28: "638411684", 29: "1212982199", 30: "2304666179", 100: "75051624198251900000000000000",
}
LAST_ROW = 100
LAST_ROW_MULTIPLIERS = (961, 961, 200)


def upgrade_cost(level):
    return FIRST_UPGRADE_COSTS.get(level, str(round15(10000 * 2 ** level)))


def upgrade_rows():
    rows = [(level, level * level, level * level, 2 * level, upgrade_cost(level), CLEAR_REWARD[level])
            for level in range(MAX_AIRCRAFT_LEVEL + 1)]
    return rows + [(LAST_ROW,) + LAST_ROW_MULTIPLIERS + (upgrade_cost(LAST_ROW), CLEAR_REWARD[LAST_ROW])]


def weapon_rows():
    rows = []
    for n in range(1, 5):
        nnn = f"{n:03d}"
        rows.append((n, f"Aircraft_weapon_{nnn}") +
                    tuple(f"Aircraft_weapon_attribute{k}_{nnn}" for k in (1, 2, 3)) +
                    (f"Aircraft_weapon_TXT_{nnn}",))
    return rows
