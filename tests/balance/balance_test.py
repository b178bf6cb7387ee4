"""The balance report's reader and figures on small logs, and a tiny report made by the real
binary whose summary is checked against the event log it came from.

    balance_test.py SCRIPTS_FOLDER LOOPLINE_BINARY
"""

import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPTS = Path(sys.argv[1]).resolve()
BINARY = Path(sys.argv[2]).resolve()
sys.path.insert(0, str(SCRIPTS))
from balance_report import events, figures  # noqa: E402


def line(time, name, json_text=None, params=None):
    event = {"time": time, "name": name}
    if params is not None:
        event["params"] = params
    else:
        event["json"] = json_text or ""
    return json.dumps(event)


def start(time, level):
    return line(time, "level_start", json.dumps({"level_number": str(level)}))


def finish(time, level):
    return line(time, "level_finish", json.dumps({"level_number": str(level)}))


def buy(time, kind="wagon_buy"):
    return line(time, "upgrade", json.dumps({"upgrade": kind}))


def snap(time, money, levels="1"):
    return line(time, "progress", params={"money": money, "gold": 0, "hold": 3, "hold_capacity": 12,
                                          "wagons": len(levels.split(",")), "wagon_levels": levels})


class Reader(unittest.TestCase):
    def test_levels_sessions_and_broken_lines(self):
        cases = [
            ("one level, finished",
             [start(1, 0), line(5, "resources_drop"), buy(10), snap(10, 40), buy(30, "speed_upgrade"), finish(101, 0)],
             [(1, True, 100, [9, 29], [4], 1)]),
            ("events before the first start and after a finish belong to no level",
             [buy(0.5), start(1, 0), finish(11, 0), buy(12), start(13, 1), buy(20)],
             [(1, True, 10, [], [], 0), (2, False, 7, [7], [], 0)]),
            ("the game restarted mid-level: its clock starts again and the level goes on",
             [start(1, 2), buy(50), snap(60, 5), start(1, 2), buy(9), finish(21, 2)],
             [(3, True, 80, [49, 68], [], 1)]),
            ("a restart into the next level after a win",
             [start(1, 0), finish(600, 0), start(0.5, 1), buy(10.5)],
             [(1, True, 599, [], [], 0), (2, False, 10, [10], [], 0)]),
            ("a line cut short, an unknown event and a payload that is not JSON are passed over",
             [start(1, 0), '{"time":3,"name":"upg', line(4, "camera_moved"), line(5, "upgrade", "not json"),
              finish(9, 0)],
             [(1, True, 8, [4], [], 0)]),
            ("a start without a level number starts nothing", [start(1, 0), line(2, "level_start", "{}"), buy(3)],
             [(1, False, 2, [2], [], 0)]),
        ]
        for name, lines, expected in cases:
            with self.subTest(name):
                log = events.read_lines(lines)
                got = [(lv.number, lv.finished, lv.duration, [t for t, _ in lv.purchases], lv.sales, len(lv.snapshots))
                       for lv in log.levels]
                self.assertEqual(got, expected)
        self.assertEqual(events.read_lines(['{"time":3,"name":"upg', "", "x"]).broken_lines, 2)

    def test_snapshot_members(self):
        log = events.read_lines([start(0, 0), snap(10, 77, "3,2,1"), line(20, "progress", params={"money": "x"})])
        first, second = log.levels[0].snapshots
        self.assertEqual(first.had(), {"money": 77, "gold": 0, "hold": 3, "hold_capacity": 12,
                                       "wagon_levels": [3, 2, 1]})
        self.assertEqual(second.had()["money"], 0)  # a member of the wrong kind counts as nothing
        self.assertEqual(second.had()["wagon_levels"], [])


