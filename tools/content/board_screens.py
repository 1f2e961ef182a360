#!/usr/bin/env python3
"""Writes the menu scene's board screens and the pictures they use:
  content/Scenes/MainScene/combine.json   the merge board (the Combine page of the main menu)
  content/Scenes/MainScene/chapter.json   the chapter map with its stage card
  content/Scenes/MainScene/barracks.json  the barracks
  content/Scenes/MainScene/training.json  the training screen
  content/Prefabs/HeadIcon/Hero<n>.json   a head picture per player unit type (the 头像路径 column)
  content/Sprites/Heads/*.svg             the heads of the player's types and of the enemy types
  content/Sprites/Chapter/*.svg           the stage icon pictures (cleared, next, locked)

Layouts are on the 1920 x 1080 canvas, centre at (0, 0). Every label that can grow wraps inside
its rectangle, and every scroll view clips its content.

Run from the repository root: python3 tools/content/board_screens.py [--out DIR]
"""
import argparse
import json
import math
import os

MIDDLE = 4  # TextAnchor.MiddleCenter
LEFT = 3    # TextAnchor.MiddleLeft
INK, PAPER, WOOD, DIM = "#3a2306", "#f3e2bd", "#c9a27a", "#000000a0"
GREEN, GREY, GOLD, RED = "#4f9a3a", "#8a8a8a", "#e0a526", "#b83a2f"
ROOT_COMBINE = "Canvas/Panel_Main/Combine"
ROOT_CHAPTER = "Canvas/Panel_Chapter"
ROOT_BARRACKS = "Canvas/PanelBarracks"
ROOT_TRAINING = "Canvas/PanelTraining"


# ---- object helpers -----------------------------------------------------------------------------

def rect(size=(100, 100), at=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]}
    return {"type": "RectTransform", "m_AnchorMin": list(anchor), "m_AnchorMax": list(anchor),
            "m_Pivot": list(pivot), "m_SizeDelta": list(size), "m_AnchoredPosition": list(at)}


