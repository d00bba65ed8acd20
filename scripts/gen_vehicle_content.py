#!/usr/bin/env python3
"""Writes the 24 car body templates (content/templates/cars/), the seven wheel templates
(content/templates/wheels/) and, per engine, the part it shows on the hood (content/templates/engines/)
and its engine-sound layer set (content/templates/audio/EngineSet*.json). The output is committed;
run again after changing a table below."""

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


def cabin(kind, length, height, paint):
    """The cabin and load bed of each kind of body, as child objects."""
    top = BASE_Y + height
    glass = "#2b3a48"
    parts = []

    def add(name, mesh, color):
        parts.append({"name": name, "components": [renderer(mesh, color)]})

    if kind == "pickup":
        add("Cabin", box((WIDTH - 0.2, 1.1, 1.9), (0, top + 0.55, 0.2)), paint)
        add("Windscreen", box((WIDTH - 0.4, 0.6, 0.05), (0, top + 0.65, 1.16)), glass)
        add("Bed", box((WIDTH, 0.5, length * 0.38), (0, top + 0.25, -length * 0.31)), shade(paint, 0.7))
    elif kind in ("sedan", "classic"):
        add("Cabin", box((WIDTH - 0.3, 0.85, length * 0.45), (0, top + 0.42, -0.2)), paint)
        add("Windscreen", {"shape": "ramp", "size": [0.7, 0.8, WIDTH - 0.4], "center": [0, top + 0.4, length * 0.225]}, glass)
        if kind == "classic":
            add("Fins", box((WIDTH + 0.1, 0.3, 1.2), (0, top + 0.1, -length * 0.42)), shade(paint, 1.15))
    elif kind == "hatch":
        add("Cabin", box((WIDTH - 0.3, 1.0, length * 0.55), (0, top + 0.5, -length * 0.12)), paint)
        add("Windscreen", box((WIDTH - 0.5, 0.7, 0.05), (0, top + 0.55, length * 0.16)), glass)
    elif kind == "sport":
        add("Cabin", box((WIDTH - 0.5, 0.6, length * 0.4), (0, top + 0.3, -0.3)), glass)
        add("Spoiler", box((WIDTH, 0.08, 0.5), (0, top + 0.55, -length * 0.45)), shade(paint, 0.6))
    elif kind == "wedge":
        add("Cabin", {"shape": "ramp", "size": [length * 0.5, 0.7, WIDTH - 0.4], "center": [0, top + 0.35, 0]}, glass)
        add("Fin", box((0.12, 0.7, 1.4), (0, top + 0.35, -length * 0.38)), shade(paint, 0.5))
    elif kind == "suv":
        add("Cabin", box((WIDTH - 0.2, 1.15, length * 0.62), (0, top + 0.57, -length * 0.12)), paint)
        add("Windscreen", box((WIDTH - 0.4, 0.7, 0.05), (0, top + 0.65, length * 0.19)), glass)
    elif kind == "boxy":
        add("Cabin", box((WIDTH - 0.1, 1.25, length * 0.6), (0, top + 0.62, -length * 0.15)), paint)
        add("Windscreen", box((WIDTH - 0.4, 0.6, 0.05), (0, top + 0.75, length * 0.15 + 0.03)), glass)
        add("Spare", {"shape": "cylinder", "radius": 0.55, "height": 0.3, "segments": 10, "axis": "z"},
            "#222222")
        parts[-1]["position"] = [0, top + 0.6, -length / 2 - 0.15]
    elif kind == "open":
        add("RollBar", box((WIDTH - 0.3, 0.9, 0.12), (0, top + 0.45, -0.6)), "#333333")
        add("Seats", box((WIDTH - 0.8, 0.45, 1.2), (0, top + 0.22, -0.4)), "#4a3a2a")
        add("Windscreen", box((WIDTH - 0.4, 0.55, 0.05), (0, top + 0.3, 0.7)), glass)
    return parts


