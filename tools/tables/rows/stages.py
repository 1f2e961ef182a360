"""Stages (关卡) and their ground blocks (关卡模块)."""

FILLER_BLOCK = "99"

# Effect runs: ids of characters x attribute; every pair takes the stage's level.
RUN_A = [1013, 1011, 1015, 1016, 1017, 1018, 1023, 1021, 1025, 1026, 1027, 1028,
         1033, 1031, 1035, 1036, 1037, 1038]
RUN_B = [1213, 1211, 1215, 1216, 1217, 1223, 1221, 1225, 1226, 1227, 1233, 1231, 1235, 1236, 1237]
RUN_C = [1113, 1111, 1115, 1116, 1117, 1123, 1121, 1125, 1126, 1127,
         1213, 1212, 1215, 1216, 1217, 1223, 1221, 1225, 1226, 1227, 1233, 1231, 1235, 1236, 1237]


def pairs(ids, level):
    return [f"{effect},{level}" for effect in ids]


def effect_cell(pair_list):
    return "#".join(pair_list) if pair_list else "0"


# The first chapter, written out: stage -> (大小, 配置, 特效 pairs, 新兵种).
FIRST_CHAPTER = {
    1: (1, "100,101,102,103", ["201233,120", "201235,30"], 10101),
    2: (0, "110,111,112", ["201233,120", "201235,30"], 0),
    3: (0, "120,121,122", [], 0),
    4: (1, "200,201,202,203,204,205,206", ["201233,1", "201235,1"], 10102),
    5: (0, "210,211,212", pairs(RUN_A, 1), 0),
    6: (0, "220,221,222", pairs(RUN_A, 1), 0),
    7: (1, "300,301,302,303,304,305", pairs([201033, 201035, 201037, 201037], 2) + pairs(RUN_A, 1), 10103),
    8: (0, "310,311,312,313,314,315", pairs(RUN_A, 2), 0),
    9: (0, "320,321,322,323,324,325,326,327", pairs(RUN_B, 2) + pairs(RUN_A, 2), 0),
    10: (1, "400,401,402,403,404,405",
         pairs([201223, 201221, 201225, 201226], 3) + pairs(RUN_B, 2) + pairs(RUN_A, 2), 10122),
}

# Later chapters repeat ten stage shapes; x is the stage's place in its chapter (1 to 10).
LATER_BLOCKS = {
    1: "500,501,502,503", 2: "510,511,512", 3: "520,521,522", 4: "600,601,602,603,604",
    5: "610,611,612", 6: "620,621", 7: "700,701,702,703,704,705", 8: "710,711,712",
    9: "720,721,722", 10: "800,801,802,803,804,805",
}
LATER_LEAD_RUN = {1: [201011, 201013, 201015], 4: [201031, 201033, 201035],
                  7: [201111, 201113, 201115], 10: [201121, 201123, 201125]}
LATER_UNLOCKS = {14: 10111, 17: 10112, 20: 10121, 24: 10123}


def later_stage(stage):
    d = (stage - 1) // 10
    x = stage - 10 * d
    k = 0 if x <= 3 else 1 if x <= 6 else 2 if x <= 9 else 3
    level = 3 + 3 * (d - 1) + k
    effects = pairs(LATER_LEAD_RUN.get(x, []) + RUN_A + RUN_C, level)
    size = 1 if x in (1, 4, 7, 10) else 0
    return (stage, size, f"Level_name_{x}", f"Level_name_TXT_{x}", LATER_BLOCKS[x], FILLER_BLOCK,
            effect_cell(effects), "0", LATER_UNLOCKS.get(stage, 0))


def stage_rows():
    rows = [(0, 0, "Level_name_1", "Level_name_TXT_1", "0", "0", "0", "0", 0)]
    for stage, (size, blocks, effects, unlock) in FIRST_CHAPTER.items():
        rows.append((stage, size, f"Level_name_{stage}", f"Level_name_TXT_{stage}", blocks, FILLER_BLOCK,
                     effect_cell(effects), "0", unlock))
    rows += [later_stage(stage) for stage in range(11, 101)]
    return rows