def obj(name, *components, children=(), active=True, r=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = [r or rect()] + list(components)
    if children:
        o["children"] = list(children)
    return o


def image(color="#ffffff", sprite=None, raycast=True, aspect=False):
    c = {"type": "Image", "m_Color": color}
    if sprite:
        c["m_Sprite"] = sprite
    if aspect:
        c["m_PreserveAspect"] = True
    if not raycast:
        c["m_RaycastTarget"] = False
    return c


def text(value, size=36, color=INK, align=MIDDLE, wrap=False):
    c = {"type": "Text", "m_Text": value, "m_FontSize": size, "m_Alignment": align, "m_Color": color}
    if wrap:
        c["m_Wrap"] = True
    return c


def label(name, value, size=36, box=(300, 60), at=(0, 0), color=INK, align=MIDDLE, wrap=False, **kw):
    return obj(name, text(value, size, color, align, wrap), r=rect(box, at, **kw))


def button(name, caption, box, at, color=GREEN, size=40, extra=(), caption_color="#ffffff", **kw):
    return obj(name, image(color), {"type": "Button"}, *extra, r=rect(box, at, **kw),
               children=[obj("Label", text(caption, size, caption_color), r=rect(stretch=True))])


def actions(*lines):
    return {"type": "ButtonAction", "m_Actions": list(lines)}


def ref(path):
    return {"ref": path}


def figure(name, at, fit):
    """A unit figure placed by content: the figure template, shown, centred at `at` and scaled so
    any character fits `fit` (its references are its own: they name objects from the template's
    root)."""
    return {"include": "Prefabs/UI/UIAnimateUnit", "name": name, "active": True,
            "components": [rect((115, 150), at),
                           {"type": "UIAnimateUnit", "m_LvObj": ref("Badge"), "m_LvLabel": ref("Badge/Label"),
                            "m_GoldObj": ref("Gold"), "m_GoldLabel": ref("Gold/Label"), "m_FitSize": list(fit)}]}


BACK_TO_MAIN = actions("camera Center 1", "show_panel Panel_Main 0.2 FadeOut")


# ---- head pictures -------------------------------------------------------------------------------

SKIN = {"goblin": ("#6fae3e", "#4f8a2a"), "ogre": ("#a08c74", "#7c6a56"), "troll": ("#5f8fc4", "#44709f")}
# type digit -> (race, emblem)
TYPES = {
    101: ("goblin", "sword"), 102: ("goblin", "bow"), 103: ("goblin", "helmet"), 104: ("goblin", "sling"),
    111: ("ogre", "club"), 112: ("ogre", "hat"), 121: ("troll", "axe"), 122: ("troll", "spear"), 123: ("troll", "hat"),
}
PLAYER_TRIM, ENEMY_TRIM = "#2f62b8", RED


def emblem_svg(kind):
    return {
        "sword": '<path d="M78 18 L86 26 L56 56 L50 50 Z" fill="#d9dde3" stroke="#333" stroke-width="2"/>'
                 '<rect x="44" y="50" width="14" height="6" transform="rotate(45 51 53)" fill="#7a4b22"/>',
        "bow": '<path d="M80 14 Q100 50 80 86" fill="none" stroke="#7a4b22" stroke-width="5"/>'
               '<line x1="80" y1="14" x2="80" y2="86" stroke="#eee" stroke-width="2"/>',
        "helmet": '<path d="M26 42 Q50 8 74 42 Z" fill="#b8bec8" stroke="#333" stroke-width="2"/>'
                  '<rect x="47" y="14" width="6" height="14" fill="#c33"/>',
        "sling": '<circle cx="80" cy="24" r="7" fill="#888" stroke="#333" stroke-width="2"/>',
        "club": '<path d="M70 84 L86 20 Q94 14 96 24 L80 86 Z" fill="#8b5a2b" stroke="#333" stroke-width="2"/>',
        "hat": '<path d="M24 40 L50 2 L76 40 Z" fill="#6a3fa0" stroke="#333" stroke-width="2"/>'
               '<circle cx="50" cy="16" r="4" fill="#f8d56a"/>',
        "axe": '<line x1="82" y1="20" x2="82" y2="90" stroke="#7a4b22" stroke-width="6"/>'
               '<path d="M82 22 Q100 30 96 52 L82 46 Z" fill="#c9ced6" stroke="#333" stroke-width="2"/>',
        "spear": '<line x1="84" y1="10" x2="84" y2="92" stroke="#7a4b22" stroke-width="5"/>'
                 '<path d="M84 2 L92 18 L76 18 Z" fill="#c9ced6" stroke="#333" stroke-width="2"/>',
    }[kind]


def head_svg(type_digit, trim):
    race, kind = TYPES[type_digit]
    skin, shade = SKIN[race]
    ears = ""
    if race == "goblin":
        ears = (f'<path d="M24 50 L4 34 L28 42 Z" fill="{skin}" stroke="{shade}" stroke-width="2"/>'
                f'<path d="M76 50 L96 34 L72 42 Z" fill="{skin}" stroke="{shade}" stroke-width="2"/>')
    face_w = {"goblin": 24, "ogre": 32, "troll": 22}[race]
    face_h = {"goblin": 24, "ogre": 26, "troll": 30}[race]
    tusks = ""
    if race != "goblin":
        tusks = '<path d="M40 66 L42 58 L45 66 Z M55 66 L58 58 L60 66 Z" fill="#fffbe8"/>'
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">'
        f'<circle cx="50" cy="50" r="47" fill="{trim}"/>'
        '<circle cx="50" cy="50" r="41" fill="#f6ecd2"/>'
        f'{ears}<ellipse cx="50" cy="54" rx="{face_w}" ry="{face_h}" fill="{skin}" stroke="{shade}" stroke-width="3"/>'
        '<circle cx="41" cy="50" r="4" fill="#1d1d24"/><circle cx="59" cy="50" r="4" fill="#1d1d24"/>'
        f'<path d="M40 64 Q50 70 60 64" fill="none" stroke="#1d1d24" stroke-width="3"/>{tusks}'
        f'{emblem_svg(kind)}</svg>\n')


STAGE_ICONS = {
    "StageCleared": ("#4f9a3a", "#2f6a22", '<path d="M30 52 L44 66 L72 36" fill="none" stroke="#fff" stroke-width="9"/>'),
    "StageNext": ("#f2b630", "#b07a10", '<path d="M50 22 L58 42 L80 42 L62 56 L70 78 L50 64 L30 78 L38 56 L20 42 L42 42 Z" fill="#fff"/>'),
    "StageLocked": ("#9a9a9a", "#5e5e5e", '<rect x="34" y="46" width="32" height="26" rx="4" fill="#eee"/>'
                    '<path d="M40 46 L40 38 Q50 24 60 38 L60 46" fill="none" stroke="#eee" stroke-width="6"/>'),
}


def stage_icon_svg(fill, edge, mark):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">'
            f'<circle cx="50" cy="50" r="46" fill="{edge}"/><circle cx="50" cy="50" r="40" fill="{fill}"/>'
            f'{mark}</svg>\n')


def head_prefab(type_digit):
    return obj(f"HeadIcon{type_digit}", image(sprite=f"Sprites/Heads/Hero{type_digit}", raycast=False, aspect=True),
               r=rect((110, 110)))


