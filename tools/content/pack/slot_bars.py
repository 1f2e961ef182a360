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
