#!/usr/bin/env python3
"""Writes the menu scene's hangar, shop, reborn and timed-offer screens:
  content/Scenes/MainScene/hangar.json        the hangar page (aircraft view and weapon view)
  content/Scenes/MainScene/shop.json          the shop with its diamond and gold pages
  content/Scenes/MainScene/reborn.json        the reborn screen
  content/Scenes/MainScene/offers.json        the offer buttons, heal and shop buttons on the home page
  content/Scenes/MainScene/offer_popups.json  the three offers' pop-ups
  content/Sprites/Hangar/Soldier_*.svg        the free-soldier offer's picture of each unit type

Layouts are on the 1920 x 1080 canvas, centre at (0, 0). Children whose index a screen reads (a
shop entry's amount and price, a weapon row's title, power and button, a bar's two fills) stand in
that order.

Run from the repository root: python3 tools/content/hangar_screens.py [--out DIR]
"""
import argparse
import json
import os

parser = argparse.ArgumentParser()
parser.add_argument("--out", default=".", help="the repository root to write under")
OUT = os.path.join(parser.parse_args().out, "content/Scenes/MainScene") + "/"
os.makedirs(OUT, exist_ok=True)

P = "Canvas/Panel_Main/Hanger"
COIN = "Sprites/Hangar/Coin"
DARK = "#3a2306"
PAPER = "#f3e2bd"
BLUE = "#4b6391"
NAVY = "#24375c"
GREEN = "#3f8f3a"
GOLD = "#f6c844"
WHITE = "#ffffff"

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "m_AnchorMin": list(anchor), "m_AnchorMax": list(anchor_max or anchor),
            "m_Pivot": list(pivot), "m_SizeDelta": list(size), "m_AnchoredPosition": list(pos)}

def stretch():
    return rect((0, 0), (0, 0), (0, 0), (0.5, 0.5), (1, 1))

def node(name, comps=(), children=(), active=None, r=None):
    o = {"name": name, "components": ([r] if r else []) + list(comps)}
    if active is not None:
        o["active"] = active
    if children:
        o["children"] = list(children)
    return o

def text(name, value, pos=(0, 0), size=(300, 60), font=36, color=DARK, align=4, wrap=False, active=None, r=None):
    t = {"type": "Text", "m_Text": value, "m_FontSize": font, "m_Alignment": align, "m_Color": color}
    if wrap:
        t["m_Wrap"] = True
    return node(name, [t], active=active, r=r or rect(pos, size))

def image(name, color, pos=(0, 0), size=(100, 100), children=(), sprite=None, active=None, r=None, raycast=False, extra=()):
    img = {"type": "Image", "m_Color": color}
    if sprite:
        img["m_Sprite"] = sprite
        img["m_PreserveAspect"] = True
    if not raycast:
        img["m_RaycastTarget"] = False
    return node(name, [img] + list(extra), children, active=active, r=r or rect(pos, size))

def button(name, label, pos, size, color=BLUE, font=40, label_color=WHITE, extra=(), children=(), active=None, r=None):
    kids = [text("Label", label, font=font, color=label_color, r=stretch())] if label is not None else []
    return node(name, [{"type": "Image", "m_Color": color}, {"type": "Button"}] + list(extra), kids + list(children),
                active=active, r=r or rect(pos, size))

def ref(path):
    return {"ref": path}

def write(path, obj):
    with open(path, "w") as f:
        json.dump(obj, f, ensure_ascii=False, indent=1)
        f.write("\n")


def grid(cell, spacing=(0, 12)):
    return {"type": "GridLayoutGroup", "m_CellSize": list(cell), "m_Spacing": list(spacing),
            "m_ChildAlignment": 1, "m_Constraint": 1, "m_ConstraintCount": 1}

def plane_list():
    content = node("Content", [grid((240, 120))], r=rect((0, -10), (260, 7 * 132), (0.5, 1), (0.5, 1)))
    return node("AircraftList", [{"type": "Image", "m_Color": "#e2c993"}, {"type": "RectMask2D"},
                                 {"type": "ScrollRect", "m_Content": ref(P + "/AircraftView/AircraftList/Content"),
                                  "m_Horizontal": False, "m_Vertical": True}],
                [content], r=rect((-600, -30), (270, 540)))