# ---- merge board ---------------------------------------------------------------------------------

SLOT, SLOT_GAP, COLUMNS, ROWS = 150, 16, 5, 4
BOARD_X, BOARD_Y = 10, 0


def slot_position(i):
    col, row = i % COLUMNS, i // COLUMNS
    x = BOARD_X + (col - (COLUMNS - 1) / 2) * (SLOT + SLOT_GAP)
    y = BOARD_Y + ((ROWS - 1) / 2 - row) * (SLOT + SLOT_GAP)
    return [x, y]


def unit_picture(name, at=(0, 0), size=140, draggable=True):
    """A token: the head picture's holder and a level badge."""
    comps = [image("#ffffff26"), {"type": "CombineUnitItem", "m_HeadIcon": None, "m_TextLv": None,
                                   "m_AllowDrag": draggable}]
    return name, comps, rect((size, size), at)


def token(name, at=(0, 0), size=140, draggable=True, root=""):
    _, comps, r = unit_picture(name, at, size, draggable)
    comps[1]["m_HeadIcon"] = ref(f"{root}/{name}/Head")
    comps[1]["m_TextLv"] = ref(f"{root}/{name}/Badge/Lv")
    return obj(name, *comps, r=r, children=[
        obj("Head", r=rect((size - 20, size - 20))),
        obj("Badge", image(sprite="Sprites/UI/Badge", raycast=False), r=rect((60, 60), (size / 2 - 22, -size / 2 + 22)),
            children=[obj("Lv", text("1", 34, INK), r=rect(stretch=True))]),
    ])


