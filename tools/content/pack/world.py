"""The stage's world and the end of a battle: the end-of-battle panel, the pause overlay with its
enemy heads and card, the background layers, the endless road's blocks, and which blocks of
stages 1 to 10 run the scripted event lists (with the story spawners those lists call on)."""
from . import scene as ui

WHITE, INK, GOLD, RED = "#ffffff", "#1f3557", "#ffcf40", "#d8412f"
CARD = "#f5efe0"

# Portraits and previews by head index (Helper::GetEnemyHeadIndex): warrior, archer, knight, ogre
# warrior, ogre wizard, axe troll, javelin troll, troll wizard.
HEAD_KINDS = [("Goblin", 101), ("Goblin", 102), ("Goblin", 103), ("Ogre", 111), ("Ogre", 112),
              ("Troll", 121), ("Troll", 122), ("Troll", 123)]


def figure(name, anchor, size, position, skeleton, skin, animation="idle", scale=10, active=True, flip=False):
    f = {"type": "SkeletonGraphic", "m_SkeletonData": f"Figures/{skeleton}", "m_AnimationName": animation,
         "m_Loop": True, "m_UnscaledTime": True, "m_UnitScale": scale}
    if skin:
        f["m_InitialSkinName"] = str(skin)
    if flip:
        f["m_ScaleX"] = -1
    return ui.node(name, ui.at(anchor, size, position, (0.5, 0)), f, active=active)


# ---- End-of-battle panel --------------------------------------------------------------------------
def result_line(name, caption, value_name, value_extra=None):
    children = [ui.label("Caption", ui.at((0, 0.5), (460, 60), (40, 0), (0, 0.5)), caption, 44, INK, 3),
                ui.label(value_name, ui.at((1, 0.5), (300, 60), (-40, 0), (1, 0.5)), "0", 48, INK, 5)]
    if value_extra:
        children.append(ui.label(value_extra, ui.at((0.5, 0.5), (220, 60), (90, 0)), "", 36, "#5b6b85", 4))
    return ui.node(name, ui.rect((0, 1), (1, 1), (0, 70), (0, 0), (0.5, 1)), ui.image("#00000000"), children=children,
                   active=False)


def notice(path):
    """The card's two-second notice: invisible until it has something to say."""
    n = ui.label("LoadFailedNotice", ui.at((0.5, 0), (900, 60), (0, 210)), "", 40, RED)
    n["components"] += [{"type": "CanvasGroup", "m_Alpha": 0},
                        {"type": "LoadFailedNotice", "m_Msg": {"ref": path, "component": "Text"}}]
    return n


