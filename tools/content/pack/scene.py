"""The "Battle" scene: camera and sky, the driver with its pool, and the battle's panels."""
from . import items, sounds, sprites, world

SKY = "#8ec8f0"
SKY_TOP, SKY_HORIZON = "#4f9fe0", "#cfeafc"
CAMERA_SPEED = 14
SOUNDS = {"m_Background": sounds.BATTLE_MUSIC, "m_NervousMusic": None, "m_Failed": "Sounds/UI/error",
          "m_VictoryClip": "Sounds/UI/purchase", "m_BtnClip": "Sounds/UI/click"}
WHITE, INK = "#ffffff", "#1f3557"


# ---- Interface pieces -------------------------------------------------------------------------
def rect(anchor_min, anchor_max, size, position, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "m_AnchorMin": list(anchor_min), "m_AnchorMax": list(anchor_max),
            "m_Pivot": list(pivot), "m_SizeDelta": list(size), "m_AnchoredPosition": list(position)}


def full():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def at(anchor, size, position, pivot=(0.5, 0.5)):
    return rect(anchor, anchor, size, position, pivot)


def node(name, transform, *components, children=None, active=True):
    obj = {"name": name}
    if not active:
        obj["active"] = False
    obj["components"] = [transform] + list(components)
    if children:
        obj["children"] = children
    return obj


def image(color, **fields):
    c = {"type": "Image", "m_Color": color}
    c.update(fields)
    return c


def sprite_image(name):
    return image(WHITE, m_Sprite=sprites.path_of(name), m_PreserveAspect=True)


def text(value, size, color=WHITE, alignment=4):
    return {"type": "Text", "m_Text": value, "m_FontSize": size, "m_Alignment": alignment, "m_Color": color}


def label(name, transform, value, size, color=WHITE, alignment=4):
    return node(name, transform, text(value, size, color, alignment))


def button(name, transform, caption, color, caption_size=48):
    return node(name, transform, image(color), {"type": "Button"},
                children=[label("Label", full(), caption, caption_size, INK)])


def fill(color, amount=1, method=0):
    """A filled image the code drives (horizontal from the left unless told)."""
    return image(color, m_Type=2, m_FillMethod=method, m_FillOrigin=0, m_FillAmount=amount)


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


# ---- Panels ---------------------------------------------------------------------------------------
# The display's three corner groups are placed on the screen's corners by the panel itself; what
# stands in them is given from the corner (x to the right, y upwards).
CORNER = (0.5, 0.5)
LEFT = (0, 0.5)
DARK = "#1b1b2acc"
HEALTH, ENERGY1, ENERGY2, SUMMON = "#e8452c", "#ffd52a", "#c86bff", "#5ad1ff"
ENERGY_SCALE = 2  # the energy bar is laid out one unit per energy point, drawn twice as large


def corner(name, children):
    return node(name, at(CORNER, (0, 0), (0, 0)), children=children)


def health():
    # The frame turns red and blinks when health runs low; a dark edge keeps it readable when white.
    return [label("HealthCaption", at(CORNER, (70, 40), (40, -50), LEFT), "HP", 34, INK, 3),
            node("BloodEdge", at(CORNER, (448, 54), (106, -50), LEFT), image("#1f3557")),
            node("BloodFrame", at(CORNER, (440, 46), (110, -50), LEFT), image(WHITE), children=[
                node("Back", rect((0, 0), (1, 1), (-12, -12), (0, 0)), image("#1b1b2a")),
                node("Fill", rect((0, 0), (1, 1), (-20, -20), (0, 0)), fill(HEALTH))])]