def combine_screen():
    root = ROOT_COMBINE
    slots = [obj(f"Slot{i}", image("#d8bd88"), {"type": "CanvasGroup"}, r=rect((SLOT, SLOT), slot_position(i)))
             for i in range(COLUMNS * ROWS)]
    shop_row = obj("ShopRow", image("#fff3d6"), {"type": "Button"},
                   {"type": "CombineShopItem", "m_HeadIcon": ref(f"{root}/Templates/ShopRow/Head"),
                    "m_TextLv": ref(f"{root}/Templates/ShopRow/Level"), "m_TextPrice": ref(f"{root}/Templates/ShopRow/Price"),
                    "m_Locked": ref(f"{root}/Templates/ShopRow/Locked"),
                    "m_TextLock": ref(f"{root}/Templates/ShopRow/Locked/Text"),
                    "m_TextName": ref(f"{root}/Templates/ShopRow/Name")},
                   r=rect((360, 140)), active=False, children=[
                       obj("Head", r=rect((110, 110), (-110, 0))),
                       label("Name", "", 28, (220, 40), (65, 44), align=LEFT),
                       label("LevelCaption", "Lv", 28, (60, 44), (-20, 2)),
                       label("Level", "1", 36, (80, 44), (40, 2), align=LEFT),
                       obj("Coin", image(sprite="Sprites/UI/Coin", raycast=False), r=rect((40, 40), (-20, -42))),
                       label("Price", "0", 36, (170, 44), (85, -42), align=LEFT),
                       obj("Locked", image("#2b2b2bf2"), r=rect(stretch=True), children=[
                           obj("Text", text("Unlock Stage : 1", 32, "#ffffff", wrap=True), r=rect((330, 120)))]),
                   ])
    tok = token("Token", root=f"{root}/Templates")
    tok["active"] = False
    shop = obj("Shop", image("#e6cf9f"), {"type": "RectMask2D"},
               {"type": "ScrollRect", "m_Content": ref(f"{root}/Shop/Content"), "m_Horizontal": False, "m_Vertical": True},
               r=rect((390, 600), (-720, -50)), children=[
                   obj("Content", {"type": "GridLayoutGroup", "m_CellSize": [360, 140], "m_Spacing": [0, 10],
                                   "m_Constraint": 1, "m_ConstraintCount": 1, "m_ChildAlignment": 1},
                       r=rect((390, 8 * 150 + 10), (0, 0), anchor=(0.5, 1), pivot=(0.5, 1)))])
    dialog_box = lambda size: rect(size)  # noqa: E731
    confirm = obj("Confirm", image(DIM), {
        "type": "CombineConfirm",
        "m_Head_1": ref(f"{root}/Confirm/Box/Head1"), "m_Head_2": ref(f"{root}/Confirm/Box/Head2"),
        "m_Head_3": ref(f"{root}/Confirm/Box/Head3"), "m_Head_4": ref(f"{root}/Confirm/Box/Result2/Head4"),
        "m_TextPercent_1": ref(f"{root}/Confirm/Box/Percent1"),
        "m_TextPercent_2": ref(f"{root}/Confirm/Box/Result2/Percent2"),
        "m_ButtonSwitch": ref(f"{root}/Confirm/Box/Swap"), "m_Result2": [ref(f"{root}/Confirm/Box/Result2")],
        "m_ButtonConfirm": ref(f"{root}/Confirm/Box/MergeButton"), "m_ButtonCancel": ref(f"{root}/Confirm/Box/CancelButton"),
        "m_SwitchButton": ref(f"{root}/Confirm/Box/Swap")}, r=rect(stretch=True), active=False, children=[
        obj("Box", image(PAPER), r=dialog_box((940, 640)), children=[
            label("Title", "Merge two different soldiers?", 44, (860, 70), (0, 270), wrap=True),
            token("Head1", (-200, 150), 130, False, f"{root}/Confirm/Box"),
            label("Plus", "+", 70, (80, 80), (0, 150)),
            token("Head2", (200, 150), 130, False, f"{root}/Confirm/Box"),
            label("Becomes", "becomes one of", 32, (500, 50), (0, 50)),
            token("Head3", (-200, -50), 130, False, f"{root}/Confirm/Box"),
            label("Percent1", "50%", 38, (200, 50), (-200, -140)),
            obj("Result2", r=rect(stretch=True), children=[
                token("Head4", (200, -50), 130, False, f"{root}/Confirm/Box/Result2"),
                label("Percent2", "50%", 38, (200, 50), (200, -140))]),
            button("MergeButton", "Merge", (240, 90), (-290, -245)),
            button("Swap", "Swap", (240, 90), (0, -245), color=GOLD),
            button("CancelButton", "Cancel", (240, 90), (290, -245), color=GREY),
        ])])
    sell = obj("SellConfirm", image(DIM), {
        "type": "CombineSellConfirm", "m_HeadIcon": ref(f"{root}/SellConfirm/Box/Head"),
        "m_TextPrice": ref(f"{root}/SellConfirm/Box/Price"),
        "m_ButtonConfirm": ref(f"{root}/SellConfirm/Box/SellButton"),
        "m_ButtonCancel": ref(f"{root}/SellConfirm/Box/CancelButton")}, r=rect(stretch=True), active=False, children=[
        obj("Box", image(PAPER), r=dialog_box((720, 480)), children=[
            label("Title", "Sell this soldier?", 46, (640, 70), (0, 180)),
            token("Head", (0, 60), 140, False, f"{root}/SellConfirm/Box"),
            obj("Coin", image(sprite="Sprites/UI/Coin", raycast=False), r=rect((50, 50), (-80, -60))),
            label("Price", "0", 46, (200, 60), (60, -60), align=LEFT),
            button("SellButton", "Sell", (240, 90), (-150, -170), color=RED),
            button("CancelButton", "Cancel", (240, 90), (150, -170), color=GREY),
        ])])
    return obj("Combine", {
        "type": "Panel_Combine", "m_ShopContainer": ref(f"{root}/Shop"),
        "m_ShopItemPrefab": ref(f"{root}/Templates/ShopRow"), "m_ActorItemPrefab": ref(f"{root}/Templates/Token"),
        "m_Confirm": ref(f"{root}/Confirm"), "m_Slots": [ref(f"{root}/Board/Slot{i}") for i in range(len(slots))],
        "m_SellTip": ref(f"{root}/SellTipHolder/SellTip"), "m_SellPrice": ref(f"{root}/SellTipHolder/SellTip/Price"),
        "m_SellConfirm": ref(f"{root}/SellConfirm"), "m_Recycle": ref(f"{root}/Recycle"),
        "m_TutorialFinger": ref(f"{root}/Finger"), "m_TutorialTip": ref(f"{root}/LessonTip")},
        r=rect(stretch=True), children=[
            obj("Frame", image("#f3e2bdee", raycast=False), r=rect((1860, 760), (0, 20))),
            label("ShopTitle", "Soldiers for sale", 38, (390, 60), (-720, 285)),
            shop,
            # The recycle area and the sell hint come before the board, so a dragged token draws over them.
            obj("Recycle", image(WOOD), r=rect((300, 300), (700, -170)), children=[
                label("Caption", "Drop a soldier here to sell it", 34, (260, 200), (0, 0), color="#ffffff", wrap=True)]),
            # The hint bobs about its holder's origin.
            obj("SellTipHolder", r=rect((300, 120), (700, 90)), children=[
                obj("SellTip", image("#3a2306d0", raycast=False), r=rect((300, 120)), active=False, children=[
                    label("Caption", "Sells for", 30, (280, 40), (0, 28), color="#ffffff"),
                    label("Price", "0", 40, (280, 50), (0, -22), color="#f8d56a")])]),
            obj("Board", r=rect((COLUMNS * (SLOT + SLOT_GAP), ROWS * (SLOT + SLOT_GAP)), (0, 0)), children=slots),
            obj("LessonTip", image("#1b2a47dd", raycast=False), r=rect((840, 64), (BOARD_X, 365)), active=False, children=[
                label("Text", "Drag a goblin onto the other goblin to merge them", 32, (820, 60), color="#ffffff", wrap=True)]),
            obj("Finger", image(sprite="Sprites/UI/Finger", raycast=False), r=rect((110, 110)), active=False),
            obj("Templates", r=rect((0, 0)), children=[shop_row, tok]),
            confirm, sell,
        ])


