#!/usr/bin/env python3
"""No two visible faces of a shipped level lie in one plane over a shared area: such faces fight
for the depth buffer and show as flickering stripes where two slabs overlap. Every flat face of
the level's meshes (boxes, track strips with their walls, planes, height fields, cylinder caps),
placed as the scene places it (with its templates, and on opponent levels with the second lane in
its lane and the wide variants of the gate and water), is compared with every face of the other
meshes that faces the same way. Inactive objects are left out: they are placed when they show.

Also the levels' landscape: it has no collider, reaches the horizon on every side and keeps its
hills between 150 and 600 m from the track.

Run by CTest; by hand: python3 tests/scripts/level_faces_test.py -v"""

import json
import math
import pathlib
import unittest

CONTENT = pathlib.Path(__file__).resolve().parent.parent.parent / "content"
SCENES = CONTENT / "scenes"
PLANE_TOLERANCE = 2e-3   # metres: closer than this, two faces share a plane for the depth buffer
AREA_TOLERANCE = 1e-3    # square metres of shared area that count as an overlap


def load(path):
    text = "\n".join(line for line in path.read_text().splitlines() if not line.lstrip().startswith("//"))
    return json.loads(text)


def level_names():
    return sorted(p.stem for p in SCENES.glob("Level*.json")) + sorted(p.stem for p in SCENES.glob("BonusLevel_*.json"))


# --- vectors and placement -------------------------------------------------------------------
def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def rotation(euler):
    """The matrix of Euler angles in degrees, applied Z, then X, then Y, as the engine does."""
    x, y, z = (math.radians(a) for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))
    rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))

    def mul(a, b):
        return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))
    return mul(ry, mul(rx, rz))


class Placement:
    def __init__(self, m=((1, 0, 0), (0, 1, 0), (0, 0, 1)), t=(0, 0, 0)):
        self.m, self.t = m, t

    def apply(self, p):
        return tuple(sum(self.m[i][k] * p[k] for k in range(3)) + self.t[i] for i in range(3))

    def then(self, position, euler, scale):
        r = rotation(euler)
        local = tuple(tuple(r[i][j] * scale[j] for j in range(3)) for i in range(3))
        m = tuple(tuple(sum(self.m[i][k] * local[k][j] for k in range(3)) for j in range(3)) for i in range(3))
        return Placement(m, self.apply(position))


# --- faces of the mesh shapes, in the mesh's own space ------------------------------------------
def box_faces(size, center):
    h = [s / 2 for s in size]
    c = center

    def p(x, y, z):
        return (c[0] + x * h[0], c[1] + y * h[1], c[2] + z * h[2])
    return [[p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1)], [p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1)],
            [p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1)], [p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1)],
            [p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1)], [p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1)]]


def outward(face, normal):
    """The face's points ordered so that its winding's normal points along `normal`."""
    n = cross(sub(face[1], face[0]), sub(face[2], face[0]))
    return face if dot(n, normal) >= 0 else face[::-1]


def strip_faces(mesh):
    hz = mesh.get("width", 1) / 2
    faces = []
    profile = mesh["profile"]
    for (px, py), (qx, qy) in zip(profile, profile[1:]):
        up = (-(qy - py), qx - px, 0)
        if up[1] < 0:
            up = (-up[0], -up[1], 0)
        faces.append(outward([(px, py, -hz), (px, py, hz), (qx, qy, hz), (qx, qy, -hz)], up))
        if "bottom" in mesh:
            b = mesh["bottom"]
            for z in (-hz, hz):
                faces.append(outward([(px, b, z), (px, py, z), (qx, qy, z), (qx, b, z)], (0, 0, z)))
    return faces


