"""Interface sprites of the battle, written as small SVG pictures."""


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')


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
    "WeaponCannon": svg(96, 96, '  <circle cx="48" cy="48" r="44" fill="#2b3a55" stroke="#ffffff" stroke-width="4"/>\n'
                                '  <rect x="16" y="34" width="54" height="22" rx="6" fill="#9aa3ad" stroke="#111820" '
                                'stroke-width="3" transform="rotate(-20 43 45)"/>\n'
                                '  <rect x="64" y="26" width="10" height="26" rx="3" fill="#6d757e" stroke="#111820" '
                                'stroke-width="3" transform="rotate(-20 69 39)"/>\n'
                                '  <circle cx="36" cy="62" r="14" fill="#8a5a3a" stroke="#111820" stroke-width="3"/>\n'
                                '  <circle cx="36" cy="62" r="4" fill="#111820"/>\n'
                                '  <circle cx="76" cy="70" r="8" fill="#111820"/>\n'),
    "WeaponCobblestone": svg(96, 96, '  <circle cx="48" cy="48" r="44" fill="#2b3a55" stroke="#ffffff" stroke-width="4"/>\n'
                                     '  <g stroke="#3a3a40" stroke-width="3">\n'
                                     '    <ellipse cx="34" cy="60" rx="16" ry="13" fill="#a8a8b2"/>\n'
                                     '    <ellipse cx="62" cy="62" rx="14" ry="11" fill="#8d8d96"/>\n'
                                     '    <ellipse cx="48" cy="36" rx="15" ry="12" fill="#c4c4cc"/>\n  </g>\n'),
    "WeaponTyre": svg(96, 96, '  <circle cx="48" cy="48" r="44" fill="#2b3a55" stroke="#ffffff" stroke-width="4"/>\n'
                              '  <circle cx="44" cy="54" r="24" fill="none" stroke="#1a1a1a" stroke-width="14"/>\n'
                              '  <circle cx="44" cy="54" r="24" fill="none" stroke="#4a4a4a" stroke-width="3" '
                              'stroke-dasharray="6 6"/>\n'
                              '  <circle cx="44" cy="54" r="9" fill="#c9ced6"/>\n'
                              '  <path d="M62 34 Q70 24 66 16" fill="none" stroke="#d8b070" stroke-width="4"/>\n'
                              '  <circle cx="66" cy="15" r="6" fill="#ffb020"/>\n'
                              '  <circle cx="66" cy="15" r="3" fill="#fff2a0"/>\n'),
}
# By the aircraft's weapon types: cannon, stone machine gun, tyre bombs.
WEAPON_ICONS = ["WeaponCannon", "WeaponCobblestone", "WeaponTyre"]


def path_of(name):
    return f"Sprites/Battle/{name}"