# ---- chapter map ---------------------------------------------------------------------------------

CHAPTER_COLOURS = ["#7fb04a", "#b0894a", "#5a9fc0", "#c06a4a", "#8a6ac0",
                   "#4ab08a", "#c0a84a", "#6a7ac0", "#c04a7a", "#5a5a5a"]
CELL, CELL_GAP = 300, 20


def icon_position(j):
    return [-810 + j * 180, round(150 * math.sin(j * 0.95) - 10)]


def chapter_screen():
    root = ROOT_CHAPTER
    chapters = []
    for k in range(10):
        first, last = 10 * k + 1, 10 * k + 10
        chapters.append(obj(f"Chapter{k + 1}", image(CHAPTER_COLOURS[k]), {"type": "Button"}, r=rect((CELL, 340)), children=[
            label("Label", f"Chapter {k + 1}", 48, (280, 80), (0, 60), color="#ffffff"),
            obj("Lock", image("#1d1d2490", raycast=False), r=rect(stretch=True), active=k > 0, children=[
                label("Text", f"Clear stage {first - 1} to open", 32, (260, 100), (0, -105), color="#ffffff", wrap=True)]),
            label("Stages", f"Stages {first} - {last}", 32, (280, 50), (0, 0), color="#ffffff"),
        ]))
    pages = []
    for p in range(10):
        icons = [obj(f"Stage{10 * p + j + 1}", image(sprite="Sprites/Chapter/StageLocked"), {"type": "Button"},
                     r=rect((100, 100), icon_position(j)),
                     children=[obj("Label", image("#1d1d24d8", raycast=False), r=rect((56, 34), (0, -62)), children=[
                         label("Number", str(10 * p + j + 1), 28, (56, 34), color="#ffffff")])])
                 for j in range(10)]
        pages.append(obj(f"Page{p + 1}", r=rect(stretch=True), children=icons))
    heads = [f"Sprites/Heads/Enemy{t}" for t in (101, 102, 103, 111, 112, 121, 122, 123)]
    head = obj("EnemyHead", image("#fff3d6"), {"type": "Button"},
               {"type": "Panel_StageEnemyHead", "m_EnemyImg": ref(f"{root}/StageDetail/Templates/EnemyHead/Picture"),
                "m_AttributeCountLable": ref(f"{root}/StageDetail/Templates/EnemyHead/Count"), "m_Sprites": heads},
               r=rect((180, 180)), active=False, children=[
                   obj("Picture", image(sprite=heads[0], raycast=False, aspect=True), r=rect((130, 130), (0, 15))),
                   label("Count", "0", 34, (120, 44), (0, -68), color=RED)])
    effect_rows = [obj(f"Effect{i}", r=rect((560, 56), (170, 60 - 66 * i)), active=False, children=[
        obj("Bullet", image(GOLD, raycast=False), r=rect((18, 18), (-265, 0))),
        obj("Space", r=rect((0, 0))),
        label("Name", "", 30, (400, 56), (-40, 0), align=LEFT),
        label("Level", "", 32, (120, 56), (220, 0), color=RED)]) for i in range(6)]
    enemy_side = obj("Enemy", {"type": "Panel_StageEnemy", "m_EnemyName": ref(f"{root}/StageDetail/Box/Enemy/Name"),
                               "m_AttributesCountLabel": ref(f"{root}/StageDetail/Box/Enemy/Total/Value"),
                               "m_GroupTransform": ref(f"{root}/StageDetail/Box/Enemy/Effects"),
                               "CurrentUnit": ref(f"{root}/StageDetail/Box/Enemy/Figure"),
                               "animationUnits": [ref(f"{root}/StageDetail/Box/Enemy/Figure")]},
                     r=rect(stretch=True), active=False, children=[
                         figure("Figure", (-300, -100), (300, 260)),
                         label("Name", "", 48, (600, 70), (170, 220)),
                         obj("Total", r=rect((600, 60), (170, 150)), children=[
                             label("Caption", "Strengthened by", 32, (360, 60), (-80, 0), align=LEFT),
                             label("Value", "0", 40, (120, 60), (220, 0), color=RED)]),
                         obj("Effects", r=rect((600, 420), (0, -60)), children=effect_rows)])
    card = obj("StageDetail", image(DIM), {
        "type": "Panel_StageDetail", "m_StageName": ref(f"{root}/StageDetail/Box/Info/Name"),
        "m_StageTitle": ref(f"{root}/StageDetail/Box/Title"), "m_StageDesp": ref(f"{root}/StageDetail/Box/Info/Description"),
        "m_StageInfo": ref(f"{root}/StageDetail/Box/Info"), "m_EnemyDetail": ref(f"{root}/StageDetail/Box/Enemy"),
        "m_Btn_EnemyClose": ref(f"{root}/StageDetail/Box/EnemyClose"),
        "m_ScrollContent": ref(f"{root}/StageDetail/Box/Info/Enemies"),
        "m_EnemyHeadPrefab": ref(f"{root}/StageDetail/Templates/EnemyHead"),
        "m_StartButton": ref(f"{root}/StageDetail/Box/Info/StartButton"),
        "m_ExitButton": ref(f"{root}/StageDetail/Box/ExitButton"),
        "m_EnemyCloseButton": ref(f"{root}/StageDetail/Box/EnemyClose"),
        # The enemy's figure draws outside the card's fade: it goes while the card fades out.
        "animationUnits": [ref(f"{root}/StageDetail/Box/Enemy/Figure")]}, r=rect(stretch=True), active=False, children=[
        obj("Box", image(PAPER), r=rect((1160, 720), (0, -10)), children=[
            label("Title", "", 60, (900, 80), (0, 300)),
            obj("Info", r=rect(stretch=True), children=[
                label("Name", "", 34, (900, 50), (0, 235), color="#7a4b22"),
                label("Description", "", 34, (960, 170), (0, 120), wrap=True),
                obj("Enemies", image("#e6cf9f"), {"type": "RectMask2D"},
                    {"type": "ScrollRect", "m_Content": ref(f"{root}/StageDetail/Box/Info/Enemies/Content"),
                     "m_Horizontal": True, "m_Vertical": False},
                    r=rect((960, 200), (0, -80)), children=[
                        obj("Content", {"type": "GridLayoutGroup", "m_CellSize": [180, 180], "m_Spacing": [20, 0],
                                        "m_ChildAlignment": 3},
                            r=rect((0, 200), (0, 0), anchor=(0, 0.5), pivot=(0, 0.5)))]),
                button("StartButton", "Start", (340, 110), (0, -270), size=52),
            ]),
            enemy_side,
            button("EnemyClose", "Back", (200, 80), (-460, 300), color=GREY, size=36),
            button("ExitButton", "X", (90, 90), (520, 300), color=RED, size=48),
        ]),
        obj("Templates", r=rect((0, 0)), children=[head]),
    ])
    return obj("Panel_Chapter", {
        "type": "Panel_Chapter", "m_ScrollChapters": ref(f"{root}/ChapterRow"),
        "m_GridLayoutGroup": ref(f"{root}/ChapterRow/Content"), "m_StageIcons": ref(f"{root}/StageIcons"),
        "m_StageCursor": ref(f"{root}/Cursor"), "m_StageDetail": ref(f"{root}/StageDetail"),
        "m_IconTypes": ["Sprites/Chapter/StageCleared", "Sprites/Chapter/StageNext", "Sprites/Chapter/StageLocked"],
        "m_BackButton": ref(f"{root}/BackButton"), "m_PageTitle": ref(f"{root}/PageTitle")},
        r=rect(stretch=True), active=False, children=[
        obj("Banner", image("#1b2a47cc", raycast=False), r=rect((0, 120), (0, 0), anchor=(0.5, 1), pivot=(0.5, 1))),
        label("Title", "World Map", 64, (800, 100), (0, 480), color="#ffffff"),
        dict(label("PageTitle", "Chapter 1", 52, (600, 80), (0, 330), color="#1b2a47"), active=False),
        obj("ChapterRow", image("#1b2a4766"), {"type": "RectMask2D"},
            {"type": "ScrollRect", "m_Content": ref(f"{root}/ChapterRow/Content"), "m_Horizontal": True, "m_Vertical": False},
            r=rect((1640, 380), (0, 0)), children=[
                obj("Content", {"type": "GridLayoutGroup", "m_CellSize": [CELL, 340], "m_Spacing": [CELL_GAP, 0],
                                "m_ChildAlignment": 3},
                    r=rect((10 * (CELL + CELL_GAP), 360), (20, 0), anchor=(0, 0.5), pivot=(0, 0.5)), children=chapters)]),
        # The cursor is a halo behind the icon in hand, so the stage number stays readable.
        obj("Cursor", image(sprite="Sprites/UI/Ring", raycast=False), r=rect((150, 150)), active=False),
        obj("StageIcons", r=rect(stretch=True), active=False, children=pages),
        button("BackButton", "Back", (220, 96), (150, 80), color=GREY, anchor=(0, 0)),
        card,
    ])