def end_panel():
    p = "Canvas/BattleEndPanel/"
    c = p + "PanelObj/"
    lines = [
        result_line("PickUp", "Gold picked up", "Value"),
        result_line("Repair", "Repairs", "Value"),
        result_line("Survival", "Soldiers alive", "Value", "Count"),
        result_line("Kill", "Enemies killed", "Value", "Count"),
        result_line("PlaneLv", "Aircraft multiplier", "Value"),
        result_line("AllGold", "Total gold", "Value"),
    ]
    for i, line in enumerate(lines):
        line["components"][0]["m_AnchoredPosition"] = [0, -40 - 74 * i]
    lines[-1]["children"][1]["components"][1]["m_Color"] = "#a86a00"
    card = ui.node("PanelObj", ui.at((0.5, 0.5), (1040, 760), (260, -70)), ui.image(CARD), active=False,
                   children=lines + [
                       ui.node("PlayVideoBtn", ui.at((0.5, 0), (420, 120), (-230, 70)), ui.image("#7bd36a"),
                               {"type": "Button"}, active=False, children=[
                                   ui.label("Label", ui.at((0.5, 0.5), (400, 60), (0, 18)), "Watch video", 40, INK),
                                   ui.label("Reward", ui.at((0.5, 0.5), (400, 50), (0, -26)), "x3", 40, "#1c6b12")]),
                       ui.button("QuitBtn", ui.at((0.5, 0), (420, 120), (230, 70)), "Collect", "#f2a83b"),
                       notice(c + "LoadFailedNotice")])
    card["children"][-2]["active"] = False

    def banner(name, caption, color, backdrop, flip):
        return ui.node(name, ui.full(), children=[
            ui.node("Bg", ui.full(), ui.image(backdrop)),
            ui.node("Ribbon", ui.at((0.5, 1), (900, 150), (0, -110)), ui.image(color), children=[
                ui.label("Title", ui.full(), caption, 110, WHITE)]),
            # The aircraft flies in beside the result card, clear of its lines.
            ui.node("Img", ui.at((0, 0), (400, 300), (44, -10), (0, 0)), children=[
                figure("Plane", (0.5, 0), (400, 300), (-110, 60), "Plane", None, "fly" if not flip else "idle", 18)])])

    fields = {"type": "BattleEndPanel", "m_StageManager": {"ref": "StageManager", "component": "StageManager"}}
    # The four figures count up on their own labels; the other lines are plain texts.
    counted = [("m_PickupGoldLabel", "PickUp"), ("m_RepairGoldLabel", "Repair"), ("m_SurvivalRateLabel", "Survival"),
               ("m_KillRateLabel", "Kill")]
    for field, line in counted:
        fields[field] = {"ref": c + line + "/Value", "component": "TweenNumber"}
        next(x for x in lines if x["name"] == line)["children"][1]["components"].append({"type": "TweenNumber"})
    for field, path in [("m_SurvivalCountLabel", "Survival/Count"), ("m_KillCountLabel", "Kill/Count"),
                        ("m_PlaneLvGoldLabel", "PlaneLv/Value"), ("m_AllGoldLabel", "AllGold/Value"),
                        ("m_RewardLabel", "PlayVideoBtn/Reward")]:
        fields[field] = {"ref": c + path, "component": "Text"}
    fields["m_LoadFailedNotice"] = {"ref": c + "LoadFailedNotice", "component": "LoadFailedNotice"}
    fields["m_PlayVideoBtn"] = {"ref": c + "PlayVideoBtn", "component": "Button"}
    fields["m_QuitBtn"] = {"ref": c + "QuitBtn", "component": "Button"}
    fields["m_PanelObj"] = {"ref": c[:-1]}
    for field, path in [("m_PickUpObj", "PickUp"), ("m_RepairObj", "Repair"), ("m_SurvivalObj", "Survival"),
                        ("m_KillObj", "Kill"), ("m_PlaneLvObj", "PlaneLv"), ("m_AllGoldObj", "AllGold")]:
        fields[field] = {"ref": c + path}
    for side in ("Victory", "Defeat"):
        fields[f"m_{side}Obj"] = {"ref": p + side}
        fields[f"m_{side}Bg"] = {"ref": p + side + "/Bg"}
        fields[f"m_{side}Img"] = {"ref": p + side + "/Img"}
    return ui.node("BattleEndPanel", ui.full(), ui.image("#0b1530aa"), fields, active=False, children=[
        banner("Victory", "VICTORY!", "#e0a21a", "#ffd86655", False),
        banner("Defeat", "DEFEAT", "#8a2a22", "#40000066", True),
        card])


# ---- Pause overlay --------------------------------------------------------------------------------
def enemy_head():
    portraits = [figure(f"Portrait{i}", (0.5, 0), (160, 150), (0, 40), skeleton, skin, scale=7, active=False, flip=True)
                 for i, (skeleton, skin) in enumerate(HEAD_KINDS)]
    p = "Canvas/PausePanel/Card/EnemyHead/"
    return ui.node("EnemyHead", ui.at((0, 0.5), (180, 230), (0, 0), (0, 0.5)), ui.image("#e4dcc6"), {"type": "Button"},
                   {"type": "EnemyHead", "m_EnemyImg": {"ref": p[:-1], "component": "Image"},
                    "m_AttributeCountLable": {"ref": p + "Count", "component": "Text"},
                    "m_Portraits": [{"ref": p + f"Portrait{i}"} for i in range(len(HEAD_KINDS))],
                    "m_ShowInfoBtn": {"ref": p[:-1], "component": "Button"}},
                   active=False, children=portraits + [
                       ui.label("Count", ui.at((0.5, 0), (160, 40), (0, 20)), "0", 34, INK)])


