#!/usr/bin/env python3
"""Writes the level scenes (content/scenes/Level_01..40, Level_R1..R5, LevelB_01..40) from the
compact track descriptions below. The output is committed; run again after changing a level.

A level is a list of pieces laid one after another along +X from X = -20 (the car waits at X = 0):
  ("asphalt", L)   asphalt start ending in StopAsphalt (the race controller's asphalt levels, ASPHALT_LEVELS)
  ("flat", L)      dirt                       ("hill", L, h)   grassy hump that gives the off-road push
  ("pit",)         mud pit over the level's mud floor (full-throttle hint)
  ("swamp", L)     sticky swamp (full-throttle hint)     ("lava", L)  lava swamp, burns the tyres
  ("water",)       deep hill with water (medium hint)    ("dry",)     deep hill without water
  ("twist",)       twist zone                  ("tires", n)     tyre obstacles (low hint)
  ("restore",)     restore zone (presses the restore button)  ("coins", n)  coins over the next piece
  ("fov",)         FinishChangeFOV zone before the line
  ("boost", L)     flat dirt where the tap-zone boost game plays (BOOST_LEVELS, laid by boost_zone below)
  ("snow", L)      snow that keeps the cars' ruts (SnowTracks; plain dirt outside the winter biome)
  ("ice", n)       a shallow pond crossed on n ice floes that break under the car (water outside winter)
                   (both placed by winter_zone below)
and one finish: ("finish", "needle") with reward points on the run-out, or ("finish", "roulette").
The pieces copy the shapes of the test track (scripts/gen_test_track.py)."""

import copy
import math
import random

import content_json
from track_shapes import heights_of

W = 8.0           # track width across Z
LANE = 7.75       # the opponent's lane lies this far along +Z
TRENCH = (3.0, 14, 8, 18)  # depth, eased way in, flat bottom, eased way out (40 m)
# The dry trench: no water to float the car's front out, so a car that reaches it slowly must
# climb out on its own; a gentler way out lets full throttle do it from a standstill.
DRY_TRENCH = (1.8, 14, 6, 26)

# The swamp's bed, deep and eased way in and out: the wheels (radius 0.9) must sink well into the
# vehicle's depth window (-1.6..0.4) for the swamp's drag to hold them: on a bed 0.5 deep their
# centres stayed above the window and a car left the swamp faster than it came in.
SWAMP_BED = (0.6, 5)
# The roll zone's torque factor over its two seconds: a push and the push back. Its peak of 4 rolls
# a car at 15 m/s by some 35 to 40 degrees on its springs and lets it settle; a peak of 1 only
# rocked it by two degrees, 6 turned it over.
ROLL_CURVE = [[0, 0], [0.1, 4], [0.25, 0], [0.4, -4], [0.5, 0], [1, 0]]

# Ground, hill, mud, swamp and asphalt colours and the look of trees and sky, by biome id:
# 0 meadow, 1 dry steppe, 2 winter, 3 lava.
BIOMES = [
    {"name": "meadow", "dirt": "#7a5a36", "hill": "#6b8f3a", "mud": "#4a3620", "swamp": "#3d3320", "tree": "#2f6b2a"},
    {"name": "steppe", "dirt": "#a07a48", "hill": "#9a8a4a", "mud": "#5a4226", "swamp": "#4a3a22", "tree": "#6b7a2a"},
    {"name": "winter", "dirt": "#d8dde2", "hill": "#c4d2dc", "mud": "#5a5048", "swamp": "#6a7480", "tree": "#1f4a3a"},
    {"name": "lava", "dirt": "#4a3a36", "hill": "#5a4038", "mud": "#2a1c18", "swamp": "#3a2420", "tree": "#3a2a22"},
]
ASPHALT, LAVA, TIRE, COIN = "#55585c", "#a8341c", "#1c1c1c", "#ffd23a"

# Rewards of the needle run-out's points (content/templates/finish/NeedleRunOut.json) and the
# roulette's prizes (finish/Roulette.json), for the scene headers; the templates hold the values.
NEEDLE_REWARDS = [20, 30, 40, 60, 80, 100, 120, 150, 200]
ROULETTE_PRIZES = ["350", "Box", "500", "Bonus", "350", "Box", "500", "350"]
ROULETTE_AT = 60  # the roulette's drum, this far behind the line: the car reaches it late in its boost
# The needle run-out, in metres behind the line. The car waits for the needle game with its nose up
# to about 10 m past the line; the stop detector begins beyond that, so that the launched car enters
# it after the boost has taken its drag away and is braked again (drag 1). A car already inside at
# the launch keeps no drag and runs on: the detector therefore reaches the stop wall at the end,
# which holds any launch, and a car that comes to rest anywhere on the run-out, on its wheels or
# not, opens the level-complete window.
LISTEN_FROM = 14
FALLBACK_FROM = 240  # behind the last reward point (235 m)
RUN_OUT = 350
STOP_WALL = (6, 16)  # thickness and height: a car flipping at full boost still meets it

# Winter: a snow surface's height map covers the whole piece (u along X, v across), so its stamps are
# as long as the piece is: 40 m keeps a tyre's rut unbroken at race speed. The ice pond: a steep bank
# in, a flat bed 1 m down and a gentle bank out; floes of 3 m with a hand's breadth between them lie
# flush with the track over the bed and float once broken. The water pushes a broken floe up with
# 400 N at its surface (0.6 m down) and 600 N more per metre deeper: a 45 kg floe rides with its top
# 8 cm above the water and its bottom 18 cm clear of the bed (a heavier one than 56 kg would sit on
# the bed, its top under water). The water's drag calms a broken floe within a few seconds.
SNOW, ICE, ICE_WATER = "#eef3f8", "#bfe3f2", [0.35, 0.55, 0.7, 0.75]
ICE_FLOE, ICE_GAP, ICE_MASS, ICE_DRAG, ICE_BED = 3.0, 0.1, 45, 3, 1.0
WINTER_BIOME = 2

# The look of the ground: the renderer draws each kind it knows ("_Surface": 1 dirt, 2 mud, 3 wet
# mud, 4 grass, 5 rock, 6 asphalt, 7 snow, 8 lava, 9 water) with its own detail over the colour.
# The kind of a piece of ground goes by its object's name, for the biomes 0 to 3 in turn; the
# longest name that begins the object's name decides, and others keep their plain colour.
SURFACE_KINDS = {"dirt": 1, "mud": 2, "wet mud": 3, "grass": 4, "rock": 5, "asphalt": 6, "snow": 7, "lava": 8, "water": 9}
SURFACE_OF = {
    "Asphalt": ["asphalt"] * 4,
    "Dirt": ["dirt", "dirt", "snow", "rock"], "TwistGround": ["dirt", "dirt", "snow", "rock"],
    "TireGround": ["dirt", "dirt", "snow", "rock"], "BoostGround": ["dirt", "dirt", "snow", "rock"],
    "RunOut": ["dirt", "dirt", "snow", "rock"], "Ground": ["dirt", "dirt", "snow", "rock"], "Combined": ["dirt", "dirt", "snow", "rock"],
    "Hill": ["grass", "grass", "snow", "rock"], "PitOut": ["grass", "grass", "snow", "rock"], "DryTrench": ["grass", "grass", "snow", "rock"],
    "StopWall": ["rock"] * 4,
    "PitIn": ["mud"] * 4, "WaterTrench": ["mud"] * 4, "IcePond": ["mud"] * 4,
    "Pit": ["wet mud"] * 4, "SwampBed": ["wet mud"] * 4, "Swamp": ["wet mud"] * 4,
    "LavaBed": ["lava"] * 4, "LavaSwamp": ["lava"] * 4,
    "Snow": ["snow"] * 4,
    "NearBank": ["grass", "grass", "snow", "rock"], "FarBank": ["grass", "grass", "snow", "rock"],
    "NearLand": ["grass", "grass", "snow", "rock"], "FarLand": ["grass", "grass", "snow", "rock"],
    "Land": ["grass", "grass", "snow", "rock"],
    "Water": ["water"] * 4, "IceWater": ["water"] * 4, "Pond": ["water"] * 4,
}
# Water's own tint: clear, green-grey, darker than the sky it mirrors.
WATER = [0.16, 0.3, 0.32, 0.62]


