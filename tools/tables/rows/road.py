"""The endless road: progression bands (征服之路生成) and terrains (征服之路模块); summon values (召唤值)."""

BANDS = 30
LAST_THRESHOLD = 999999


def band_rows():
    rows = []
    for k in range(BANDS):
        threshold = 3 + k * (k + 7) // 2 if k < BANDS - 1 else LAST_THRESHOLD
        rows.append((threshold, 10 * (k + 1), 15 * k * (k + 5) // 2))
    return rows


TERRAIN_NAMES = ["级草地", "级山洞入口", "级山洞", "级山洞出口"]
CAVE_BLOCKS = [list(range(100200, 100206)), list(range(100300, 100305)), list(range(100400, 100405))]


def cave_last_shift(band):
    """Bands 24 to 30 end their cave rows on later blocks: +1, +1, +2, +2, +3, +3, +4."""
    return 0 if band < 24 else (band - 22) // 2


def joined(ids):
    return ";".join(str(i) for i in ids)


def terrain_rows():
    rows = [(1, "起点", joined(range(100000, 100015)))]
    for band in range(1, BANDS + 1):
        grass = range(100100 + 2 * (band - 1), 100107 + 2 * (band - 1))
        rows.append((10 * band, f"{band}{TERRAIN_NAMES[0]}", joined(grass)))
        for code, blocks in enumerate(CAVE_BLOCKS, start=1):
            ids = list(blocks)
            ids[-1] += cave_last_shift(band)
            rows.append((10 * band + code, f"{band}{TERRAIN_NAMES[code]}", joined(ids)))
    return rows


def summon_rows():
    return [(n, 10 + 5 * n if n <= 18 else 100) for n in range(1, 31)]