def enemy_card():
    p = "Canvas/PausePanel/Card/EnemyInfoPanel/"
    rows = []
    for i in range(4):
        rows.append(ui.node(f"Row{i}", ui.at((0.5, 1), (900, 56), (140, -170 - 64 * i)), ui.image("#00000010"),
                            active=False, children=[
                                ui.label("Name", ui.at((0, 0.5), (640, 50), (20, 0), (0, 0.5)), "", 36, INK, 3),
                                ui.label("Lv", ui.at((1, 0.5), (200, 50), (-20, 0), (1, 0.5)), "", 36, INK, 5)]))
    previews = [figure(f"Preview{i}", (0, 0.5), (300, 340), (200, -170), skeleton, skin, "walk", 14, active=False, flip=True)
                for i, (skeleton, skin) in enumerate(HEAD_KINDS)]
    return ui.node("EnemyInfoPanel", ui.full(), ui.image(CARD), {
        "type": "EnemyInfoPanel", "m_EnemyName": {"ref": p + "Name", "component": "Text"},
        "m_AttributesCountLabel": {"ref": p + "Count", "component": "Text"},
        "m_AttributesLabels": [{"ref": p + f"Row{i}/Name", "component": "Text"} for i in range(4)],
        "m_AttributesLvs": [{"ref": p + f"Row{i}/Lv", "component": "Text"} for i in range(4)],
        "m_AttributesObjs": [{"ref": p + f"Row{i}"} for i in range(4)],
        "m_SkeletonDatas": [{"ref": p + f"Preview{i}"} for i in range(len(HEAD_KINDS))],
        "m_CloseBtn": {"ref": p + "CloseBtn", "component": "Button"}}, active=False, children=[
        ui.label("Name", ui.at((0.5, 1), (900, 80), (0, -60)), "", 56, INK),
        ui.label("CountCaption", ui.at((0.5, 1), (600, 50), (60, -120)), "Stage strength", 34, "#5b6b85"),
        ui.label("Count", ui.at((1, 1), (200, 60), (-80, -120), (1, 0.5)), "0", 44, RED, 5),
    ] + rows + previews + [ui.button("CloseBtn", ui.at((1, 1), (90, 90), (-20, -20), (1, 1)), "X", "#f2a83b", 48)])