def plane_button_template():
    lock = node("Lock", [{"type": "Image", "m_Color": "#00000066", "m_RaycastTarget": False}],
                [text("Label", "Locked", font=30, color=WHITE, r=rect((0, -38), (240, 40)))], r=stretch())
    return node("PlaneButtonTemplate", [{"type": "Image", "m_Color": "#fbf3df"}, {"type": "Button"},
                                        {"type": "HangerListItem", "m_HeadIcon": ref(P + "/AircraftView/PlaneButtonTemplate/Head"),
                                         "m_LockTip": ref(P + "/AircraftView/PlaneButtonTemplate/Lock")}],
                [node("Head", r=rect((0, 4), (200, 100))), lock], active=False, r=rect((0, 0), (240, 120)))

def bar(name, y, caption, value_name):
    bg = node(name, [{"type": "Image", "m_Color": "#7d6848", "m_RaycastTarget": False}, {"type": "RectMask2D"}],
              [image("Current", "#59b84f", r=rect((0, 0), (0, 100), (0, 0.5), (0, 0.5))),
               image("Base", "#2f7a2a", r=rect((0, 0), (0, 100), (0, 0.5), (0, 0.5)))],
              r=rect((430, y - 22), (600, 34)))
    return [text(name + "Caption", caption, r=rect((270, y + 22), (280, 44), pivot=(0.5, 0.5)), font=34, align=3),
            text(value_name, "0 / 0", r=rect((590, y + 22), (280, 44)), font=34, align=5), bg]

def info():
    kids = [
        image("Sky", "#cfe6f5", (-180, 95), (560, 300)),
        node("Figure", [{"type": "SkeletonGraphic", "m_UnitScale": 10, "m_Loop": True}], r=rect((-180, 80), (10, 10))),
        text("LevelCaption", "Level", (-250, -100), (200, 70), font=44, align=5),
        text("LevelValue", "1", (-70, -100), (120, 70), font=60, align=3, color="#b0451c"),
    ]
    kids += bar("Bar1", 190, "Health", "Attr1")
    kids += bar("Bar2", 60, "Anti-air power", "Attr2")
    kids += bar("Bar3", -70, "Energy", "Attr3")
    up = button("UpgradeButton", None, (400, -215), (380, 96), color=GREEN,
                children=[text("Label", "Upgrade", (-80, 0), (200, 70), font=42, color=WHITE),
                          image("Coin", "#ffffff", (50, 0), (50, 50), sprite=COIN),
                          text("Cost", "500", (125, 0), (110, 70), font=42, color="#ffe9a8", align=3)])
    # The hint's ring pulses behind the button, showing round its edges without covering its
    # label; only the finger is drawn over it.
    kids += [node("UpgradeHint", [{"type": "TutorialScale", "m_Circle": ref(P + "/AircraftView/Info/UpgradeHint/Circle"),
                                   "m_Finger": ref(P + "/AircraftView/Info/UpgradeHint/Reach/Finger")}],
                  [image("Circle", "#ffffff", size=(60, 60), sprite="Sprites/UI/Ring"),
                   node("Reach", [{"type": "Canvas", "m_OverrideSorting": True, "m_SortingOrder": 1}],
                        [image("Finger", "#ffffff", r=rect((40, -40), (110, 110), pivot=(0.86, 0.14)),
                               sprite="Sprites/UI/Finger")], r=rect((-120, 120), (10, 10)))],
                  active=False, r=rect((400, -215), (120, 120))),
             up,
             text("UpgradeTip", "Level up!", (400, -140), (360, 70), font=48, color="#d4740f", active=False)]
    return node("Info", [{"type": "HangerInfo",
                          "m_CurrentAnimation": ref(P + "/AircraftView/Info/Figure"),
                          "m_PlaneAnimationsData": ["Figures/Hangar/Plane_1"],
                          "m_PlaneLevel": ref(P + "/AircraftView/Info/LevelValue"),
                          "m_UpgradeCost": ref(P + "/AircraftView/Info/UpgradeButton/Cost"),
                          "m_UpgradeTip": ref(P + "/AircraftView/Info/UpgradeTip"),
                          "m_Attr_1": ref(P + "/AircraftView/Info/Attr1"), "m_Attr_2": ref(P + "/AircraftView/Info/Attr2"),
                          "m_Attr_3": ref(P + "/AircraftView/Info/Attr3"),
                          "m_Bar_1": ref(P + "/AircraftView/Info/Bar1"), "m_Bar_2": ref(P + "/AircraftView/Info/Bar2"),
                          "m_Bar_3": ref(P + "/AircraftView/Info/Bar3"),
                          "m_Tutorial6": ref(P + "/AircraftView/Info/UpgradeHint"),
                          "m_UpgradeButton": ref(P + "/AircraftView/Info/UpgradeButton")}],
                kids, r=rect((130, -30), (1180, 540)))

