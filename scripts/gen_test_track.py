#!/usr/bin/env python3
"""Writes the test track scene (content/scenes/TestTrack.json). The output is committed; run again
after changing a section below."""

import math

import content_json
from track_shapes import heights_of

W = 8.0  # track width across Z
objects = []

def grid_step(profile, fine=0.5):
    """The coarsest height-field spacing that still has a sample on every corner of the profile,
    so the surface is exactly the profile's (a flat stretch needs two samples, not hundreds);
    profiles with corners off the fine grid keep the fine spacing."""
    units = [x / fine for x, _ in profile]
    if any(abs(u - round(u)) > 1e-9 for u in units):
        return fine
    g = 0
    for u in units:
        g = math.gcd(g, int(round(u)))
    return fine * max(g, 1)

def ground(name, x0, profile, color, tag=None, bottom=-20):
    """profile: [[x, y], ...] relative to x0, x from 0 to the section's length. bottom: how deep
    the visible front face goes, out of the following camera's sight."""
    length = profile[-1][0]
    n, hs = heights_of(profile, length, grid_step(profile))
    node = {"name": name, "position": [x0, 0, -W / 2],
            "components": [{"type": "HeightFieldCollider", "width": n, "depth": 2, "size": [length, 1, W], "heights": hs + hs}],
            "children": [{"name": "Surface", "position": [0, 0, W / 2],
                          "components": [{"type": "MeshRenderer", "mesh": {"shape": "strip", "profile": profile, "width": W, "bottom": bottom}, "color": color}]}]}
    if tag:
        node["tag"] = tag
    objects.append(node)

