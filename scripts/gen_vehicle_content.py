#!/usr/bin/env python3
"""Writes the 24 car body templates (content/templates/cars/), the seven wheel templates
(content/templates/wheels/) and, per engine, the part it shows on the hood (content/templates/engines/)
and its engine-sound layer set (content/templates/audio/EngineSet*.json). The output is committed;
run again after changing a table below."""

import math

import content_json

# Body frame: X across the car, Y up, Z forward; wheel centres sit about 1.4 above the origin.
BASE_Y = 1.45

# name: (kind, paint, chassis length, chassis height, front axle, rear axle, demolish)
# kind picks the cabin layout; demolish: 0 none, 1 engine blow-out, 2 also swaps the whole mesh.
BODIES = {
    "Body_DodgeTruck":    ("pickup", "#b0302a", 6.2, 0.9, 2.1, -2.1, 2),
    "Body_Ford250":       ("pickup", "#2f5fa8", 6.6, 1.0, 2.2, -2.2, 1),
    "Body_NissanTruck":   ("pickup", "#d8d2c4", 6.0, 0.85, 2.0, -2.0, 1),
    "Body_VWJuke":        ("hatch", "#e0a020", 5.0, 0.9, 1.7, -1.7, 1),
    "Body_SportSimple":   ("sport", "#e8e8e8", 5.6, 0.6, 1.9, -1.9, 0),
    "Body_Chevrolet1950": ("classic", "#4aa3a0", 6.0, 0.9, 2.0, -2.0, 1),
    "Body_Defender":      ("boxy", "#5d6b3c", 5.4, 1.0, 1.9, -1.8, 1),
    "Body_Niva":          ("boxy", "#c9c26a", 4.8, 0.95, 1.7, -1.6, 1),
    "Body_Storm":         ("sport", "#1c1c24", 5.8, 0.65, 2.0, -2.0, 0),
    "Body_Lincoln":       ("sedan", "#3a2a4a", 6.6, 0.85, 2.3, -2.2, 0),
    "Body_Taxi":          ("sedan", "#f2c500", 6.0, 0.85, 2.0, -2.0, 1),
    "Body_GMC":           ("suv", "#8a8f94", 6.2, 1.05, 2.1, -2.1, 1),
    "Body_Police":        ("sedan", "#f4f4f4", 6.0, 0.85, 2.0, -2.0, 0),
    "Body_Lambo":         ("wedge", "#7ac51e", 5.8, 0.55, 2.0, -2.0, 0),
    "Body_Bat":           ("wedge", "#101010", 6.4, 0.6, 2.2, -2.2, 0),
    "Body_Gelik":         ("boxy", "#202326", 5.6, 1.1, 1.9, -1.9, 0),
    "Body_CVV":           ("hatch", "#c04080", 5.2, 0.9, 1.8, -1.7, 0),
    "Body_Fiat":          ("hatch", "#89c2e8", 4.6, 0.85, 1.6, -1.5, 1),
    "Body_MegaTruck":     ("pickup", "#e05a12", 7.2, 1.2, 2.4, -2.4, 1),
    "Body_Hongqi":        ("sedan", "#7a0f14", 6.8, 0.9, 2.3, -2.3, 0),
    "Body_Jeep":          ("open", "#6f7d4a", 5.2, 0.9, 1.8, -1.8, 1),
    "Body_Hummer":        ("suv", "#c2a878", 6.4, 1.1, 2.2, -2.2, 1),
    "Body_LandCruiser":   ("suv", "#eeeeea", 6.2, 1.0, 2.1, -2.1, 0),
    "Body_UAZ":           ("boxy", "#4b6b52", 5.2, 1.1, 1.8, -1.7, 1),
}

# Parts shown by upgrade level 0..9 (indices into the body's and engine's optional parts).
BODY_LEVELS = ["", "", "0", "0", "0:1", "0:1", "0:1:2", "0:1:2", "0:1:2:3", "0:1:2:3"]
ENGINE_LEVELS = ["", "", "", "0", "0", "0", "0:1", "0:1", "0:1", "0:1"]
# A body kept plain, with no optional parts at all.
PLAIN_BODIES = {"Body_Bat"}

WIDTH = 2.9


def box(size, center=(0, 0, 0)):
    return {"shape": "box", "size": [round(v, 3) for v in size], "center": [round(v, 3) for v in center]}


def renderer(mesh, color, **extra):
    component = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    component.update(extra)
    return component


def shade(color, factor):
    r, g, b = (int(color[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(c * factor))) for c in (r, g, b))


# Materials of the details: unlit lamps glow whatever the sun does.
GLASS = {"color": "#ffffff", "floats": {"_Intensity": 1.0}}
HEAD_LAMP = {"color": "#fff6d8", "floats": {"_Unlit": 1}, "colors": {"_EmissionColor": [0.6, 0.55, 0.4, 1]}}
TAIL_LAMP = {"color": "#ffffff", "floats": {"_Unlit": 1}}
TRIM_DARK, RUBBER, CHROME_TRIM, STEEL = "#2a2b2e", "#1b1b1d", "#d2d6dc", "#6a6d72"
GLASS_LOW, GLASS_HIGH = "#1d2a3a", "#3f5a78"


def r3(v):
    return [round(x, 3) for x in v]


def pts(points):
    return [[round(z, 3), round(y, 3)] for z, y in points]


def rbox(size, center=(0, 0, 0), radius=0.08, segments=1):
    """A box with rounded edges; one too small for its rounding to show is a plain box (12 triangles
    where a rounded one has over a hundred)."""
    radius = min(radius, *(v / 2 for v in size))
    if radius < 0.04:
        return box(size, center)
    return {"shape": "roundedbox", "size": r3(size), "radius": round(radius, 3), "segments": segments,
            "center": r3(center)}


def extrusion(profile, width, bevel, segments=2, smooth=35, center=None, uv_box=None):
    mesh = {"shape": "extrusion", "profile": pts(profile), "width": round(width, 3), "bevel": round(bevel, 3),
            "segments": segments, "smooth": smooth}
    if center:
        mesh["center"] = r3(center)
    if uv_box:
        mesh["uvBox"] = r3(uv_box)
    return mesh


def cyl(radius, height, axis="y", segments=10):
    return {"shape": "cylinder", "radius": round(radius, 3), "height": round(height, 3), "segments": segments,
            "axis": axis}


def part(mesh, color, position=None, rotation=None, mirror=False):
    """One piece of a group mesh, in its own vertex colour; mirror adds its twin across x = 0."""
    piece = dict(mesh)
    piece["color"] = color
    if position:
        piece["position"] = r3(position)
    if rotation:
        piece["rotation"] = r3(rotation)
    if mirror:
        piece["mirror"] = True
    return piece


def group(parts):
    return {"shape": "group", "parts": parts}