def weapon_view():
    W = P + "/WeaponView"
    slot = node("WeaponSlotTemplate", [{"type": "Image", "m_Color": "#fbf3df"}, {"type": "Button"}],
                [text("Text", "", font=32, r=stretch())], active=False, r=rect((0, 0), (240, 100)))
    lst = node("WeaponList", [{"type": "Image", "m_Color": "#e2c993", "m_RaycastTarget": False}, grid((240, 100))],
               r=rect((-600, -30), (270, 540)))
    rows = []
    for i, y in enumerate((40, -80, -200)):
        price = button("Upgrade", None, (440, 0), (250, 84), color=GREEN,
                       children=[text("Price", "100", (30, 0), (150, 70), font=40, color="#ffe9a8", align=3),
                                 image("Coin", "#ffffff", (-70, 0), (46, 46), sprite=COIN)])
        rows.append(node("Attr" + str(i), [], [
            text("Title", "", (-230, 0), (560, 56), font=36, align=3),
            text("Power", "0", (210, -12), (180, 50), font=44, color="#b0451c"),
            price,
            text("PowerCaption", "Power", (210, 26), (180, 34), font=26),
        ], r=rect((130, y), (1180, 110))))
    body = [
        lst, slot,
        node("WeaponName", [], [text("Text", "", font=48, align=4, r=stretch())], r=rect((130, 195), (700, 60))),
        text("Desp", "", (130, 128), (900, 70), font=32, wrap=True),
        node("Attrs", [], rows, r=rect((0, 0), (1500, 620))),
    ]
    return node("WeaponView", [{"type": "HangerUpgrade", "Desp": ref(W + "/Desp"), "Weapon": ref(W + "/WeaponName"),
                                "Attrs": ref(W + "/Attrs"), "WeaponListContent": ref(W + "/WeaponList"),
                                "WeaponSlotPrefab": ref(W + "/WeaponSlotTemplate")}],
                body, active=False, r=stretch())

page = node("Hanger", [{"type": "Image", "m_Color": PAPER},
                       {"type": "PanelHanger", "m_AircraftList": ref(P + "/AircraftView/AircraftList"),
                        "m_Info": ref(P + "/AircraftView/Info"),
                        "m_AircraftBtnPrefab": ref(P + "/AircraftView/PlaneButtonTemplate"),
                        "m_AircraftView": ref(P + "/AircraftView"), "m_WeaponView": ref(P + "/WeaponView"),
                        "m_WeaponsButton": ref(P + "/WeaponsButton"), "m_AircraftButton": ref(P + "/AircraftButton")}],
            [text("Title", "Hangar", (0, 272), (600, 64), font=50),
             node("AircraftView", [], [plane_list(), plane_button_template(), info()], r=stretch()),
             weapon_view(),
             button("WeaponsButton", "Weapons", (610, 268), (240, 70), font=38),
             button("AircraftButton", "Aircraft", (610, 268), (240, 70), font=38, active=False)],
            r=rect((0, -40), (1500, 620)))