class Figures(unittest.TestCase):
    def level(self, purchases, duration, finished=True, snapshots=()):
        lines = [start(0, 0)] + [snap(t, m) for t, m in snapshots] + [buy(t) for t in purchases]
        lines.sort(key=lambda text: json.loads(text)["time"])
        if finished:
            lines.append(finish(duration, 0))
        level = events.read_lines(lines).levels[0]
        level.duration = duration
        return level

    def test_gaps_and_windows(self):
        cases = [
            # purchases, duration, longest gap, longest in the first 60 s, per 5 minutes
            ([10, 20, 80], 90, 60, 40, [3]),
            ([], 45, 45, 45, [0]),
            ([70], 100, 70, 60, [1]),             # a gap over the window's edge counts up to the edge
            ([299.9, 300], 600, 300, 60, [1, 1]),  # a purchase at 300 s starts the second five minutes
            ([5], 601, 596, 55, [1, 0, 0]),
        ]
        for purchases, duration, longest, early, per_window in cases:
            with self.subTest(purchases=purchases, duration=duration):
                got = figures.level_figures(self.level(purchases, duration), 60)
                self.assertAlmostEqual(got["longestGapSeconds"], longest, places=3)
                self.assertAlmostEqual(got["longestGapEarlySeconds"], early, places=3)
                self.assertEqual(got["purchasesPer5Minutes"], per_window)

    def test_stalls_are_the_five_longest_waits_with_what_the_player_had(self):
        level = self.level([10, 50, 55, 120, 125, 200, 205], 300, snapshots=[(5, 1), (45, 9), (115, 30)])
        stalls = figures.level_figures(level, 600)["stalls"]
        self.assertEqual([(s["at"], s["seconds"]) for s in stalls],
                         [(205, 95), (125, 75), (55, 65), (10, 40), (0, 10)])
        self.assertEqual([s["had"]["money"] for s in stalls], [30, 30, 9, 1, 1])  # the first is before any snapshot

    def test_targets_mark_the_medians_outside(self):
        targets = {"firstPurchaseSeconds": 60, "purchaseGapSeconds": 45, "gapWindowSeconds": 600,
                   "clearTime": [{"levels": [1, 2], "minutes": [5, 10]}]}
        def run(first, gap, clear, cleared=True):
            return {"cleared": cleared, "clearSeconds": clear if cleared else None, "firstSaleSeconds": 1,
                    "firstPurchaseSeconds": first, "purchases": 1, "purchasesPer5Minutes": [1],
                    "longestGapSeconds": gap, "longestGapEarlySeconds": gap, "ads": 0, "adSpacingSeconds": []}
        cases = [
            ("inside every target", 1, [run(50, 40, 400)], (False, False, False)),
            ("the median decides, not the worst seed", 1, [run(50, 40, 400), run(90, 90, 900), run(55, 30, 500)],
             (False, False, False)),
            ("late first purchase", 2, [run(61, 40, 400)], (True, False, False)),
            ("no purchase at all", 2, [run(None, 40, 400)], (True, False, False)),
            ("a long gap", 1, [run(10, 46, 400)], (False, True, False)),
            ("too quick", 1, [run(10, 10, 299)], (False, False, True)),
            ("too slow", 1, [run(10, 10, 601)], (False, False, True)),
            ("a seed that did not clear", 1, [run(10, 10, 400), run(10, 10, 0, cleared=False)], (False, False, True)),
            ("no band for the level", 3, [run(10, 10, 5000)], (False, False, False)),
        ]
        for name, number, runs, expected in cases:
            with self.subTest(name):
                out = figures.flags(targets, number, figures.aggregate(runs))
                self.assertEqual((out["firstPurchase"], out["gap"], out["clear"]), expected)


def raw_events(path):
    """The log read the plainest way, apart from the report's reader."""
    found = []
    for text in path.read_text(encoding="utf-8").splitlines():
        found.append(json.loads(text))
    return found


