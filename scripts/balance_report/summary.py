"""summary.json: every figure of every level, persona and seed, with medians, ranges and the
targets each level misses. Only the arguments and the logs go in, so the same runs give the same
bytes."""

import json

from . import events, figures

DEFAULT_TARGETS = {"firstPurchaseSeconds": 60, "purchaseGapSeconds": 45, "gapWindowSeconds": 600, "clearTime": []}


def load_targets(path):
    """The targets file as the game's content check reads it (scripts/balance runs that check
    first); an entry that is not there keeps its default."""
    with open(path, encoding="utf-8") as file:
        raw = json.load(file)
    targets = dict(DEFAULT_TARGETS)
    for key in DEFAULT_TARGETS:
        if key in raw:
            targets[key] = raw[key]
    return targets


def build(logs, targets, arguments, first=None, last=None):
    """`logs`: {(persona, seed): events.Log}. Levels outside first..last (when given) are left out."""
    table = {}
    for (persona, seed), log in sorted(logs.items(), key=lambda item: (item[0][0], str(item[0][1]))):
        for level in log.levels:
            if (first is not None and level.number < first) or (last is not None and level.number > last):
                continue
            runs = table.setdefault(level.number, {}).setdefault(persona, {})
            key = str(seed)
            while key in runs:        # a level played twice in one log (a replay) is a run of its own
                key += "'"
            runs[key] = figures.level_figures(level, targets["gapWindowSeconds"])
    levels = []
    for number in sorted(table):
        personas = {}
        for persona, runs in sorted(table[number].items()):
            overall = figures.aggregate(list(runs.values()))
            personas[persona] = {"aggregate": overall, "outside": figures.flags(targets, number, overall),
                                 "runs": runs}
        levels.append({"level": number, "clearBandMinutes": figures.band_for(targets, number), "personas": personas})
    return {"version": 1, "arguments": arguments, "targets": targets,
            "brokenLines": sum(log.broken_lines for log in logs.values()), "levels": levels}


def write(summary, path):
    with open(path, "w", encoding="utf-8") as file:
        json.dump(summary, file, indent=1, sort_keys=True)
        file.write("\n")


def read_logs(paths):
    return {key: events.read(path) for key, path in paths.items()}