write(OUT + "hangar.json", page)


S = "Canvas/Panel_Shop"
DIAMOND = "Sprites/Hangar/Diamond"

def tab(name, label, x):
    # Child 0 is the tab's unselected look, drawn over the button and under its label.
    return node(name, [{"type": "Image", "m_Color": BLUE}, {"type": "Button"}],
                [image("Unselected", "#1c2740", r=stretch()), text("Label", label, font=42, color=WHITE, r=stretch())],
                r=rect((x, 270), (300, 84)))

def entry(i, icon, price_icon):
    col, row = i % 3, i // 3
    kids = [image("Icon", "#ffffff", (0, 55), (110, 110), sprite=icon),
            text("Amount", "", (0, -25), (300, 60), font=46),
            text("Price", "", (20 if price_icon else 0, -95), (200, 56), font=40, color=WHITE),
            ]
    # Child 1 is the amount and child 2 the price; the pill goes first so it draws under them.
    kids = [image("PricePill", GREEN, (0, -95), (240, 64)), kids[1], kids[2], kids[0]]
    if price_icon:
        kids.append(image("PriceIcon", "#ffffff", (-70, -95), (46, 46), sprite=price_icon))
    return node("Pack" + str(i), [{"type": "Image", "m_Color": "#fbf3df"}, {"type": "Button"}], kids,
                r=rect((-440 + col * 440, 70 - row * 290), (400, 260)))

def page(name, icon, price_icon):
    return node(name, [], [entry(i, icon, price_icon) for i in range(6)], r=rect((0, -60), (1500, 620)))

def balance(name, icon, x):
    return [image(name + "Icon", "#ffffff", (x, 0), (56, 56), sprite=icon),
            text(name, "0", (x + 110, 0), (170, 60), font=42, color="#ffe9a8", align=3)]

frame = node("Frame", [{"type": "Image", "m_Color": PAPER}], [
    text("Title", "Shop", (0, 360), (400, 80), font=60),
    tab("DiamondTab", "Diamonds", -560), tab("GoldTab", "Gold", -240),
    node("Balance", [{"type": "Image", "m_Color": NAVY, "m_RaycastTarget": False}],
         balance("Gold", COIN, -180) + balance("Diamond", DIAMOND, 60), r=rect((430, 270), (560, 84))),
    page("DiamondPage", DIAMOND, None),
    page("GoldPage", COIN, DIAMOND),
    button("CloseButton", "Close", (640, 370), (180, 70), color="#a0522d", font=38),
], r=rect((0, -30), (1600, 860)))

screen = node("Panel_Shop", [{"type": "Image", "m_Color": "#00000088"},
                             {"type": "Panel_Shop",
                              "m_ButtonMineral": ref(S + "/Frame/DiamondTab"), "m_ButtonGold": ref(S + "/Frame/GoldTab"),
                              "m_PageMineral": ref(S + "/Frame/DiamondPage"), "m_PageGold": ref(S + "/Frame/GoldPage"),
                              "m_CloseButton": ref(S + "/Frame/CloseButton"),
                              "m_Txt_Gold": ref(S + "/Frame/Balance/Gold"), "m_Txt_Diamond": ref(S + "/Frame/Balance/Diamond")}],
              [frame], active=False, r=stretch())
write(OUT + "shop.json", screen)


VIDEO = "Sprites/Hangar/Video"
HEAL = "Sprites/Hangar/Heal"

# ---- reborn screen ----
R = "Canvas/Panel_Reborn"
heal = button("HealButton", None, (140, -300), (340, 100), color=GREEN, children=[
    image("VideoIcon", "#ffffff", (-110, 0), (64, 64), sprite=VIDEO),
    image("HealIcon", "#ffffff", (-110, 0), (64, 64), sprite=HEAL),
    text("Label", "Heal", (30, 0), (200, 80), font=46, color=WHITE)])
