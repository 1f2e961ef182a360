#!/usr/bin/env python3
"""Writes the battle's content pack: ground blocks, object groups, units, items, the aircraft, the
pool's templates and hit effects, the figures they are drawn with, and the "Battle" scene.

Everything is built from the short descriptions in tools/content/pack/ and the design-table rows
of tools/tables/rows/; the output is checked in, and a test regenerates it into a temporary folder
and compares.

    python3 tools/content/gen_content.py             write into this checkout
    python3 tools/content/gen_content.py --out DIR   write under DIR (same relative paths)
    python3 tools/content/gen_content.py --check     exit 1 if the checked-in files differ
"""
import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # keep the checkout free of caches

from pack import blocks, figures, groups, items, scene, sprites, tables, units, world  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# What the pack owns: the files of every folder it writes into (other tools write their own folders
# beside them, such as the menus' head icons under content/Prefabs/HeadIcon), and these files.
OWNED_FILES = ["content/Scenes/Battle.json"]


def dump(data):
    return json.dumps(data, ensure_ascii=False, indent=1) + "\n"


def template_files():
    """Relative path -> JSON text of every file of the pack."""
    out = {}

    def put(resource_path, data, extension=".json"):
        rel = os.path.join("content", *resource_path.split("/")) + extension
        assert rel not in out, f"{rel} written twice"
        out[rel] = dump(data)

    fighters = []
    for character, variant in groups.member_characters():
        put(units.path_of(character, variant), units.enemy_template(character, variant))
        if character % 10000 in figures.KITS:
            fighters.append(character)
    for character in sorted(tables.CHARACTERS):
        if 10000 < character < 20000 and character % 10000 in figures.KITS:
            path = tables.CHARACTERS[character][tables.RESOURCE_PATH]
            put(path, units.hero_template(character))
            fighters.append(character)
    fighters += [10101, 10102]  # the soldiers waiting in cages
    for name, data in figures.all_figures(sorted(set(fighters))).items():
        put(f"Figures/{name}", data, ".skeleton.json")
    for group in tables.GROUP_PATHS:
        put(tables.GROUP_PATHS[group], groups.group_template(group))
    for path, data in blocks.block_templates():
        put(path, data)
    for path, data in world.endless_blocks():
        put(path, data)
    for path, data in items.item_templates():
        put(path, data)
    put("Prefabs/Plane", items.plane())
    for _field, path, data in items.pool_templates():
        put(path, data)
    for name, text in sprites.SPRITES.items():
        out[os.path.join("content", *sprites.path_of(name).split("/")) + ".svg"] = text
    out[os.path.join("content", "Scenes", "Battle.json")] = dump(scene.battle_scene())
    return out


def owned_on_disk(root, written):
    found = set()
    for d in sorted({os.path.dirname(f) for f in written if f not in OWNED_FILES}):
        folder = os.path.join(root, d)
        if os.path.isdir(folder):
            for f in os.listdir(folder):
                if os.path.isfile(os.path.join(folder, f)):
                    found.add(os.path.join(d, f))
    for f in OWNED_FILES:
        if os.path.exists(os.path.join(root, f)):
            found.add(f)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=ROOT, help="write under this folder instead of the checkout")
    parser.add_argument("--check", action="store_true", help="compare with the checkout, write nothing")
    args = parser.parse_args()
    blocks.check()
    files = template_files()
    if args.check:
        stale = []
        for rel, text in sorted(files.items()):
            path = os.path.join(ROOT, rel)
            if not os.path.exists(path) or open(path, encoding="utf-8").read() != text:
                stale.append(rel)
        stale += sorted(owned_on_disk(ROOT, files) - set(files))
        for rel in stale:
            print("out of date:", rel)
        return 1 if stale else 0
    for rel in sorted(owned_on_disk(args.out, files) - set(files)):
        os.remove(os.path.join(args.out, rel))  # a file the pack no longer writes
    for rel, text in files.items():
        path = os.path.join(args.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print(f"wrote {len(files)} files under {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