# ---- barracks ------------------------------------------------------------------------------------

def barracks_screen():
    root = ROOT_BARRACKS
    squads = []
    for i, x in enumerate((-620, 0, 620), start=1):
        squads += [
            obj(f"Group{i}", image("#c9b083"), {"type": "BarracksArea", "GroupId": i, "GroupNum": ref(f"{root}/Group{i}Count")},
                r=rect((600, 400), (x, 350), pivot=(0.5, 1))),
            label(f"Group{i}Title", f"Squad {i}", 40, (300, 60), (x - 120, 315)),
            label(f"Group{i}Count", "0", 40, (200, 60), (x + 200, 315), color="#7a4b22"),
        ]
    return obj("PanelBarracks", image("#e9d7ae"), {
        "type": "PanelBarracks", "Reserve": ref(f"{root}/Reserve"), "Group1": ref(f"{root}/Group1"),
        "Group2": ref(f"{root}/Group2"), "Group3": ref(f"{root}/Group3"), "TroopText": ref(f"{root}/Troops"),
        "CostText": ref(f"{root}/RecruitButton/Cost"), "DragLayer": ref(f"{root}/DragLayer"),
        "Tutorial": ref(f"{root}/Lesson"), "m_RecruitButton": ref(f"{root}/RecruitButton")},
        r=rect(stretch=True), active=False, children=[
            label("Title", "Barracks", 64, (600, 90), (0, 480)),
            label("Troops", "", 40, (700, 60), (0, 405)),
            *squads,
            obj("Reserve", image("#b89c6c"), {"type": "BarracksArea", "GroupId": 0, "GroupNum": ref(f"{root}/ReserveCount")},
                r=rect((1840, 400), (0, -310))),
            label("ReserveTitle", "Reserve", 40, (300, 60), (-780, -80)),
            label("ReserveCount", "0 / 20", 40, (300, 60), (760, -80), color="#7a4b22"),
            obj("RecruitButton", image(GREEN), {"type": "Button"}, r=rect((340, 100), (-200, -70), anchor=(1, 1)), children=[
                label("Label", "Recruit", 40, (170, 60), (-70, 0), color="#ffffff"),
                obj("Coin", image(sprite="Sprites/UI/Coin", raycast=False), r=rect((40, 40), (45, 0))),
                label("Cost", "0", 36, (90, 50), (115, 0), color="#f8d56a", align=LEFT)]),
            button("BackButton", "Back", (220, 96), (150, -70), color=GREY, extra=[BACK_TO_MAIN], anchor=(0, 1)),
            obj("DragLayer", r=rect(stretch=True)),
            obj("Lesson", image(DIM), r=rect(stretch=True), active=False, children=[
                obj("Box", image(PAPER), r=rect((900, 420)), children=[
                    label("Text", "Drag soldiers from the reserve into a squad, or between squads. A squad holds "
                                  "10 soldiers; Recruit adds the newest soldier type to the reserve.",
                          38, (820, 240), (0, 60), wrap=True),
                    button("CloseButton", "OK", (220, 90), (0, -140), extra=[actions(f"set_active {root}/Lesson false")])])]),
        ])


