#!/usr/bin/env python3
"""Writes the two bonus scenes, content/scenes/BonusLevel_01.json (the arcade run: bright bumps,
hills and arcs of coins, seen through the camera's pixelation) and BonusLevel_02.json (the drag
race: a straight two-lane strip against the opponent, driven with the gearbox). The output is
committed; run again after changing a track here.

Both follow the level scenes' layout (scripts/gen_levels.py): the track runs along +X from X = -20,
the car waits at X = 0, the opponent's lane lies LANE further along +Z, and a LevelConnector on the
last root wires the track into the main scene. A bonus run ends at the finish line; the race
controller then shows the bonus result, so there is no reward run-out behind the line."""

import copy

import content_json
import gen_levels
from track_shapes import heights_of

W = 8.0       # track width across Z
LANE = 7.75   # the opponent's lane lies this far along +Z
STEP = 0.5    # height-field sample spacing, metres
COIN = "#ffd23a"


class Track:
    def __init__(self, name, title, lanes):
        self.name, self.title, self.lanes = name, title, lanes
        self.objects, self.lane2, self.contents = [], [], []
        self.x = -20.0
        self.finish_x = None
        self.coin_count = 0
        self.profiles, self.floor = [], []   # for the landscape (gen_levels.landscape): no pits here
        self.pvp = lanes == 2

    def ground(self, name, profile, color, tag=None):
        """A height-field piece from the current X, drawn as a strip; copied into the second lane."""
        length = profile[-1][0]
        n, hs = heights_of(profile, length, STEP)
        node = {"name": name, "position": [self.x, 0, -W / 2],
                "components": [{"type": "HeightFieldCollider", "width": n, "depth": 2, "size": [length, 1, W], "heights": hs + hs}],
                "children": [{"name": "Surface", "position": [0, 0, W / 2],
                              "components": [{"type": "MeshRenderer", "mesh": {"shape": "strip", "profile": profile, "width": W, "bottom": -6},
                                              "color": color}]}]}
        if tag:
            node["tag"] = tag
        self.objects.append(node)
        self.profiles.append((self.x, profile))
        if self.lanes == 2:
            self.lane2.append(copy.deepcopy(node))
        self.x += length
        return node

    def coin(self, x, y):
        self.objects.append({"name": "Coin%d" % self.coin_count, "position": [round(x, 2), round(y, 2), 0],
                             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1, 1.6, 3]}, {"type": "MoneyBonus"}],
                             "children": [{"name": "Look", "components": [
                                 {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 0.45, "height": 0.12, "axis": "x"}, "color": COIN},
                                 {"type": "RotateObject", "speedRotate": 120, "axis": "Y"}]}]})
        self.coin_count += 1

    def coins_over(self, x0, profile, count, lift=1.4):
        """`count` coins evenly over a piece starting at x0, each `lift` above its ground."""
        length = profile[-1][0]
        _, hs = heights_of(profile, length, STEP)
        for k in range(count):
            d = length * (k + 0.5) / count
            self.coin(x0 + d, hs[min(len(hs) - 1, int(round(d / STEP)))] + lift)

    def finish(self, run, color):
        """The line across both lanes, a brake strip behind it and the run-out."""
        xf = self.x + 2
        self.finish_x = xf
        self.ground("RunOut", [[0, 0], [run, 0]], color)
        wide = self.lanes == 2
        centre_z = LANE / 2 if wide else 0
        size_z = W + 4 + (LANE if wide else 0)
        narrow_gate = {"shape": "box", "size": [0.5, 0.4, W + 1], "center": [0, 4, 0]}
        wide_gate = {"shape": "box", "size": [0.5, 0.4, W + 1 + LANE], "center": [0, 4, LANE / 2]}
        posts = [{"name": "Post%d" % k, "position": [0, -4, z - centre_z], "components": [
            # Just under the gate's top, which would share their tops' plane.
            {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.4, 4.15, 0.4], "center": [0, 2.075, 0]}, "color": "#f0f0f0"}]}
            for k, z in enumerate([-W / 2 - 0.5, W / 2 + 0.5 + (LANE if wide else 0)])]
        self.objects.append({"name": "FinishLine", "position": [xf, 4, centre_z], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [2, 10, size_z]}, {"type": "Finish"}],
            "children": [{"name": "Gate", "position": [0, -4, -centre_z], "components": [
                {"type": "MeshRenderer", "mesh": wide_gate if wide else narrow_gate, "color": "#f0f0f0"},
                {"type": "LevelABObject", "meshForSingleGame": narrow_gate, "meshForPvPGame": wide_gate}]},
                # A little higher than the lane dashes it crosses.
                {"name": "Stripe", "position": [0, -3.975, -centre_z], "components": [
                    {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1.2, 0.02, W + (LANE if wide else 0)],
                                                      "center": [0, 0, LANE / 2 if wide else 0]}, "color": "#f8f8f8"}]}] + posts})
        self.objects.append({"name": "FinishBreaker", "position": [xf + 6, 3, centre_z], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [4, 6, size_z]}, {"type": "FinishBreaker"}]})
        self.objects.append({"name": "ResetCarFinish", "position": [xf + 3, 2, 0], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [2, 4, W + 4]}, {"type": "TriggerResetCarFinish"}]})

    def trees(self, count, z, colors):
        trees = []
        for k in range(count):
            tx = -10 + (self.x + 10) * (k + 0.5) / count
            trees.append({"name": "Tree%d" % k, "position": [round(tx, 1), -0.5, z + (3 if k % 2 == 0 else 0)],
                          "components": [{"type": "TreesVariables"}],
                          "children": [{"name": "Trunk", "position": [0, 0.6, 0], "components": [
                                           {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 0.12, "height": 1.2}, "color": "#5a3a1e"}]},
                                       {"name": "Crown", "position": [0, 1.6, 0], "components": [
                                           {"type": "MeshRenderer", "mesh": {"shape": "sphere", "radius": 0.7}, "color": colors[k % len(colors)]}]}]})
        self.objects.append({"name": "Trees", "children": trees})

    def roots(self, biome, force_bot):
        # The levels' open country around the track, and their rule against faces in one plane.
        self.biome = biome
        gen_levels.keep_faces_apart(self, [])
        self.objects.append(gen_levels.landscape(self))
        mud = {"name": "MudFloor", "//": "no pits on a bonus track; the vehicle still wants the level's floor",
               "components": [{"type": "LevelDeepSystem", "floor": "MudFloor/Floor", "deepCurve": [[0, 1], [0.6, 1], [1, 0]],
                               "floorChangeCurve": [[0, 0], [1, 1]], "wormCurve": [[0, 0], [1, 0]]}],
               "children": [{"name": "Floor", "position": [0, -2.4, 0]}]}
        roots = [mud, {"name": "LevelStart", "position": [0, 0, 0]}, {"name": "LevelFinish", "position": [self.finish_x, 0, 0]}]
        roots += self.objects
        if self.lanes == 2:
            roots.append({"name": "SecondLane", "//": "the opponent's copy of the strip, in its lane on the race with the opponent",
                          "components": [{"type": "LevelABOffset", "positionForSingleGame": [0, -80, 0], "positionForPvPGame": [0, 0, LANE]}],
                          "children": self.lane2})
            roots.append({"name": "BotStart", "position": [0, 0, 0], "components": [{"type": "LevelABOffset", "auto": True}]})
        # Last: the set-up hands the mud floor to the rig, so the floor must be awake before it.
        roots.append({"name": "Level", "components": [{"type": "LevelConnector", "levelBiomID": biome, "isBonusLevel": True,
                                                       "isUsingRoulette": False, "bonusLevelForceBot": force_bot,
                                                       "levelStartPoint": "LevelStart", "levelFinishPoint": "LevelFinish",
                                                       "levelDeepSystem": "MudFloor"}]})
        return roots

    def write(self, folder, biome, force_bot):
        roots = self.roots(biome, force_bot)
        about = "%s: %s, finish line at X = %.0f. %s." % (self.name, self.title, self.finish_x, ", ".join(self.contents))
        content_json.write(folder / (self.name + ".json"), {"objects": roots}, about)
        return "%s: finish X %.0f, %d coins; %s" % (self.name, self.finish_x, self.coin_count, ", ".join(self.contents))