class TinyReport(unittest.TestCase):
    """Two minutes of the first level by the built-in player, one seed."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="balance-test-")
        cls.root = Path(cls.folder.name)
        cls.outs = [cls.root / "a", cls.root / "b"]
        for out in cls.outs:
            subprocess.run([sys.executable, str(SCRIPTS / "balance"), "--levels", "1", "--seeds", "1",
                            "--personas", "expert", "--max-minutes", "2", "--jobs", "1", "--binary", str(BINARY),
                            "--out", str(out)], check=True, capture_output=True)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_the_summary_holds_what_the_log_says(self):
        summary = json.loads((self.outs[0] / "summary.json").read_text(encoding="utf-8"))
        got = summary["levels"][0]["personas"]["expert"]["runs"]["1"]
        log = raw_events(self.outs[0] / "runs" / "expert-1" / "analytics.jsonl")
        begin = next(e["time"] for e in log if e["name"] == "level_start")
        relative = lambda name: [round(e["time"] - begin, 3) for e in log if e["name"] == name]
        purchases = relative("upgrade")
        self.assertEqual(summary["levels"][0]["level"], 1)
        self.assertFalse(got["cleared"])  # two minutes do not clear a level
        self.assertIsNone(got["clearSeconds"])
        self.assertAlmostEqual(got["playedSeconds"], log[-1]["time"] - begin, places=3)
        self.assertGreater(len(purchases), 0)
        self.assertEqual([t for t, _ in got["purchaseTimes"]], purchases)
        self.assertEqual([k for _, k in got["purchaseTimes"]],
                         [json.loads(e["json"])["upgrade"] for e in log if e["name"] == "upgrade"])
        self.assertEqual(got["firstPurchaseSeconds"], purchases[0])
        self.assertEqual(got["firstSaleSeconds"], relative("resources_drop")[0])
        self.assertEqual(got["purchases"], len(purchases))
        self.assertEqual(got["adTimes"], relative("video_ads_started"))
        gaps = [b - a for a, b in zip([0.0] + purchases, purchases + [got["playedSeconds"]])]
        self.assertAlmostEqual(got["longestGapSeconds"], max(gaps), places=2)
        progress = [e for e in log if e["name"] == "progress"]
        self.assertEqual(got["money"], [[round(e["time"] - begin, 3), e["params"]["money"]] for e in progress])
        self.assertEqual([w for _, w in got["wagons"]],
                         [[int(v) for v in e["params"]["wagon_levels"].split(",")] for e in progress])
        # the game sends a snapshot every 10 s of play, with the wagon count beside the levels
        self.assertEqual([e["time"] for e in progress][:3], [10.0, 20.0, 30.0])
        for e in progress:
            self.assertEqual(e["params"]["wagons"], len(e["params"]["wagon_levels"].split(",")))

    def test_the_same_arguments_give_the_same_summary(self):
        first, second = ((out / "summary.json").read_bytes() for out in self.outs)
        self.assertEqual(first, second)

    def test_a_report_from_the_log_alone_has_the_same_figures(self):
        log = self.outs[0] / "runs" / "expert-1" / "analytics.jsonl"
        out = self.root / "from-log"
        subprocess.run([sys.executable, str(SCRIPTS / "balance"), "--from-log", str(log), "--binary", str(BINARY),
                        "--out", str(out)], check=True, capture_output=True)
        played = json.loads((self.outs[0] / "summary.json").read_text(encoding="utf-8"))
        alone = json.loads((out / "summary.json").read_text(encoding="utf-8"))
        self.assertEqual(alone["levels"][0]["personas"]["player"]["runs"]["log"],
                         played["levels"][0]["personas"]["expert"]["runs"]["1"])
        page = (out / "report.html").read_text(encoding="utf-8")
        self.assertIn("<svg", page)
        for fetched in ("http:", "https:", "<script", "src="):
            self.assertNotIn(fetched, page)

    def test_bad_arguments_are_one_line_each(self):
        cases = [(["--levels", "3-1"], "--levels: needs 1 <= A <= B, got '3-1'"),
                 (["--levels", "x"], "--levels: needs levels as A-B or A (counted from 1), got 'x'"),
                 (["--seeds", "0"], "--seeds: needs a whole number from 1 to 1000, got '0'"),
                 (["--personas", "expert,expert"], "--personas: needs a comma-separated list of different personas"),
                 (["--from-log", str(self.root / "missing.jsonl")], "not a readable file")]
        for arguments, message in cases:
            with self.subTest(arguments):
                run = subprocess.run([sys.executable, str(SCRIPTS / "balance"), "--binary", str(BINARY),
                                      "--out", str(self.root / "bad")] + arguments, capture_output=True, text=True)
                self.assertNotEqual(run.returncode, 0)
                self.assertIn(message, run.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