# ---- training ------------------------------------------------------------------------------------

TRAINING_TYPES = [  # (id, race, shown name)
    (10101, 1, "Goblin Warrior"), (10102, 1, "Goblin Archer"), (10103, 1, "Goblin Knight"), (10111, 2, "Ogre Warrior"),
    (10112, 2, "Ogre Wizard"), (10121, 3, "Axe Troll"), (10122, 3, "Javelin Troll"), (10123, 3, "Troll Wizard"),
]


def attribute_row(i, root):
    path = f"{root}/Sub/Attributes/Row{i}"

    def train_button(name, colour):
        return obj(name, image(colour), {"type": "Button"}, r=rect((260, 100), (380, 0)), children=[
            label("Caption", "Train", 34, (200, 44), (0, 22), color="#ffffff"),
            label("Cost", "100", 34, (200, 44), (20, -22), color="#f8d56a"),
            obj("Coin", image(sprite="Sprites/UI/Coin", raycast=False), r=rect((34, 34), (-60, -22)))])
    return obj(f"Row{i}", image("#fff3d6"), {"type": "UITrainingAttr", "txt_Type": ref(f"{path}/Name"),
                                             "txt_Lv": ref(f"{path}/Level"), "btn_Enable": ref(f"{path}/Train"),
                                             "btn_Disable": ref(f"{path}/TrainGrey")},
               r=rect((1100, 200), (230, 220 - 220 * i)), children=[
                   button("Info", "?", (64, 64), (-500, 50), color=GOLD, size=40),
                   label("Name", "", 40, (520, 60), (-190, 50), align=LEFT),
                   label("Requirement", "", 28, (760, 90), (-100, -45), align=LEFT, wrap=True),
                   label("Level", "(lv.0)", 38, (200, 60), (170, 50), color="#7a4b22"),
                   train_button("Train", GREEN), train_button("TrainGrey", GREY)])