def surface_material(name, biome, color, **material):
    """The material of the ground object `name` in `biome`: its colour and the renderer's surface
    kind for it, with any other material fields given (transparent, floats)."""
    out = dict(material, color=color)
    prefixes = sorted((p for p in SURFACE_OF if name.startswith(p)), key=len)
    if prefixes:
        out["floats"] = dict(material.get("floats", {}), _Surface=SURFACE_KINDS[SURFACE_OF[prefixes[-1]][biome]])
    return out


def winter_zone(pieces, snow_length=40, floes=7, at=None):
    """Returns a copy of a level's piece list with a winter zone laid into it: a snow surface of
    snow_length metres, 10 m of dirt, then an ice crossing of `floes` floes and 10 m of dirt.
    The zone goes in before pieces[at]; by default before the run-in to the line (the last piece
    ahead of the finish). In the winter biome (2) the snow keeps ruts and the ice breaks; a level
    list that shifts the biome (the alternative list) gets plain dirt and a pond instead."""
    pieces = list(pieces)
    if at is None:
        at = max(0, len(pieces) - 2)
    zone = [("snow", snow_length), ("flat", 10), ("ice", floes), ("flat", 10)]
    return pieces[:at] + zone + pieces[at:]


# The level list. Each entry: biome, pieces, and extras (roulette levels, camera, scenery).
LEVELS = {
    1: (0, [("flat", 30), ("coins", 5), ("hill", 36, 2), ("flat", 20), ("pit",), ("coins", 4), ("flat", 30),
            ("hill", 30, 1.5), ("flat", 30), ("coins", 5), ("hill", 36, 2.5), ("flat", 30), ("hill", 30, 1.5), ("flat", 30),
            ("hill", 30, 2), ("flat", 40), ("finish", "needle")], {"sign": True, "trees": 16}),
    2: (0, [("asphalt", 70), ("coins", 5), ("flat", 20), ("hill", 36, 2), ("flat", 20), ("swamp", 24), ("flat", 30),
            ("pit",), ("flat", 30), ("hill", 36, 2), ("flat", 20),
            ("flat", 40), ("finish", "needle")], {"trees": 8}),
    3: (0, [("flat", 30), ("coins", 6), ("flat", 20), ("pit",), ("flat", 20), ("dry",), ("flat", 20), ("hill", 36, 2.5),
            ("flat", 30), ("tires", 3), ("flat", 30), ("hill", 36, 2), ("flat", 20),
            ("flat", 30), ("fov",), ("finish", "roulette")], {"table": True, "trees": 10}),
    4: (1, [("flat", 30), ("hill", 36, 2), ("flat", 20), ("twist",), ("restore",), ("flat", 30), ("coins", 5),
            ("swamp", 24), ("flat", 20), ("water",), ("flat", 20), ("hill", 36, 2.5), ("flat", 30), ("hill", 36, 2), ("flat", 20),
            ("flat", 50), ("finish", "needle")],
        {"trees": 10, "plane": True}),
    5: (0, [("flat", 30), ("coins", 5), ("hill", 36, 2), ("flat", 20), ("pit",), ("flat", 20), ("water",), ("flat", 20),
            ("swamp", 14), ("flat", 30), ("hill", 36, 2), ("flat", 20),
            ("flat", 40), ("finish", "needle")], {"pvp": True, "trees": 8, "crowd": True}),
    6: (1, [("flat", 30), ("hill", 36, 2.5), ("flat", 20), ("coins", 6), ("dry",), ("flat", 30), ("tires", 3), ("flat", 40),
            ("pit",), ("flat", 30), ("hill", 36, 2), ("flat", 20),
            ("flat", 40), ("finish", "needle")], {"trees": 14, "log": True}),
    7: (1, [("asphalt", 80), ("coins", 5), ("flat", 20), ("hill", 36, 2), ("flat", 30), ("water",), ("flat", 20),
            ("swamp", 24), ("flat", 20), ("pit",), ("flat", 40), ("finish", "needle")], {"trees": 10, "camera": True}),
    8: (1, [("flat", 30), ("hill", 36, 3), ("flat", 20), ("pit",), ("coins", 5), ("flat", 20), ("twist",), ("flat", 30),
            ("dry",), ("flat", 20), ("water",), ("flat", 30), ("fov",), ("finish", "roulette")], {"trees": 10, "crowd": True}),
    9: (3, [("flat", 30), ("lava", 16), ("flat", 20), ("coins", 5), ("hill", 36, 2), ("flat", 20), ("twist",), ("restore",),
            ("flat", 30), ("lava", 16), ("flat", 20), ("pit",), ("flat", 30), ("hill", 36, 2), ("flat", 20),
            ("flat", 40), ("finish", "needle")], {"trees": 6, "plane": True}),
    10: (2, [("flat", 30), ("coins", 5), ("hill", 36, 2), ("flat", 20), ("water",), ("flat", 20), ("pit",), ("flat", 20),
             ("dry",), ("flat", 20), ("tires", 3), ("flat", 40), ("finish", "needle")], {"pvp": True, "trees": 10, "crowd": True}),
    11: (2, [("flat", 30), ("swamp", 24), ("flat", 20), ("coins", 6), ("hill", 36, 2.5), ("flat", 20), ("water",), ("flat", 20),
             ("twist",), ("flat", 30), ("pit",), ("flat", 30), ("hill", 36, 2), ("flat", 20),
            ("flat", 40), ("finish", "needle")], {"combine": True, "trees": 14, "log": True}),
    12: (2, [("asphalt", 90), ("coins", 5), ("flat", 30), ("hill", 36, 2), ("flat", 20), ("pit",), ("flat", 20), ("dry",),
             ("flat", 20), ("water",), ("flat", 40), ("finish", "needle")], {"trees": 10}),
    13: (3, [("flat", 30), ("lava", 16), ("flat", 20), ("water",), ("coins", 5), ("flat", 20), ("hill", 36, 3), ("flat", 20),
             ("tires", 3), ("flat", 20), ("swamp", 24), ("flat", 30), ("hill", 36, 2), ("flat", 30), ("hill", 36, 2), ("flat", 20),
            ("flat", 30), ("fov",), ("finish", "roulette")],
         {"trees": 8, "camera": True}),
    14: (2, winter_zone([("flat", 30), ("pit",), ("flat", 20), ("dry",), ("coins", 6), ("flat", 20), ("twist",), ("flat", 30),
             ("hill", 36, 2), ("flat", 20), ("water",), ("flat", 40), ("finish", "needle")]), {"trees": 10, "table": True}),
    15: (3, [("flat", 30), ("coins", 5), ("lava", 16), ("flat", 20), ("hill", 36, 2.5), ("flat", 20), ("pit",), ("flat", 20),
             ("water",), ("flat", 20), ("swamp", 14), ("flat", 40), ("finish", "needle")], {"pvp": True, "trees": 6, "crowd": True}),
}
# Levels 16 to 40, in chapters of ten that grow harder: higher hills, more tyres, more and longer
# zones between them. The race controller's level rules decide the rest: asphalt starts on its
# asphalt levels, a roll zone followed by a restore zone on the levels whose restore moves the car
# back, an opponent (and its second lane) on every fifth level; lava levels are in the lava biome.
ASPHALT_LEVELS = (2, 7, 12, 18, 24, 31, 37)
RESTORE_SHIFT_LEVELS = (4, 9, 19, 28, 36)
LAVA_LEVELS = (9, 13, 15, 17, 23, 29, 33, 39)
# Winter levels: snow and ice from level 6 on, a few per chapter. Each lays a "winter" stretch
# (see winter_zone below) after its first stretch of dirt.
WINTER_LEVELS = (6, 10, 11, 14, 16, 22, 26, 32, 38)
WINTER_LENGTH = 40