def pause_panel():
    p = "Canvas/PausePanel/Card/"
    info = ui.node("StageInfo", ui.full(), children=[
        ui.label("Paused", ui.at((0.5, 1), (1000, 90), (0, -60)), "Paused", 64, INK),
        ui.label("StageLabel", ui.at((0.5, 1), (1400, 80), (0, -150)), "", 56, INK),
        ui.label("StageTitle", ui.at((0.5, 1), (1400, 120), (0, -240)), "", 36, "#3d4f6e"),
        ui.node("Enemies", ui.at((0.5, 0.5), (1500, 250), (0, -20)), {"type": "RectMask2D"},
                {"type": "ScrollRect", "m_Content": {"ref": p + "StageInfo/Enemies/Row", "component": "RectTransform"},
                 "m_Horizontal": False, "m_Vertical": False}, children=[
                    ui.node("Row", ui.at((0, 0.5), (1650, 240), (0, 0), (0, 0.5)),
                            {"type": "GridLayoutGroup", "m_CellSize": [180, 230], "m_Spacing": [20, 0],
                             "m_Constraint": 2, "m_ConstraintCount": 1})])])
    return ui.node("PausePanel", ui.full(), ui.image("#000000a0"), {
        "type": "PausePanel", "m_StageManager": {"ref": "StageManager", "component": "StageManager"},
        "m_StageLabel": {"ref": p + "StageInfo/StageLabel", "component": "Text"},
        "m_StageTitle": {"ref": p + "StageInfo/StageTitle", "component": "Text"},
        "m_ResumeBtn": {"ref": p + "ResumeButton", "component": "Button"},
        "m_ExitBtn": {"ref": p + "ExitButton", "component": "Button"},
        "m_EnemiesParent": {"ref": p + "StageInfo/Enemies/Row"},
        "m_ScrollRect": {"ref": p + "StageInfo/Enemies", "component": "ScrollRect"},
        "m_EnemyHeadPrefab": {"ref": p + "EnemyHead"},
        "m_StageInfoPanel": {"ref": p + "StageInfo"},
        "m_EnemyInfoPanel": {"ref": p + "EnemyInfoPanel", "component": "EnemyInfoPanel"}}, active=False, children=[
        ui.node("Card", ui.at((0.5, 0.5), (1600, 800), (0, 0)), ui.image(CARD), children=[
            info, enemy_card(), enemy_head(),
            ui.button("ResumeButton", ui.at((0.5, 0), (420, 120), (-240, 110)), "Resume", "#7bd36a"),
            ui.button("ExitButton", ui.at((0.5, 0), (420, 120), (240, 110)), "Leave battle", "#f2a83b")])])


# ---- The endless road -----------------------------------------------------------------------------
# Block ids of the road-module table: 1000xx the start, 1001xx open ground, 1002xx cave
# entrances, 1003xx caves, 1004xx cave exits. The road's bands grow harder with the block's
# number; caves have a low rock ceiling on the "Ceil" layer that the aircraft bounces off.
CAVE_CEILING = 24.0      # the underside of a cave's rock
CAVE_ROCK, CAVE_WALL, CAVE_EDGE = "#6e5e4e", "#3e3836", "#9a8a74"
ROAD_GROUND = [1101, 1102, 2101, 1103, 2102, 1111, 3101, 1104, 2111, 1112, 4101, 1121, 3111, 1122, 2122, 1123, 4122]
ROAD_AIR = [1201, 2201, 1301, 1401, 1302]
ROAD_PICKUPS = [1, 9, 4]


def endless_ids():
    from . import tables
    return sorted(i for i in tables.BLOCK_PATHS if i >= 100000)


def road_plan(block):
    """(kind, difficulty 0..1, spawners) of one endless block."""
    from . import blocks
    kind = block // 100 % 10          # 0 start, 1 ground, 2 entrance, 3 cave, 4 exit
    n = block % 100
    level = min(1.0, n / 64.0) if kind == 1 else 0.3
    top = blocks.GROUND_TOP
    pick = lambda pool, k: pool[min(len(pool) - 1, int(level * (len(pool) - 1)) + k) % len(pool)]
    s = blocks.spawner
    if kind == 0:
        return kind, [s(60, top, 1101), s(110, top, ROAD_PICKUPS[n % 3])]
    if kind == 1:
        out = [s(40, top, pick(ROAD_GROUND, 0)), s(120, top, pick(ROAD_GROUND, 1 + n % 2), count=1 + n % 2, interval=6)]
        if n % 3 == 0:
            out.append(s(160, 12, ROAD_AIR[n % len(ROAD_AIR)], air=True))
        if n % 4 == 1:
            out.append(s(180, top, ROAD_PICKUPS[n % 3]))
        return kind, out
    # Caves hold ground troops only: nothing flies under the rock.
    return kind, [s(60, top, ROAD_GROUND[(n * 3 + kind) % 8]), s(150, top, ROAD_GROUND[(n * 5 + kind) % 10])]