# Ground-block templates: (first key, stem, suffixes); keys run on from the first.
BLOCK_RUNS = [
    (1, "GroundBlocklevel0", ["-0start", "-1", "-2", "-3", "-4", "-5end", "-2 (1)", "-3 (1)", "-4 (1)"]),
    (11, "GroundBlock", [str(n) for n in range(1, 9)]),
    (99, "GroundBlocklevel00", [""]),
    (100, "GroundBlocklevel01", ["-0start", "-1", "-2", "-3end", "-4"]),
    (105, "GroundBlocklevel001", ["-1end"]),
    (110, "GroundBlocklevel01a", ["-0start", "-1", "-2end", "-3"]),
    (114, "GroundBlocklevel001a", ["-4end"]),
    (120, "GroundBlocklevel01b", ["-0start", "-1", "-2end", "-2", "-3"]),
    (125, "GroundBlocklevel001b", ["-4end"]),
    (200, "GroundBlocklevel02", ["-0start", "-1", "-2", "-3", "-4", "-5", "-6end"]),
    (210, "GroundBlocklevel02a", ["-0start", "-1", "-2end", "-3", "-4end"]),
    (220, "GroundBlocklevel02b", ["-0start", "-1", "-2end", "-3", "-4end"]),
    (300, "GroundBlocklevel03", ["-0start", "-1", "-1 (1)", "-2", "-2 (1)", "-3end"]),
    (310, "GroundBlocklevel03a", ["-0start", "-1", "-2", "-2 (1)", "-2 (2)", "-3end"]),
    (320, "GroundBlocklevel03b", ["-0start", "-1", "-1 (1)", "-2", "-3", "-3 (1)", "-3 (2)", "-4end"]),
    (400, "GroundBlocklevel04", ["-0start", "-1", "-2", "-3", "-4", "-5end"]),
    (410, "GroundBlocklevel04a", ["-0start", "-1", "-2", "-3end"]),
    (420, "GroundBlocklevel04b", ["-0start", "-1", "-2", "-3end"]),
    (500, "GroundBlocklevel05", ["-0start", "-1", "-2", "-3end", "-4", "-4 (1)", "-5end", "-6"]),
    (510, "GroundBlocklevel05a", ["-0start", "-1", "-2end", "-3", "-4end"]),
    (520, "GroundBlocklevel05b", ["-0start", "-1", "-2end", "-3", "-4end"]),
    (600, "GroundBlocklevel06", ["-0start", "-1", "-2", "-3", "-4end", "-5end"]),
    (610, "GroundBlocklevel06a", ["-0start", "-1", "-2end"]),
    (620, "GroundBlocklevel06b", ["-0start", "-1end"]),
    (700, "GroundBlocklevel07", ["-0start", "-1", "-2", "-3", "-4", "-5end"]),
    (710, "GroundBlocklevel07a", ["-0start", "-1", "-2end"]),
    (720, "GroundBlocklevel07b", ["-0start", "-1", "-2end"]),
    (800, "GroundBlocklevel08", ["-0start", "-1", "-2", "-3", "-4", "-5end"]),
    (900, "GroundBlocklevel09", ["-0start", "-1", "-2", "-3", "-4", "-5end"]),
    (1000, "GroundBlocklevel10", ["-0start", "-1", "-2", "-3", "-4", "-5end"]),
    (1100, "GroundBlocklevel11", ["-0start", "-1", "-2", "-3", "-3 (1)", "-3 (2)", "-3 (3)", "-3 (4)",
                                  "-3 (5)end", "-5"]),
    (1200, "GroundBlocklevel12", ["-0start", "-1", "-2", "-3", "-4", "-5end"]),
    (1300, "GroundBlocklevel13", ["-0start", "-1", "-2", "-3", "-4", "-5end"]),
    (1400, "GroundBlocklevel14", ["-0start", "-1", "-2", "-3", "-4", "-5end"]),
    (1500, "GroundBlocklevel15", ["-0start", "-1", "-2", "-3", "-3 (1)", "-3 (2)", "-3 (3)", "-4", "-5",
                                  "-6end"]),
]
# Endless-road blocks: group g -> count of blocks (start, grass, cave entries, caves, cave exits).
ROAD_BLOCK_GROUPS = {0: 15, 1: 65, 2: 6, 3: 5, 4: 5}
BLOCK_PREFIX = "Prefabs/GroundBlocks/"


def block_rows():
    rows = []
    for first, stem, suffixes in BLOCK_RUNS:
        rows += [(first + i, BLOCK_PREFIX + stem + suffix) for i, suffix in enumerate(suffixes)]
    for group, count in ROAD_BLOCK_GROUPS.items():
        rows += [(100000 + 100 * group + i, f"{BLOCK_PREFIX}GroundBlock{group:02d}-{i:02d}start")
                 for i in range(count)]
    return rows
