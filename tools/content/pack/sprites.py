"""Interface sprites of the battle, written as small SVG pictures."""


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')


# The round badge under each ground-weapon icon.
_WEAPON_BADGE = '  <circle cx="48" cy="48" r="44" fill="#2b3a55" stroke="#ffffff" stroke-width="4"/>\n'


def _skill_badge(fill, rim="#ffffff"):
    return f'  <circle cx="150" cy="150" r="138" fill="{fill}" stroke="{rim}" stroke-width="14"/>\n'


SPRITES = {
    # The joystick lesson: the stick's ring, its knob and the finger that pushes it.
    "Ring": svg(260, 260, '  <circle cx="130" cy="130" r="118" fill="#ffffff" fill-opacity="0.25" '
                          'stroke="#ffffff" stroke-width="10"/>\n'),
    "Knob": svg(110, 110, '  <circle cx="55" cy="55" r="48" fill="#f4f8fc" stroke="#1f3557" stroke-width="6"/>\n'
                          '  <circle cx="42" cy="40" r="14" fill="#ffffff"/>\n'),
    "Finger": svg(70, 90, '  <rect x="22" y="4" width="26" height="52" rx="13" fill="#ffe0b8" stroke="#8a5a3a" '
                          'stroke-width="4"/>\n'
                          '  <rect x="8" y="40" width="54" height="46" rx="18" fill="#ffe0b8" stroke="#8a5a3a" '
                          'stroke-width="4"/>\n'),
    # The loading overlay: the aircraft travelling over the clouds.
    "LoadingPlane": svg(160, 90, '  <path d="M10 30 L34 30 L46 44 L130 40 Q152 44 152 52 Q150 62 128 64 L30 62 Z" '
                                 'fill="#e8452c" stroke="#7a2018" stroke-width="4"/>\n'
                                 '  <rect x="58" y="20" width="56" height="10" rx="4" fill="#fff1c9" stroke="#7a2018" '
                                 'stroke-width="3"/>\n'
                                 '  <rect x="58" y="66" width="56" height="10" rx="4" fill="#fff1c9" stroke="#7a2018" '
                                 'stroke-width="3"/>\n'
                                 '  <ellipse cx="154" cy="52" rx="4" ry="30" fill="#eeeeee"/>\n'),
    "Cloud": svg(150, 70, '  <g fill="#ffffff" stroke="#d8e6f2" stroke-width="3">\n'
                          '    <ellipse cx="45" cy="46" rx="38" ry="20"/>\n'
                          '    <ellipse cx="80" cy="32" rx="34" ry="26"/>\n'
                          '    <ellipse cx="110" cy="48" rx="34" ry="18"/>\n  </g>\n'),
    # The battle display's ground-weapon icons, one silhouette each, on a round badge.
    "WeaponCannon": svg(96, 96, _WEAPON_BADGE +
                                '  <rect x="16" y="34" width="54" height="22" rx="6" fill="#9aa3ad" stroke="#111820" '
                                'stroke-width="3" transform="rotate(-20 43 45)"/>\n'
                                '  <rect x="64" y="26" width="10" height="26" rx="3" fill="#6d757e" stroke="#111820" '
                                'stroke-width="3" transform="rotate(-20 69 39)"/>\n'
                                '  <circle cx="36" cy="62" r="14" fill="#8a5a3a" stroke="#111820" stroke-width="3"/>\n'
                                '  <circle cx="36" cy="62" r="4" fill="#111820"/>\n'
                                '  <circle cx="76" cy="70" r="8" fill="#111820"/>\n'),
    "WeaponCobblestone": svg(96, 96, _WEAPON_BADGE +
                                     '  <g stroke="#3a3a40" stroke-width="3">\n'
                                     '    <ellipse cx="34" cy="60" rx="16" ry="13" fill="#a8a8b2"/>\n'
                                     '    <ellipse cx="62" cy="62" rx="14" ry="11" fill="#8d8d96"/>\n'
                                     '    <ellipse cx="48" cy="36" rx="15" ry="12" fill="#c4c4cc"/>\n  </g>\n'),
    "WeaponTyre": svg(96, 96, _WEAPON_BADGE +
                              '  <circle cx="44" cy="54" r="24" fill="none" stroke="#1a1a1a" stroke-width="14"/>\n'
                              '  <circle cx="44" cy="54" r="24" fill="none" stroke="#4a4a4a" stroke-width="3" '
                              'stroke-dasharray="6 6"/>\n'
                              '  <circle cx="44" cy="54" r="9" fill="#c9ced6"/>\n'
                              '  <path d="M62 34 Q70 24 66 16" fill="none" stroke="#d8b070" stroke-width="4"/>\n'
                              '  <circle cx="66" cy="15" r="6" fill="#ffb020"/>\n'
                              '  <circle cx="66" cy="15" r="3" fill="#fff2a0"/>\n'),
    # The aircraft's skills: the picture rising over it when one is used, and the summon's flag.
    "SkillSummon": svg(300, 300, _skill_badge("#2f74d6") +
                                 '  <path d="M150 62 L176 120 L238 124 L190 164 L206 226 L150 192 L94 226 L110 164 '
                                 'L62 124 L124 120 Z" fill="#ffffff"/>\n'),
    "SkillGold": svg(300, 300, _skill_badge("#ffd52a", "#b87a0a") +
                               '  <circle cx="150" cy="150" r="78" fill="none" stroke="#b87a0a" stroke-width="16"/>\n'),
    "SkillInvincible": svg(300, 300, _skill_badge("#ffd52a") +
                                     '  <path d="M150 58 L232 90 Q228 190 150 246 Q72 190 68 90 Z" fill="#ffffff" '
                                     'stroke="#b87a0a" stroke-width="10"/>\n'),
    "SkillForce": svg(300, 300, _skill_badge("#ff4a3a") +
                                '  <path d="M172 50 L92 170 L146 170 L126 252 L210 126 L154 126 Z" fill="#ffffff"/>\n'),
    "SkillRecover": svg(300, 300, _skill_badge("#3ae06a") +
                                  '  <path d="M120 70 H180 V120 H230 V180 H180 V230 H120 V180 H70 V120 H120 Z" '
                                  'fill="#ffffff"/>\n'),
    "SummonFlag": svg(300, 360, '  <rect x="30" y="10" width="18" height="340" rx="8" fill="#5a3a22"/>\n'
                                '  <path d="M48 24 L280 70 L48 150 Z" fill="#2f74d6" stroke="#ffffff" stroke-width="10"/>\n'),
}
# By the aircraft's weapon types: cannon, stone machine gun, tyre bombs.
WEAPON_ICONS = ["WeaponCannon", "WeaponCobblestone", "WeaponTyre"]