def dentable(name, position, size, color, dents, extra=None):
    """A detachable part: kinematic while attached, with three dented poses."""
    px, py, pz = position
    comps = [
        renderer(box(size), color, **(extra or {})),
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
    chassis = box((WIDTH, height, length), (0, BASE_Y + height / 2, 0))
    children = cabin(kind, length, height, paint)

    children.append({
        "name": "Hood", "layer": 20, "position": [0, top + 0.04, nose - hood_len],
        "components": [
            renderer(box((WIDTH - 0.2, 0.08, hood_len), (0, 0, hood_len / 2)), shade(paint, 1.08)),
            {"type": "Rigidbody", "mass": 8},
            {"type": "BoxCollider", "size": [WIDTH - 0.2, 0.08, hood_len], "center": [0, 0, hood_len / 2]},
            # Hinged at its back edge across the car; held shut until a hard stop opens it.
            {"type": "HingeJoint", "anchor": [0, 0, 0], "axis": [1, 0, 0], "useLimits": True,
             "limits": {"min": 0, "max": 0, "bounceMinVelocity": 0.2}},
        ]})
    children.append(dentable("Bumper", (0, BASE_Y + 0.1, nose + 0.15), (WIDTH + 0.1, 0.35, 0.3), "#2d2d2d",
                             [(-0.08, -0.12), (0.1, -0.15), (0.06, -0.1)]))
    children.append(dentable("Radiator", (0, BASE_Y + height * 0.55, nose + 0.04), (1.5, height * 0.55, 0.08),
                             "#6d6d6d", [(-0.05, -0.08), (0.06, -0.1), (0.04, -0.06)]))
    light = {"material": {"color": "#fff6d8", "colors": {"_EmissionColor": [0.6, 0.55, 0.4, 1]}}}
    for side, x in (("LightL", -1.05), ("LightR", 1.05)):
        children.append(dentable(side, (x, BASE_Y + height * 0.7, nose + 0.05), (0.45, 0.25, 0.08), "#fff6d8",
                                 [(-0.04, -0.06), (0.05, -0.05), (0.03, -0.07)], light))
        del children[-1]["components"][0]["color"]
    if demolish:
        children.append({
            "name": "Wing", "layer": 20, "position": [-WIDTH / 2 - 0.05, BASE_Y + height * 0.6, nose - 0.9],
            "components": [renderer(box((0.1, height * 0.7, 1.4)), shade(paint, 0.9)),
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
            wreck["destroyableCar"] = {"shape": "ramp", "size": [length, height, WIDTH],
                                       "center": [0, BASE_Y + height / 2, 0]}
        components.append(wreck)
    return {"name": name, "components": components, "children": children}


# Smooth and burnt shape per wheel type: (segments, radius, width, burnt radius, burnt width, colour).
# Each pair is one cylinder layout, so the two have the same vertices in the same order.
WHEELS = [
    (12, 0.9, 0.6, 0.82, 0.52, "#262626"),
    (8, 0.92, 0.72, 0.8, 0.62, "#2e2a26"),
    (16, 0.88, 0.55, 0.79, 0.5, "#1e1e22"),
    (10, 0.93, 0.78, 0.81, 0.68, "#33302a"),
    (6, 0.95, 0.85, 0.83, 0.74, "#202020"),
    (20, 0.9, 0.46, 0.8, 0.42, "#2a2a30"),
    (14, 0.91, 0.66, 0.8, 0.58, "#3a2f26"),
]


def wheel_template(index, row):
    segments, radius, width, burnt_radius, burnt_width, color = row
    name = f"Wheel{index}"
    return {
        "//": "The root's mesh is the smooth tyre; Burnt is the shape the lava leaves.",
        "name": name,
        "components": [renderer({"shape": "cylinder", "radius": radius, "height": width, "segments": segments,
                                 "axis": "x"}, color)],
        "children": [{"name": "Burnt", "active": False, "components": [
            renderer({"shape": "cylinder", "radius": burnt_radius, "height": burnt_width, "segments": segments,
                      "axis": "x"}, "#111010")]}],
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
        about = f"Wheel{i}: a tyre of {segments} sides, {radius} m in radius and {width} m wide, and its burnt shape."
        content_json.write(root / "wheels" / f"Wheel{i}.json", wheel_template(i, row), about)
    for i, row in enumerate(ENGINES, start=1):
        content_json.write(root / "engines" / f"Engine{i}.json", engine_template(i),
                           f"Engine{i}: the {row[0]} the engine shows on the hood of every body, at its EngineMount.")
        content_json.write(root / "audio" / f"EngineSet{i}.json", engine_layer_set(i, row),
                           f"EngineSet{i}: the sound of the engine with the {row[0]}: firing rate x{row[1]}, "
                           f"low/middle/high layers x{row[3][0]}/x{row[3][1]}/x{row[3][2]}.")


if __name__ == "__main__":
    main()
