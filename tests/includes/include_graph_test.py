"""Runs scripts/include-graph --check on small source trees: each case is a tree of a few files and
an architecture note, and whether the check must pass and what it must say."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else str(Path(__file__).resolve().parents[2] / "scripts/include-graph")

NOTE_HEAD = "# Architecture\n\n## Upward includes\n\n"
LISTED = "- `game/common/Low.h` includes `game/menu/High.h`: the low one needs the high one's table\n"

CASES = [
    # name, files {path: text}, note, passes, a text the output must hold
    ("downward includes pass",
     {"game/menu/High.h": '#include "game/common/Low.h"\n#include "platform/core/Thing.h"\n',
      "game/common/Low.h": "", "platform/core/Thing.h": ""},
     NOTE_HEAD, True, "game/menu -> game/common: 1"),
    ("an unlisted upward include fails and is named",
     {"game/common/Low.h": '#include "game/menu/High.h"\n', "game/menu/High.h": ""},
     NOTE_HEAD, False, "game/common/Low.h includes game/menu/High.h, which runs upward"),
    ("a listed upward include passes",
     {"game/common/Low.h": '#include "game/menu/High.h"\n', "game/menu/High.h": ""},
     NOTE_HEAD + LISTED, True, "upward includes: 1"),
    ("a listed include that is gone fails",
     {"game/common/Low.h": "", "game/menu/High.h": ""},
     NOTE_HEAD + LISTED, False, "no longer an upward include"),
    ("a listing without its reason does not count",
     {"game/common/Low.h": '#include "game/menu/High.h"\n', "game/menu/High.h": ""},
     NOTE_HEAD + "- `game/common/Low.h` includes `game/menu/High.h`:\n", False, "runs upward"),
    ("the engine including the game fails",
     {"platform/core/Thing.h": '#include "game/common/Low.h"\n', "game/common/Low.h": ""},
     NOTE_HEAD, False, "platform/core/Thing.h includes game/common/Low.h"),
    ("a folder without a layer fails",
     {"game/newthing/New.h": '#include "game/common/Low.h"\n', "game/common/Low.h": ""},
     NOTE_HEAD, False, "game/newthing is not given a layer"),
    ("an include inside one folder is no edge",
     {"game/flow/tutorial/Step.h": '#include "game/flow/Panel.h"\n', "game/flow/Panel.h": ""},
     NOTE_HEAD, True, "upward includes: 0"),
]


class IncludeGraphCheck(unittest.TestCase):
    def test_cases(self):
        for name, files, note, passes, says in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as tmp:
                root = Path(tmp)
                for top in ("platform", "game", "app"):
                    (root / top).mkdir()
                for path, text in files.items():
                    (root / path).parent.mkdir(parents=True, exist_ok=True)
                    (root / path).write_text(text)
                (root / "docs").mkdir()
                (root / "docs/architecture.md").write_text(note)
                run = subprocess.run([sys.executable, SCRIPT, "--check", str(root)], capture_output=True, text=True)
                self.assertEqual(run.returncode == 0, passes, run.stdout + run.stderr)
                self.assertIn(says, run.stdout + run.stderr)


if __name__ == "__main__":
    unittest.main()
