#!/usr/bin/env python3
"""Generates the game's 21 design tables as C++ sources of constant rows.

The rows live in tools/tables/rows/ as written-out lists and as the short rules that produce
them; every total, key list, quoted cell and cross-table reference is checked before anything is
written. The output is checked in; a test regenerates it into a temporary folder and compares.

    python3 tools/tables/gen_tables.py             write into this checkout
    python3 tools/tables/gen_tables.py --out DIR   write under DIR (same relative paths)
    python3 tools/tables/gen_tables.py --check     exit 1 if the checked-in files differ
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the checkout free of caches

from rows import aircraft, characters, effects, events, growth, items, road, spawns, stages, training  # noqa: E402
from rows.checks import check_all  # noqa: E402
from rows.emit_cpp import sources  # noqa: E402
from rows.schema import TABLES, TEXT_KEY_COLUMNS  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TEXT_KEYS_FILE = "tools/tables/text_keys.txt"


def build_rows():
    return {
        "关卡": stages.stage_rows(),
        "关卡模块": stages.block_rows(),
        "事件列表": events.event_list_rows(),
        "事件": events.event_rows(),
        "对象组生成": spawns.spawn_point_rows(),
        "对象组路径": spawns.object_group_rows(),
        "掉落组": spawns.drop_group_rows(),
        "征服之路生成": road.band_rows(),
        "征服之路模块": road.terrain_rows(),
        "召唤值": road.summon_rows(),
        "角色": characters.character_rows(),
        "角色成长": growth.growth_rows(),
        "基础训练": growth.basic_training_rows(),
        "特效": effects.effect_rows(),
        "训练营": training.camp_rows(),
        "训练营消耗": training.cost_rows(),
        "道具资源": items.item_resource_rows(),
        "道具使用": items.item_use_rows(),
        "飞机": aircraft.aircraft_rows(),
        "飞机升级": aircraft.upgrade_rows(),
        "飞机武器": aircraft.weapon_rows(),
    }


def text_keys(rows_by_table):
    """Every language-table key the tables use, once, in table and row order."""
    columns_of = {name: [c for c, _ in columns] for name, _, columns in TABLES}
    keys = []
    for table, key_columns in TEXT_KEY_COLUMNS.items():
        indexes = [columns_of[table].index(c) for c in key_columns]
        for row in rows_by_table[table]:
            keys += [row[i] for i in indexes if row[i] not in keys]
    return "".join(key + "\n" for key in keys)


def generated_files():
    rows = build_rows()
    check_all(rows)
    files = sources(rows, {})
    files[TEXT_KEYS_FILE] = text_keys(rows)
    return files


def write(files, root):
    for relative, text in files.items():
        path = os.path.join(root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


def differences(files, root):
    changed = []
    for relative, text in files.items():
        path = os.path.join(root, relative)
        try:
            with open(path, encoding="utf-8", newline="") as f:
                if f.read() == text:
                    continue
        except FileNotFoundError:
            pass
        changed.append(relative)
    return changed


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=ROOT, help="root to write under (default: this checkout)")
    parser.add_argument("--check", action="store_true", help="compare with the checked-in files")
    args = parser.parse_args()
    files = generated_files()
    if args.check:
        changed = differences(files, ROOT)
        for relative in changed:
            print(f"out of date: {relative}", file=sys.stderr)
        return 1 if changed else 0
    write(files, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