def hump(length, height):
    return [[0, 0], [length * 0.5, height], [length, 0]]


def plateau(length, height):
    """A hill with a flat top, as the levels build theirs: the car crests it without taking off."""
    return [[0, 0], [length * 0.44, height], [length * 0.56, height], [length, 0]]


def arcade(folder):
    """Bright, bumpy and full of coins: two rows of bumps, two hills and a wave of coins. The shapes
    stay within what the rig climbs from any speed (the levels' hills): a steeper ramp can stall it.
    Single lane; the race controller turns the pixelation on for it."""
    t = Track("BonusLevel_01", "Arcade bonus run", lanes=1)
    pink, cyan, yellow, green, violet = "#e0468c", "#2fb8d8", "#f2c230", "#4cc24a", "#8a5ad8"
    t.ground("Start", [[0, 0], [30, 0]], violet)
    t.coins_over(0, [[0, 0], [10, 0]], 4)
    for k in range(3):
        x0 = t.x
        t.ground("Bump%d" % k, hump(16, 0.7), [pink, cyan, yellow][k])
        t.coins_over(x0, hump(16, 0.7), 3)
        # Flat between bumps: in a valley of two slopes the body's overhang catches the next one.
        t.ground("Gap%d" % k, [[0, 0], [8, 0]], violet)
    t.ground("Flat1", [[0, 0], [15, 0]], green)
    for k in range(3):  # a second row of bumps, coins floating higher over them
        x0 = t.x
        t.ground("Bump%d" % (k + 3), hump(18, 0.8), [yellow, pink, cyan][k])
        t.coins_over(x0, hump(18, 0.8), 3, lift=2.2)
        t.ground("Gap%d" % (k + 3), [[0, 0], [8, 0]], green)
    x0 = t.x
    t.ground("Flat2", [[0, 0], [30, 0]], cyan)
    t.coins_over(x0 + 10, [[0, 0], [20, 0]], 6)
    x0 = t.x
    t.ground("BigHill", plateau(36, 2), pink)
    t.coins_over(x0, plateau(36, 2), 8)
    t.ground("Flat3", [[0, 0], [20, 0]], violet)
    x0 = t.x
    t.ground("CoinRun", [[0, 0], [40, 0]], green)
    for k in range(12):  # a coin wave over flat ground
        t.coin(x0 + 3 + 3 * k, 1.4 + 0.8 * abs(((k + 2) % 4) - 2))
    t.ground("Flat4", [[0, 0], [15, 0]], yellow)
    x0 = t.x
    t.ground("Hill2", plateau(36, 1.5), cyan)
    t.coins_over(x0, plateau(36, 1.5), 6, lift=2.2)
    x0 = t.x
    t.ground("Flat5", [[0, 0], [40, 0]], pink)
    t.coins_over(x0 + 14, [[0, 0], [24, 0]], 6)
    t.finish(60, violet)
    t.trees(12, 9, [pink, cyan, yellow, violet])
    # Floating blocks in the sky behind the track, for the arcade look.
    blocks = [{"name": "Block%d" % k, "position": [20 + 32 * k, 9 + 3 * (k % 3), 16 + 4 * (k % 2)], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [3, 3, 3]}, "color": [yellow, pink, cyan, green][k % 4]},
        {"type": "RotateObject", "speedRotate": 30 + 10 * (k % 3), "axis": "Y"}]} for k in range(10)]
    t.objects.append({"name": "Blocks", "children": blocks})
    t.contents += ["6 bumps", "hills of 2 and 1.5 m", "a wave of coins", "%d coins" % t.coin_count,
                   "floating blocks"]
    return t.write(folder, biome=0, force_bot=False)