def cave_pieces(kind, left, right):
    """The rock over a cave block: the ceiling's collider and its look; entrances step down,
    exits step up."""
    from . import blocks
    width = left + right
    mid = (right - left) / 2
    out = [{"name": "CaveWall", "position": [mid, (blocks.GROUND_TOP + CAVE_CEILING) / 2, 9], "components": [
        {"type": "SpriteRenderer", "m_Shape": 0, "m_Size": [width + 0.5, CAVE_CEILING - blocks.GROUND_TOP],
         "m_Color": CAVE_WALL, "m_SortingOrder": -40}]}]
    steps = 6
    for i in range(steps):
        x0 = -left + width * i / steps
        t = (i + 0.5) / steps
        # Entrance: the rock comes down from the top; exit: it goes back up.
        depth = t if kind == 2 else (1 - t) if kind == 4 else 1.0
        underside = 54 - (54 - CAVE_CEILING) * depth
        out.append(blocks.sprite(f"Rock{i}", [x0 + width / steps / 2, (underside + 60) / 2, 2],
                                 [width / steps + 0.6, 60 - underside], CAVE_ROCK, 5))
        out.append(blocks.sprite(f"RockEdge{i}", [x0 + width / steps / 2, underside + 0.8, 2],
                                 [width / steps + 0.6, 1.6], CAVE_EDGE, 6))
        if kind in (2, 4) and i % 2 == 0:
            out.append({"name": f"Stalactite{i}", "position": [round(x0 + width / steps / 2, 2), round(underside, 2), 2],
                        "components": [{"type": "SpriteRenderer", "m_Shape": 2, "m_Size": [3, -5], "m_Color": CAVE_ROCK,
                                        "m_SortingOrder": 5}]})
    ceiling_y = CAVE_CEILING if kind == 3 else 54 - (54 - CAVE_CEILING) * 0.5
    out.append({"name": "CaveCeiling", "layer": "Ceil", "position": [mid, ceiling_y + 15, 0], "components": [
        {"type": "BoxCollider", "m_Size": [width, 30, 20]}]})
    return out


def endless_blocks():
    """(resource path, template) of every block of the endless road."""
    from . import blocks, tables
    out = []
    for block in endless_ids():
        kind, spawners = road_plan(block)
        left, right = (150.0, 130.0) if kind == 0 else (10.0, 190.0)
        land = blocks.LANDS["road"] if kind in (0, 1) else dict(blocks.LANDS["hills"], scenery="rocks")
        name = tables.BLOCK_PATHS[block].rsplit("/", 1)[1]
        templ = blocks.block_template(block, name, left, right, land, spawners)
        if kind >= 2:
            templ["children"] = [c for c in templ["children"] if not c["name"].startswith("Hill")]
            templ["children"] += cave_pieces(kind, left, right)
        out.append((tables.BLOCK_PATHS[block], templ))
    return out

# Stage 0 (a player who picks no stage) runs the endless road.
STAGE_IDS = [0]


# ---- Scripted event lists on the blocks of stages 1 to 10 ----------------------------------------
# List x01 runs when the camera enters the second block of stage x, list x02 when it enters the
# stage's final block. A block whose list selects enemy characters gets a "cast" spawner for
# each (story-only, keyed "Cast": the block brings them in as the camera enters, so they stand in
# the first select's range), and a story spawner ("A" = 1 or 2) for each variable its list sets.
CAST_X = 100   # block x of the first cast member: just right of the view as the camera enters


def event_lists():
    """list id -> [(kind, params)] from the event tables' own rows."""
    from . import tables  # noqa: F401  (puts tools/tables on the path)
    from rows import events
    rows = {row[0]: row for row in events.event_rows()}
    out = {}
    for list_id, cell in events.event_list_rows():
        out[list_id] = [(rows[int(i)][1], rows[int(i)][2]) for i in cell.split(";")]
    return out