def composed_level(n):
    chapter = (n - 1) // 10          # 1 for levels 11..20, 2 for 21..30, 3 for 31..40
    hill = 2 + 0.4 * chapter
    lava, pvp = n in LAVA_LEVELS, n % 5 == 0
    biome = 3 if lava else 2 if n in WINTER_LEVELS else n % 2
    # On an opponent level the swamps are short: the player's car sinks deeper than the opponent's.
    sticky = ("lava", 16) if lava else ("swamp", 14 if pvp else 16 + 2 * chapter)
    # A roll zone lies on settled ground: a car still flying off a hill would turn over in it.
    # The obstacles of a level, taken in turn from this ring so neighbouring levels differ. A swamp
    # follows neither a mud pit, which a car leaves at walking pace, nor a high hill, off which it
    # may land crooked in the swamp's edge and stay there.
    ring = [("pit",), ("hill", 36, hill + 0.5), ("water",), sticky, ("tires", 2 + chapter), ("dry",), sticky, ("hill", 36, hill + 0.5)]
    count = 3 + min(chapter, 2)
    # The asphalt push leaves a car fast: it gets a stretch of dirt to settle before the first hill.
    pieces = [("asphalt", 60 + 10 * chapter), ("flat", 30)] if n in ASPHALT_LEVELS else [("flat", 30)]
    pieces += [("coins", 5), ("hill", 36, hill), ("flat", 20)]
    for k in range(count):
        if k == 1 and n in RESTORE_SHIFT_LEVELS:
            pieces += [("flat", 20), ("twist",), ("restore",), ("flat", 20)]
        elif k == 2 and n % 3 == 0 and n not in RESTORE_SHIFT_LEVELS:
            pieces += [("flat", 20), ("twist",), ("flat", 20)]
        if k == 2:
            pieces.append(("coins", 6))
        pieces += [ring[(n + k) % len(ring)], ("flat", 16)]
    pieces += [("hill", 36, hill), ("flat", 20)]
    roulette = n % 4 == 3
    pieces += [("flat", 30), ("fov",), ("finish", "roulette")] if roulette else [("flat", 40), ("finish", "needle")]
    extras = {"trees": 6 if lava else 10}
    if pvp:
        extras.update({"pvp": True, "crowd": True})
    if n % 6 == 1:
        extras["plane"] = True
    if n % 7 == 2:
        extras["camera"] = True
    return biome, pieces, extras


for number in range(16, 41):
    LEVELS[number] = composed_level(number)
# Every winter level lays its snow and ice (winter_zone) after its first stretch of dirt, unless
# its list entry has placed them already.
for number in WINTER_LEVELS:
    biome, pieces, extras = LEVELS[number]
    pieces = [p for p in pieces if p[0] != "winter"]
    if not any(p[0] == "snow" for p in pieces):
        first = next(i for i, p in enumerate(pieces) if p[0] == "flat")
        pieces = winter_zone(pieces, snow_length=WINTER_LENGTH, at=first + 1)
    LEVELS[number] = (2, pieces, extras)


# The tap-zone boost game: every fourth level that is neither an opponent race nor a winter level
# has a long flat stretch after its first hill where the game shows and plays while the car is on
# it; each completed boost pushes the car (PlayerController.Pulse at BOOST_PULSE: some 10 m/s more).
# Level 24's track is the longest already: with the stretch, a careful player needs over a minute.
BOOST_LEVELS = tuple(n for n in range(4, 41, 4) if n % 5 and n not in WINTER_LEVELS and n != 24)
BOOST_LENGTH, BOOST_PULSE = 110, 0.3


def boost_zone(pieces, length=BOOST_LENGTH):
    """Returns a copy of a level's piece list with the boost stretch laid in after the first hill
    and the piece that follows it, where the car has settled, and 20 m of dirt after it for a
    boosted car to settle before what comes next."""
    pieces = list(pieces)
    first = next(i for i, p in enumerate(pieces) if p[0] == "hill")
    return pieces[:first + 2] + [("boost", length), ("flat", 20)] + pieces[first + 2:]


for number in BOOST_LEVELS:
    biome, pieces, extras = LEVELS[number]
    LEVELS[number] = (biome, boost_zone(pieces), extras)


def alternative_biome(number, biome):
    """The alternative list: the same tracks in the next biome over (the lava levels turn to meadow);
    winter levels stay winter, their snow and ice would not fit another biome."""
    return biome if number in WINTER_LEVELS else (biome + 1) % 4


# The random group, drawn from for levels beyond the list; any of them may be an opponent level or
# one of the race controller's asphalt levels, so each starts on a strip of asphalt ending in StopAsphalt.
RANDOM = {
    "R1": (0, [("asphalt", 40), ("coins", 5), ("hill", 36, 2), ("flat", 20), ("pit",), ("flat", 20), ("swamp", 24), ("flat", 20),
               ("water",), ("flat", 30), ("hill", 36, 2), ("flat", 20), ("hill", 30, 1.5), ("flat", 20),
               ("flat", 40), ("finish", "needle")], {"trees": 8}),
    "R2": (1, [("asphalt", 40), ("flat", 20), ("pit",), ("coins", 5), ("flat", 20), ("hill", 36, 2.5), ("flat", 30), ("tires", 3),
               ("flat", 30), ("hill", 36, 2), ("flat", 20), ("hill", 30, 1.5), ("flat", 20),
               ("flat", 30), ("fov",), ("finish", "roulette")], {"trees": 10}),
    "R3": (2, [("asphalt", 40), ("water",), ("flat", 20), ("coins", 5), ("twist",), ("flat", 30), ("pit",), ("flat", 20),
               ("hill", 36, 2), ("flat", 30), ("hill", 36, 2), ("flat", 20), ("hill", 30, 1.5), ("flat", 20),
               ("flat", 40), ("finish", "needle")], {"trees": 10}),
    "R4": (3, [("asphalt", 40), ("lava", 16), ("flat", 20), ("pit",), ("coins", 5), ("flat", 20), ("dry",), ("flat", 20),
               ("lava", 16), ("flat", 30), ("hill", 36, 2), ("flat", 20), ("hill", 30, 1.5), ("flat", 20),
               ("flat", 40), ("finish", "needle")], {"trees": 6}),
    "R5": (0, [("asphalt", 40), ("swamp", 24), ("flat", 20), ("coins", 5), ("hill", 36, 2.5), ("flat", 20), ("water",), ("flat", 20),
               ("tires", 3), ("flat", 30), ("hill", 36, 2), ("flat", 20), ("hill", 30, 1.5), ("flat", 20),
               ("flat", 40), ("finish", "needle")], {"trees": 8}),
}


# The roadside rescue stands on the single-player levels of both lists from level 3 on: levels 1 and 2
# introduce the driving, an opponent race has its second lane there, and a random-group level may
# be an opponent race.
def has_rescue(number, pvp):
    return number is not None and number >= 3 and not pvp


# --- the landscape ------------------------------------------------------------------------------
# The track stands in open country: banks beside it that follow its pits and trenches down and
# level out within BANK metres, flat land beyond them to the horizon in every direction, and
# ridges of distant hills. It is only looked at: nothing in it has a collider, so no race changes.
# The land lies LAND_DROP under the track's flat top, so the two never share a plane.
BANK, BANK_STEP, BANK_ROW = 40.0, 2.0, 4.0
LAND_DROP = 0.15
LAND_REACH = 900.0       # inside the cameras' far plane (1000 m) from anywhere on the track
LAND_DEPTH = 4.0
# By biome: the land (a shade darker than the track's hills, so a hill stands out against it), the
# near ridges and the far ridges (paler, as distance greys them).
LANDS = [
    {"land": "#58803a", "near": "#4f7a34", "far": "#7f9fae"},
    {"land": "#8a7a44", "near": "#8a6e44", "far": "#a9a49a"},
    {"land": "#b2c2ce", "near": "#e6edf2", "far": "#aebfcc"},
    {"land": "#3e2c28", "near": "#3a2622", "far": "#6a4a48"},
]
# Ridge lines: (across Z or along X, distance from the track, depth of the ridge, peak height range).
# Each spans from its distance to its distance plus its depth, 150 to 600 m out.
RIDGES = [("far", 220, 140, (18, 45)), ("far", 420, 180, (45, 95)), ("near", -330, 200, (30, 70)),
          ("ahead", 300, 200, (30, 80)), ("behind", -300, 200, (25, 60))]