def zone(name, x0, x1, y0, y1, components, color=None, look_y=None):
    """look_y: the world height of the coloured surface (the zone's floor if not given)."""
    node = {"name": name, "position": [(x0 + x1) / 2, (y0 + y1) / 2, 0],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [x1 - x0, y1 - y0, W + 4]}] + components}
    if color:
        node["children"] = [{"name": "Look", "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [x1 - x0, 0.05, W]}, "material": {"color": color, "transparent": True}}]}]
        floor = y0 + 0.02 if look_y is None else look_y
        node["children"][0]["position"] = [0, floor - (y0 + y1) / 2, 0]
    objects.append(node)

def trench(depth, length_in, bottom, length_out, steps=8):
    """A trench with eased walls: no kink at the rim or the bottom to slam the car into."""
    def wall(x0, length, y_from, y_to):
        return [[round(x0 + length * k / steps, 3), round(y_from + (y_to - y_from) * (1 - math.cos(math.pi * k / steps)) / 2, 4)]
                for k in range(1, steps + 1)]
    points = [[0, 0]] + wall(0, length_in, 0, -depth)
    points += [[length_in + bottom, -depth]] + wall(length_in + bottom, length_out, -depth, 0)
    return points

# Depth, eased way in, flat bottom, eased way out: 40 m in all, as the deep-hill zones.
TRENCH = (3.0, 14, 8, 18)
DIRT, HILL, ASPHALT, MUD, SWAMP, LAVA = "#7a5a36", "#6b8f3a", "#55585c", "#4a3620", "#3d3320", "#a8341c"

objects.append({"name": "Main Camera", "tag": "MainCamera", "position": [0, 7, -20], "rotation": [12, 0, 0],
                "components": [{"type": "Camera", "fieldOfView": 55, "farClipPlane": 400, "backgroundColor": "#8fb8e0"}]})
objects.append({"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "intensity": 1.0}]})

# 1. Asphalt start: the car pushes itself along in asphalt mode until StopAsphalt.
ground("Asphalt", -20, [[0, 0], [60, 0]], ASPHALT)
ground("Dirt0", 40, [[0, 0], [30, 0]], DIRT)
zone("StopAsphalt", 36, 38, -2, 6, [{"type": "StopAsphalt"}])
# 2. A grassy hill that gives the off-road push.
ground("Hill", 70, [[0, 0], [16, 2], [20, 2], [36, 0]], HILL, tag="Hill")
ground("Dirt1", 106, [[0, 0], [20, 0]], DIRT)
# 3. The mud pit: its bottom is the level's mud floor, which sinks when the throttle is let go.
ground("PitIn", 126, [[0, 0], [14, -2.3], [16, -2.6]], DIRT)
ground("PitOut", 160, [[0, -2.6], [2, -2.3], [16, 0]], HILL, tag="Hill")
objects.append({"name": "MudFloor", "components": [{"type": "LevelDeepSystem", "floor": "MudFloor/Floor",
    "deepCurve": [[0, 1], [0.6, 1], [1, 0]],
    "floorChangeCurve": [[0, 0], [1, 1]],
    "wormCurve": [[0, 0], [0.43, 0.1], [0.74, 0.3], [1, 0.35]]}],
    "children": [{"name": "Floor", "tag": "Deep", "position": [152, -2.4, 0],
                  "components": [{"type": "BoxCollider", "size": [44, 2, W], "center": [0, -1, 0]},
                                 {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [44, 2, W], "center": [0, -1, 0]}, "color": MUD}]}]})
zone("HintPit", 128, 176, -6, 6, [{"type": "HelpSystemTrigger", "ID": 3}])
ground("Dirt2", 174, [[0, 0], [22, 0]], DIRT)
# 4. A swamp: sunk ground and a drag zone; the hint asks for full throttle.
ground("SwampBed", 196, [[0, 0], [3, -0.7], [21, -0.7], [24, 0]], SWAMP)
# The swamp's surface just under the ground line, so the wheels are seen to sink into it.
zone("Swamp", 198, 218, -3, 4, [{"type": "Swamp"}], color="#2e2a18", look_y=-0.15)
zone("HintSwamp", 196, 220, -3, 4, [{"type": "HelpSystemTrigger", "ID": 3}])
ground("Dirt3", 220, [[0, 0], [14, 0]], DIRT)
# 5. A lava swamp: the same drag, and it burns the tyres.
ground("LavaBed", 234, [[0, 0], [3, -0.7], [13, -0.7], [16, 0]], LAVA)
zone("LavaSwamp", 236, 248, -3, 4, [{"type": "Swamp", "isLava": True}], color="#ff5a1a", look_y=-0.15)
ground("Dirt4", 250, [[0, 0], [20, 0]], DIRT)
# 6. A deep hill with water: a flooded trench; medium throttle keeps the car straight in it.
ground("WaterTrench", 270, trench(*TRENCH), MUD, tag="Hill")
zone("DeepHillWater", 270, 310, -6, 3, [{"type": "DeepHill", "useWater": True}])
objects.append({"name": "Water", "position": [288, -2.5, 0], "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [30, 0.05, W]}, "material": {"color": [0.33, 0.25, 0.15, 0.7], "transparent": True}}]})
zone("HintWater", 270, 294, -6, 3, [{"type": "HelpSystemTrigger", "ID": 2}])
ground("Dirt5", 310, [[0, 0], [10, 0]], DIRT)
# 7. A deep hill without water: a dry trench, no splashes.
ground("DryTrench", 320, trench(*TRENCH), HILL, tag="Hill")
zone("DeepHillDry", 320, 360, -6, 3, [{"type": "DeepHill", "useWater": False}])
ground("Dirt6", 360, [[0, 0], [20, 0]], DIRT)
# 8. The twist zone rocks the car about the track once.
zone("TwistZone", 364, 368, -1, 5, [{"type": "TwistZone", "vector": 1, "forceRotate": [[0, 0], [0.1, 1], [0.25, 0], [0.4, -1], [0.5, 0], [1, 0]]}])
# 9. Tyre obstacles: gentle throttle gets over them without bouncing.
for k, x in enumerate([386, 392, 398]):
    objects.append({"name": "Tire%d" % k, "tag": "Tire", "position": [x, 0, 0],
                    "components": [{"type": "BoxCollider", "size": [0.9, 0.5, W]},
                                   {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 0.45, "height": W, "axis": "z"}, "color": "#1c1c1c"}]})
zone("HintTires", 380, 402, -1, 5, [{"type": "HelpSystemTrigger", "ID": 1}])
# 10. The run-out past the end marker: long enough that a car at full speed is still on it
# seconds after it passes the marker.
ground("RunOut", 380, [[0, 0], [160, 0]], DIRT)
objects.append({"name": "End", "position": [430, 0, 0], "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.5, 4, W]}, "color": "#f0f0f0"}]})

objects.append({"template": "vehicles/PlayerVehicle", "position": [0, 2.2, 0], "rotation": [0, 90, 0],
                "set": [{"component": "PlayerController", "field": "refreshButton", "value": "RaceHud/RestoreButton"}]})
objects.append({"template": "ui/RaceHud"})
# No race controller here: this starts the race as an asphalt level does and keeps the camera on the car.
objects.append({"name": "Starter", "components": [{"type": "TestTrackStart", "levelDeepSystem": "MudFloor", "biomID": 0,
                "isAsphalt": True, "cameraOffset": [0, 4.5, -26], "cameraSmoothing": 4}]})

about = """The test track: every kind of terrain of a level in one run of about 430 m along +X.
Asphalt start ending in StopAsphalt, an off-road hill, a mud pit over the level's mud floor
(stop in it and it swallows the car), a swamp, a lava swamp, a deep hill with water and one
without, a twist zone, tyre obstacles and hint zones; the end marker stands at X = 430."""
content_json.write(content_json.content_dir() / "scenes" / "TestTrack.json", {"objects": objects}, about)
