#!/usr/bin/env python3
"""The shipped level scenes follow the race controller's level rules: forty levels in each list,
asphalt starts exactly on the asphalt levels, a restore zone on the levels whose restore moves the
car back, the opponent's second lane on every fifth level and on no other, lava swamps only in the
lava biome, winter levels from level 6 on in every chapter, level 1 at full throttle all the way,
and chapters that grow harder.

Run by CTest; by hand: python3 tests/scripts/level_rules_test.py -v"""

import json
import pathlib
import unittest

SCENES = pathlib.Path(__file__).resolve().parent.parent.parent / "content" / "scenes"
ASPHALT = {2, 7, 12, 18, 24, 31, 37}
RESTORE_SHIFT = {4, 9, 19, 28, 36}


def load(name):
    text = "\n".join(line for line in (SCENES / (name + ".json")).read_text().splitlines() if not line.lstrip().startswith("//"))
    return json.loads(text)["objects"]


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


def components(objects, kind):
    return [c for o in walk(objects) for c in o.get("components", []) if c.get("type") == kind]


def named(objects, prefix):
    return [o for o in objects if o.get("name", "").startswith(prefix)]


def biome(objects):
    return components(objects, "LevelConnector")[0]["levelBiomID"]


class LevelRules(unittest.TestCase):
    def levels(self):
        for prefix in ("Level_", "LevelB_"):
            for n in range(1, 41):
                yield prefix, n, load("%s%02d" % (prefix, n))

    def test_forty_levels_in_each_list_obey_the_race_rules(self):
        for prefix, n, objects in self.levels():
            with self.subTest(level="%s%02d" % (prefix, n)):
                self.assertEqual(bool(named(objects, "Asphalt")), n in ASPHALT, "asphalt start")
                if n in ASPHALT:
                    self.assertTrue(named(objects, "StopAsphalt"))
                self.assertEqual(bool(named(objects, "RestoreZone")), n in RESTORE_SHIFT, "restore zone")
                self.assertEqual(bool(named(objects, "SecondLane")), n % 5 == 0, "opponent's lane")
                lava = bool(components(objects, "Swamp")) and any(c.get("isLava") for c in components(objects, "Swamp"))
                if prefix == "Level_":
                    self.assertEqual(lava, biome(objects) == 3, "lava swamps and the lava biome go together")

    def test_level_one_is_full_throttle_all_the_way(self):
        for prefix in ("Level_", "LevelB_"):
            # Band 3 is the full-throttle hint; 1 and 2 would ask a newcomer to ease off.
            bands = {c["ID"] for c in components(load(prefix + "01"), "HelpSystemTrigger")}
            self.assertLessEqual(bands, {3}, prefix + "01 asks for less than full throttle")

    def test_winter_levels_from_level_six_in_every_chapter(self):
        # A winter level keeps ruts in its snow and breaks its ice floes under the car.
        winter = [n for n in range(1, 41) if biome(load("Level_%02d" % n)) == 2 and components(load("Level_%02d" % n), "SnowTracks")
                  and components(load("Level_%02d" % n), "IceFixed")]
        self.assertTrue(winter and min(winter) >= 6, winter)
        for chapter in range(4):
            self.assertGreaterEqual(len([n for n in winter if chapter * 10 < n <= chapter * 10 + 10]), 2, "chapter %d: %s" % (chapter + 1, winter))
        for n in winter:
            self.assertEqual(biome(load("LevelB_%02d" % n)), 2, "the alternative list keeps level %d in winter" % n)

    def test_lava_levels_in_every_chapter_after_the_first(self):
        lava = [n for n in range(1, 41) if biome(load("Level_%02d" % n)) == 3]
        for chapter in range(4):
            self.assertTrue([n for n in lava if chapter * 10 < n <= chapter * 10 + 10], "chapter %d has no lava level" % (chapter + 1))

    def test_chapters_grow_harder(self):
        def zones(objects):
            return sum(len(components(objects, k)) for k in ("Swamp", "DeepHill", "TwistZone")) + len(named(objects, "Tire")) / 3 \
                + len(components(objects, "MudRecalculateNormals"))
        per_chapter = []
        for chapter in range(4):
            levels = [load("Level_%02d" % n) for n in range(chapter * 10 + 1, chapter * 10 + 11)]
            per_chapter.append(sum(zones(o) for o in levels) / len(levels))
        self.assertEqual(per_chapter, sorted(per_chapter), "zones per level by chapter: %s" % per_chapter)
        self.assertLess(per_chapter[0], per_chapter[-1])


if __name__ == "__main__":
    unittest.main()