RIDGE_COLUMNS = 36


def track_floor(level, x):
    """The lowest ground of the level's main lane at x, never above 0 (the banks ignore its hills).
    Between a pit's two slopes the car drives on the mud floor: its bottom depth counts."""
    low = 0.0
    for x0, profile in level.profiles:
        if profile[0][0] + x0 <= x <= profile[-1][0] + x0:
            for (ax, ay), (bx, by) in zip(profile, profile[1:]):
                if ax + x0 <= x <= bx + x0:
                    t = 0 if bx == ax else (x - ax - x0) / (bx - ax)
                    low = min(low, ay + (by - ay) * t)
    for centre in level.floor:
        if centre - 10 <= x <= centre + 8:
            low = min(low, -2.6)
    return low


def bank(level, name, side, x0, x1):
    """A height field beside the track, BANK wide, that takes the track's dips at its edge (held
    across the second lane on opponent levels) and eases them out to the flat land."""
    columns = max(1, int(math.ceil((x1 - x0) / BANK_STEP)))
    rows = int(BANK / BANK_ROW)
    hold = LANE if level.pvp and side > 0 else 0.0
    xs = [x0 + (x1 - x0) * i / columns for i in range(columns + 1)]
    floor = [track_floor(level, x) for x in xs]
    z = side * (W / 2 + BANK / 2)
    # A pond beside the track sits in a hollow of its own, its water's edges under the bank.
    ponds = [(o["position"][0], o["position"][2], o["children"][0]["components"][0]["mesh"]["size"])
             for o in level.objects if o.get("name") == "Pond"]
    heights = []
    for r in range(rows + 1):
        # Row 0 lies at -Z: the near bank's outer edge, the far bank's track edge.
        out = (rows - r if side < 0 else r) * BANK_ROW
        rz = z - BANK / 2 + r * BANK_ROW
        t = min(1.0, max(0.0, (out - hold) / max(1e-6, BANK - hold - BANK_ROW)))
        keep = 1 - t * t * (3 - 2 * t)
        row = [h * keep for h in floor]
        for px, pz, size in ponds:
            for i, x in enumerate(xs):
                if abs(x - px) < size[0] / 2 - 1 and abs(rz - pz) < size[2] / 2 - 1:
                    row[i] = min(row[i], -2.4)
        # Whole heights as integers (the flat land is 0): the scene stays short.
        heights.append([int(v) if v == int(v) else v for v in (round(h, 2) for h in row)])
    return {"name": name, "position": [round((x0 + x1) / 2, 3), -LAND_DROP, z], "components": [{"type": "MeshRenderer",
            "mesh": {"shape": "heightfield", "size": [round(x1 - x0, 3), BANK], "heights": heights}}]}


def flat_land(name, x0, x1, z0, z1, color):
    return {"name": name, "position": [round((x0 + x1) / 2, 3), -LAND_DROP - LAND_DEPTH / 2, round((z0 + z1) / 2, 3)],
            "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [round(x1 - x0, 3), LAND_DEPTH, round(z1 - z0, 3)]},
                            "color": color}]}


def ridge(name, rng, along, centre, depth, peaks, color):
    """A line of low-poly hills: a coarse height field whose middle rows rise to random peaks and
    whose edges stay at the land's height, `along` metres long, turned to face the track."""
    rows = [[0.0] * (RIDGE_COLUMNS + 1)]
    lo, hi = peaks
    for _ in range(3):
        rows.append([round(rng.uniform(lo, hi) * (0.35 + 0.65 * rng.random()), 1) for _ in range(RIDGE_COLUMNS + 1)])
    rows.append([0.0] * (RIDGE_COLUMNS + 1))
    return {"name": name, "position": [round(centre[0], 1), -LAND_DROP - 0.5, round(centre[1], 1)],
            "rotation": [0, 90 if centre[2] else 0, 0], "components": [{"type": "MeshRenderer",
            "mesh": {"shape": "heightfield", "size": [round(along, 1), depth], "heights": rows}, "color": color}]}


def landscape(level):
    """The level's land and hills, under one root that holds no colliders."""
    look = LANDS[level.biome]
    x0, x1 = -20.0, level.x
    reach = LAND_REACH
    near_edge, far_edge = -W / 2 - BANK, W / 2 + BANK
    children = [
        bank(level, "NearBank", -1, x0, x1),
        bank(level, "FarBank", 1, x0, x1),
        flat_land("NearLand", x0, x1, -reach, near_edge, look["land"]),
        flat_land("FarLand", x0, x1, far_edge, reach, look["land"]),
        flat_land("LandBehind", x0 - reach, x0, -reach, reach, look["land"]),
        flat_land("LandAhead", x1, x1 + reach, -reach, reach, look["land"]),
    ]
    # The banks and the land near the track get the ground's detail; the ridges far off keep plain
    # colours, which the haze fades anyway.
    for child in children:
        renderer = child["components"][0]
        renderer.pop("color", None)
        renderer["material"] = surface_material(child["name"], level.biome, look["land"])
    rng = random.Random(level.name)
    middle, length = (x0 + x1) / 2, x1 - x0
    for k, (where, distance, depth, peaks) in enumerate(RIDGES):
        color = look["far"] if distance > 400 else look["near"]
        if where in ("far", "near"):
            sign = 1 if distance > 0 else -1
            centre = (middle, distance + sign * depth / 2, False)
            along = length + 2 * 700
        else:
            centre = ((x1 + distance + depth / 2) if where == "ahead" else (x0 + distance - depth / 2), 0, True)
            along = 2 * 700
        children.append(ridge("Ridge%d" % k, rng, along, centre, depth, peaks, color))
    level.contents.append("landscape of banks, land to the horizon and %d ridges of hills" % len(RIDGES))
    return {"name": "Landscape", "children": children}


# --- faces kept apart -----------------------------------------------------------------------------
# Two faces in one plane over a shared area fight for the depth buffer and flicker in stripes. The
# opponent's lane lies LANE along +Z but is W wide, so its looks would overlap the player's lane by
# W - LANE: they start at the player's lane's edge instead (its colliders keep their full width).
# What is laid across a lane's full width (water, a swamp's look, the mud floor, tyres) would put
# its ends into the track's side walls: it stands FACE_INSET inside them.
FACE_INSET = 0.05