def training_screen():
    root = ROOT_TRAINING
    type_buttons = []
    for n, (hero, race, name) in enumerate(TRAINING_TYPES):
        x, y = -630 + (n % 4) * 420, 140 - (n // 4) * 380
        type_buttons.append(obj(f"Type{hero}", image("#fff3d6"), {"type": "Button"},
                                actions(f"call PanelTraining.OpenSubPanel {hero} {race}"), r=rect((380, 340), (x, y)),
                                children=[obj("Head", image(sprite=f"Sprites/Heads/Hero{hero - 10000}", raycast=False, aspect=True),
                                              r=rect((200, 200), (0, 40))),
                                          label("Name", name, 38, (360, 60), (0, -120))]))
    return obj("PanelTraining", image("#e9d7ae"), {
        "type": "PanelTraining", "mainPage": ref(f"{root}/Main"), "subPage": ref(f"{root}/Sub")},
        r=rect(stretch=True), active=False, children=[
            label("Title", "Training", 64, (600, 90), (0, 480)),
            obj("Main", {"type": "TrainingMain"}, r=rect(stretch=True), children=[
                label("Hint", "Choose a soldier type to train", 40, (900, 60), (0, 380)), *type_buttons,
                button("BackButton", "Back", (220, 96), (150, -70), color=GREY, extra=[BACK_TO_MAIN], anchor=(0, 1))]),
            obj("Sub", {"type": "TrainingSub", "SubAttr": ref(f"{root}/Sub/Attributes"),
                        "CurrentUnit": ref(f"{root}/Sub/Figure"), "TipText": ref(f"{root}/Sub/Note"),
                        "m_BackButton": ref(f"{root}/Sub/BackButton"), "m_TypeName": ref(f"{root}/Sub/TypeName"),
                        "animationUnits": [ref(f"{root}/Sub/Figure")]},
                r=rect(stretch=True), active=False, children=[
                label("TypeName", "", 48, (560, 70), (-640, 330)),
                figure("Figure", (-640, -120), (360, 340)),
                obj("Attributes", r=rect(stretch=True), children=[attribute_row(i, root) for i in range(3)]),
                label("Note", "", 44, (500, 120), (-640, 220), color=GREEN),
                button("BackButton", "Back", (220, 96), (150, -70), color=GREY, anchor=(0, 1))]),
        ])


# ---- writing -------------------------------------------------------------------------------------

def write(out, relative, content):
    path = os.path.join(out, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(content)


def as_json(o):
    return json.dumps(o, ensure_ascii=False, indent=1) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=".")
    out = parser.parse_args().out
    write(out, "content/Scenes/MainScene/combine.json", as_json(combine_screen()))
    write(out, "content/Scenes/MainScene/chapter.json", as_json(chapter_screen()))
    write(out, "content/Scenes/MainScene/barracks.json", as_json(barracks_screen()))
    write(out, "content/Scenes/MainScene/training.json", as_json(training_screen()))
    for digit in TYPES:
        write(out, f"content/Prefabs/HeadIcon/Hero{digit - 100}.json", as_json(head_prefab(digit)))
        write(out, f"content/Sprites/Heads/Hero{digit}.svg", head_svg(digit, PLAYER_TRIM))
        write(out, f"content/Sprites/Heads/Enemy{digit}.svg", head_svg(digit, ENEMY_TRIM))
    for name, (fill, edge, mark) in STAGE_ICONS.items():
        write(out, f"content/Sprites/Chapter/{name}.svg", stage_icon_svg(fill, edge, mark))


if __name__ == "__main__":
    main()
