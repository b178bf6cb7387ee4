"""The figures of one played level, and their medians and ranges across seeds."""

import statistics

WINDOW = 300.0  # seconds: purchases are counted per five minutes of play


def _round(value):
    return None if value is None else round(value, 3)


def gaps(level):
    """Every wait without a purchase: (start, length), from the level's start to the first purchase,
    between purchases, and from the last one to the level's end."""
    times = [t for t, _ in level.purchases]
    edges = [0.0] + times + [level.duration]
    return [(a, b - a) for a, b in zip(edges, edges[1:]) if b > a]


def longest_gap_within(level, window):
    """The longest wait without a purchase counted only inside the first `window` seconds."""
    longest = 0.0
    for start, length in gaps(level):
        if start < window:
            longest = max(longest, min(start + length, window) - start)
    return longest


def had_at(level, time):
    """What the player had at `time`: the last snapshot at or before it, else the first after."""
    before = [s for s in level.snapshots if s.time <= time]
    if before:
        return before[-1].had()
    return level.snapshots[0].had() if level.snapshots else None


def level_figures(level, gap_window):
    """The figures of one level played once, as summary.json holds them."""
    purchases = [t for t, _ in level.purchases]
    windows = int(level.duration // WINDOW) + (1 if level.duration % WINDOW > 0 else 0)
    per_window = [sum(1 for t in purchases if i * WINDOW <= t < (i + 1) * WINDOW) for i in range(windows)]
    spacing = [b - a for a, b in zip(level.ads, level.ads[1:])]
    stalls = sorted(gaps(level), key=lambda g: (-g[1], g[0]))[:5]
    return {
        "cleared": level.finished,
        "clearSeconds": _round(level.duration) if level.finished else None,
        "playedSeconds": _round(level.duration),
        "firstSaleSeconds": _round(level.sales[0]) if level.sales else None,
        "firstPurchaseSeconds": _round(purchases[0]) if purchases else None,
        "purchases": len(purchases),
        "purchasesPer5Minutes": per_window,
        "longestGapSeconds": _round(max((g for _, g in gaps(level)), default=0.0)),
        "longestGapEarlySeconds": _round(longest_gap_within(level, gap_window)),
        "ads": len(level.ads),
        "adSpacingSeconds": [_round(s) for s in spacing],
        "stalls": [{"at": _round(start), "seconds": _round(length), "had": had_at(level, start)}
                   for start, length in stalls],
        "money": [[_round(s.time), s.money] for s in level.snapshots],
        "wagons": [[_round(s.time), s.wagon_levels] for s in level.snapshots],
        "purchaseTimes": [[_round(t), kind] for t, kind in level.purchases],
        "adTimes": [_round(t) for t in level.ads],
    }


def spread(values):
    """{"median", "min", "max", "n"} of the values that are there (None is left out)."""
    present = [v for v in values if v is not None]
    if not present:
        return {"median": None, "min": None, "max": None, "n": 0}
    return {"median": _round(statistics.median(present)), "min": _round(min(present)),
            "max": _round(max(present)), "n": len(present)}


def aggregate(runs):
    """Medians and ranges across seeds of the figures of one level and persona (`runs`: figures)."""
    longest = max((len(r["purchasesPer5Minutes"]) for r in runs), default=0)
    per_window = [spread([r["purchasesPer5Minutes"][i] if i < len(r["purchasesPer5Minutes"]) else None
                          for r in runs]) for i in range(longest)]
    return {
        "seeds": len(runs),
        "cleared": sum(1 for r in runs if r["cleared"]),
        "clearSeconds": spread([r["clearSeconds"] for r in runs]),
        "firstSaleSeconds": spread([r["firstSaleSeconds"] for r in runs]),
        "firstPurchaseSeconds": spread([r["firstPurchaseSeconds"] for r in runs]),
        "purchases": spread([r["purchases"] for r in runs]),
        "purchasesPer5Minutes": per_window,
        "longestGapSeconds": spread([r["longestGapSeconds"] for r in runs]),
        "longestGapEarlySeconds": spread([r["longestGapEarlySeconds"] for r in runs]),
        "ads": spread([r["ads"] for r in runs]),
        "adSpacingSeconds": spread([s for r in runs for s in r["adSpacingSeconds"]]),
    }


def band_for(targets, level):
    for band in targets.get("clearTime", []):
        first, last = band["levels"]
        if first <= level <= last:
            return band["minutes"]
    return None


def flags(targets, level, aggregate_figures):
    """Which medians fall outside the targets: {"firstPurchase", "gap", "clear"} -> bool."""
    first = aggregate_figures["firstPurchaseSeconds"]["median"]
    gap = aggregate_figures["longestGapEarlySeconds"]["median"]
    clear = aggregate_figures["clearSeconds"]["median"]
    band = band_for(targets, level)
    return {
        "firstPurchase": first is None or first > targets["firstPurchaseSeconds"],
        "gap": gap is not None and gap > targets["purchaseGapSeconds"],
        "clear": aggregate_figures["cleared"] < aggregate_figures["seeds"] or (
            band is not None and clear is not None and not band[0] * 60 <= clear <= band[1] * 60),
    }