frame = node("Frame", [{"type": "Image", "m_Color": PAPER}], [
    text("Title", "Wounded Soldiers", (0, 300), (800, 80), font=58),
    image("Field", "#7a9e62", (0, 40), (1000, 440)),
    node("Corps", [], r=rect((0, 130), (900, 420))),
    text("Tip", "heal wounded soldiers", (0, -210), (1000, 60), font=40),
    heal,
    button("NoThanksButton", "No, thanks", (-260, -300), (300, 90), color="#8a7553", font=38, active=False),
], r=rect((0, -20), (1200, 760)))
reborn = node("Panel_Reborn", [{"type": "Image", "m_Color": "#00000088"},
                               {"type": "Panel_Reborn", "CorpsArea": ref(R + "/Frame/Corps"), "m_Tip": ref(R + "/Frame/Tip"),
                                "m_VideoIcon": ref(R + "/Frame/HealButton/VideoIcon"),
                                "m_HealIcon": ref(R + "/Frame/HealButton/HealIcon"),
                                "m_NoThanksBtn": ref(R + "/Frame/NoThanksButton"),
                                "m_HealBtn": ref(R + "/Frame/HealButton")}],
              [frame], active=False, r=stretch())
write(OUT + "reborn.json", reborn)

# ---- offer buttons on the home page ----
H = "Canvas/Panel_Main/Home/Offers"
PP = "Canvas/OfferPopups"

def offer_button(name, color, y, kids, comp):
    return node(name, [{"type": "Image", "m_Color": color}, {"type": "Button"}, comp], kids,
                r=rect((-120, y), (190, 170), (1, 0.5), (0.5, 0.5)))

def countdown(name="Countdown"):
    return node(name, [{"type": "Image", "m_Color": "#24375ccc", "m_RaycastTarget": False}],
                [text("Text", "00:00", font=36, color=WHITE, r=stretch())], r=rect((0, 62), (170, 46)))

gold_btn = offer_button("GoldOffer", "#f6d36b", 130, [
    image("Icon", "#ffffff", (0, 5), (80, 80), sprite=COIN),
    text("Amount", "+0", (0, -58), (190, 50), font=38, color="#7a4a06"),
    text("Countdown", "00:00", (0, 62), (170, 46), font=36, color="#24375c"),
], {"type": "GoldRewardBtn", "m_GoldRewardPanel": ref(PP + "/GoldRewardPanel"),
    "m_TimeOutLbl": ref(H + "/GoldOffer/Countdown"), "m_GoldNumLbl": ref(H + "/GoldOffer/Amount"),
    "m_Button": ref(H + "/GoldOffer")})

# The free-soldier offer's pictures, one per unit type in the order of its type numbers: the
# race's head (goblins with pointed ears, trolls with tusks, ogres with round ears) over the
# body, and the type's own gear beside it.
RACES = {"goblin": ("#5a9a3c", "#3a6b25"), "troll": ("#3d9a94", "#23625e"), "ogre": ("#a8784a", "#6e4a26")}
GEAR = {
    "axe": '<path d="M72 40 L72 90" stroke="#6b4a2a" stroke-width="5"/>'
           '<path d="M72 42 L90 36 L90 60 L72 54 Z" fill="#c9ced6" stroke="#5b6370" stroke-width="3"/>'
           '<rect x="12" y="52" width="22" height="32" rx="6" fill="#b5793a" stroke="#6e4a26" stroke-width="3"/>',
    "bow": '<path d="M76 38 Q94 64 76 90" fill="none" stroke="#8b5a2b" stroke-width="5"/>'
           '<path d="M76 38 L76 90" stroke="#e8e0c8" stroke-width="2"/>',
    "lance": '<path d="M66 92 L92 26" stroke="#8b5a2b" stroke-width="5"/>'
             '<path d="M92 26 L86 40 L96 36 Z" fill="#c9ced6" stroke="#5b6370" stroke-width="2"/>'
             '<path d="M28 18 Q48 0 68 18 L68 24 L28 24 Z" fill="#9aa3ad" stroke="#5b6370" stroke-width="3"/>',
    "javelin": '<path d="M70 92 L86 20" stroke="#8b5a2b" stroke-width="4"/>'
               '<path d="M86 12 L80 28 L90 26 Z" fill="#c9ced6" stroke="#5b6370" stroke-width="2"/>',
    "staff": '<path d="M76 92 L76 30" stroke="#6b4a2a" stroke-width="5"/>'
             '<circle cx="76" cy="26" r="8" fill="#9b6bd6" stroke="#5a3a8a" stroke-width="3"/>',
}
SOLDIERS = [("Warrior", "goblin", "axe"), ("Archer", "goblin", "bow"), ("Knight", "goblin", "lance"),
            ("TrollWarrior", "troll", "axe"), ("TrollJavelin", "troll", "javelin"), ("TrollWizard", "troll", "staff"),
            ("OrgeWarrior", "ogre", "axe"), ("OrgeWizard", "ogre", "staff")]


