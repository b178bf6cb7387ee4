"""The one reader of the game's event log (analytics.jsonl) for the balance report.

It reads the lines the game writes (docs/services.md) into levels: each level from its
`level_start` to its `level_finish`, with the purchases, sales, advertisements and `progress`
snapshots in between, their times counted from the level's start. A log a real player's game
wrote may span several runs of the game: each run's clock starts again near 0, so a time that
goes back starts a new session, whose times are laid after the previous session's; a
`level_start` of a level already under way (the game reports one on every start) continues it.
"""

import json
from dataclasses import dataclass, field


@dataclass
class Snapshot:
    """What the player had at one moment (a `progress` event)."""
    time: float
    money: int
    gold: int
    hold: int
    hold_capacity: int
    wagon_levels: list

    def had(self):
        return {"money": self.money, "gold": self.gold, "hold": self.hold, "hold_capacity": self.hold_capacity,
                "wagon_levels": list(self.wagon_levels)}


@dataclass
class Level:
    """One level as played: times in seconds from its start."""
    number: int                 # as the player counts, from 1
    start: float                # the level_start's time on the log's clock
    duration: float = 0.0       # to the finish, or to the last event read when not finished
    finished: bool = False
    sales: list = field(default_factory=list)        # times of resources_drop
    purchases: list = field(default_factory=list)    # (time, upgrade kind)
    ads: list = field(default_factory=list)          # times an interstitial was shown (video_ads_started)
    snapshots: list = field(default_factory=list)    # Snapshot, in time order


@dataclass
class Log:
    levels: list                 # Level, in the order they started
    broken_lines: int = 0        # lines that were not a whole event (a write cut short)


def payload(event):
    """The event's members: its parameter map, or its JSON text read as an object."""
    if isinstance(event.get("params"), dict):
        return event["params"]
    text = event.get("json")
    if isinstance(text, str) and text:
        try:
            value = json.loads(text)
        except json.JSONDecodeError:
            return {}
        return value if isinstance(value, dict) else {}
    return {}


def _level_number(members):
    try:
        return int(members.get("level_number")) + 1
    except (TypeError, ValueError):
        return None


def _whole(members, key):
    value = members.get(key)
    return value if isinstance(value, int) and not isinstance(value, bool) else 0


def _snapshot(time, members):
    text = members.get("wagon_levels")
    levels = []
    if isinstance(text, str) and text:
        levels = [int(part) for part in text.split(",") if part.strip().isdigit()]
    return Snapshot(time, _whole(members, "money"), _whole(members, "gold"), _whole(members, "hold"),
                    _whole(members, "hold_capacity"), levels)


def read_lines(lines):
    """Reads the log's lines (an iterable of str) into a Log."""
    levels, current, broken = [], None, 0
    offset, last_raw, last_time = 0.0, None, 0.0
    for line in lines:
        if not line.strip():
            continue
        try:
            event = json.loads(line)
            raw = float(event["time"])
            name = event["name"]
        except (json.JSONDecodeError, KeyError, TypeError, ValueError):
            broken += 1
            continue
        if last_raw is not None and raw < last_raw:
            offset = last_time          # a new run of the game: its clock started again
        last_raw = raw
        time = offset + raw
        last_time = time
        members = payload(event)
        if name == "level_start":
            number = _level_number(members)
            if number is None:
                continue
            if current is not None and current.number == number and not current.finished:
                continue                # the same level, continued after a restart of the game
            current = Level(number, time)
            levels.append(current)
            continue
        if current is None or current.finished:
            continue
        at = time - current.start
        current.duration = max(current.duration, at)
        if name == "level_finish":
            current.finished = True
        elif name == "upgrade":
            current.purchases.append((at, str(members.get("upgrade", ""))))
        elif name == "resources_drop":
            current.sales.append(at)
        elif name == "video_ads_started":
            current.ads.append(at)
        elif name == "progress":
            current.snapshots.append(_snapshot(at, members))
    return Log(levels, broken)


def read(path):
    """Reads the log file at `path`; a missing file is an empty log."""
    try:
        with open(path, encoding="utf-8", errors="replace") as file:
            return read_lines(file)
    except FileNotFoundError:
        return Log([])