def weapon_and_energy():
    # The weapon's icon, and right of it the energy bar: the frame and the fills of levels 1 and 2,
    # hidden while there is no energy.
    layer = lambda name, size, x, component: node(name, at(CORNER, size, (x, 0), LEFT), component, active=False)
    return [node("WeaponIcon", at(CORNER, (84, 84), (40, -118), LEFT),
                 sprite_image(sprites.WEAPON_ICONS[1])),
            {"name": "EnergyBar", "scale": [ENERGY_SCALE, ENERGY_SCALE, 1],
             "components": [at(CORNER, (0, 0), (140, -118), LEFT)],
             "children": [layer("EnergyLayer0", (106, 32), 0, image(DARK)),
                          layer("EnergyLayer1", (100, 26), 3, fill(ENERGY1)),
                          layer("EnergyLayer2", (100, 26), 3, fill(ENERGY2))]}]


def summon_gauge(tl):
    # The caption and the next soldier's portrait belong to the gauge and go with it.
    g = tl + "SummonGauge/"
    return node("SummonGauge", at(CORNER, (520, 64), (40, -190), LEFT), {
        "type": "SummonActorManager", "m_ValueBar": ref(g + "Bar/Fill", "Image"), "m_Icon": ref(g + "Portrait", "Image")},
        children=[label("Caption", at(LEFT, (140, 40), (0, 0), LEFT), "Summon", 30, INK, 3),
                  node("Bar", at(LEFT, (300, 30), (130, 0), LEFT), image(DARK), children=[
                      node("Fill", rect((0, 0), (1, 1), (-6, -6), (0, 0)), fill(SUMMON, 0))]),
                  node("PortraitBack", at(LEFT, (64, 64), (446, 0), LEFT), image("#2f74d6")),
                  node("Portrait", at(LEFT, (56, 56), (450, 0), LEFT), image(WHITE, m_PreserveAspect=True))])


def squad_counts():
    # Each squad's soldiers: its number on a badge and the count beside it.
    badges = []
    for i in range(3):
        x = 150 + 140 * i
        badges += [node(f"Squad{i + 1}", at(CORNER, (120, 50), (x, -255), LEFT), image("#24375c"), children=[
            node("Tag", at(LEFT, (40, 40), (5, 0), LEFT), image("#f2a83b"), children=[
                label("Number", full(), str(i + 1), 30, INK)]),
            label("Count", at(LEFT, (70, 50), (48, 0), LEFT), "0", 38, WHITE, 4)])]
    return [label("SquadsCaption", at(CORNER, (110, 40), (40, -255), LEFT), "Squads", 30, INK, 3)] + badges


