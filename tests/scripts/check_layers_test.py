#!/usr/bin/env python3
"""scripts/check_layers.py on small source trees built in a temporary folder: a clean tree passes,
and each way of breaking the order is named with its file and line.

Run by CTest; by hand: python3 tests/scripts/check_layers_test.py -v"""

import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parent.parent.parent / "scripts" / "check_layers.py"

MAP = """# src/

Some words first; `flow/` in a sentence is not a map line.

- `platform/`: below everything.
- `core/`: the record.
- `ui/` (`mudline_gameui`): windows.
- `vehicle/`: the rigs.
- `opponent/`: the opponent.
- `terrain/`: the ground.
"""

# Bottom to top: core, ui, vehicle, opponent, terrain; each file's includes are allowed ones.
CLEAN = {
    "src/README.md": MAP,
    "src/main.cpp": '#include "game_types.h"\n#include "terrain/swamp.h"\n#include "platform/engine/log.h"\n',
    "src/game_types.h": "#pragma once\n",
    "src/platform/engine/log.h": "#pragma once\n",
    "src/platform/physics/rigidbody.h": '#pragma once\n#include "platform/engine/log.h"\n',
    "src/platform/physics/rigidbody.cpp": '#include "platform/physics/rigidbody.h"\n',
    "src/core/global_variables.h": '#pragma once\n#include "platform/engine/log.h"\n',
    "src/core/CMakeLists.txt": "add_library(mudline_core STATIC global_variables.cpp)\n"
                               "target_link_libraries(mudline_core PUBLIC mudline_engine)\n",
    "src/ui/window.h": '#pragma once\n#include "core/global_variables.h"\n',
    "src/ui/CMakeLists.txt": "add_library(mudline_gameui STATIC window.cpp)\n"
                             "target_link_libraries(mudline_gameui PUBLIC mudline_core)\n",
    "src/vehicle/player_rig.h": '#pragma once\n#include "platform/physics/rigidbody.h"\n#include "ui/window.h"\n',
    "src/vehicle/player_rig.cpp": '#include "player_rig.h"\n\n#include "core/global_variables.h"\n',
    "src/vehicle/CMakeLists.txt": "add_library(mudline_vehicle STATIC player_rig.cpp)\n"
                                  "# The rig stands on a body.\n"
                                  "target_link_libraries(mudline_vehicle PUBLIC mudline_core mudline_gameui\n"
                                  "  mudline_physics PRIVATE mudline_core)\n",
    "src/opponent/bot_ai.h": '#pragma once\n#include "vehicle/player_rig.h"\n',
    "src/opponent/CMakeLists.txt": "add_library(mudline_opponent STATIC bot_ai.cpp)\n"
                                   "target_link_libraries(mudline_opponent PUBLIC mudline_vehicle)\n",
    "src/terrain/swamp.h": '#pragma once\n#include "../opponent/bot_ai.h"\n#include "vehicle/player_rig.h"\n',
    "src/terrain/CMakeLists.txt": "add_library(mudline_terrain STATIC swamp.cpp)\n"
                                  "target_link_libraries(mudline_terrain PUBLIC mudline_opponent mudline_vehicle)\n",
}


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="mudline-layers-"))
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)

    def run_on(self, changes):
        """Runs the check on the clean tree with `changes` (path: text, or None to delete)."""
        shutil.rmtree(self.root, ignore_errors=True)
        files = dict(CLEAN, **changes)
        for relative, text in files.items():
            if text is not None:
                path = self.root / relative
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text, encoding="utf-8")
        run = subprocess.run([sys.executable, str(SCRIPT), "--root", str(self.root)], capture_output=True, text=True)
        return run.returncode, run.stdout

    def assertFails(self, changes, *lines):
        code, out = self.run_on(changes)
        self.assertEqual(code, 1, out)
        for line in lines:
            self.assertIn(line + "\n", out)

    def test_a_clean_tree_passes(self):
        code, out = self.run_on({})
        self.assertEqual((code, out), (0, "src/: every include and link list follows the order of src/README.md\n"))

    def test_an_include_up_or_across_the_order_is_named_with_file_and_line(self):
        rig = CLEAN["src/vehicle/player_rig.cpp"]
        cases = [
            # Upward, two folders up.
            ("src/vehicle/player_rig.cpp", rig + '#include "terrain/swamp.h"\n',
             "src/vehicle/player_rig.cpp:4: includes terrain/swamp.h, but terrain is above vehicle"),
            # Sideways to the neighbour, written relative to the file.
            ("src/vehicle/player_rig.cpp", rig + '#include "../opponent/bot_ai.h"\n',
             "src/vehicle/player_rig.cpp:4: includes ../opponent/bot_ai.h, but opponent is above vehicle"),
            # A header's own include counts as much as a source's.
            ("src/core/global_variables.h", '#pragma once\n  # include "ui/window.h"\n',
             "src/core/global_variables.h:2: includes ui/window.h, but ui is above core"),
            ("src/platform/physics/rigidbody.cpp", '#include "platform/physics/rigidbody.h"\n#include "vehicle/player_rig.h"\n',
             "src/platform/physics/rigidbody.cpp:2: includes vehicle/player_rig.h, but the platform knows nothing of the game"),
            ("src/platform/engine/log.h", '#pragma once\n#include "game_types.h"\n',
             "src/platform/engine/log.h:2: includes game_types.h, but the platform knows nothing of the game"),
            ("src/terrain/swamp.h", CLEAN["src/terrain/swamp.h"] + '#include "game_types.h"\n',
             "src/terrain/swamp.h:4: includes game_types.h, but the files at the top of src/ are the binary, above every folder"),
        ]
        for path, text, line in cases:
            with self.subTest(line=line):
                self.assertFails({path: text}, line)

    def test_a_link_list_with_a_missing_and_an_extra_library_is_named(self):
        self.assertFails({"src/vehicle/CMakeLists.txt": "add_library(mudline_vehicle STATIC player_rig.cpp)\n\n"
                                                        "target_link_libraries(mudline_vehicle PUBLIC mudline_core\n"
                                                        "  mudline_gameui mudline_engine mudline_terrain)\n"},
                         "src/vehicle/CMakeLists.txt:3: target_link_libraries(mudline_vehicle) is missing mudline_physics "
                         "(src/vehicle/player_rig.h:2); has extra mudline_engine, mudline_terrain, which no file of "
                         "src/vehicle/ includes")
        # The map's name for the folder's library, not the folder's own name, is the one to build.
        self.assertFails({"src/ui/CMakeLists.txt": "add_library(mudline_ui STATIC window.cpp)\n"
                                                   "target_link_libraries(mudline_ui PUBLIC mudline_core)\n"},
                         "src/ui/CMakeLists.txt:1: builds mudline_ui, but src/README.md names ui's library mudline_gameui")
        self.assertFails({"src/opponent/CMakeLists.txt": None},
                         "src/opponent/CMakeLists.txt: missing; every game folder is one library")

    def test_a_folder_the_map_does_not_place_fails(self):
        self.assertFails({"src/progression/level_progress.h": '#pragma once\n#include "terrain/swamp.h"\n'},
                         "src/progression/: a folder the map in src/README.md does not place")
        self.assertFails({"src/README.md": MAP + "- `flow/`: the top.\n"},
                         "src/README.md:11: maps `flow/`, which is not a folder under src/")
        self.assertFails({"src/README.md": MAP.replace("- `platform/`: below everything.\n", "")},
                         "src/README.md:5: the map must start with `platform/`, which is below every folder",
                         "src/platform/: a folder the map in src/README.md does not place")


if __name__ == "__main__":
    unittest.main()