def event_blocks():
    """block id -> (enter list id, cast characters, story values)."""
    from . import tables
    lists = event_lists()
    out = {}
    for list_id, events in lists.items():
        stage, slot = divmod(list_id, 100)
        if not 1 <= stage <= 10:
            continue
        ids = tables.stage_blocks(stage)
        block = ids[-1] if slot == 2 or len(ids) < 2 else ids[1]
        cast, story = [], []
        for kind, params in events:
            fields = params.split(";")
            if kind == 0 and fields[0] == "3":
                cast += [int(c) for c in fields[1].split(",") if int(c) and int(c) not in cast]
            if kind == 4:
                story.append(int(fields[1]))
        out[block] = (list_id, cast, story)
    return out


def cast_point(character):
    """The spawn point that brings exactly one unit of this character."""
    from . import tables
    point = 80000 + character % 10000 if character > 20000 else 1000 + character
    return point if point in tables.SPAWN_POINTS else None


def add_events(block, template):
    """Gives a stage block its event list and the spawners the list calls on (blocks without a
    list are left as they are)."""
    from . import blocks
    plan = event_blocks().get(block)
    if not plan:
        return template
    list_id, cast, story = plan
    component = template["components"][0]
    component["m_EnterEventId"] = list_id
    spawners = []
    for i, character in enumerate(cast):
        point = cast_point(character)
        if point:
            spawners.append(blocks.spawner(CAST_X + 25 * i, blocks.GROUND_TOP, point, boss=character > 20000))
    first = len(component["m_Spawners"])
    for j, s in enumerate(spawners):
        obj = blocks.spawner_object(first + j, s)
        obj["components"][1].update({"m_IsStoryOnly": True, "m_VariableKey": "Cast", "m_Variable": 1})
        template["children"].append(obj)
    for k, value in enumerate(story):
        s = blocks.spawner(120 + 30 * k, blocks.GROUND_TOP, 1101 + k, count=1)
        obj = blocks.spawner_object(first + len(spawners) + k, s)
        spawner = obj["components"][1]
        spawner.update({"m_IsStoryOnly": True, "m_VariableKey": "A", "m_Variable": value})
        template["children"].append(obj)
    total = first + len(spawners) + len(story)
    component["m_Spawners"] = [{"ref": f"Spawner{i}"} for i in range(total)]
    return template


# ---- Background layers -----------------------------------------------------------------------------
# Layers ride with the camera and scroll against it at their own rate (a far range of mountains
# barely moves, the clouds a little more), wrapping with a random gap. Local x: the view spans
# -96 to 96, so a piece leaves at -130 and comes back beyond 130.
def background_layers():
    pieces = []
    mountains = [("#9bb7cf", 70, 30), ("#8fadc8", 90, 38), ("#a5c0d6", 60, 26), ("#93b1cb", 80, 34), ("#9ab6ce", 75, 29)]
    for i, (color, width, height) in enumerate(mountains):
        pieces.append(layer(f"Mountain{i}", -100 + 55 * i, -30 + height / 2 - 2, 29, width, height, color, -94, 2, 0.06))
    for i in range(5):
        pieces.append(layer(f"FarCloud{i}", -90 + 50 * i, 20 + (i * 7) % 22, 28, 26 + (i * 5) % 12, 8, "#eef6fd", -93, 1, 0.15))
    return pieces


def layer(name, x, y, z, width, height, color, order, shape, ratio):
    return {"name": name, "position": [x, round(y, 2), z], "components": [
        {"type": "SpriteRenderer", "m_Shape": shape, "m_Size": [width, height], "m_Color": color, "m_SortingOrder": order},
        {"type": "BackGroundRoll", "m_LeftBroder": -130 - width / 2, "m_RightBroder": 130 + width / 2, "m_Ratio": ratio,
         "m_SpriteRenderer": {"ref": f"Main Camera/{name}", "component": "SpriteRenderer"},
         "m_CameraTransform": {"ref": "Main Camera"}}]}


def background_manager():
    return {"type": "BackGroundManager",
            "m_FrontList": [{"ref": f"Main Camera/FarCloud{i}", "component": "BackGroundRoll"} for i in range(5)]}