def battle_panel():
    from . import slot_bars  # it builds its nodes with this module's helpers
    p = "Canvas/BattlePanel/"
    tl, tr = p + "TopLeftPanel/", p + "TopRightPanel/"
    top = (0.5, 1)
    # A light plate under the top-left readouts, so they read over sky and cave rock alike.
    top_left = corner("TopLeftPanel", [node("ReadoutPlate", at(CORNER, (600, 280), (20, -18), (0, 1)), image("#f4f8ffb4"))]
                      + health() + weapon_and_energy() + [summon_gauge(tl)] + squad_counts())
    top_right = corner("TopRightPanel", [button("PauseButton", at(CORNER, (110, 110), (-30, -30), (1, 1)), "II", "#f2a83b", 54)])
    # The touch stick: its base comes down under the finger, the knob follows the finger's way.
    pad = node("DirectionPad", at(CORNER, (220, 220), (0, 0)), image(WHITE, m_Sprite=sprites.path_of("Ring"),
                                                                    m_PreserveAspect=True, m_RaycastTarget=False),
               active=False, children=[node("Lever", at(CORNER, (96, 96), (0, 0)),
                                            image(WHITE, m_Sprite=sprites.path_of("Knob"), m_RaycastTarget=False))])
    children = [
        label("GoalLabel", at(top, (1000, 64), (0, -50)), "Kill all enemies.", 50),
        label("GoalTimer", at(top, (600, 64), (0, -112)), "", 54),
        top_left,
        top_right,
        corner("BottomRightPanel", []),
        slot_bars.crate_bar(p),
        slot_bars.skill_bar(p),
        slot_bars.fault_panel(p),
        # Soldiers waiting to come back, side by side from the left.
        node("ReviveItems", at((0, 0), (600, 120), (40, 200), (0, 0)),
             {"type": "GridLayoutGroup", "m_CellSize": [110, 110], "m_Spacing": [14, 0], "m_StartCorner": 2,
              "m_ChildAlignment": 6}),
        pad,
    ]
    return node("BattlePanel", full(), {
        "type": "BattlePanel",
        "m_WeaponPanel": ref(p + "WeaponPanel"), "m_SkillPanel": ref(p + "SkillPanel"),
        "m_FaultPanel": ref(p + "FaultPanel"), "m_SummonActorManager": ref(tl + "SummonGauge"),
        "m_BloodBar": ref(tl + "BloodFrame/Fill"), "m_BloodFrame": ref(tl + "BloodFrame"),
        "m_StationalTimerLbl": ref(p + "GoalLabel"), "m_StationalTimer": ref(p + "GoalTimer"),
        "m_WeaponIcon": ref(tl + "WeaponIcon"),
        "m_EnergyLayer0": ref(tl + "EnergyBar/EnergyLayer0"), "m_EnergyLayer1": ref(tl + "EnergyBar/EnergyLayer1"),
        "m_EnergyLayer2": ref(tl + "EnergyBar/EnergyLayer2"),
        "m_ActorGroup1Count": ref(tl + "Squad1/Count"), "m_ActorGroup2Count": ref(tl + "Squad2/Count"),
        "m_ActorGroup3Count": ref(tl + "Squad3/Count"),
        "m_BottomRightPanel": ref(p + "BottomRightPanel"), "m_TopLeftPanel": ref(p + "TopLeftPanel"),
        "m_TopRightPanel": ref(p + "TopRightPanel"),
        "m_DirectionPad": ref(p + "DirectionPad"), "m_DirectionPadLever": ref(p + "DirectionPad/Lever"),
        "m_PauseBtn": ref(tr + "PauseButton"),
        "m_WeaponSprites": [sprites.path_of(n) for n in sprites.WEAPON_ICONS]}, children=children)


def loading_panel():
    p = "Canvas/LoadingPanel/"
    clouds = [node(f"Cloud{i}", at((0.5, 0.5), (150, 70), (-450 + 300 * i, -40)), sprite_image("Cloud"))
              for i in range(4)]
    return node("LoadingPanel", full(), image("#3c7cc0"), {"type": "CanvasGroup"}, {
        "type": "LoadingPanel", "m_Icon": {"ref": p + "Icon"}, "m_Start": -600, "m_Length": 1200, "m_Speed": 1200,
        "m_Clouds": [{"ref": p + c["name"]} for c in clouds], "m_ProgressLabel": {"ref": p + "Progress"}},
        children=[
            label("Title", at((0.5, 0.5), (1200, 120), (0, 180)), "Into battle", 90),
            node("Track", at((0.5, 0.5), (1240, 10), (0, 40)), image("#ffffff66")),
        ] + clouds + [
            node("Icon", at((0.5, 0.5), (160, 90), (-600, 40)), sprite_image("LoadingPlane")),
            label("Progress", at((0.5, 0.5), (600, 70), (0, -140)), "0 %", 52)])


def tutorial():
    t = node("TutorialButton", full(), image("#00000033"), {"type": "Button"}, active=False, children=[
        label("Hint", at((0.5, 0.5), (1200, 80), (0, 260)), "Steer with the stick", 60),
        node("DirectionCircle", at((0, 0), (260, 260), (300, 300)), sprite_image("Ring"), children=[
            node("DirectionLever", at((0.5, 0.5), (110, 110), (0, 0)), sprite_image("Knob"))]),
        node("DirectionFinger", at((0, 0), (70, 90), (370, 230)), sprite_image("Finger"))])
    return t


def chry_panel():
    return node("ChryPanel", full(), image("#000000a0"), {"type": "ChryPanel"}, active=False, children=[
        label("Busy", at((0.5, 0.5), (800, 100), (0, 0)), "Loading...", 60)])