# The fault repair buttons' icons, by the panel's icon index: lost control, smoking wings, smoking
# weapon, a spare (no fault kind shows it), broken hull, fire. Each on a light badge with a red rim.
_FAULT_BADGE = '  <circle cx="64" cy="64" r="58" fill="#f4f4f0" stroke="#c8261e" stroke-width="8"/>\n'
_SMOKE = ('  <g fill="#8a8f98" stroke="#4a4e56" stroke-width="3">\n'
          '    <circle cx="84" cy="44" r="12"/>\n    <circle cx="98" cy="30" r="9"/>\n  </g>\n')
FAULT_PICTURES = {
    "FaultStick": '  <rect x="58" y="40" width="12" height="50" rx="5" fill="#4a4e56"/>\n'
                  '  <circle cx="64" cy="38" r="13" fill="#c8261e" stroke="#4a4e56" stroke-width="3"/>\n'
                  '  <rect x="40" y="86" width="48" height="14" rx="6" fill="#2b3a55"/>\n'
                  '  <path d="M30 30 L98 98 M98 30 L30 98" stroke="#c8261e" stroke-width="8" stroke-linecap="round" '
                  'stroke-opacity="0.8"/>\n',
    "FaultWing": '  <path d="M18 78 L86 60 L110 66 L104 76 L30 92 Z" fill="#e8452c" stroke="#7a2018" stroke-width="4"/>\n'
                 + _SMOKE,
    "FaultWeapon": '  <rect x="22" y="62" width="62" height="20" rx="5" fill="#6d757e" stroke="#111820" stroke-width="4"/>\n'
                   '  <rect x="30" y="80" width="16" height="22" rx="3" fill="#4a4e56" stroke="#111820" '
                   'stroke-width="3"/>\n' + _SMOKE,
    "FaultSpare": '  <path d="M40 92 L78 54 A18 18 0 1 1 92 40 L84 48 L80 38 L72 50 L82 54 L54 106 Z" fill="#6d757e" '
                  'stroke="#2b3a55" stroke-width="4" stroke-linejoin="round"/>\n',
    "FaultHull": '  <rect x="28" y="34" width="72" height="60" rx="8" fill="#9aa3ad" stroke="#2b3a55" stroke-width="4"/>\n'
                 '  <path d="M58 34 L66 54 L52 66 L68 80 L60 94" fill="none" stroke="#111820" stroke-width="5" '
                 'stroke-linejoin="round"/>\n',
    "FaultFire": '  <path d="M64 20 Q92 52 88 78 Q84 106 64 108 Q44 106 40 80 Q38 60 52 46 Q54 62 62 64 Q56 40 64 20 Z" '
                 'fill="#ff7a1a" stroke="#c8261e" stroke-width="4"/>\n'
                 '  <path d="M64 62 Q78 80 74 92 Q70 102 64 102 Q56 102 54 92 Q52 80 64 62 Z" fill="#ffe14a"/>\n',
}
for _name, _body in FAULT_PICTURES.items():
    SPRITES[_name] = svg(128, 128, _FAULT_BADGE + _body)
FAULT_ICONS = list(FAULT_PICTURES)

# The supply crates' pictures on the crate bar: the crate with its mark's colour (crates 11 to 15,
# as the crates' own marks).
CRATE_MARKS = ["#ffe14a", "#ff4a3a", "#5ad1ff", "#5aff7a", "#c77dff"]
for _i, _mark in enumerate(CRATE_MARKS):
    SPRITES[f"Crate{11 + _i}"] = svg(
        240, 240, '  <rect x="20" y="40" width="200" height="180" rx="16" fill="#c98a3a" stroke="#7a4a1a" '
                  'stroke-width="12"/>\n'
                  '  <rect x="20" y="110" width="200" height="34" fill="#7a4a1a"/>\n'
                  f'  <circle cx="120" cy="128" r="44" fill="{_mark}" stroke="#ffffff" stroke-width="10"/>\n')


def path_of(name):
    return f"Sprites/Battle/{name}"
