"""The battle's skill bar (skills 16 to 20) and supply-crate bar (crates 11 to 15): a row of
slots, each an empty frame under a button that shows the item once it has charged, and one
charging indicator with its countdown. No stage turns either bar on yet; they are complete so a
stage that does finds them working."""
from . import items, sprites
from .scene import at, image, node, text

SLOT = 120  # pixels, square
GAP = 14
SKILL_NAMES = items.PLANE_SKILLS  # the pictures the aircraft raises, by skill index


def bar(name, path, component, slots, anchor, pivot, position, fields, pictures):
    """(node, component fields) of a bar of `slots` slots in a row from its pivot side."""
    width = slots * SLOT + (slots - 1) * GAP
    children, empties, buttons = [], [], []
    for i in range(slots):
        x = -width / 2 + SLOT / 2 + i * (SLOT + GAP)
        slot = f"Slot{i}"
        children.append(node(slot, at((0.5, 0.5), (SLOT, SLOT), (x, 0)), children=[
            node("Empty", at((0.5, 0.5), (SLOT, SLOT), (0, 0)), image("#1b1b2a99")),
            node("Button", at((0.5, 0.5), (SLOT - 12, SLOT - 12), (0, 0)), image("#ffffff", m_PreserveAspect=True),
                 {"type": "Button"})]))
        empties.append({"ref": f"{path}/{slot}/Empty", "component": "Image"})
        buttons.append({"ref": f"{path}/{slot}/Button", "component": "Image"})
    # The charging indicator, over the first slot: the item's picture fading in and the seconds left.
    x0 = -width / 2 + SLOT / 2
    children.append(node("Charging", at((0.5, 0.5), (SLOT - 12, SLOT - 12), (x0, 0)),
                         image("#ffffff00", m_PreserveAspect=True),
                         children=[node("Count", at((0.5, 0.5), (SLOT, SLOT), (0, 0)), text("", 56))]))
    transforms, images, counters = fields
    component_fields = {
        "type": component, "m_EmptyItems": empties, "m_BtnItems": buttons,
        transforms: [{"ref": f"{path}/Charging"}],
        images: [{"ref": f"{path}/Charging", "component": "Image"}],
        counters: [{"ref": f"{path}/Charging/Count", "component": "Text"}],
        **pictures}
    return node(name, at(anchor, (width, SLOT + 20), position, pivot), component_fields, children=children)


def skill_bar(parent):
    paths = [sprites.path_of(f"Skill{n}") for n in SKILL_NAMES]
    return bar("SkillPanel", parent + "SkillPanel", "BattleSkillPanel", 3, (1, 0), (1, 0), (-40, 40),
               ("m_GeneratorTransforms", "m_GeneratorImages", "m_GeneratorTexts"),
               {"m_SkillBtnSprites": paths, "m_SkillImageSprites": paths})


def crate_bar(parent):
    paths = [sprites.path_of(f"Crate{11 + i}") for i in range(len(sprites.CRATE_MARKS))]
    return bar("WeaponPanel", parent + "WeaponPanel", "BattleWeaponPanel", 5, (0, 0), (0, 0), (40, 40),
               ("m_BuffGeneratorTransforms", "m_BuffGeneratorImages", "m_BuffGeneratorCounters"),
               {"m_BuffBtnSprites": paths, "m_BuffImageSprites": paths})


# The fault repair slots at the right edge, top to bottom: the repair button with the fault's
# icon, left of it the short bar (a fresh fault) and the long one (an escalated fault), each in a
# holder the fault shakes, and the finger that points at the button.
FAULT_PITCH = 160
FAULT_RED, FAULT_GREEN, FAULT_BACK = "#e6332a", "#4dd94d", "#1c1c29d9"


def fault_panel(parent):
    path = parent + "FaultPanel"
    names = ("ShortRedBars", "ShortGreenBars", "LongRedBars", "LongGreenBars", "LongFrames", "ShortFrames",
             "LongBackgrounds", "ShortBackgrounds", "Fingers", "ShortBars", "LongBars", "Btns")
    lists = {n: [] for n in names}
    slots = []
    for i in range(3):
        slot = f"{path}/Slot{i + 1}"
        bars = []
        for kind, width in (("Short", 220), ("Long", 360)):
            holder, bar = f"{kind}Holder", f"{kind}Bar"
            b = f"{slot}/{holder}/{bar}"
            fill = lambda name, color: node(name, {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1],
                                                   "m_Pivot": [0, 0.5], "m_SizeDelta": [-8, -8],
                                                   "m_AnchoredPosition": [4, 0]},
                                            image(color, m_Type=2, m_FillMethod=0, m_FillOrigin=0, m_FillAmount=0,
                                                  m_RaycastTarget=False))
            bars.append(node(holder, at((1, 0.5), (width, 40), (-150, 0), (1, 0.5)), children=[
                node(bar, at((0.5, 0.5), (width, 40), (0, 0)), image("#ffffff", m_RaycastTarget=False), active=False,
                     children=[node("Back", at((0.5, 0.5), (width - 6, 34), (0, 0)), image(FAULT_BACK, m_RaycastTarget=False),
                                    children=[fill("Red", FAULT_RED), fill("Green", FAULT_GREEN)])])]))
            lists[f"{kind}Bars"].append({"ref": b})
            lists[f"{kind}Frames"].append({"ref": b, "component": "Image"})
            lists[f"{kind}Backgrounds"].append({"ref": b + "/Back", "component": "Image"})
            lists[f"{kind}RedBars"].append({"ref": b + "/Back/Red", "component": "Image"})
            lists[f"{kind}GreenBars"].append({"ref": b + "/Back/Green", "component": "Image"})
        lists["Btns"].append({"ref": slot + "/RepairButton", "component": "Button"})
        lists["Fingers"].append({"ref": slot + "/Finger", "component": "Image"})
        slots.append(node(f"Slot{i + 1}", at((1, 1), (540, 140), (-20, -FAULT_PITCH * i - 10), (1, 1)), children=bars + [
            node("RepairButton", at((1, 0.5), (130, 130), (0, 0), (1, 0.5)), image("#ffffff", m_PreserveAspect=True),
                 {"type": "Button"}),
            node("Finger", at((1, 0), (60, 80), (-40, 10), (0.5, 1)),
                 image("#ffffff", m_Sprite=sprites.path_of("Finger"), m_PreserveAspect=True, m_RaycastTarget=False))]))
    fields = {"type": "FaultPanel", **{"m_" + n: v for n, v in lists.items()},
              "m_FaultSprites": [sprites.path_of(n) for n in sprites.FAULT_ICONS]}
    return node("FaultPanel", at((1, 0.5), (560, 3 * FAULT_PITCH), (0, -40), (1, 0.5)), fields, children=slots)