def canvas():
    return {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        battle_panel(),
        node("FullScreenButton", full(), image("#00000001"), {"type": "Button"}, active=False),
        tutorial(),
        world.end_panel(),
        world.pause_panel(),
        chry_panel(),
        loading_panel(),
    ]}


# ---- World --------------------------------------------------------------------------------------
def sky_piece(name, position, size, color, order, shape=0):
    return {"name": name, "position": position, "components": [
        {"type": "SpriteRenderer", "m_Shape": shape, "m_Size": size, "m_Color": color, "m_SortingOrder": order}]}


def blend(a, b, t):
    ca, cb = int(a[1:], 16), int(b[1:], 16)
    parts = [round(((ca >> k) & 255) * (1 - t) + ((cb >> k) & 255) * t) for k in (16, 8, 0)]
    return "#" + "".join(f"{p:02x}" for p in parts)


def camera():
    # The sky rides with the camera, far behind everything (z 30 in front of the camera's -10).
    bands = 24
    sky = [sky_piece(f"Sky{i}", [0, round(54 - 81 / bands * (i + 0.5), 2), 30], [200, round(81 / bands + 0.2, 2)],
                     blend(SKY_TOP, SKY_HORIZON, i / (bands - 1)), -100) for i in range(bands)]
    sky += [sky_piece("Sun", [62, 34, 30], [16, 16], "#fff0a0", -98, 1),
           sky_piece("SunCore", [62, 34, 30], [11, 11], "#ffe066", -97, 1)]
    for i, (x, y, w) in enumerate(((-70, 30, 30), (-20, 40, 22), (30, 24, 34), (85, 44, 20))):
        sky.append(sky_piece(f"Cloud{i}", [x, y, 30], [w, w * 0.36], "#f6fbff", -96, 1))
        sky.append(sky_piece(f"CloudPuff{i}", [x + w * 0.15, y + w * 0.12, 30], [w * 0.5, w * 0.34], "#ffffff", -95, 1))
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 54, "m_BackGroundColor": SKY},
        {"type": "CameraController", "m_StageManager": {"ref": "StageManager"}, "m_Speed": CAMERA_SPEED},
        world.background_manager()],
        "children": sky + world.background_layers()}


def driver(pool):
    c = "Canvas/"
    manager = {"type": "StageManager", "m_Camera": {"ref": "Main Camera", "component": "CameraController"}}
    manager.update(SOUNDS)
    manager.update({
        "m_PlanePrefabPath": "Prefabs/Plane", "m_StageIds": world.STAGE_IDS, "m_PlaneId": 1,
        "m_LoadingPanel": {"ref": c + "LoadingPanel"}, "m_BattlePanel": {"ref": c + "BattlePanel"},
        "m_BattleEndPanel": {"ref": c + "BattleEndPanel"}, "m_PausePanel": {"ref": c + "PausePanel"},
        "m_ChryPanel": {"ref": c + "ChryPanel"}, "m_FullScreenButton": {"ref": c + "FullScreenButton"},
        "m_TutorialButton": {"ref": c + "TutorialButton"},
        "m_DirectionFinger": {"ref": c + "TutorialButton/DirectionFinger"},
        "m_DirectionCircle": {"ref": c + "TutorialButton/DirectionCircle"},
        "m_DirectionLever": {"ref": c + "TutorialButton/DirectionCircle/DirectionLever"},
        "m_ReviveItemParent": {"ref": c + "BattlePanel/ReviveItems"},
        "m_BackGroundManager": {"ref": "Main Camera", "component": "BackGroundManager"},
        "m_FrontLimitation": -6, "m_BackLimitation": 6})
    object_pool = {"type": "ObjectPool"}
    object_pool.update({field: path for field, path, _ in pool})
    return {"name": "StageManager", "components": [manager, object_pool]}


def battle_scene():
    return [camera(), driver(items.pool_templates()), canvas(), {"name": "EventSystem", "components": [
        {"type": "EventSystem"}]}]
