"""Character growth (角色成长) by unit level, and basic training (基础训练) by player unit type."""
from fractions import Fraction

MAX_LEVEL = 120
SIGNIFICANT_DIGITS = 15


def round_half_up(value):
    """Nearest integer of a non-negative rational, halves upward."""
    value = Fraction(value)
    return int(value + Fraction(1, 2)) if value >= 0 else -round_half_up(-value)


def round15(number):
    """An amount written with at most 15 significant digits: its 15 leading digits (rounded, halves
    upward) followed by zeros."""
    digits = len(str(number))
    if digits <= SIGNIFICANT_DIGITS:
        return number
    scale = 10 ** (digits - SIGNIFICANT_DIGITS)
    return round_half_up(Fraction(number, scale)) * scale


# Idle-income cells that the designers' sheet holds a digit away from the exact rule.
IDLE_INCOME_CELLS = {
    48: "11939578242407",
    120: "28616028082671200000000000000000",
}


def idle_income(level):
    return IDLE_INCOME_CELLS.get(level, str(round15(round_half_up(12 * Fraction(9, 5) ** (level - 1)))))


def growth_row(level):
    buy = round15(1000 * 2 ** level)
    sell = round15(Fraction(4, 5) * buy)  # four fifths of the buy cell, an integer for every level
    assert sell == int(sell)
    return (level, level * level, level * level, level, idle_income(level), str(buy), str(int(sell)))


def growth_rows():
    return [growth_row(level) for level in range(MAX_LEVEL + 1)]


PLAYER_TRAINED_TYPES = [10101, 10102, 10103, 10111, 10112, 10121, 10122, 10123]


def basic_training_rows():
    # Hit points (attribute 3), attack (1) and agility (5) of the type.
    return [(t, t * 10 + 3, t * 10 + 1, t * 10 + 5) for t in PLAYER_TRAINED_TYPES]
