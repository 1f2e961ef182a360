"""The parts every fighter template carries besides its figure: the anchors its code reads (the
body that stuck arrows ride on, the point its buff icons pop up at, the warrior's shield line and
blow point), the health marker of the player's soldiers and the speech bubble scripted events open.
The marker's and the bubble's sprites are hand-drawn SVGs under content/Units/."""

BLOOD_SPRITES = ["Units/Blood0", "Units/Blood1", "Units/Blood2"]


def _r(v):
    v = round(v, 3)
    return int(v) if v == int(v) else v


def parts(class_name, side, radius, height, prefix=""):
    """(extra Actor fields, children) for a fighter of this class, camp and body size; `prefix` is
    the path from the template's root to the unit (references start at the root)."""
    def ref(path):
        return {"ref": prefix + path}
    fields = {"m_BodyTransform": ref("Body"), "m_BuffTransform": ref("Buff"), "m_ActorTalking": ref("Talk")}
    children = [
        {"name": "Body", "position": [0, _r(height / 2), 0]},
        {"name": "Buff", "position": [0, _r(height + 4), 0]},
        talk(height, ref),
    ]
    if class_name == "Warrior":
        fields.update({"m_ShieldTransform": ref("Shield"), "m_UpPoint": ref("Shield/Up"),
                       "m_DownPoint": ref("Shield/Down"), "m_HitPoint": ref("Hit")})
        children.append({"name": "Shield", "position": [_r(radius * 0.5), 0, 0], "children": [
            {"name": "Up", "position": [0, _r(height * 0.8), 0]},
            {"name": "Down", "position": [0, _r(height * 0.25), 0]}]})
        children.append({"name": "Hit", "position": [_r(radius + 2), _r(height / 2), 0]})
    # Where projectiles leave the body, on its centre line as the types reckon it.
    shots = SHOT_POINTS.get(class_name)
    if shots:
        field, heights = shots
        names = ["Shoot"] if len(heights) == 1 else [f"Shoot{i}" for i in range(len(heights))]
        children += [{"name": n, "position": [0, _r(height * k), 0]} for n, k in zip(names, heights)]
        fields[field] = ref(names[0]) if len(names) == 1 else [ref(n) for n in names]
    if class_name == "Knight":
        fields["m_SmokeParticle"] = ref("Smoke")
        children.append(charge_dust())
    if side == 0:
        fields["m_ActorBlood"] = ref("Blood")
        children.append(blood(height, ref))
    return fields, children


# The release points of the shooting types: the field and the heights (fractions of the body).
SHOT_POINTS = {
    "Archer": ("m_ShootStartTrsf", [0.6]),
    "TrollJavelin": ("m_ShootStartTrsf", [0.8]),
    "OrgeWarrior": ("m_ShootStartPosition", [0.7]),
    "TrollWizard": ("m_ShootPoints", [0.7, 0.8, 0.9]),
}


def charge_dust():
    """The dust a charging knight kicks up at its feet."""
    return {"name": "Smoke", "position": [0, 0.5, 0.2], "components": [
        {"type": "ParticleSystem", "duration": 1.0, "loop": True, "playOnAwake": False, "startLifetime": 0.6,
         "startSpeed": 6, "startSize": 2.6, "startColor": "#d8c8a8cc", "endColor": "#d8c8a800", "emissionRate": 24,
         "burstCount": 0, "maxParticles": 20, "spreadAngle": 120, "gravity": 0, "m_SortingOrder": 1}]}


def blood(height, ref):
    """The soldier's marker: a three-step health icon and its level beside it."""
    return {"name": "Blood", "position": [0, _r(height + 2.5), 0], "components": [
        {"type": "ActorBlood", "m_BloodImg": ref("Blood/Icon"), "m_ActorGroupIndexLable": ref("Blood/Level"),
         "m_BloodSprites": BLOOD_SPRITES}],
        "children": [
            {"name": "Icon", "position": [-1.4, 0, 0], "components": [
                {"type": "SpriteRenderer", "m_Sprite": BLOOD_SPRITES[0], "m_SortingOrder": 30}]},
            {"name": "Level", "position": [1.6, 0, 0], "components": [
                {"type": "TextMesh", "m_Text": "1", "m_FontSize": 2.6, "m_Color": "#ffffff", "m_Size": [4, 3],
                 "m_SortingOrder": 31}]}]}


# The bubbles' own sorting layer, over the battle's: no figure, effect or aircraft hides a line.
TALK_LAYER = 1


def talk(height, ref, low=None, side=2):
    """The speech bubble above the head, opening to either side; `low` is where the tail of a
    bubble hanging below its speaker sits (the aircraft's), `side` how far off centre the tail is."""
    y = _r(height + 5)
    low = _r(height * 0.4) if low is None else low
    return {"name": "Talk", "position": [side, y, 0], "components": [
        {"type": "ActorTalking", "m_Frame": ref("Talk/Frame"), "m_TextMesh": ref("Talk/Text"),
         "m_LeftPos": [-side, y, 0], "m_RightPos": [side, y, 0],
         "m_BottomLeftPos": [-side, low, 0], "m_BottomRightPos": [side, low, 0]}],
        "children": [
            {"name": "Frame", "components": [
                {"type": "SpriteRenderer", "m_Sprite": "Units/Bubble", "m_DrawMode": 1, "m_Size": [13, 9],
                 "m_SortingLayer": TALK_LAYER, "m_SortingOrder": 40}]},
            {"name": "Text", "components": [
                {"type": "TextMesh", "m_FontSize": 4.2, "m_Color": "#26262e", "m_Size": [6, 6], "m_Wrap": True,
                 "m_Alignment": 0, "m_SortingLayer": TALK_LAYER, "m_SortingOrder": 41}]}]}