def soldier_picture(race, gear):
    skin, line = RACES[race]
    ears = {"goblin": f'<path d="M26 30 L10 20 L28 22 Z M70 30 L86 20 L68 22 Z" fill="{skin}" stroke="{line}" stroke-width="3"/>',
            "troll": '<path d="M40 46 L38 54 L44 48 Z M56 46 L58 54 L52 48 Z" fill="#f4f0e0" stroke="#8a8470" stroke-width="1"/>',
            "ogre": f'<circle cx="26" cy="34" r="7" fill="{skin}" stroke="{line}" stroke-width="3"/>'
                    f'<circle cx="70" cy="34" r="7" fill="{skin}" stroke="{line}" stroke-width="3"/>'}[race]
    head = f'<circle cx="48" cy="34" r="22" fill="{skin}" stroke="{line}" stroke-width="4"/>'
    face = '<circle cx="40" cy="32" r="4" fill="#1c1c1c"/><circle cx="56" cy="32" r="4" fill="#1c1c1c"/>'
    parts = ['<rect x="30" y="50" width="36" height="38" rx="8" fill="#4b6391" stroke="#24375c" stroke-width="4"/>']
    # Ears behind the head, tusks in front of it.
    parts += [ears, head] if race != "troll" else [head, ears]
    parts += [face, GEAR[gear]]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">\n'
            + "".join(f"  {part}\n" for part in parts) + "</svg>\n")


SPRITES_OUT = os.path.join(parser.parse_args().out, "content/Sprites/Hangar") + "/"
os.makedirs(SPRITES_OUT, exist_ok=True)
soldier_sprites = []
for type_name, race, gear in SOLDIERS:
    with open(f"{SPRITES_OUT}Soldier_{type_name}.svg", "w") as f:
        f.write(soldier_picture(race, gear))
    soldier_sprites.append(f"Sprites/Hangar/Soldier_{type_name}")
soldier_btn = offer_button("SoldierOffer", "#a9d68a", -50, [
    image("Picture", "#ffffff", (0, 5), (90, 90), sprite=soldier_sprites[0]),
    text("Label", "+ 1", (0, -58), (190, 50), font=38, color="#24451a"),
    text("Countdown", "00:00", (0, 62), (170, 46), font=36, color="#24375c"),
], {"type": "CharacterRewardBtn", "m_CharacterRewardPanel": ref(PP + "/CharacterRewardPanel"),
    "m_TimeOutLbl": ref(H + "/SoldierOffer/Countdown"), "m_CharacterNumLbl": ref(H + "/SoldierOffer/Label"),
    "m_ActorImg": ref(H + "/SoldierOffer/Picture"), "m_Button": ref(H + "/SoldierOffer"),
    "m_Sprites": soldier_sprites})