def round_corners(points, radii, steps=3):
    """The closed outline with each corner i replaced by an arc of radii[i] (0 keeps it sharp)."""
    out = []
    n = len(points)
    for i, (z, y) in enumerate(points):
        r = radii[i] if isinstance(radii, (list, tuple)) else radii
        if r <= 0:
            out.append((z, y))
            continue
        pz, py = points[i - 1]
        nz, ny = points[(i + 1) % n]
        a = math.atan2(py - y, pz - z)
        b = math.atan2(ny - y, nz - z)
        la = math.hypot(pz - z, py - y)
        lb = math.hypot(nz - z, ny - y)
        turn = (b - a + math.pi) % (2 * math.pi) - math.pi
        half = abs(turn) / 2
        if half < 1e-3 or abs(half - math.pi / 2) < 1e-3:
            out.append((z, y))
            continue
        cut = min(r / math.tan(half), la * 0.45, lb * 0.45)
        p0 = (z + math.cos(a) * cut, y + math.sin(a) * cut)
        p1 = (z + math.cos(b) * cut, y + math.sin(b) * cut)
        # Quadratic curve through the corner: close to an arc, never overshooting the corner.
        for k in range(steps + 1):
            t = k / steps
            out.append(((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * z + t * t * p1[0],
                        (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * y + t * t * p1[1]))
    return out


def inset(poly, d):
    """A convex outline (either winding) moved inwards by d on every side."""
    area = sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
               for i in range(len(poly)))
    sign = 1 if area > 0 else -1
    lines = []
    for i in range(len(poly)):
        (z0, y0), (z1, y1) = poly[i], poly[(i + 1) % len(poly)]
        dz, dy = z1 - z0, y1 - y0
        length = math.hypot(dz, dy)
        nz, ny = -dy / length * sign, dz / length * sign  # inwards
        lines.append(((z0 + nz * d, y0 + ny * d), (dz, dy)))
    out = []
    for i in range(len(lines)):
        (p, u), (q, v) = lines[i - 1], lines[i]
        den = u[0] * v[1] - u[1] * v[0]
        if abs(den) < 1e-9:
            out.append(q)
            continue
        t = ((q[0] - p[0]) * v[1] - (q[1] - p[1]) * v[0]) / den
        out.append((p[0] + u[0] * t, p[1] + u[1] * t))
    return out


# How each kind of body stands: nose shape, cabin outline and extras. Cabin outlines are
# (rear foot, rear top, front top, front foot) as fractions of the length from the nose at the
# back, plus the cabin's height.
KINDS = {
    #          cabin z: rear foot, rear top, front top, front foot; cabin height; nose round; rear round
    "pickup":  ((-0.05, -0.02, 0.28, 0.36), 1.15, 0.25, 0.12),
    "sedan":   ((-0.30, -0.18, 0.12, 0.28), 0.9, 0.3, 0.3),
    "classic": ((-0.24, -0.16, 0.1, 0.24), 0.95, 0.4, 0.35),
    "hatch":   ((-0.42, -0.38, 0.06, 0.22), 1.05, 0.35, 0.25),
    "sport":   ((-0.32, -0.14, 0.02, 0.2), 0.68, 0.3, 0.28),
    "wedge":   ((-0.3, -0.12, -0.02, 0.22), 0.66, 0.2, 0.15),
    "suv":     ((-0.47, -0.45, 0.12, 0.2), 1.2, 0.3, 0.15),
    "boxy":    ((-0.44, -0.43, 0.14, 0.18), 1.25, 0.18, 0.1),
    "open":    ((-0.34, -0.3, 0.12, 0.18), 0.95, 0.2, 0.12),
}


# What sets each body apart from the others of its kind: its cabin outline (as KINDS) and cabin
# height where it differs, its bumpers ("dark", "paint" or "chrome"), round or flat lamps, and
# extras drawn in its trim.
STYLES = {
    "Body_DodgeTruck":    {"bumper": "chrome", "extras": ["bigrille"]},
    "Body_Ford250":       {"cabin": (-0.2, -0.17, 0.26, 0.34), "extras": ["visor"]},
    "Body_NissanTruck":   {"cabin": (-0.02, 0.0, 0.26, 0.33), "cabin_h": 1.0, "lamps": "round"},
    "Body_VWJuke":        {"bumper": "paint", "lamps": "round", "cabin_h": 0.95, "extras": ["cladding"]},
    "Body_SportSimple":   {"bumper": "paint", "cabin": (-0.4, -0.16, 0.04, 0.22), "extras": ["spoiler"]},
    "Body_Chevrolet1950": {"bumper": "chrome", "lamps": "round", "extras": ["fins", "chrome_line"]},
    "Body_Defender":      {"lamps": "round", "extras": ["snorkel", "spare", "sills"]},
    "Body_Niva":          {"cabin": (-0.46, -0.44, 0.1, 0.16), "cabin_h": 1.1, "lamps": "round", "extras": ["spare"]},
    "Body_Storm":         {"bumper": "paint", "cabin": (-0.3, -0.18, 0.0, 0.16), "extras": ["stripes", "scoop", "spoiler"]},
    "Body_Lincoln":       {"bumper": "chrome", "cabin": (-0.32, -0.22, 0.1, 0.22), "extras": ["chrome_line"]},
    "Body_Taxi":          {"bumper": "paint", "extras": ["taxi"]},
    "Body_GMC":           {"extras": ["sills", "visor"]},
    "Body_Police":        {"bumper": "paint", "extras": ["police"]},
    "Body_Lambo":         {"bumper": "paint", "cabin": (-0.3, -0.16, -0.06, 0.16), "cabin_h": 0.6, "extras": ["intakes", "spoiler"]},
    "Body_Bat":           {"bumper": "paint", "cabin": (-0.36, -0.26, -0.14, 0.02), "cabin_h": 0.62, "extras": ["batfins", "intakes"]},
    "Body_Gelik":         {"cabin": (-0.46, -0.45, 0.12, 0.15), "cabin_h": 1.3, "lamps": "round", "extras": ["spare", "sills", "bullbar"]},
    "Body_CVV":           {"bumper": "paint", "cabin": (-0.44, -0.36, 0.04, 0.2), "extras": ["spoiler"]},
    "Body_Fiat":          {"bumper": "chrome", "lamps": "round", "cabin": (-0.44, -0.34, 0.1, 0.24), "cabin_h": 1.0, "round_roof": True},
    "Body_MegaTruck":     {"extras": ["flares", "roof_lamps"]},
    "Body_Hongqi":        {"bumper": "chrome", "cabin": (-0.3, -0.2, 0.08, 0.2), "cabin_h": 1.0, "extras": ["bigrille", "chrome_line"]},
    "Body_Jeep":          {"lamps": "round", "extras": ["spare"]},
    "Body_Hummer":        {"cabin": (-0.42, -0.4, 0.08, 0.14), "cabin_h": 0.95, "extras": ["snorkel", "sills"]},
    "Body_LandCruiser":   {"lamps": "flat", "extras": ["sills", "visor"]},
    "Body_UAZ":           {"cabin": (-0.48, -0.47, 0.18, 0.22), "cabin_h": 1.3, "lamps": "round", "extras": ["snorkel", "spare"]},
}


def style(name):
    return STYLES.get(name, {})


def lower_body(kind, length, height, front, rear, crushed=False):
    """The painted lower body's side outline (z, y): the chassis box with wheel arches cut from its
    foot and the nose and tail rounded; it spans exactly the chassis box, which the dirt painted on
    the body is mapped over."""
    nose, top = length / 2, BASE_Y + height
    _, _, nose_r, tail_r = KINDS[kind]
    # Thick enough over the arches for the rounded rims not to cross.
    r_arch = max(0.28, min(0.82, nose - front - 0.12, rear + nose - 0.12, height - 0.32))
    low = kind in ("sport", "wedge")
    lift = 0.12 if low else 0.02
    outline = [(-nose, BASE_Y + lift)]
    for c in (rear, front):
        outline += [(c - r_arch * math.cos(math.pi * k / 5), BASE_Y + r_arch * math.sin(math.pi * k / 5)) for k in range(6)]
    wedge = kind == "wedge"
    nose_top = BASE_Y + height * (0.35 if crushed else 0.42 if wedge else 0.62 if low else 0.85)
    outline += [(nose, BASE_Y + lift), (nose, nose_top), (nose - height * (2.2 if wedge else 0.9 if low else 0.4), top),
                (-nose + 0.2, top), (-nose, top - height * 0.25)]
    radii = [0.08] + [0] * 16 + [0.08, nose_r * height, nose_r * height * 2, tail_r * height, tail_r * height]
    return round_corners(outline, radii, 3)


def top_at(outline, z):
    """The height of the outline's upper edge at z."""
    best = None
    for i in range(len(outline)):
        (z0, y0), (z1, y1) = outline[i], outline[(i + 1) % len(outline)]
        if min(z0, z1) <= z <= max(z0, z1) and z0 != z1:
            y = y0 + (y1 - y0) * (z - z0) / (z1 - z0)
            best = y if best is None else max(best, y)
    return best


def hood_mesh(kind, length, height, front, rear, hood_len):
    """The hood panel in its own frame (hinge at its back edge, z forward), lying along the body's top."""
    nose, top = length / 2, BASE_Y + height
    outline = lower_body(kind, length, height, front, rear)
    z0 = nose - hood_len
    samples = [z0 + hood_len * k / 8 for k in range(9)]
    samples[-1] = nose - 0.02
    upper = [(z - z0, top_at(outline, z) - (top + 0.04) + 0.045) for z in samples]
    lower = [(z - z0, y - 0.08) for z, y in upper]
    return extrusion(upper[::-1] + lower, WIDTH - 0.2, 0.035, 1, 35)


def cabin_outline(name, kind, length, height):
    (rf, rt, ft, ff), ch, _, _ = KINDS[kind]
    rf, rt, ft, ff = style(name).get("cabin", (rf, rt, ft, ff))
    ch = style(name).get("cabin_h", ch)
    top = BASE_Y + height
    return [(rf * length, top - 0.02), (ff * length, top - 0.02), (ft * length, top + ch), (rt * length, top + ch)]


def cabin(name, kind, length, height, paint):
    """The cabin, glass, lamps, trim and suspension of a body, as child objects."""
    top = BASE_Y + height
    nose = length / 2
    parts = []

    def add(node_name, mesh, color, **extra):
        node = {"name": node_name, "components": [renderer(mesh, color)]}
        node.update(extra)
        parts.append(node)
        return node

    cab_w = WIDTH - 0.34
    outline = cabin_outline(name, kind, length, height)
    (rf, _), (ff, _), (ft, cab_top), (rt, _) = outline
    extras = style(name).get("extras", [])
    # The painted parts share the body's dirt texture, laid on over the body's own box.
    uv_box = (-nose, BASE_Y, nose, top)
    if kind != "open":
        roof = 0.45 if style(name).get("round_roof") else 0.22
        add("Cabin", extrusion(round_corners(outline, [0, 0, roof, roof], 3), cab_w, 0.16, 2, 40, uv_box=uv_box), paint)
    # Glass: the side windows a little proud of the cabin's flanks, the screens lying on its slopes.
    glass = []
    belt = top + (cab_top - top) * 0.32
    if kind != "open":
        side = inset([(rf, belt), (ff, belt), (ft, cab_top), (rt, cab_top)], 0.12)
        if kind == "pickup" or kind == "boxy" or kind == "suv":
            side = inset([(rf, belt), (ff, belt), (ft, cab_top), (rt, cab_top)], 0.14)
        glass.append(part(extrusion(side, cab_w + 0.04, 0.015, 1, 40), GLASS_LOW))
        for (z0, y0), (z1, y1), tint in (((ff, belt), (ft, cab_top), GLASS_HIGH), ((rt, cab_top), (rf, belt), GLASS_LOW)):
            run = math.hypot(z1 - z0, y1 - y0)
            tilt = math.degrees(math.atan2(z1 - z0, y1 - y0))
            # Laid on the slope, its face 2 cm out along the slope's outward normal.
            nz, ny = (y1 - y0) / run, -(z1 - z0) / run
            if z1 < z0:
                nz, ny = -nz, -ny
            mid = ((z0 + z1) / 2 + nz * 0.02 * (1 if z1 > z0 else -1), (y0 + y1) / 2)
            glass.append(part(rbox((cab_w - 0.3, run * 0.78, 0.04), radius=0.02, segments=1), tint,
                              (0, mid[1] + 0.01, mid[0] + (0.025 if z1 > z0 else -0.025)), (tilt, 0, 0)))
    else:
        glass.append(part(rbox((cab_w - 0.2, 0.5, 0.04), radius=0.02, segments=1), GLASS_HIGH,
                          (0, top + 0.3, ff + 0.02), (-15, 0, 0)))
    add("Glass", group(glass), GLASS["color"])

    # Dark trim and chrome: sills, mirrors, tail pipes, door handles and the running gear.
    trim = [
        part(rbox((0.1, 0.16, length * 0.42), radius=0.03), TRIM_DARK, (WIDTH / 2 + 0.02, BASE_Y + 0.12, (rf + ff) / 2), mirror=True),
        part(cyl(0.08, 0.32, "z", 8), STEEL, (0.8, BASE_Y + 0.05, -nose - 0.05), mirror=True),
        part(rbox((0.9, 0.2, 0.14), radius=0.03), TRIM_DARK, (0, BASE_Y + 0.1, -nose - 0.05)),
    ]
    if kind != "open":
        trim.append(part(rbox((0.16, 0.2, 0.26), radius=0.03), TRIM_DARK, (cab_w / 2 + 0.07, belt + 0.08, ff - 0.05 - (ff - ft) * 0.3), mirror=True))
        trim.append(part(rbox((0.04, 0.05, 0.22), radius=0.02, segments=1), CHROME_TRIM,
                         (cab_w / 2 + 0.02, belt - 0.12, (rf + ff) / 2 + 0.2), mirror=True))
    half = 1.85 if name == "Body_MegaTruck" else 1.65
    hub_y = 1.42
    for axle in (BODIES[name][4], BODIES[name][5]):
        # Arms from the frame out to the hub, a coil spring over a damper, and the axle between.
        trim.append(part(rbox((half - 0.65, 0.09, 0.16), radius=0.03, segments=1), STEEL,
                         ((half - 0.65) / 2 + 0.42, hub_y - 0.2, axle), mirror=True))
        trim.append(part(rbox((half - 0.85, 0.08, 0.14), radius=0.03, segments=1), STEEL,
                         ((half - 0.85) / 2 + 0.5, hub_y + 0.1, axle + 0.05), (0, 0, -12), mirror=True))
        spring = {"shape": "lathe", "profile": [[0.16 if k % 2 else 0.12, -0.3 + 0.6 * k / 6] for k in range(7)],
                  "segments": 6, "smooth": 70, "axis": "y"}
        trim.append(part(spring, "#c8a21a", (half - 0.55, hub_y, axle - 0.28), (0, 0, -18), mirror=True))
        trim.append(part(cyl(0.055, 0.8, "y", 6), STEEL, (half - 0.55, hub_y, axle - 0.28), (0, 0, -18), mirror=True))
        trim.append(part(cyl(0.09, 2 * half - 0.8, "x", 8), TRIM_DARK, (0, hub_y - 0.12, axle)))
    trim.append(part(rbox((0.5, 0.18, length * 0.9), radius=0.03), TRIM_DARK, (0.75, BASE_Y - 0.06, 0), mirror=True))

    # Tail lamps on the back face, and extras that give each body its face.
    tails = [part(rbox((0.42, 0.22, 0.06), radius=0.04, segments=1), "#e0261e", (1.0, top - height * 0.3, -nose - 0.02), mirror=True),
             part(rbox((0.16, 0.22, 0.061), radius=0.03, segments=1), "#ff9b1a", (0.7, top - height * 0.3, -nose - 0.02), mirror=True)]
    if kind == "pickup":
        bed_z0, bed_z1 = -nose + 0.05, rf - 0.08
        bed_len = bed_z1 - bed_z0
        wall = extrusion(round_corners([(bed_z0, top - 0.05), (bed_z1, top - 0.05), (bed_z1, top + 0.5), (bed_z0, top + 0.5)],
                                       [0, 0, 0.06, 0.1], 2), 0.16, 0.05, 1, 40, uv_box=uv_box)
        gate = extrusion([(bed_z0, top - 0.05), (bed_z0 + 0.12, top - 0.05), (bed_z0 + 0.12, top + 0.47), (bed_z0, top + 0.47)],
                         WIDTH - 0.3, 0.04, 1, 40, uv_box=uv_box)
        add("Bed", group([part(wall, "#ffffff", (WIDTH / 2 - 0.08, 0, 0), mirror=True), part(gate, "#ffffff")]), paint)
        trim.append(part(rbox((WIDTH - 0.3, 0.06, bed_len - 0.1), radius=0.02, segments=1), TRIM_DARK, (0, top + 0.03, (bed_z0 + bed_z1) / 2)))
    if "fins" in extras:
        trim.append(part(extrusion(round_corners([(-nose + 0.1, top - 0.1), (-nose + 1.3, top - 0.1), (-nose + 1.3, top + 0.05), (-nose + 0.05, top + 0.32)],
                                                 [0, 0, 0.1, 0.05], 2), 0.12, 0.04, 1, 40, (WIDTH / 2 - 0.06, 0, 0)), CHROME_TRIM, mirror=True))
    if "chrome_line" in extras:
        trim.append(part(rbox((0.05, 0.05, length * 0.7), radius=0.02, segments=1), CHROME_TRIM, (WIDTH / 2 + 0.01, top - height * 0.4, 0), mirror=True))
    if "spare" in extras:
        trim.append(part(cyl(0.5, 0.3, "z", 14), RUBBER, (0, top + 0.55 if kind == "boxy" else top + 0.3, -nose - 0.15)))
        trim.append(part(cyl(0.3, 0.32, "z", 10), STEEL, (0, top + 0.55 if kind == "boxy" else top + 0.3, -nose - 0.15)))
    if kind == "open":
        # A roll bar of tubes over two seats.
        trim.append(part(cyl(0.06, 0.95, "y", 8), TRIM_DARK, (cab_w / 2 - 0.1, top + 0.47, rf + 0.3), mirror=True))
        trim.append(part(cyl(0.06, cab_w - 0.08, "x", 8), TRIM_DARK, (0, top + 0.92, rf + 0.3)))
        trim.append(part(cyl(0.06, 0.9, "z", 8), TRIM_DARK, (cab_w / 2 - 0.1, top + 0.86, rf + 0.75), (8, 0, 0), mirror=True))
        trim.append(part(rbox((0.7, 0.5, 0.6), radius=0.1), "#4a3a2a", (0.55, top + 0.2, rf + 0.9), mirror=True))
        trim.append(part(box((0.7, 0.7, 0.15)), "#4a3a2a", (0.55, top + 0.45, rf + 0.55), (-10, 0, 0), mirror=True))
    if "snorkel" in extras:
        # A snorkel up the right pillar.
        trim.append(part(cyl(0.07, cab_top - top + 0.3, "y", 8), TRIM_DARK, (cab_w / 2 + 0.1, (top + cab_top) / 2 + 0.1, ff - 0.05)))
    if "spoiler" in extras:
        wing_y = top + (0.42 if kind in ("sport", "wedge") else 0.05) if kind != "hatch" else cab_top - 0.02
        wing_z = -nose + 0.3 if kind != "hatch" else rt - 0.1
        trim.append(part(rbox((WIDTH - 0.2, 0.06, 0.45), radius=0.03, segments=1), TRIM_DARK, (0, wing_y, wing_z)))
        if kind != "hatch":
            trim.append(part(rbox((0.08, wing_y - top, 0.1), radius=0.03, segments=1), TRIM_DARK, (0.9, (wing_y + top) / 2, wing_z + 0.02), mirror=True))
    if "intakes" in extras:
        trim.append(part(rbox((0.06, height * 0.4, 0.9), radius=0.05, segments=1), TRIM_DARK, (WIDTH / 2 + 0.01, BASE_Y + height * 0.55, (rf + rear_axle(name)) / 2), mirror=True))
    if "stripes" in extras:
        for x in (-0.35, 0.35):
            trim.append(part(rbox((0.28, 0.02, length * 0.3), radius=0.01, segments=1), "#f4f4f4", (x, top + 0.005, -nose + length * 0.15)))
        trim.append(part(rbox((0.6, 0.16, 0.8), radius=0.06), TRIM_DARK, (0, top + 0.12, nose - length * 0.1)))
    if "cladding" in extras:
        trim.append(part(rbox((0.06, 0.28, length * 0.96), radius=0.04, segments=1), TRIM_DARK, (WIDTH / 2 + 0.01, BASE_Y + 0.15, 0), mirror=True))
    if "visor" in extras and kind != "open":
        trim.append(part(rbox((cab_w - 0.1, 0.06, 0.4), radius=0.03, segments=1), TRIM_DARK, (0, cab_top + 0.01, ft + 0.12), (-6, 0, 0)))
    if "sills" in extras:
        trim.append(part(rbox((0.22, 0.08, length * 0.45), radius=0.03, segments=1), STEEL, (WIDTH / 2 + 0.1, BASE_Y - 0.02, (rf + ff) / 2), mirror=True))
    if "bullbar" in extras:
        trim.append(part(cyl(0.05, WIDTH - 0.6, "x", 8), STEEL, (0, BASE_Y + height * 0.85, nose + 0.35)))
        trim.append(part(cyl(0.05, height * 0.8, "y", 8), STEEL, (0.65, BASE_Y + height * 0.45, nose + 0.35), mirror=True))
    if "bigrille" in extras:
        trim.append(part(rbox((1.9, height * 0.72, 0.06), radius=0.05, segments=1), CHROME_TRIM, (0, BASE_Y + height * 0.55, nose + 0.005)))
    if "roof_lamps" in extras:
        for k in range(4):
            trim.append(part({"shape": "lathe", "profile": [[0.14, -0.06], [0.14, 0.04], [0, 0.06]], "segments": 8, "axis": "z"},
                             "#f2f2e6", (-0.75 + 0.5 * k, cab_top + 0.2, ft + 0.05)))
        trim.append(part(rbox((1.9, 0.08, 0.08), radius=0.03, segments=1), TRIM_DARK, (0, cab_top + 0.08, ft + 0.02)))
    if "batfins" in extras:
        trim.append(part(extrusion([(-nose, top), (-nose + 1.6, top), (-nose - 0.25, top + 1.0)], 0.1, 0.03, 1, 40, (1.2, 0, 0)), TRIM_DARK, mirror=True))
    add("Trim", group(trim), "#ffffff")
    add("TailLamps", group(tails), TAIL_LAMP["color"])["components"][0]["material"] = TAIL_LAMP
    del parts[-1]["components"][0]["color"]

    if "police" in extras:
        bar = [part(box((1.6, 0.14, 0.4)), TRIM_DARK, (0, cab_top + 0.07, (rt + ft) / 2)),
               part(rbox((0.7, 0.16, 0.34), radius=0.06), "#ff2a2a", (-0.42, cab_top + 0.2, (rt + ft) / 2)),
               part(rbox((0.7, 0.16, 0.34), radius=0.06), "#2a5bff", (0.42, cab_top + 0.2, (rt + ft) / 2))]
        node = add("LightBar", group(bar), "#ffffff")
        node["components"][0]["material"] = TAIL_LAMP
        del node["components"][0]["color"]
        trim.append(part(rbox((WIDTH - 0.5, 0.5, 0.1), radius=0.04, segments=1), TRIM_DARK, (0, BASE_Y + 0.35, nose + 0.42)))
        trim.append(part(rbox((0.1, 0.6, 0.3), radius=0.04, segments=1), TRIM_DARK, (0.6, BASE_Y + 0.35, nose + 0.3), mirror=True))
        trim.append(part(rbox((0.05, height * 0.45, length * 0.5), radius=0.02, segments=1), "#1c2c6a", (WIDTH / 2 + 0.005, BASE_Y + height * 0.45, -0.1), mirror=True))
    if "taxi" in extras:
        sign = [part(rbox((0.9, 0.28, 0.4), radius=0.08), "#ffffff", (0, cab_top + 0.14, (rt + ft) / 2))]
        node = add("RoofSign", group(sign), "#fff2b0")
        node["components"][0]["material"] = {"color": "#fff2b0", "floats": {"_Unlit": 1}}
        del node["components"][0]["color"]
        for k in range(10):
            trim.append(part(rbox((0.03, 0.1, 0.22), radius=0.01, segments=1), TRIM_DARK if k % 2 else "#f2f2f2",
                             (WIDTH / 2 + 0.005, BASE_Y + height * 0.62, -1.2 + k * 0.24), mirror=True))
    if "flares" in extras:
        # Monster fenders standing out over the huge tyres.
        for c in (BODIES[name][4], BODIES[name][5]):
            arch = [(c + 1.15 * math.cos(math.pi * k / 6), 1.4 + 1.15 * math.sin(math.pi * k / 6)) for k in range(7)]
            arch += [(c + 0.95 * math.cos(math.pi * k / 6), 1.4 + 0.95 * math.sin(math.pi * k / 6)) for k in range(6, -1, -1)]
            trim.append(part(extrusion(arch, 0.7, 0, 1, 40, (half, 0, 0)), TRIM_DARK, mirror=True))
    return parts


def rear_axle(name):
    return BODIES[name][5]


def paint_dark(paint):
    return shade(paint, 0.82)


def dentable(name, position, size, color, dents, extra=None, mesh=None):
    """A detachable part: kinematic while attached, with three dented poses. Its collider is the
    box of `size`; `mesh` is what it looks like, within that box."""
    px, py, pz = position
    comps = [
        renderer(mesh or box(size), color, **(extra or {})),
        {"type": "Rigidbody", "mass": 5, "isKinematic": True},
        {"type": "BoxCollider", "size": list(size)},
        {"type": "DamageableItem",
         "damageableStatePosition01": [px, py + dents[0][0], pz + dents[0][1]],
         "damageableStatePosition02": [px + dents[1][0], py, pz + dents[1][1]],
         "damageableStatePosition03": [px, py - dents[2][0], pz + dents[2][1]],
         "damageableStateRotation01": [8, 0, 4],
         "damageableStateRotation02": [0, 12, -6],
         "damageableStateRotation03": [-10, -5, 9]},
    ]
    return {"name": name, "layer": 20, "position": [round(v, 3) for v in position], "components": comps}


def exhaust(name, x, z, fire):
    effect = {"type": "ParticleSystem"}
    if fire:
        effect.update({"playOnAwake": False, "looping": True, "startLifetime": 0.25, "startSpeed": 5,
                       "startSize": 0.35, "startColor": [1, 0.55, 0.1, 1], "rateOverTime": 50,
                       "shapeAngle": 8, "endSizeMultiplier": 0.3})
    else:
        effect.update({"playOnAwake": True, "looping": True, "startLifetime": 1.2, "startSpeed": 1.5,
                       "startSize": 0.35, "startColor": [0.32, 0.32, 0.34, 0.5], "rateOverTime": 14,
                       "shapeAngle": 15, "gravityModifier": -0.05, "endSizeMultiplier": 3})
    # Facing backwards: the effects emit along their forward axis.
    return {"name": name, "position": [x, BASE_Y + 0.05, z], "rotation": [0, 180, 0], "components": [effect]}


def upgrades(length, height, paint):
    top = BASE_Y + height
    body = [
        ("RoofRack", box((WIDTH - 0.5, 0.12, 1.6), (0, top + 1.3, -0.3)), "#3a3a3a"),
        ("SideSteps", box((WIDTH + 0.3, 0.1, length * 0.5), (0, BASE_Y - 0.05, -0.1)), "#505050"),
        ("BullBar", box((WIDTH - 0.4, 0.6, 0.12), (0, BASE_Y + 0.5, length / 2 + 0.35)), "#2a2a2a"),
        ("RoofLights", box((WIDTH - 0.9, 0.18, 0.2), (0, top + 1.45, 0.3)), "#fff4c0"),
    ]
    engine = [
        # The hood carries the engine's own part, so the first engine upgrade sits under the bumper.
        ("Intercooler", box((WIDTH - 0.7, 0.32, 0.1), (0, BASE_Y - 0.22, length / 2 + 0.08)), "#8c9096"),
        ("Pipes", {"shape": "cylinder", "radius": 0.09, "height": 1.6, "segments": 8, "axis": "z"}, "#b8b8b8"),
    ]
    children = []
    for name, mesh, color in body:
        children.append({"name": name, "active": False, "components": [renderer(mesh, color)]})
    for name, mesh, color in engine:
        node = {"name": name, "active": False, "components": [renderer(mesh, color)]}
        if name == "Pipes":
            node["position"] = [WIDTH / 2 + 0.05, BASE_Y + 0.2, -0.4]
        children.append(node)
    return children, [n for n, _, _ in body], [n for n, _, _ in engine]


def body_template(name, row):
    kind, paint, length, height, front, rear, demolish = row
    top = BASE_Y + height
    nose = length / 2
    hood_len = length * 0.28
    chassis = extrusion(lower_body(kind, length, height, front, rear), WIDTH, 0.14, 2, 35)
    children = cabin(name, kind, length, height, paint)

    children.append({
        "name": "Hood", "layer": 20, "position": [0, top + 0.04, nose - hood_len],
        "components": [
            renderer(hood_mesh(kind, length, height, front, rear, hood_len), shade(paint, 1.04)),
            {"type": "Rigidbody", "mass": 8},
            {"type": "BoxCollider", "size": [WIDTH - 0.2, 0.08, hood_len], "center": [0, 0, hood_len / 2]},
            # Hinged at its back edge across the car; held shut until a hard stop opens it.
            {"type": "HingeJoint", "anchor": [0, 0, 0], "axis": [1, 0, 0], "useLimits": True,
             "limits": {"min": 0, "max": 0, "bounceMinVelocity": 0.2}},
        ]})
    look = style(name).get("bumper", "dark")
    chrome = look == "chrome"
    bumper_color = {"chrome": CHROME_TRIM, "paint": shade(paint, 0.92), "dark": "#2d2d2d"}[look]
    bumper = group([part(rbox((WIDTH + 0.1, 0.3, 0.26), radius=0.11), "#ffffff", (0, 0.0, -0.01)),
                    part(rbox((WIDTH - 0.6, 0.08, 0.05), radius=0.03, segments=1), "#777777", (0, 0.02, 0.13))])
    children.append(dentable("Bumper", (0, BASE_Y + 0.1, nose + 0.15), (WIDTH + 0.1, 0.35, 0.3),
                             bumper_color, [(-0.08, -0.12), (0.1, -0.15), (0.06, -0.1)], mesh=bumper))
    gh = height * 0.55
    slats = [part(rbox((1.5, gh, 0.06), radius=0.04, segments=1), "#ffffff" if chrome else "#9a9a9a", (0, 0, -0.01))]
    for k in range(4):
        slats.append(part(rbox((1.3, gh * 0.12, 0.04), radius=0.015, segments=1), "#151515", (0, -gh * 0.36 + k * gh * 0.24, 0.02)))
    children.append(dentable("Radiator", (0, BASE_Y + height * 0.55, nose + 0.04), (1.5, height * 0.55, 0.08),
                             CHROME_TRIM if chrome else "#6d6d6d", [(-0.05, -0.08), (0.06, -0.1), (0.04, -0.06)], mesh=group(slats)))
    light = {"material": HEAD_LAMP}
    # Round lamps on the old and the rugged bodies, wide flat ones on the rest.
    round_lamps = style(name).get("lamps") == "round"
    for side, x in (("LightL", -1.05), ("LightR", 1.05)):
        lamp = ({"shape": "lathe", "profile": [[0.125, -0.04], [0.125, 0.02], [0.1, 0.048], [0, 0.05]], "segments": 12,
                 "smooth": 50, "axis": "z"} if round_lamps else rbox((0.45, 0.22, 0.08), radius=0.06))
        children.append(dentable(side, (x, BASE_Y + height * 0.7, nose + 0.05), (0.45, 0.25, 0.08), "#fff6d8",
                                 [(-0.04, -0.06), (0.05, -0.05), (0.03, -0.07)], light, mesh=lamp))
        del children[-1]["components"][0]["color"]
    if demolish:
        children.append({
            "name": "Wing", "layer": 20, "position": [-WIDTH / 2 - 0.05, BASE_Y + height * 0.6, nose - 0.9],
            "components": [renderer(rbox((0.1, height * 0.7, 1.4), radius=0.045), shade(paint, 0.9)),
                           {"type": "Rigidbody", "mass": 4, "isKinematic": True},
                           {"type": "BoxCollider", "size": [0.1, height * 0.7, 1.4]}]})
    # Where the selected engine's part stands, on the hood over the engine.
    children.append({"name": "EngineMount", "position": [0, round(top + 0.08, 3), round(nose - hood_len * 0.55, 3)]})
    children.append({"name": "Exhaust", "children": [
        exhaust("SmokeL", -0.8, -nose - 0.1, False), exhaust("SmokeR", 0.8, -nose - 0.1, False),
        exhaust("FireL", -0.8, -nose - 0.1, True), exhaust("FireR", 0.8, -nose - 0.1, True)]})

    shared = [f"{name}/{c['name']}" for c in children
              if c["name"] in ("Cabin", "Bed", "Fins") and c["components"][0].get("color") == paint]
    components = [
        renderer(chassis, paint),
        {"type": "PaintableTexture", "textureSize": 128},
        {"type": "BobySkinParameter",
         "smokeParticleL": f"{name}/Exhaust/SmokeL", "smokeParticleR": f"{name}/Exhaust/SmokeR",
         "fireParticleL": f"{name}/Exhaust/FireL", "fireParticleR": f"{name}/Exhaust/FireR",
         "obj": shared, "front": front, "rear": rear},
        {"type": "BodyDestroyer", "capot": f"{name}/Hood", "bamper": f"{name}/Bumper",
         "radiator": f"{name}/Radiator", "lightL": f"{name}/LightL", "lightR": f"{name}/LightR"},
    ]
    if name in PLAIN_BODIES:
        components.append({"type": "UpgradeableCar", "notUpgrade": True, "engineMount": f"{name}/EngineMount"})
    else:
        extra, body_parts, engine_parts = upgrades(length, height, paint)
        children.append({"name": "Upgrades", "children": extra})
        components.append({"type": "UpgradeableCar",
                           "bodyObject": [f"{name}/Upgrades/{p}" for p in body_parts],
                           "engineObject": [f"{name}/Upgrades/{p}" for p in engine_parts],
                           "upgradeBodyLevel": BODY_LEVELS, "upgradeEngineLevel": ENGINE_LEVELS,
                           "engineMount": f"{name}/EngineMount"})
    if demolish:
        wreck = {"type": "CarDemolish", "firstTruck": demolish == 2, "car": name,
                 "radiator": f"{name}/Radiator", "krilo": f"{name}/Wing", "kapot": f"{name}/Hood",
                 "bamper": f"{name}/Bumper"}
        if demolish == 2:
            wreck["classicCar"] = chassis
            # Crushed at the nose after the blow-out.
            wreck["destroyableCar"] = extrusion(lower_body(kind, length, height, front, rear, crushed=True), WIDTH, 0.14, 2, 35)
        components.append(wreck)
    return {"name": name, "components": components, "children": children}


# Smooth and burnt shape per wheel type: (segments, radius, width, burnt radius, burnt width, tyre
# colour, tread blocks, tread depth, rim share of the radius, spokes, rim colour). Each pair is
# one layout, so the two have the same vertices in the same order; the lava wears the tread off.
WHEELS = [
    (16, 0.9, 0.6, 0.82, 0.52, "#262626", 12, 0.08, 0.52, 5, "#c3c7cc"),
    (16, 0.92, 0.72, 0.8, 0.62, "#2e2a26", 9, 0.13, 0.46, 6, "#3a3d42"),
    (16, 0.88, 0.55, 0.79, 0.5, "#1e1e22", 12, 0.045, 0.6, 8, "#e4e7ea"),
    (16, 0.93, 0.78, 0.81, 0.68, "#33302a", 11, 0.1, 0.5, 6, "#c9a040"),
    (16, 0.95, 0.85, 0.83, 0.74, "#202020", 8, 0.15, 0.45, 4, "#b8261e"),
    (16, 0.9, 0.46, 0.8, 0.42, "#2a2a30", 12, 0.035, 0.68, 5, "#f0f2f4"),
    (16, 0.91, 0.66, 0.8, 0.58, "#3a2f26", 12, 0.09, 0.5, 7, "#f4f4f0"),
]


def wheel_mesh(row, burnt):
    segments, radius, width, burnt_radius, burnt_width, tyre, blocks, tread, rim_share, spokes, rim = row
    r, w = (burnt_radius, burnt_width) if burnt else (radius, width)
    depth = 0.012 if burnt else tread
    rim_r = radius * rim_share
    hw = w / 2
    if burnt:
        tyre, rim = "#ffffff", "#8a8580"
    # The rim: a barrel closing the tyre, dished in to the hub on both faces.
    barrel = {"shape": "lathe", "axis": "x", "segments": 12, "smooth": 40,
              "profile": [[0, -hw * 0.5], [0.2, -hw * 0.56], [rim_r, -hw * 0.72], [rim_r, hw * 0.72],
                          [0.2, hw * 0.56], [0, hw * 0.5]]}
    parts = [part({"shape": "tyre", "radius": r, "width": w, "rim": rim_r * 0.98, "tread": depth, "blocks": blocks,
                   "segments": segments}, tyre),
             part(barrel, shade(rim, 0.55))]
    # Each spoke one bar through the wheel, standing out of the dish on both faces.
    spoke = box((hw * 1.5, rim_r * 0.8, 0.1))
    for k in range(spokes):
        angle = 360 * k / spokes
        rad = math.radians(angle)
        parts.append(part(spoke, rim, (0, math.cos(rad) * rim_r * 0.5, math.sin(rad) * rim_r * 0.5), (-angle, 0, 0)))
    cap = cyl(0.14, w * 1.06, "x", 8)
    parts.append(part(cap, STEEL if not burnt else "#8a8580"))
    return group(parts)


def wheel_template(index, row):
    name = f"Wheel{index}"
    return {
        "//": "The root's mesh is the tyre on its rim; Burnt is the shape the lava leaves.",
        "name": name,
        "components": [renderer(wheel_mesh(row, False), "#ffffff")],
        "children": [{"name": "Burnt", "active": False, "components": [renderer(wheel_mesh(row, True), "#111010")]}],
    }


# The engines in garage order (basic 3, premium 3, prize room 2): the part each shows on the hood, and
# its sound. Sound: firing-rate scale of every layer, extra pitch at full power, and the share of
# the low, middle and high layers (a deep lazy V8 leans on the low layer, a blower on the high one).
CHROME, BLACK, RED = "#c8ccd2", "#26282c", "#b3261e"
ENGINES = [
    ("air filter", 0.85, 0.0, (1.2, 0.9, 0.7)),
    ("twin intakes", 0.95, 0.1, (1.0, 1.0, 0.8)),
    ("hood scoop", 1.0, 0.2, (0.9, 1.1, 0.9)),
    ("velocity stacks", 1.1, 0.3, (0.8, 1.0, 1.1)),
    ("blower", 0.8, 0.15, (1.3, 1.0, 1.2)),
    ("turbo", 1.2, 0.45, (0.7, 0.9, 1.3)),
    ("tall stacks", 0.9, 0.35, (1.1, 1.1, 1.2)),
    ("twin blower", 0.75, 0.5, (1.4, 1.1, 1.4)),
]


def engine_parts(index):
    """The visible pieces of engine index (1..8), standing on the hood around the origin."""
    parts = []

    def add(name, mesh, color, position=(0, 0, 0)):
        parts.append({"name": name, "position": [round(v, 3) for v in position], "components": [renderer(mesh, color)]})

    def cyl(r, h, axis="y", seg=12):
        return {"shape": "cylinder", "radius": r, "height": h, "segments": seg, "axis": axis}

    if index == 1:
        add("Base", box((0.5, 0.12, 0.5), (0, 0.06, 0)), BLACK)
        add("Filter", cyl(0.42, 0.2, seg=16), CHROME, (0, 0.22, 0))
    elif index == 2:
        for x in (-0.45, 0.45):
            add("Intake%s" % ("L" if x < 0 else "R"), box((0.35, 0.22, 0.9), (0, 0.11, 0)), BLACK, (x, 0, 0))
            add("Mouth%s" % ("L" if x < 0 else "R"), cyl(0.13, 0.12, "z"), CHROME, (x, 0.12, 0.48))
    elif index == 3:
        add("Scoop", box((1.0, 0.3, 1.1), (0, 0.15, 0)), BLACK)
        add("Mouth", box((0.8, 0.18, 0.06), (0, 0.17, 0.56)), "#111111")
    elif index == 4:
        add("Plenum", box((0.8, 0.12, 0.6), (0, 0.06, 0)), BLACK)
        for i, (x, z) in enumerate([(-0.2, -0.15), (0.2, -0.15), (-0.2, 0.15), (0.2, 0.15)]):
            add("Stack%d" % i, cyl(0.09, 0.35), CHROME, (x, 0.28, z))
    elif index == 5:
        add("Blower", box((0.75, 0.4, 0.9), (0, 0.2, 0)), RED)
        add("Hat", box((0.6, 0.22, 0.5), (0, 0.51, 0.05)), CHROME)
        add("Pulley", cyl(0.18, 0.08, "z", 14), BLACK, (0, 0.22, 0.5))
    elif index == 6:
        add("Housing", cyl(0.32, 0.34, "x", 16), CHROME, (0.35, 0.3, 0))
        add("Inlet", cyl(0.17, 0.6, "z"), BLACK, (0.35, 0.3, 0.35))
        add("Pipe", cyl(0.1, 0.7, "x"), CHROME, (-0.15, 0.12, 0))
    elif index == 7:
        add("Plenum", box((1.0, 0.14, 0.8), (0, 0.07, 0)), BLACK)
        for i in range(8):
            x, z = -0.36 + (i % 4) * 0.24, -0.18 + (i // 4) * 0.36
            add("Stack%d" % i, cyl(0.08, 0.7), CHROME, (x, 0.49, z))
    else:
        add("Blower", box((0.9, 0.45, 1.0), (0, 0.22, 0)), CHROME)
        for x in (-0.22, 0.22):
            add("Scoop%s" % ("L" if x < 0 else "R"), box((0.34, 0.36, 0.6), (0, 0.18, 0)), RED, (x, 0.45, 0.05))
        add("Belt", box((0.5, 0.35, 0.06), (0, 0.2, 0.53)), BLACK)
    return parts


def engine_template(index):
    return {"name": "Engine%d" % index, "children": engine_parts(index)}


def engine_layer_set(index, row):
    """The four sound layers of the engine: the rig's layer curves with this engine's pitch and mix."""
    _, rate, rise, (low, mid, high) = row

    def pitch(at_rest, flat_out):
        return [[0, round(at_rest * rate, 3)], [1, round((flat_out + rise) * rate, 3)]]

    layers = [([(0, 0.55), (0.3, 0.2), (0.6, 0.05), (1, 0.05)], 1), ([(0, 0.15), (0.3, 0.5), (0.6, 0.1), (0.8, 0)], low),
              ([(0.2, 0), (0.55, 0.5), (0.85, 0.25), (1, 0.2)], mid), ([(0.45, 0), (0.8, 0.4), (1, 0.55)], high)]

    def at(keys, x):
        # Keys with flat tangents: a smooth step from each key to the next.
        if x <= keys[0][0]:
            return keys[0][1]
        for (k0, v0), (k1, v1) in zip(keys, keys[1:]):
            if x <= k1:
                t = (x - k0) / (k1 - k0)
                return v0 + (v1 - v0) * t * t * (3 - 2 * t)
        return keys[-1][1]

    # The mix changes the character, never the loudness: all four together stay as loud as the rig's
    # own layers at their loudest.
    loudest = max(sum(at(keys, x / 200) * share for keys, share in layers) for x in range(201))
    level = min(1.0, 0.86 / loudest)

    def volume(keys, share):
        return [[k, round(v * share * level, 3), 0, 0] for k, v in keys]

    return {"name": "EngineSet%d" % index, "components": [{
        "type": "EngineLayerSet",
        "idleClip": "engine_idle", "lowClip": "engine_low", "medClip": "engine_mid", "highClip": "engine_high",
        "idleVolCurve": volume([(0, 0.55), (0.3, 0.2), (0.6, 0.05), (1, 0.05)], 1),
        "idlePitchCurve": pitch(1, 2.2),
        "lowVolCurve": volume([(0, 0.15), (0.3, 0.5), (0.6, 0.1), (0.8, 0)], low),
        "lowPitchCurve": pitch(0.75, 2.2),
        "medVolCurve": volume([(0.2, 0), (0.55, 0.5), (0.85, 0.25), (1, 0.2)], mid),
        "medPitchCurve": pitch(0.6, 1.75),
        "highVolCurve": volume([(0.45, 0), (0.8, 0.4), (1, 0.55)], high),
        "highPitchCurve": pitch(0.5, 1.35)}]}


DEMOLISH = ["keeps its shape when wrecked", "blows out its engine when wrecked",
            "blows out its engine and is crushed at the nose when wrecked"]


def main():
    root = content_json.content_dir() / "templates"
    for name, row in BODIES.items():
        kind, paint, length, _, _, _, demolish = row
        about = f"{name}: a {kind} body in {paint}, {length} m long; it {DEMOLISH[demolish]}."
        content_json.write(root / "cars" / f"{name}.json", body_template(name, row), about)
    for i, row in enumerate(WHEELS, start=1):
        segments, radius, width = row[:3]
        about = (f"Wheel{i}: a tyre of {row[6]} tread blocks, {radius} m in radius and {width} m wide, on a rim of "
                 f"{row[9]} spokes, and its burnt shape.")
        content_json.write(root / "wheels" / f"Wheel{i}.json", wheel_template(i, row), about)
    for i, row in enumerate(ENGINES, start=1):
        content_json.write(root / "engines" / f"Engine{i}.json", engine_template(i),
                           f"Engine{i}: the {row[0]} the engine shows on the hood of every body, at its EngineMount.")
        content_json.write(root / "audio" / f"EngineSet{i}.json", engine_layer_set(i, row),
                           f"EngineSet{i}: the sound of the engine with the {row[0]}: firing rate x{row[1]}, "
                           f"low/middle/high layers x{row[3][0]}/x{row[3][1]}/x{row[3][2]}.")


if __name__ == "__main__":
    main()