def drag_race(folder):
    """A straight 300 m strip in two lanes with distance boards, a start light and stands behind the
    opponent's lane. The race controller drives it with the gearbox against the opponent."""
    t = Track("BonusLevel_02", "Drag race bonus, against the opponent", lanes=2)
    asphalt = "#4a4d52"
    for k in range(10):  # in 30 m pieces, as the levels lay their ground
        t.ground("Strip%d" % k, [[0, 0], [30, 0]], asphalt)
    marks = []
    for k in range(1, 31):  # lane dashes along both lanes' edges
        x = -20 + 10 * k
        for lane, z in enumerate([0, LANE]):
            marks.append({"name": "Dash%d_%d" % (k, lane), "position": [x, 0.02, z], "components": [
                {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [4, 0.02, 0.25]}, "color": "#e8e8e8"}]})
    marks.append({"name": "StartLine", "position": [2.5, 0.02, LANE / 2], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.6, 0.02, W + LANE]}, "color": "#f8f8f8"}]})
    t.objects.append({"name": "Markings", "children": marks})
    boards = []
    for k, metres in enumerate([100, 200, 250]):
        boards.append({"name": "Board%d" % metres, "position": [metres, 0, -W / 2 - 1.5], "children": [
            {"name": "Post", "position": [0, 1.5, 0], "components": [
                {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.2, 3, 0.2]}, "color": "#d0d0d0"}]},
            {"name": "Sign", "position": [0, 3.4, 0], "components": [
                {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [2.4, 1.2, 0.1]}, "color": ["#f2c230", "#e8452c", "#2f8fd8"][k]}]}]})
    t.objects.append({"name": "DistanceBoards", "children": boards})
    lights = [{"name": "Lamp%d" % k, "position": [0, 1.2 + 0.7 * k, 0], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "sphere", "radius": 0.25}, "color": ["#4cc24a", "#f2c230", "#f2c230", "#e8452c"][k]}]}
        for k in range(4)]
    t.objects.append({"name": "StartLight", "position": [4, 0, LANE / 2], "children": [
        {"name": "Pole", "position": [0, 1.8, 0], "components": [
            {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.3, 3.6, 0.3]}, "color": "#2a2a2a"}]}] + lights})
    stands = [{"name": "Stand%d" % k, "position": [30 + 50 * k, 0, W / 2 + LANE + 7], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [40, 2.5, 5], "center": [0, 1.25, 0]}, "color": "#8a8f96"}],
        "children": [{"name": "Roof", "position": [0, 5, 1.5], "components": [
            {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [40, 0.3, 3]}, "color": "#c84030"}]}]} for k in range(6)]
    t.objects.append({"name": "Stands", "children": stands})
    t.finish(80, asphalt)
    t.trees(14, W / 2 + LANE + 16, ["#2f6b2a", "#3a7a30"])
    t.contents += ["straight 300 m strip in two lanes", "distance boards at 100, 200, 250 m", "start light", "stands",
                   "second lane and opponent variants"]
    return t.write(folder, biome=0, force_bot=True)


def main():
    folder = content_json.content_dir() / "scenes"
    print(arcade(folder))
    print(drag_race(folder))


if __name__ == "__main__":
    main()