def keep_faces_apart(level, mud_boxes):
    def inset(mesh):
        shape = mesh.get("shape")
        if shape == "box" and mesh.get("size", [0, 0, 0])[2] in (W, W + LANE):
            mesh["size"][2] = round(mesh["size"][2] - 2 * FACE_INSET, 3)
        elif shape == "cylinder" and mesh.get("axis") == "z" and mesh.get("height") in (W, W + LANE):
            mesh["height"] = round(mesh["height"] - 2 * FACE_INSET, 3)

    def narrow(node):
        # The opponent's lane's copy of a ground piece, floe or look: it begins where the player's lane ends.
        for holder in [node] + node.get("children", []):
            for c in holder.get("components", []):
                mesh = c.get("mesh", {}) if c.get("type") == "MeshRenderer" else {}
                if mesh.get("shape") == "box" and mesh.get("size", [0, 0, 0])[2] == round(W - 2 * FACE_INSET, 3):
                    mesh["size"][2] = round(LANE - 2 * FACE_INSET, 3)
                    centre = mesh.setdefault("center", [0, 0, 0])
                    centre[2] = round(centre[2] + (W - LANE) / 2, 3)
        for child in node.get("children", []):
            for c in child.get("components", []):
                mesh = c.get("mesh", {}) if c.get("type") == "MeshRenderer" else {}
                if mesh.get("shape") == "strip" and mesh.get("width") == W:
                    mesh["width"] = LANE
                elif mesh.get("shape") == "plane" and mesh.get("size", [0, 0])[1] == W:
                    mesh["size"][1] = LANE
                else:
                    continue
                child["position"][2] = round(child["position"][2] + (W - LANE) / 2, 3)

    for node in level.objects + level.lane2 + mud_boxes:
        for c in node.get("components", []):
            if c.get("type") == "MeshRenderer" and "mesh" in c:
                inset(c["mesh"])
            if c.get("type") == "TransformWaterByRace":
                inset(c["waterForPvP"])
        for child in node.get("children", []):
            for c in child.get("components", []):
                if c.get("type") == "MeshRenderer" and "mesh" in c and child.get("name") == "Look":
                    inset(c["mesh"])
    for node in level.lane2:
        narrow(node)