def grid_faces(size, heights):
    """A height field's cells; runs of flat cells along a row merge into one face."""
    rows, cols = len(heights) - 1, len(heights[0]) - 1

    def p(i, j):
        return ((i / cols - 0.5) * size[0], heights[j][i], (j / rows - 0.5) * size[1])
    faces = []
    for j in range(rows):
        i = 0
        while i < cols:
            h = heights[j][i]
            k = i
            while k < cols and heights[j][k + 1] == h and heights[j + 1][k] == h and heights[j + 1][k + 1] == h and heights[j][k] == h:
                k += 1
            if k > i:
                faces.append(outward([p(i, j), p(k, j), p(k, j + 1), p(i, j + 1)], (0, 1, 0)))
                i = k
                continue
            faces.append(outward([p(i, j), p(i, j + 1), p(i + 1, j + 1)], (0, 1, 0)))
            faces.append(outward([p(i, j), p(i + 1, j + 1), p(i + 1, j)], (0, 1, 0)))
            i += 1
    return faces


def cylinder_caps(mesh):
    r, hh, segments = mesh.get("radius", 0.5), mesh.get("height", 1) / 2, mesh.get("segments", 16)
    axis = mesh.get("axis", "y")

    def orient(v):
        if axis == "x":
            return (v[1], -v[0], v[2])
        if axis == "z":
            return (v[0], -v[2], v[1])
        return v
    faces = []
    for side in (-1, 1):
        ring = [orient((math.cos(2 * math.pi * i / segments) * r, side * hh, math.sin(2 * math.pi * i / segments) * r))
                for i in range(segments)]
        faces.append(outward(ring, orient((0, side, 0))))
    return faces


def mesh_faces(mesh):
    shape = mesh.get("shape")
    if shape == "box":
        return box_faces(mesh.get("size", [1, 1, 1]), mesh.get("center", [0, 0, 0]))
    if shape == "strip":
        return strip_faces(mesh)
    if shape == "plane":
        x, z = mesh.get("size", [10, 10])
        return [outward([(-x / 2, 0, -z / 2), (-x / 2, 0, z / 2), (x / 2, 0, z / 2), (x / 2, 0, -z / 2)], (0, 1, 0))]
    if shape == "heightfield" and mesh.get("heights") and isinstance(mesh["heights"][0], list):
        return grid_faces(mesh.get("size", [10, 10]), mesh["heights"])
    if shape == "cylinder":
        return cylinder_caps(mesh)
    return []   # spheres are round; the other shapes do not appear in levels


# --- the scene's meshes -------------------------------------------------------------------------
def meshes_of(objects, pvp, placement=Placement(), found=None, parent=""):
    """(object path, world faces) of every active mesh renderer under `objects`."""
    found = [] if found is None else found
    for o in objects:
        if "template" in o:
            root = load(CONTENT / "templates" / (o["template"] + ".json"))
            root = dict(root, **{k: v for k, v in o.items() if k in ("position", "rotation", "scale", "name")})
            o = root
        if o.get("active", True) is False:
            continue
        comps = o.get("components", [])
        position = o.get("position", [0, 0, 0])
        for c in comps:
            if c.get("type") == "LevelABOffset" and pvp and "positionForPvPGame" in c:
                position = c["positionForPvPGame"]
        path = parent + "/" + o.get("name", "?") if parent else o.get("name", "?")
        here = placement.then(position, o.get("rotation", [0, 0, 0]), o.get("scale", [1, 1, 1]))
        for c in comps:
            if c.get("type") != "MeshRenderer" or "mesh" not in c:
                continue
            mesh = c["mesh"]
            for other in comps:
                if pvp and other.get("type") == "LevelABObject":
                    mesh = other.get("meshForPvPGame", mesh)
                if pvp and other.get("type") == "TransformWaterByRace":
                    mesh = other.get("waterForPvP", mesh)
            found.append((path, [[here.apply(p) for p in f] for f in mesh_faces(mesh)]))
        meshes_of(o.get("children", []), pvp, here, found, path)
    return found