trainer_btn = offer_button("TrainerOffer", "#c9a6e0", -230, [
    node("Counting", [], [text("Caption", "Trainer", (0, -10), (190, 50), font=36, color="#3c1f52"),
                          text("Text", "05:00", (0, -58), (190, 50), font=38, color="#24375c")], r=stretch()),
    node("Ready", [], [text("Caption", "Trainer!", (0, -58), (190, 50), font=38, color="#3c1f52")],
         active=False, r=stretch()),
    node("Head", [], r=rect((0, 20), (100, 100))),
], {"type": "SkillRewardBtn", "m_Counting_Layer": ref(H + "/TrainerOffer/Counting"),
    "m_Ready_Layer": ref(H + "/TrainerOffer/Ready"), "m_Counting_Text": ref(H + "/TrainerOffer/Counting/Text"),
    "m_Ready_Text": ref(H + "/TrainerOffer/Ready/Caption"), "m_HeadIcon": ref(H + "/TrainerOffer/Head"),
    "m_SkillRewardPanel": ref(PP + "/SkillRewardPanel"), "m_Button": ref(H + "/TrainerOffer")})

def side_button(name, label, y, color, action):
    return button(name, label, (160, y), (240, 90), color=color, font=44,
                  extra=[{"type": "ButtonAction", "m_Actions": [action]}],
                  r=rect((160, y), (240, 90), (0, 0.5), (0.5, 0.5)))

offers = node("Offers", [], [gold_btn, soldier_btn] + [trainer_btn] + [
                             side_button("HealButton", "Heal", -40, "#c0392b", "call Panel_Reborn.Open"),
                             side_button("ShopButton", "Shop", -160, "#2c7fb8", "call Panel_Shop.Open 2")],
              r=stretch())
write(OUT + "offers.json", offers)

# ---- offer pop-ups ----
def popup(name, title, comp, kids):
    frame = node("Frame", [{"type": "Image", "m_Color": PAPER}],
                 [text("Title", title, (0, 230), (700, 80), font=56)] + kids +
                 [button("CloseButton", "X", (400, 240), (80, 80), color="#a0522d", font=44)],
                 r=rect((0, 0), (900, 580)))
    return node(name, [{"type": "Image", "m_Color": "#00000088"}, comp], [frame], active=False, r=stretch())

G = PP + "/GoldRewardPanel/Frame"
gold_popup = popup("GoldRewardPanel", "Gold Reward",
                   {"type": "GoldRewardPanel", "m_Label": ref(G + "/Label"), "m_PlayVideoBtn": ref(G + "/VideoButton"),
                    "m_QuitBtn": ref(G + "/CollectButton"), "m_CloseBtn": ref(G + "/CloseButton")},
                   [image("Coin", "#ffffff", (0, 90), (150, 150), sprite=COIN),
                    text("Label", "Get Golds: 0", (0, -40), (800, 70), font=50),
                    button("VideoButton", None, (160, -170), (340, 100), color=GREEN, children=[
                        image("Icon", "#ffffff", (-110, 0), (64, 64), sprite=VIDEO),
                        text("Label", "Gold x 3", (30, 0), (220, 80), font=44, color=WHITE)]),
                    button("CollectButton", "Collect", (-200, -170), (260, 90), color="#8a7553", font=42)])

C = PP + "/CharacterRewardPanel/Frame"
soldier_popup = popup("CharacterRewardPanel", "Free Soldier",
                      {"type": "CharacterRewardPanel", "m_BtnLabel": ref(C + "/VideoButton/Label"),
                       "m_PlayVideoBtn": ref(C + "/VideoButton"), "m_ActorParentTrsf": ref(C + "/Figure"),
                       "m_QuitBtn": ref(C + "/CollectButton"), "m_CloseBtn": ref(C + "/CloseButton")},
                      [image("Field", "#7a9e62", (0, 60), (420, 240)),
                       node("Figure", [], r=rect((0, 50), (400, 200))),
                       button("VideoButton", None, (160, -190), (340, 100), color=GREEN, children=[
                           image("Icon", "#ffffff", (-110, 0), (64, 64), sprite=VIDEO),
                           text("Label", "Lv + 1", (30, 0), (220, 80), font=44, color=WHITE)]),
                       button("CollectButton", "Collect", (-200, -190), (260, 90), color="#8a7553", font=42)])