class Level:
    def __init__(self, name, number, biome, pieces, extras, pvp):
        self.name, self.number, self.biome, self.pieces, self.extras, self.pvp = name, number, biome, pieces, extras, pvp
        self.colors = BIOMES[biome]
        self.objects = []      # the main lane and everything else
        self.lane2 = []        # the opponent's copy of the ground and its zones
        self.floor = []        # boxes of the mud floor, one under each pit
        self.surfaces = []     # ground renderers, for MeshCombine
        self.x = -20.0
        self.coins_pending = 0
        self.contents = []
        self.finish_x = None
        self.snow = []         # the snow surfaces' paths, for the level set-up
        self.boost = False     # the level carries the boost game's screen (ui/BoostGame)
        self.profiles = []     # (start X, profile) of every ground piece of the main lane, for the landscape

    # --- shapes, as the test track builds them -------------------------------------------------
    def ground(self, name, profile, color, tag=None, lane2=True):
        length = profile[-1][0]
        n, hs = heights_of(profile, length, 0.5)
        node = {"name": name, "position": [self.x, 0, -W / 2],
                "components": [{"type": "HeightFieldCollider", "width": n, "depth": 2, "size": [length, 1, W], "heights": hs + hs}],
                "children": [{"name": "Surface", "position": [0, 0, W / 2],
                              "components": [{"type": "MeshRenderer", "mesh": {"shape": "strip", "profile": profile, "width": W, "bottom": -6},
                                             "material": surface_material(name, self.biome, color)}]}]}
        if tag:
            node["tag"] = tag
        self.objects.append(node)
        self.surfaces.append(name + "/Surface")
        self.profiles.append((self.x, profile))
        if lane2 and self.pvp:
            self.lane2.append(copy.deepcopy(node))

    def zone(self, name, x0, x1, y0, y1, components, lane2=False, look=None):
        # Beside the opponent's lane a zone must not reach the other car's side of the track.
        width = W + 1 if self.pvp else W + 4
        node = {"name": name, "position": [(x0 + x1) / 2, (y0 + y1) / 2, 0],
                "components": [{"type": "BoxCollider", "isTrigger": True, "size": [x1 - x0, y1 - y0, width]}] + components}
        if look:
            node["children"] = [{"name": "Look", "position": [0, -(y1 - y0) / 2 + 0.02, 0],
                                 "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [x1 - x0, 0.05, W]},
                                                 "material": surface_material(name, self.biome, look, transparent=True)}]}]
        self.objects.append(node)
        if lane2 and self.pvp:
            self.lane2.append(copy.deepcopy(node))

    @staticmethod
    def trench(depth, length_in, bottom, length_out, steps=8):
        def wall(x0, length, y_from, y_to):
            return [[round(x0 + length * k / steps, 3), round(y_from + (y_to - y_from) * (1 - math.cos(math.pi * k / steps)) / 2, 4)]
                    for k in range(1, steps + 1)]
        points = [[0, 0]] + wall(0, length_in, 0, -depth)
        points += [[length_in + bottom, -depth]] + wall(length_in + bottom, length_out, -depth, 0)
        return points

    def hint(self, name, x0, x1, band):
        self.zone(name, x0, x1, -6, 6, [{"type": "HelpSystemTrigger", "ID": band}])

    def coins(self, x0, x1):
        n, self.coins_pending = self.coins_pending, 0
        for k in range(n):
            x = x0 + (x1 - x0) * (k + 0.5) / n
            self.objects.append({"name": "Coin%d" % len([o for o in self.objects if o["name"].startswith("Coin")]),
                                 "position": [round(x, 2), 1.4, 0],
                                 "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1, 1.6, 3]},
                                                {"type": "MoneyBonus"}],
                                 "children": [{"name": "Look", "components": [
                                     {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 0.45, "height": 0.12, "axis": "x"}, "color": COIN},
                                     {"type": "RotateObject", "speedRotate": 120, "axis": "Y"}]}]})
        if n:
            self.contents.append("%d coins" % n)

    # --- pieces --------------------------------------------------------------------------------
    def piece(self, p):
        kind, c = p[0], self.colors
        x0 = self.x
        if kind == "coins":
            self.coins_pending = p[1]
            return
        if kind == "asphalt":
            self.ground("Asphalt", [[0, 0], [p[1], 0]], ASPHALT)
            self.zone("StopAsphalt", x0 + p[1] - 4, x0 + p[1] - 2, -2, 6, [{"type": "StopAsphalt"}])
            self.contents.append("asphalt start %d m with StopAsphalt" % p[1])
            length = p[1]
        elif kind == "flat":
            self.ground("Dirt%d" % len(self.objects), [[0, 0], [p[1], 0]], c["dirt"])
            length = p[1]
        elif kind == "hill":
            L, h = p[1], p[2]
            self.ground("Hill%d" % len(self.objects), [[0, 0], [L * 0.44, h], [L * 0.56, h], [L, 0]], c["hill"], tag="Hill")
            self.contents.append("hill %.1f m" % h)
            length = L
        elif kind == "pit":
            k = len(self.floor)
            self.ground("PitIn%d" % k, [[0, 0], [14, -2.3], [16, -2.6]], c["dirt"])
            self.x += 34
            self.ground("PitOut%d" % k, [[0, -2.6], [2, -2.3], [16, 0]], c["hill"], tag="Hill")
            self.x = x0
            self.floor.append(x0 + 26)
            self.hint("HintPit%d" % k, x0 + 2, x0 + 50, 3)
            self.contents.append("mud pit (hint 3)")
            length = 50
        elif kind in ("swamp", "lava"):
            L = p[1]
            lava = kind == "lava"
            bed = LAVA if lava else c["swamp"]
            d, slope = SWAMP_BED
            self.ground(("LavaBed%d" if lava else "SwampBed%d") % len(self.objects), [[0, 0], [slope, -d], [L - slope, -d], [L, 0]], bed)
            comp = {"type": "Swamp", "isLava": True} if lava else {"type": "Swamp"}
            self.zone(("LavaSwamp%d" if lava else "Swamp%d") % len(self.objects), x0 + 2, x0 + L - 2, -3, 4, [comp], lane2=True,
                      look="#ff5a1a" if lava else "#2e2a18")
            self.hint("HintSwamp%d" % len(self.objects), x0, x0 + L, 3)
            self.contents.append(("lava swamp" if lava else "swamp") + " (hint 3)")
            length = L
        elif kind in ("water", "dry"):
            water = kind == "water"
            k = len(self.objects)
            shape = TRENCH if water else DRY_TRENCH
            self.ground(("WaterTrench%d" if water else "DryTrench%d") % k, self.trench(*shape), c["mud"] if water else c["hill"], tag="Hill")
            self.zone(("DeepHillWater%d" if water else "DeepHillDry%d") % k, x0, x0 + sum(shape[1:]), -6, 3,
                      [{"type": "DeepHill", "useWater": water}], lane2=True)
            if water:
                wide = {"shape": "box", "size": [30, 0.05, W + LANE], "center": [0, 0, LANE / 2]}
                self.objects.append({"name": "Water%d" % k, "position": [x0 + 18, -2.5, 0], "components": [
                    {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [30, 0.05, W]},
                     "material": surface_material("Water", self.biome, WATER, transparent=True)},
                    {"type": "TransformWaterByRace", "waterForPvP": wide}]})
                self.hint("HintWater%d" % k, x0, x0 + 24, 2)
            self.contents.append("deep hill with water (hint 2)" if water else "deep hill without water")
            length = sum(shape[1:])
        elif kind == "twist":
            self.ground("TwistGround%d" % len(self.objects), [[0, 0], [10, 0]], c["dirt"])
            self.zone("TwistZone%d" % len(self.objects), x0 + 3, x0 + 7, -1, 5, [{"type": "TwistZone", "vector": 1,
                      "forceRotate": ROLL_CURVE}])
            self.contents.append("twist zone")
            length = 10
        elif kind == "restore":
            self.zone("RestoreZone", x0 - 2, x0 + 2, -1, 5, [{"type": "TriggerRestoreCar"}])
            self.contents.append("restore zone")
            return
        elif kind == "fov":
            self.zone("FinishFov", x0, x0 + 2, -2, 8, [{"type": "FinishChangeFOV"}])
            return
        elif kind == "snow":
            length = p[1]
            if self.biome != WINTER_BIOME:
                self.ground("Dirt%d" % len(self.objects), [[0, 0], [length, 0]], c["dirt"])
            else:
                self.snow_surface("Snow%d" % len(self.snow), length)
                self.contents.append("snow %d m" % length)
        elif kind == "ice":
            length = self.ice_crossing(p[1])
        elif kind == "boost":
            length = p[1]
            self.ground("BoostGround%d" % len(self.objects), [[0, 0], [length, 0]], c["dirt"])
            self.zone("BoostZone", x0 + 4, x0 + length - 4, -1, 5, [{"type": "TapBoostZone", "tapper": "BoostGame", "gameGroup": "BoostGame",
                      "pulsePower": BOOST_PULSE}])
            self.boost = True
            self.contents.append("tap-zone boost game over %d m" % length)
        elif kind == "tires":
            n = p[1]
            self.ground("TireGround%d" % len(self.objects), [[0, 0], [6 * n + 10, 0]], c["dirt"])
            for i in range(n):
                self.objects.append({"name": "Tire%d" % len(self.objects), "tag": "Tire", "position": [x0 + 6 + 6 * i, 0, 0],
                                     "components": [{"type": "BoxCollider", "size": [0.9, 0.5, W]},
                                                    {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 0.45, "height": W, "axis": "z"}, "color": TIRE}]})
            self.hint("HintTires%d" % len(self.objects), x0, x0 + 6 * n + 8, 1)
            self.contents.append("%d tyres (hint 1)" % n)
            length = 6 * n + 10
        elif kind == "finish":
            self.finish(p[1])
            return
        else:
            raise ValueError("%s: unknown piece %r" % (self.name, kind))
        if self.coins_pending:
            self.coins(x0, x0 + length)
        self.x = x0 + length

    def snow_surface(self, name, length):
        # The surface's own ground: SnowTracks stamps only what its rays hit on an object of its name.
        n, hs = heights_of([[0, 0], [length, 0]], length, 0.5)
        look = {"name": "Surface", "position": [length / 2, 0, W / 2], "components": [{"type": "MeshRenderer",
                "mesh": {"shape": "plane", "size": [length, W], "resolution": [int(length * 2), 16]},
                "material": surface_material("Snow", self.biome, SNOW, floats={"_HeightDepth": 0.18, "_HeightShade": 0.5})}]}

        def node(node_name):
            return {"name": node_name, "position": [self.x, 0, -W / 2], "components": [
                {"type": "HeightFieldCollider", "width": n, "depth": 2, "size": [length, 1, W], "heights": hs + hs},
                {"type": "SnowTracks"}], "children": [copy.deepcopy(look)]}
        self.objects.append(node(name))
        self.snow.append(name)
        if self.pvp:
            self.lane2.append(node(name + "Lane2"))
            self.snow.append("SecondLane/" + name + "Lane2")

    def ice_crossing(self, floes):
        x0, k = self.x, len(self.objects)
        span = floes * ICE_FLOE + (floes - 1) * ICE_GAP
        length = 0.8 + span + 0.2 + 6
        bed = [[0, 0], [1.5, -ICE_BED], [length - 6, -ICE_BED], [length, 0]]
        winter = self.biome == WINTER_BIOME
        self.ground("IcePond%d" % k, bed, self.colors["mud"], tag="Hill")
        wide = W + LANE if self.pvp else W
        self.objects.append({"name": "IceWater%d" % k, "position": [x0 + length / 2 - 2, -0.6, (LANE / 2 if self.pvp else 0)],
                             "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [length - 4, 0.05, wide]},
                                             "material": surface_material("IceWater", self.biome, ICE_WATER, transparent=True)}]})
        if not winter:
            self.contents.append("pond")
            return length
        for i in range(floes):
            fx = x0 + 0.8 + ICE_FLOE / 2 + i * (ICE_FLOE + ICE_GAP)
            floe = {"name": "Floe%d_%d" % (k, i), "position": [round(fx, 3), -0.15, 0], "components": [
                {"type": "Rigidbody", "mass": ICE_MASS, "drag": ICE_DRAG, "angularDrag": ICE_DRAG},
                {"type": "BoxCollider", "size": [ICE_FLOE, 0.3, W]},
                {"type": "FixedJoint"}, {"type": "IceFixed"},
                {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [ICE_FLOE, 0.3, W]}, "color": ICE}]}
            self.objects.append(floe)
            if self.pvp:
                self.lane2.append(copy.deepcopy(floe))
        self.contents.append("ice crossing of %d floes" % floes)
        return length

    def finish(self, game):
        xf = self.x + 2
        self.finish_x = xf
        needle = game == "needle"
        # The roulette's drum turns in a pit that opens 5.5 m before it and closes 3.5 m after it.
        run = RUN_OUT if needle else ROULETTE_AT - 5.5
        # Ground from 2 m before the line to the stop wall's far side.
        runout = [[0, 0], [run + 2 + STOP_WALL[0], 0]] if needle else [[0, 0], [run + 2, 0]]
        self.ground("RunOut", runout, self.colors["dirt"])
        wide = [2, 10, W + 4 + LANE]
        centre_z = LANE / 2
        narrow_gate = {"shape": "box", "size": [0.5, 0.4, W + 1], "center": [0, 4, 0]}
        wide_gate = {"shape": "box", "size": [0.5, 0.4, W + 1 + LANE], "center": [0, 4, LANE / 2]}
        self.objects.append({"name": "FinishLine", "position": [xf, 4, centre_z], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": wide}, {"type": "Finish"}],
            "children": [{"name": "Gate", "position": [0, -4, -centre_z], "components": [
                {"type": "MeshRenderer", "mesh": narrow_gate, "color": "#f0f0f0"},
                {"type": "LevelABObject", "meshForSingleGame": narrow_gate, "meshForPvPGame": wide_gate}]}]})
        self.objects.append({"name": "FinishBreaker", "position": [xf + 4, 3, centre_z], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [4, 6, W + 4 + LANE]}, {"type": "FinishBreaker"}]})
        self.objects.append({"name": "ResetCarFinish", "position": [xf + 3, 2, 0], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [2, 4, W + 4]}, {"type": "TriggerResetCarFinish"}]})
        if needle:
            # The stop detector watches the run-out from beyond the waiting car to the stop wall, across
            # the player's lane; the fallback waits behind the last reward point. On roulette levels the
            # drum decides instead, and these would open the window before the prize.
            listen = [LISTEN_FROM, run]
            self.objects.append({"name": "FinishListener", "position": [xf + (listen[0] + listen[1]) / 2, 3, 0], "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [listen[1] - listen[0], 6, W + 4]}, {"type": "FinishListener"}]})
            self.objects.append({"name": "FinishSave", "position": [xf + (FALLBACK_FROM + run) / 2, 3, 0], "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [run - FALLBACK_FROM, 6, W + 4]}, {"type": "FinishSave"}]})
            thick, high = STOP_WALL
            self.objects.append({"name": "StopWall", "position": [xf + run + thick / 2, high / 2, 0], "components": [
                {"type": "BoxCollider", "size": [thick, high, W + 4]},
                {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [thick, high, W + 4]},
                 "material": surface_material("StopWall", self.biome, self.colors["hill"])}]})
            self.objects.append({"template": "finish/NeedleRunOut", "position": [xf, 0, 0]})
            self.contents.append("needle run-out with 9 reward points (%s) and a stop wall at %d m" % (", ".join(map(str, NEEDLE_REWARDS)), run))
            self.x = xf + run + STOP_WALL[0]
        else:
            self.objects.append({"template": "finish/Roulette", "position": [xf + ROULETTE_AT, 0, 0]})
            self.contents.append("roulette (%s)" % ", ".join(ROULETTE_PRIZES))
            self.x = xf + ROULETTE_AT + 4

    # --- scenery -------------------------------------------------------------------------------
    def scenery(self):
        ex, c = self.extras, self.colors
        end = self.x
        trees = []
        for k in range(ex.get("trees", 0)):
            tx = -10 + (end + 10) * (k + 0.5) / max(1, ex.get("trees", 0))
            # Only beyond the track: on the near side a tree stands between the camera and the car.
            tz = (W / 2 + LANE + 6 if self.pvp else 9) + (3 if k % 2 == 0 else 0)
            trees.append({"name": "Tree%d" % k, "position": [round(tx, 1), -0.5, tz], "components": [{"type": "TreesVariables"}],
                          "children": [{"name": "Trunk", "position": [0, 0.6, 0], "components": [
                                           {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 0.12, "height": 1.2}, "color": "#5a3a1e"}]},
                                       {"name": "Crown", "position": [0, 1.6, 0], "components": [
                                           {"type": "MeshRenderer", "mesh": {"shape": "sphere", "radius": 0.7}, "color": c["tree"]}]}]})
        if trees:
            self.objects.append({"name": "Trees", "children": trees})
        if ex.get("combine"):
            crowns = ["Trees/Tree%d/Crown" % k for k in range(len(trees))]
            self.objects.append({"name": "Combined", "components": [{"type": "MeshCombine", "groundMeshes": self.surfaces,
                                 "treesMeshes": crowns, "groundResult": "Combined/Ground", "treesResult": "Combined/Trees",
                                 "groundMaterial": surface_material("Combined", self.biome, c["dirt"]), "treesMaterial": {"color": c["tree"]}}],
                                 "children": [{"name": "Ground", "components": [{"type": "MeshRenderer"}]},
                                              {"name": "Trees", "components": [{"type": "MeshRenderer"}]}]})
            self.contents.append("combined ground and tree meshes")
        if ex.get("crowd") and self.finish_x:
            people, points = [], []
            for k in range(8):
                people.append({"name": "Person%d" % k, "active": False, "components": [
                    {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.5, 1.7, 0.4], "center": [0, 0.85, 0]}},
                    {"type": "SetRandomPeopleMaterial", "materialVariants": [{"color": "#d04040"}, {"color": "#4060d0"}, {"color": "#40a040"}, {"color": "#e0c040"}]}]})
            for k in range(10):
                points.append({"name": "Spot%d" % k, "position": [k * 1.4, 0, (k % 2) * 1.2]})
            self.objects.append({"name": "Crowd", "position": [self.finish_x - 8, 0, -8],
                                 "components": [{"type": "PeopleCrowdShuffle", "peopleGroup": "Crowd/People", "pointGroup": "Crowd/Points"}],
                                 "children": [{"name": "People", "children": people}, {"name": "Points", "children": points}]})
            self.contents.append("crowd at the line")
        if ex.get("sign"):
            # Ahead of the start and off the menu camera's line to the car, so it never stands in
            # front of the truck on the menu; the race passes it on the way out.
            self.objects.append({"name": "LevelSign", "position": [18, 0, -6], "children": [
                {"name": "Post", "position": [0, 1.2, 0.16], "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.2, 2.4, 0.2]}, "color": "#6a4a2a"}]},
                {"name": "Board", "position": [0, 2.6, 0], "components": [
                    {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1.6, 0.9, 0.1]}, "color": "#e8e0c8"},
                    {"type": "LevelCounterRubbish", "counter": "LevelSign/Board/Face/Number"}],
                 # The board's face: a canvas standing in the world, 1 unit = 1 cm, just in front of the board.
                 "children": [{"name": "Face", "position": [0, 0, -0.06], "scale": [0.01, 0.01, 0.01], "components": [
                     {"type": "Canvas", "renderMode": "WorldSpace"}, {"type": "RectTransform", "sizeDelta": [160, 90]}],
                     "children": [
                         {"name": "Word", "components": [
                             {"type": "RectTransform", "anchorMin": [0, 0.55], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                             {"type": "Text", "text": "Level", "fontSize": 30, "color": "#3a2a1a", "alignment": "MiddleCenter"},
                             {"type": "LocalizationText", "localizationKey": "KeyLevel", "useInterfaceText": False, "useSceneText": True}]},
                         {"name": "Number", "components": [
                             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.6], "sizeDelta": [0, 0]},
                             {"type": "Text", "text": "1", "fontSize": 46, "color": "#3a2a1a", "alignment": "MiddleCenter"}]}]}]}]})
            self.contents.append("level-number sign")
        if ex.get("plane"):
            self.objects.append({"name": "Plane", "position": [120, 18, -60], "components": [
                {"type": "PlaneController", "triggerPosition": 80, "speedPlane": 25}],
                "children": [{"name": "Body", "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1.2, 1.2, 6]}, "color": "#c8c8d0"}]},
                             {"name": "Wings", "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [8, 0.15, 1.2]}, "color": "#c8c8d0"}]},
                             {"name": "Propeller", "position": [0, 0, 3.1], "components": [
                                 {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [2.4, 0.2, 0.05]}, "color": "#303030"}, {"type": "Rotate"}]}]})
            self.objects.append({"name": "Lookout", "components": [{"type": "TargetLogic"}]})
            self.contents.append("passing plane")
        if ex.get("table"):
            self.objects.append({"name": "Table", "position": [40, 1.2, W / 2 - 0.2], "components": [
                {"type": "Rigidbody", "mass": 15, "useGravity": False}, {"type": "BoxCollider", "size": [1.4, 0.1, 0.9]},
                {"type": "LevelTableCollider", "rb": "Table", "bc": "Table"},
                {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1.4, 0.1, 0.9]}, "color": "#8a6a3a"}]})
            self.contents.append("falling table")
        if ex.get("log"):
            # A pond beside the track with a log riding on it.
            self.objects.append({"name": "Pond", "position": [60, -2.2, -12], "components": [{"type": "BoxCollider", "size": [16, 0.4, 8]}],
                                 "children": [{"name": "Water", "position": [0, 1.6, 0], "components": [
                                     {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [16, 0.05, 8]}, "material": surface_material("Pond", self.biome, [0.2, 0.35, 0.45, 0.7], transparent=True)}]}]})
            self.objects.append({"name": "Log", "position": [60, -0.7, -12], "rotation": [0, 0, 90], "components": [
                {"type": "Rigidbody", "mass": 60, "drag": 1, "angularDrag": 1}, {"type": "CapsuleCollider", "radius": 0.3, "height": 4},
                {"type": "BuoyancyLog", "_rb": "Log", "_transform": ["Log/FloatA", "Log/FloatB"]},
                {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 0.3, "height": 4}, "color": "#6a4a2a"}],
                "children": [{"name": "FloatA", "position": [0, 1.6, 0]}, {"name": "FloatB", "position": [0, -1.6, 0]}]})
            self.contents.append("floating log")

    def rescue_car(self):
        """The broken-down car with its stranded driver beyond the track, 45 m in: smoke and a raised hood
        while broken (Breaking), a repaired car with a green flag once rescued (Complete). The driver's
        place in the car and her dance beside it are the rescue's own; she faces along the track."""
        x, z = 45, W / 2 + 4
        body = lambda color: {"name": "Body", "components": [
            {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1.9, 1.1, 4.2], "center": [0, 0.9, 0]}, "color": color}]}
        wheels = [{"name": "Wheel%d" % k, "position": [sx * 1.0, 0.4, sz * 1.4], "rotation": [0, 0, 90], "components": [
            {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 0.4, "height": 0.3}, "color": TIRE}]}
            for k, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
        smoke = [{"name": "Smoke%d" % k, "position": [0, 2.0 + 0.5 * k, 1.6 + 0.2 * k], "components": [
            {"type": "MeshRenderer", "mesh": {"shape": "sphere", "radius": 0.35 + 0.15 * k}, "color": "#8a8a8a"}]} for k in range(3)]
        self.objects.append({"name": "RescueCar", "position": [x, 0, z], "rotation": [0, 90, 0], "children": [
            {"name": "Ground", "position": [0, -0.5, 1], "components": [
                {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [6, 1, 10]},
                 "material": surface_material("Ground", self.biome, self.colors["dirt"])}]},
            {"name": "Breaking", "children": [body("#b8a07a"), {"name": "Hood", "position": [0, 1.7, 1.6], "rotation": [-50, 0, 0],
                "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1.8, 0.08, 1.2]}, "color": "#b8a07a"}]}]
                + smoke},
            {"name": "Complete", "active": False, "children": [body("#d8c090"), {"name": "Flag", "position": [1.2, 2.2, -1.6],
                "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.05, 0.6, 0.9]}, "color": "#3cc050"}]}]},
            {"name": "Wheels", "children": wheels},
            {"name": "Girl", "components": [{"type": "Animation"}], "children": [{"name": "Body", "children": [
                {"name": "Torso", "position": [0, 0.45, 0], "components": [
                    {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.45, 0.7, 0.3]}, "color": "#d04a7a"}]},
                {"name": "Head", "position": [0, 0.95, 0], "components": [
                    {"type": "MeshRenderer", "mesh": {"shape": "sphere", "radius": 0.2}, "color": "#f0c8a0"}]},
                {"name": "Hat", "position": [0, 1.15, 0], "components": [
                    {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 0.32, "height": 0.08}, "color": "#7a4a22"}]}]}]}]})
        self.contents.append("roadside rescue car")
        return {"car": "RescueCar", "girlCar": "RescueCar", "groupBreaking": "RescueCar/Breaking",
                "groupComplete": "RescueCar/Complete", "animator": "RescueCar/Girl"}

    # --- the scene -----------------------------------------------------------------------------
    def build(self):
        for p in self.pieces:
            self.piece(p)
        self.scenery()
        floor_width = W + LANE if self.pvp else W
        floor_z = LANE / 2 if self.pvp else 0
        boxes = [{"name": "Pit%d" % k, "tag": "Deep", "position": [x, 0, floor_z], "components": [
            {"type": "BoxCollider", "size": [44, 2, floor_width], "center": [0, -1, 0]},
            {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [44, 2, floor_width], "center": [0, -1, 0]},
             "material": surface_material("Pit", self.biome, self.colors["mud"])},
            {"type": "MudRecalculateNormals"}]} for k, x in enumerate(self.floor)]
        keep_faces_apart(self, boxes)
        if len(self.floor) > 1:
            self.objects.append({"name": "MudSurface", "position": [self.floor[0], -2.8, 0], "components": [
                {"type": "BoxCollider", "size": [4, 0.1, W], "center": [0, 0, 0]}, {"type": "DeepActivated", "levelDeepSystem": "MudFloor"}]})
        mud = {"name": "MudFloor", "components": [{"type": "LevelDeepSystem", "floor": "MudFloor/Floor",
               "deepCurve": [[0, 1], [0.6, 1], [1, 0]], "floorChangeCurve": [[0, 0], [1, 1]],
               "wormCurve": [[0, 0], [0.43, 0.1], [0.74, 0.3], [1, 0.35]]}],
               "children": [{"name": "Floor", "position": [0, -2.4, 0], "children": boxes}]}
        start = {"name": "LevelStart", "position": [0, 0, 0]}
        finish = {"name": "LevelFinish", "position": [self.finish_x, 0, 0]}
        # The roadside ad boards of both in-game ad providers.
        rescue = self.rescue_car() if has_rescue(self.number, self.pvp) else {}
        roots = [mud, start, finish] + self.objects + [landscape(self), {"template": "ads/InGameAds"}]
        if self.boost:
            roots.append({"template": "ui/BoostGame"})
        if self.pvp:
            roots.append({"name": "SecondLane", "//": "the opponent's copy of the track, moved into its lane on opponent races",
                          "components": [{"type": "LevelABOffset", "positionForSingleGame": [0, -80, 0], "positionForPvPGame": [0, 0, LANE]}],
                          "children": self.lane2})
            roots.append({"name": "BotStart", "position": [0, 0, 0], "components": [{"type": "LevelABOffset", "auto": True}]})
            self.contents.append("second lane and opponent variants")
        connector = {"type": "LevelConnector", "levelBiomID": self.biome, "isUsingRoulette": any(p == ("finish", "roulette") for p in self.pieces),
                     "levelStartPoint": "LevelStart", "levelFinishPoint": "LevelFinish", "levelDeepSystem": "MudFloor"}
        for field, path in zip(("snowTracksA", "snowTracksB"), self.snow):
            connector[field] = path
        connector.update(rescue)
        if self.extras.get("camera"):
            connector.update({"useOffsetCamera": True, "animationCurveOffsetCameraHeight": [[0, 0], [0.5, 1.5], [1, 0]],
                              "startPosOffset": 20, "endPosOffset": self.finish_x - 20, "useFOV": True})
            roots.append({"name": "CameraRevert", "position": [self.finish_x - 30, 2, 0], "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [2, 6, W + 4]}, {"type": "CameraOffsetLevelRevert"}]})
            self.contents.append("camera height curve and level widening")
        # Last: the set-up hands the mud floor to the rig, whose Init starts the floor's routine,
        # so the floor must be awake before it.
        roots.append({"name": "Level", "components": [connector]})
        return roots

    def write(self, folder):
        roots = self.build()
        minutes = ", ".join(self.contents)
        about = "%s: biome %d (%s), finish line at X = %.0f. %s." % (self.name, self.biome, BIOMES[self.biome]["name"],
                                                                    self.finish_x, minutes[0].upper() + minutes[1:])
        content_json.write(folder / (self.name + ".json"), {"objects": roots}, about)
        return "%s: biome %d, finish X %.0f; %s" % (self.name, self.biome, self.finish_x, minutes)


def main():
    folder = content_json.content_dir() / "scenes"
    summary = []
    for number, (biome, pieces, extras) in LEVELS.items():
        summary.append(Level("Level_%02d" % number, number, biome, pieces, extras, extras.get("pvp", False)).write(folder))
    for name, (biome, pieces, extras) in RANDOM.items():
        summary.append(Level("Level_" + name, None, biome, pieces, extras, True).write(folder))
    for number, (biome, pieces, extras) in LEVELS.items():
        summary.append(Level("LevelB_%02d" % number, number, alternative_biome(number, biome), pieces, extras, extras.get("pvp", False)).write(folder))
    print("\n".join(summary))


if __name__ == "__main__":
    main()
