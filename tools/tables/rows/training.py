"""Training camp (训练营) and training costs (训练营消耗)."""
from fractions import Fraction

from .growth import round_half_up

# Id, 兵种id, 特效id, 前置属性, 消耗倍率
CAMP = [
    (1, 10101, 101016, "101014", 2),
    (2, 10101, 101017, "101014", 2),
    (3, 10101, 101018, "101013;101015", 3),
    (4, 10102, 101026, "101025", 2),
    (5, 10102, 101028, "101025", 2),
    (6, 10102, 101027, "101023;101024", 3),
    (7, 10103, 101036, "101033", 2),
    (8, 10103, 101037, "101033", 2),
    (9, 10103, 101038, "101034;101035", 3),
    (10, 10111, 101116, "101113", 3),
    (11, 10111, 101117, "101113", 3),
    (12, 10112, 101126, "101124", 3),
    (13, 10112, 101127, "101124", 3),
    (14, 10121, 101216, "101215", 3),
    (15, 10121, 101217, "101215", 3),
    (16, 10122, 101226, "101225", 3),
    (17, 10122, 101227, "101225", 3),
    (18, 10123, 101236, "101235", 3),
    (19, 10123, 101237, "101235", 3),
]

MAX_TRAINED_LEVEL = 150
COST_BASES = [920, 1150, 1380]  # by the slot the trainer offers the skill in
GROWTH = Fraction(23, 20)       # 1.15 per level
# The one cell the designers' sheet holds a unit below the rule: (level, slot) -> cell.
COST_CELLS = {(149, 2): "1272553509603"}


def cost(level, slot):
    return COST_CELLS.get((level, slot), str(round_half_up(COST_BASES[slot - 1] * GROWTH ** level)))


def camp_rows():
    return list(CAMP)


def cost_rows():
    rows = [(level,) + tuple(cost(level, slot) for slot in (1, 2, 3)) for level in range(MAX_TRAINED_LEVEL)]
    return rows + [(MAX_TRAINED_LEVEL, "MAX", "MAX", "MAX")]