# --- coplanar overlap ------------------------------------------------------------------------------
def plane_of(face):
    n = (0, 0, 0)
    for k in range(1, len(face) - 1):
        c = cross(sub(face[k], face[0]), sub(face[k + 1], face[0]))
        n = (n[0] + c[0], n[1] + c[1], n[2] + c[2])
    length = math.sqrt(dot(n, n))
    if length < 1e-9:
        return None
    n = (n[0] / length, n[1] / length, n[2] / length)
    return n, dot(n, face[0])


def flat(face, u, v):
    return [(dot(p, u), dot(p, v)) for p in face]


def signed_area(poly):
    return 0.5 * sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(poly, poly[1:] + poly[:1]))


def clip(subject, window):
    """Sutherland-Hodgman: the part of convex `subject` inside convex, counter-clockwise `window`."""
    out = subject
    for a, b in zip(window, window[1:] + window[:1]):
        if not out:
            break
        inside = lambda p: (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= -1e-9
        src, out = out, []
        for p, q in zip(src, src[1:] + src[:1]):
            if inside(q):
                if not inside(p):
                    out.append(cut(p, q, a, b))
                out.append(q)
            elif inside(p):
                out.append(cut(p, q, a, b))
    return out


def cut(p, q, a, b):
    d1 = (q[0] - p[0], q[1] - p[1])
    d2 = (b[0] - a[0], b[1] - a[1])
    den = d1[0] * d2[1] - d1[1] * d2[0]
    t = 0 if abs(den) < 1e-12 else ((a[0] - p[0]) * d2[1] - (a[1] - p[1]) * d2[0]) / den
    return (p[0] + t * d1[0], p[1] + t * d1[1])


def shared_area(a, b, n):
    helper = (1, 0, 0) if abs(n[0]) < 0.9 else (0, 1, 0)
    u = cross(n, helper)
    lu = math.sqrt(dot(u, u))
    u = (u[0] / lu, u[1] / lu, u[2] / lu)
    v = cross(n, u)
    pa, pb = flat(a, u, v), flat(b, u, v)
    if signed_area(pa) < 0:
        pa = pa[::-1]
    if signed_area(pb) < 0:
        pb = pb[::-1]
    return abs(signed_area(clip(pa, pb) or [(0, 0)]))


def coplanar_overlaps(meshes):
    """Pairs of faces of different meshes that face the same way in one plane over a shared area."""
    by_normal = {}
    for index, (name, faces) in enumerate(meshes):
        for face in faces:
            plane = plane_of(face)
            if plane is None:
                continue
            n, d = plane
            key = tuple(round(c, 3) + 0 for c in n)
            lo = [min(p[i] for p in face) for i in range(3)]
            hi = [max(p[i] for p in face) for i in range(3)]
            by_normal.setdefault(key, []).append((d, index, name, face, n, lo, hi))
    found = []
    for faces in by_normal.values():
        faces.sort(key=lambda f: f[0])
        for i, (d, index, name, face, n, lo, hi) in enumerate(faces):
            for d2, index2, name2, face2, n2, lo2, hi2 in faces[i + 1:]:
                if d2 - d > PLANE_TOLERANCE:
                    break
                if index2 == index or any(lo[k] > hi2[k] + 1e-6 or lo2[k] > hi[k] + 1e-6 for k in range(3)):
                    continue
                area = shared_area(face, face2, n)
                if area > AREA_TOLERANCE:
                    found.append("%s and %s share %.3f m^2 in the plane n=(%.2f, %.2f, %.2f) d=%.3f"
                                 % (name, name2, area, n[0], n[1], n[2], d))
    return found


def is_pvp(objects):
    return any(o.get("name") == "SecondLane" for o in objects)


class LevelFaces(unittest.TestCase):
    def test_no_two_faces_of_a_level_fight_for_depth(self):
        for name in level_names():
            with self.subTest(level=name):
                objects = load(SCENES / (name + ".json"))["objects"]
                overlaps = coplanar_overlaps(meshes_of(objects, is_pvp(objects)))
                self.assertEqual([], overlaps[:8], "%s: %d coplanar overlaps" % (name, len(overlaps)))

    def test_the_check_sees_two_slabs_that_overlap(self):
        # Two dirt strips laid 1 m into each other, and a tyre whose end lies in the track's wall;
        # a hand's breadth apart, or end to end, nothing fights.
        strip = {"shape": "strip", "profile": [[0, 0], [10, 0]], "width": 8, "bottom": -6}
        tyre = {"shape": "cylinder", "radius": 0.45, "height": 8, "axis": "z"}

        def scene(*placed):
            return [{"name": "S%d" % k, "position": p, "components": [{"type": "MeshRenderer", "mesh": m}]} for k, (m, p) in enumerate(placed)]
        self.assertTrue(coplanar_overlaps(meshes_of(scene((strip, [0, 0, 0]), (strip, [9, 0, 0])), False)))
        self.assertTrue(coplanar_overlaps(meshes_of(scene((strip, [0, 0, 0]), (tyre, [5, 0, 0])), False)))
        self.assertFalse(coplanar_overlaps(meshes_of(scene((strip, [0, 0, 0]), (strip, [10, 0, 0])), False)))
        self.assertFalse(coplanar_overlaps(meshes_of(scene((strip, [0, 0, 0]), (strip, [9, 0.05, 0.05])), False)))
        self.assertFalse(coplanar_overlaps(meshes_of(scene((strip, [0, 0, 0]), (tyre, [5, 0, 0.05])), False)))

    def test_the_landscape_reaches_the_horizon_without_colliders(self):
        for name in level_names():
            with self.subTest(level=name):
                objects = load(SCENES / (name + ".json"))["objects"]
                land = [o for o in objects if o.get("name") == "Landscape"]
                self.assertEqual(1, len(land), "%s has no landscape" % name)

                def walk(os):
                    for o in os:
                        yield o
                        yield from walk(o.get("children", []))
                parts = list(walk(land))
                self.assertFalse([c["type"] for o in parts for c in o.get("components", []) if "Collider" in c["type"]],
                                 "the landscape must not change a race")
                named = {o.get("name"): o for o in parts}
                start = named["LandBehind"]["position"][0] + named["LandBehind"]["components"][0]["mesh"]["size"][0] / 2
                end = named["LandAhead"]["position"][0] - named["LandAhead"]["components"][0]["mesh"]["size"][0] / 2
                finish = next(o for o in objects if o.get("name") == "LevelFinish")["position"][0]
                self.assertLessEqual(start, -20)
                self.assertGreater(end, finish)
                # The land's boxes cover the ground from far behind the start to far beyond the finish, on both sides.
                boxes = [(o["position"], o["components"][0]["mesh"]["size"]) for o in parts
                         if o.get("components") and o["components"][0].get("mesh", {}).get("shape") == "box"]
                lo_x = min(p[0] - s[0] / 2 for p, s in boxes)
                hi_x = max(p[0] + s[0] / 2 for p, s in boxes)
                lo_z = min(p[2] - s[2] / 2 for p, s in boxes)
                hi_z = max(p[2] + s[2] / 2 for p, s in boxes)
                self.assertLessEqual(lo_x, -700)
                self.assertGreaterEqual(hi_x, finish + 700)
                self.assertLessEqual(lo_z, -700)
                self.assertGreaterEqual(hi_z, 700)
                ridges = [o for o in parts if o.get("name", "").startswith("Ridge")]
                self.assertGreaterEqual(len(ridges), 3)
                for r in ridges:
                    x, _, z = r["position"]
                    depth = r["components"][0]["mesh"]["size"][1]
                    distance = abs(z) if not r.get("rotation", [0, 0, 0])[1] else min(abs(x - start), abs(x - end))
                    self.assertGreaterEqual(distance - depth / 2, 150, r["name"])
                    self.assertLessEqual(distance + depth / 2, 600, r["name"])


if __name__ == "__main__":
    unittest.main()
