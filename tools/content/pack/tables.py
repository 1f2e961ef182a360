"""The design-table rows the content pack is written against, read from the tables' own
descriptions (tools/tables/rows), so an id changed there reaches the content on the next run."""
import os
import sys

TABLES_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "tables")
sys.path.insert(0, TABLES_DIR)

from rows import characters, items, spawns, stages  # noqa: E402

STAGES = {row[0]: row for row in stages.stage_rows()}          # 关卡: key -> row
BLOCK_PATHS = dict(stages.block_rows())                         # 关卡模块: id -> 模块路径
GROUP_PATHS = dict(spawns.object_group_rows())                  # 对象组路径: id -> path
SPAWN_POINTS = {row[0]: row[1] for row in spawns.spawn_point_rows()}  # 对象组生成: id -> weights
ITEMS = {row[0]: row for row in items.item_resource_rows()}     # 道具资源: id -> (id, path, name, type)
CHARACTERS = {row[0]: row for row in characters.character_rows()}  # 角色: id -> row
FILLER_BLOCK = int(stages.FILLER_BLOCK)

RESOURCE_PATH = 13  # the column 资源路径 of 角色


def stage_blocks(stage):
    """The ground-block ids of a stage, in road order."""
    return [int(piece) for piece in STAGES[stage][4].split(",")]


def weighted_ids(cell):
    """The ids of a weighted cell ("id,weight;..."), 0 (nothing) left out."""
    ids = []
    for piece in cell.split(";"):
        item = int(piece.split(",")[0])
        if item:
            ids.append(item)
    return ids

