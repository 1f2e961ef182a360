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


def bar(name, anchor, position, width, fill_color):
    """A filled bar: a dark frame and a horizontal fill that the panel drives."""
    return node(name, at(anchor, (width, 34), position, (0, 0.5)), image("#1b1b2acc"), children=[
        node("Fill", rect((0, 0), (1, 1), (-8, -8), (0, 0)),
             image(fill_color, m_Type=2, m_FillMethod=0, m_FillOrigin=0, m_FillAmount=1))])


# ---- Panels ---------------------------------------------------------------------------------------
def battle_panel():
    from . import slot_bars  # it builds its nodes with this module's helpers
    p = "Canvas/BattlePanel/"
    top_left, top, top_right = (0, 1), (0.5, 1), (1, 1)
    # Light plates under the top-left readouts and the score, so they read over sky and cave rock alike.
    plate = "#f4f8ffb4"
    children = [
        node("ReadoutPlate", at(top_left, (580, 220), (20, -18), (0, 1)), image(plate)),
        node("ScorePlate", at(top_right, (400, 135), (-150, -22), (1, 1)), image(plate)),
        label("GoalLabel", at(top, (1000, 64), (0, -50)), "Kill all enemies.", 50),
        label("GoalTimer", at(top, (600, 64), (0, -112)), "", 54),
        label("HealthCaption", at(top_left, (160, 40), (40, -50), (0, 0.5)), "HP", 34, INK, 3),
        bar("HealthBar", top_left, (120, -50), 420, "#e8452c"),
        label("EnergyCaption", at(top_left, (160, 40), (40, -100), (0, 0.5)), "Energy", 30, INK, 3),
        bar("EnergyBar", top_left, (160, -100), 380, "#ffd52a"),
        label("WeaponLabel", at(top_left, (520, 44), (40, -150), (0, 0.5)), "Cobblestone", 36, INK, 3),
        label("KillLabel", at(top_right, (360, 50), (-170, -60), (1, 0.5)), "Kills 0", 42, INK, 5),
        label("GoldLabel", at(top_right, (360, 50), (-170, -115), (1, 0.5)), "Gold 0", 42, "#8a5a00", 5),
        button("PauseButton", at(top_right, (110, 110), (-30, -30), (1, 1)), "II", "#f2a83b", 54),
        slot_bars.crate_bar(p),
        slot_bars.skill_bar(p),
        node("FaultPanel", at((0.5, 0), (900, 140), (0, 40), (0.5, 0)), {"type": "FaultPanel"}),
        label("SummonCaption", at(top_left, (200, 40), (40, -195), (0, 0.5)), "Summon", 30, INK, 3),
        node("SummonGauge", at((0, 1), (360, 26), (170, -195), (0, 0.5)), image("#1b1b2acc"),
             {"type": "SummonActorManager", "m_Bar": {"ref": p + "SummonGauge/Fill", "component": "Image"}},
             children=[node("Fill", rect((0, 0), (1, 1), (-6, -6), (0, 0)),
                            image("#5ad1ff", m_Type=2, m_FillMethod=0, m_FillOrigin=0, m_FillAmount=0))]),
        node("ReviveItems", at((0, 0), (600, 120), (40, 200), (0, 0))),
    ]
    return node("BattlePanel", full(), {
        "type": "BattlePanel",
        "m_WeaponPanel": {"ref": p + "WeaponPanel"}, "m_SkillPanel": {"ref": p + "SkillPanel"},
        "m_FaultPanel": {"ref": p + "FaultPanel"}, "m_SummonActorManager": {"ref": p + "SummonGauge"},
        "m_StationalLbl": {"ref": p + "GoalLabel"}, "m_StationalTimer": {"ref": p + "GoalTimer"},
        "m_HealthBar": {"ref": p + "HealthBar/Fill"}, "m_EnergyBar": {"ref": p + "EnergyBar/Fill"},
        "m_WeaponLabel": {"ref": p + "WeaponLabel"}, "m_PauseButton": {"ref": p + "PauseButton"},
        "m_KillLabel": {"ref": p + "KillLabel"}, "m_GoldLabel": {"ref": p + "GoldLabel"}}, children=children)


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
