#!/usr/bin/env bash
# Plays the autoplayed hour headless (seed 1, a fresh data folder) and prints its timeline from the
# analytics log: every level start, and per ten minutes of game time how many upgrades were bought,
# road growths made and parts drops sold, with the run's wall time and peak memory. Builds Release.
#   bench/hour-timeline.sh [--seconds S]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
seconds=3600
[[ "${1:-}" == "--seconds" ]] && seconds="$2"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target loopline >/dev/null
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
/usr/bin/time -f '%e %M' -o "$data/time" "$build/loopline" --headless --autoplay --seconds "$seconds" --seed 1 \
  --data-dir "$data/folder" >/dev/null
read -r wall peak <"$data/time"
python3 - "$data/folder/analytics.jsonl" "$seconds" "$wall" "$peak" <<'PY'
import json, sys
path, seconds, wall, peak = sys.argv[1], float(sys.argv[2]), sys.argv[3], int(sys.argv[4])
window = 600.0
counts = {}
print(f"{'game time':>10}  what")
for line in open(path):
    event = json.loads(line)
    t, name = event["time"], event["name"]
    if name == "level_start":
        level = json.loads(event["json"])["level_number"]
        print(f"{t:9.1f}s  level {level} starts")
    slot = int(t // window)
    kinds = counts.setdefault(slot, {"upgrade": 0, "road_expand": 0, "resources_drop": 0})
    if name in kinds:
        kinds[name] += 1
for slot in range(int((seconds + window - 1) // window)):
    k = counts.get(slot, {"upgrade": 0, "road_expand": 0, "resources_drop": 0})
    print(f"{slot * window:7.0f}-{min((slot + 1) * window, seconds):.0f}s  {k['upgrade']} upgrades, "
          f"{k['road_expand']} road growths, {k['resources_drop']} drops sold")
print(f"wall time {wall} s, peak memory {peak / 1024:.1f} MB")
PY