T = PP + "/SkillRewardPanel"
def field(i):
    y = 120 - i * 130
    F = T + "/Frame/Upgrade/Field" + str(i)
    def cost_button(name, color, extra=()):
        return button(name, None, (230, 0), (240, 90), color=color, extra=extra, children=[
            image("Coin", "#ffffff", (-70, 0), (50, 50), sprite=COIN),
            text("Cost", "0", (30, 0), (150, 70), font=40, color="#ffe9a8", align=3)])
    return node("Field" + str(i), [{"type": "Image", "m_Color": "#fbf3df", "m_RaycastTarget": False},
                                   {"type": "UITrainingAttr", "txt_Type": ref(F + "/Name"), "txt_Lv": ref(F + "/Level"),
                                    "btn_Enable": ref(F + "/Enable"), "btn_Disable": ref(F + "/Disable")}],
                [text("Name", "", (-190, 0), (300, 60), font=36, align=3),
                 text("Level", "0", (20, 0), (120, 60), font=40, color="#b0451c"),
                 cost_button("Enable", GREEN, [{"type": "ShakeEffect"}]), cost_button("Disable", "#9a9a9a")],
                r=rect((0, y), (720, 110)))

trainer_figure = node("TrainerSpot", [], [{"include": "Prefabs/UI/UIAnimateUnit", "name": "Trainer", "active": True,
                                           "components": [rect((0, 0), (115, 150)),
                                                          {"type": "UIAnimateUnit", "m_LvObj": ref("Badge"),
                                                           "m_LvLabel": ref("Badge/Label"), "m_GoldObj": ref("Gold"),
                                                           "m_GoldLabel": ref("Gold/Label"), "m_FitSize": [260, 320]}]}],
                      r=rect((-420, 20), (10, 10)))
trainer_popup = node("SkillRewardPanel", [{"type": "Image", "m_Color": "#00000088"},
                                          {"type": "SkillRewardPanel",
                                           "m_SkillRewardButton": ref(H + "/TrainerOffer"),
                                           "m_Confirm_Layer": ref(T + "/Frame/Confirm"),
                                           "m_Upgrade_Layer": ref(T + "/Frame/Upgrade"),
                                           "m_Animation": ref(T + "/Frame/TrainerSpot/Trainer"),
                                           "m_TipText": ref(T + "/Frame/Tip"),
                                           "m_TipUpgradeText": ref(T + "/Frame/Result"),
                                           "m_Skill_Fields": [ref(T + "/Frame/Upgrade/Field" + str(i)) for i in range(3)],
                                           "m_ApplyButton": ref(T + "/Frame/Confirm/LearnButton"),
                                           "m_CancelButton": ref(T + "/Frame/Confirm/SendAwayButton"),
                                           "m_CloseButton": ref(T + "/Frame/CloseButton")}],
                     [node("Frame", [{"type": "Image", "m_Color": PAPER}], [
                         text("Title", "Travelling Trainer", (0, 300), (800, 80), font=56),
                         image("Field", "#7a9e62", (-420, 20), (300, 360)),
                         trainer_figure,
                         text("Tip", "", (140, 200), (760, 110), font=34, wrap=True),
                         node("Confirm", [], [
                             button("LearnButton", "Learn", (260, -120), (280, 100), color=GREEN, font=46),
                             button("SendAwayButton", "Send away", (-60, -120), (300, 100), color="#8a7553", font=42)],
                              r=rect((140, 0), (760, 500))),
                         node("Upgrade", [], [field(i) for i in range(3)], active=False, r=rect((140, -60), (760, 420))),
                         text("Result", "", (140, -250), (760, 70), font=46, color="#d4740f", active=False),
                         button("CloseButton", "X", (560, 300), (80, 80), color="#a0522d", font=44),
                     ], r=rect((0, -10), (1240, 720)))],
                     active=False, r=stretch())

popups = node("OfferPopups", [], [gold_popup, soldier_popup, trainer_popup], active=True, r=stretch())
write(OUT + "offer_popups.json", popups)
