"""report.html: one self-contained page (inline SVG and CSS, nothing fetched) of summary.json."""

import html

PALETTE = ["#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#17becf", "#8c564b", "#e377c2",
           "#7f7f7f", "#bcbd22"]
LEVEL_COLOURS = ["#d9d9d9", "#9ecae1", "#4292c6", "#08519c", "#fdae6b", "#e6550d", "#a63603", "#74c476",
                 "#238b45", "#00441b"]

CSS = """
body{font:14px/1.4 system-ui,sans-serif;margin:24px;color:#222;background:#fff}
h1{font-size:22px;margin:0 0 4px} h2{font-size:18px;margin:32px 0 8px;border-bottom:2px solid #ccc}
h3{font-size:15px;margin:18px 0 6px} .note{color:#555;margin:2px 0}
table{border-collapse:collapse;margin:6px 0} td,th{border:1px solid #ccc;padding:3px 7px;text-align:right}
th{background:#f2f2f2} td.name,th.name{text-align:left} td.out{background:#fbd5d5;color:#a00;font-weight:600}
.plots{display:flex;flex-wrap:wrap;gap:12px;align-items:flex-start} svg{background:#fafafa;border:1px solid #ddd}
.legend span{display:inline-block;margin-right:10px} .sw{display:inline-block;width:10px;height:10px;margin-right:3px}
"""


def esc(value):
    return html.escape(str(value), quote=True)


def minutes(seconds):
    return "–" if seconds is None else f"{seconds / 60:.1f}"


def whole_minutes(seconds):
    return f"{seconds / 60:g}"


def secs(seconds):
    return "–" if seconds is None else f"{seconds:.0f}"


def spread_text(s, unit=secs):
    if s["median"] is None:
        return "–"
    if s["min"] == s["max"]:
        return unit(s["median"])
    return f"{unit(s['median'])} <small>({unit(s['min'])}–{unit(s['max'])})</small>"


def cell(text, out=False):
    return f'<td class="out">{text}</td>' if out else f"<td>{text}</td>"


def overview(summary, personas):
    t = summary["targets"]
    head = '<tr><th class="name" rowspan="2">level</th><th rowspan="2">clear band (min)</th>' + "".join(
        f'<th colspan="5">{esc(p)}</th>' for p in personas) + "</tr><tr>" + "".join(
        f"<th>clear (min)</th><th>cleared</th><th>first purchase (s) ≤ {secs(t['firstPurchaseSeconds'])}</th>"
        f"<th>longest gap in {whole_minutes(t['gapWindowSeconds'])} min (s) ≤ {secs(t['purchaseGapSeconds'])}</th>"
        "<th>ads</th>" for _ in personas) + "</tr>"
    rows = []
    for level in summary["levels"]:
        band = level["clearBandMinutes"]
        row = f'<tr><td class="name"><a href="#level{level["level"]}">Level {level["level"]}</a></td>'
        row += f"<td>{'–' if band is None else f'{band[0]:g}–{band[1]:g}'}</td>"
        for persona in personas:
            entry = level["personas"].get(persona)
            if not entry:
                row += "<td colspan='5'>not played</td>"
                continue
            a, out = entry["aggregate"], entry["outside"]
            row += cell(spread_text(a["clearSeconds"], minutes), out["clear"])
            row += cell(f"{a['cleared']}/{a['seeds']}", a["cleared"] < a["seeds"])
            row += cell(spread_text(a["firstPurchaseSeconds"]), out["firstPurchase"])
            row += cell(spread_text(a["longestGapEarlySeconds"]), out["gap"])
            row += cell(spread_text(a["ads"], lambda v: f"{v:g}"))
        rows.append(row + "</tr>")
    return f"<table>{head}{''.join(rows)}</table>"


def tick(seconds):
    """A time axis label in minutes, with a decimal on short plots."""
    return f"{seconds / 60:.1f}" if seconds < 600 and seconds % 60 else f"{seconds / 60:.0f}"


def axes(width, height, pad, x_max, y_max, x_label, y_label):
    parts = [f'<line x1="{pad}" y1="{height - pad}" x2="{width - 8}" y2="{height - pad}" stroke="#888"/>',
             f'<line x1="{pad}" y1="8" x2="{pad}" y2="{height - pad}" stroke="#888"/>']
    for i in range(6):
        x = pad + (width - pad - 8) * i / 5
        parts.append(f'<text x="{x:.1f}" y="{height - pad + 14}" font-size="10" text-anchor="middle">'
                     f"{tick(x_max * i / 5)}</text>")
        y = height - pad - (height - pad - 8) * i / 5
        parts.append(f'<text x="{pad - 4}" y="{y + 3:.1f}" font-size="10" text-anchor="end">{y_max * i / 5:.0f}</text>')
        parts.append(f'<line x1="{pad}" y1="{y:.1f}" x2="{width - 8}" y2="{y:.1f}" stroke="#eee"/>')
    parts.append(f'<text x="{(width + pad) / 2}" y="{height - 4}" font-size="11" text-anchor="middle">{x_label}</text>')
    parts.append(f'<text x="12" y="{(height - pad) / 2}" font-size="11" text-anchor="middle" '
                 f'transform="rotate(-90 12 {(height - pad) / 2})">{y_label}</text>')
    return parts


def money_plot(runs, width=560, height=260, pad=46):
    x_max = max([r["playedSeconds"] for r in runs.values()] + [60.0])
    y_max = max([m for r in runs.values() for _, m in r["money"]] + [10])
    sx = lambda t: pad + (width - pad - 8) * t / x_max
    sy = lambda v: height - pad - (height - pad - 8) * v / y_max
    parts = axes(width, height, pad, x_max, y_max, "minutes of play", "money")
    for i, (seed, r) in enumerate(runs.items()):
        colour = PALETTE[i % len(PALETTE)]
        points = " ".join(f"{sx(t):.1f},{sy(m):.1f}" for t, m in r["money"])
        if points:
            parts.append(f'<polyline fill="none" stroke="{colour}" stroke-width="1.4" points="{points}">'
                         f"<title>seed {esc(seed)}</title></polyline>")
        for t, kind in r["purchaseTimes"]:
            parts.append(f'<circle cx="{sx(t):.1f}" cy="{sy(money_at(r["money"], t)):.1f}" r="2.3" fill="{colour}">'
                         f"<title>seed {esc(seed)}: {esc(kind)} at {t:.0f} s</title></circle>")
        for t in r["adTimes"]:
            parts.append(f'<path d="M{sx(t):.1f},{height - pad} v-10" stroke="{colour}" stroke-width="2">'
                         f"<title>seed {esc(seed)}: ad at {t:.0f} s</title></path>")
    return svg(width, height, parts, "money over time (a line per seed; dots: purchases; ticks on the axis: ads)")


def money_at(series, t):
    """The money at `t`, between the snapshots around it."""
    before = [(a, m) for a, m in series if a <= t]
    after = [(a, m) for a, m in series if a > t]
    if before and after:
        (a0, m0), (a1, m1) = before[-1], after[0]
        return m0 + (m1 - m0) * (t - a0) / (a1 - a0)
    if before:
        return before[-1][1]
    return after[0][1] if after else 0


def wagons_plot(runs, width=560, pad=46, row=5):
    x_max = max([r["playedSeconds"] for r in runs.values()] + [60.0])
    most = max([len(levels) for r in runs.values() for _, levels in r["wagons"]] + [1])
    strip = most * row + 10
    height = 20 + strip * len(runs) + 20
    sx = lambda t: pad + (width - pad - 8) * t / x_max
    parts = []
    for i, (seed, r) in enumerate(runs.items()):
        top = 14 + i * strip
        parts.append(f'<text x="{pad - 4}" y="{top + most * row / 2 + 3}" font-size="10" text-anchor="end">'
                     f"seed {esc(seed)}</text>")
        series = r["wagons"]
        for (t, levels), nxt in zip(series, series[1:] + [[r["playedSeconds"], None]]):
            x0, x1 = sx(t), sx(nxt[0])
            for k, level in enumerate(sorted(levels, reverse=True)):
                colour = LEVEL_COLOURS[min(level, len(LEVEL_COLOURS)) - 1] if level > 0 else "#fff"
                parts.append(f'<rect x="{x0:.1f}" y="{top + k * row}" width="{max(0.5, x1 - x0):.1f}" height="{row - 0.5}" '
                             f'fill="{colour}"/>')
    for i in range(6):
        x = pad + (width - pad - 8) * i / 5
        parts.append(f'<text x="{x:.1f}" y="{height - 6}" font-size="10" text-anchor="middle">{tick(x_max * i / 5)}</text>')
    legend = "".join(f'<span><i class="sw" style="background:{c}"></i>{n + 1}</span>' for n, c in enumerate(LEVEL_COLOURS))
    return (svg(width, height, parts, "wagons over time: a row a wagon, highest level on top, coloured by level (minutes of play)")
            + f'<div class="legend">wagon level: {legend}</div>')


def bars_plot(aggregate, width=300, height=200, pad=36):
    windows = aggregate["purchasesPer5Minutes"]
    y_max = max([w["max"] or 0 for w in windows] + [1])
    bar = (width - pad - 8) / max(1, len(windows))
    sy = lambda v: height - pad - (height - pad - 8) * v / y_max
    parts = axes(width, height, pad, 1, y_max, "", "purchases")[:2]
    for i, w in enumerate(windows):
        if w["median"] is None:
            continue
        x = pad + i * bar
        parts.append(f'<rect x="{x + 2:.1f}" y="{sy(w["median"]):.1f}" width="{bar - 4:.1f}" '
                     f'height="{height - pad - sy(w["median"]):.1f}" fill="#6baed6"><title>{w["median"]:g}</title></rect>')
        mid = x + bar / 2
        parts.append(f'<line x1="{mid:.1f}" y1="{sy(w["min"]):.1f}" x2="{mid:.1f}" y2="{sy(w["max"]):.1f}" stroke="#333"/>')
        parts.append(f'<text x="{mid:.1f}" y="{height - pad + 13}" font-size="10" text-anchor="middle">{i * 5}–{i * 5 + 5}</text>')
    for i in range(3):
        v = y_max * i / 2
        parts.append(f'<text x="{pad - 4}" y="{sy(v) + 3:.1f}" font-size="10" text-anchor="end">{v:.0f}</text>')
    parts.append(f'<text x="{(width + pad) / 2}" y="{height - 4}" font-size="11" text-anchor="middle">minutes</text>')
    return svg(width, height, parts, "purchases per 5 minutes (median, bar: range)")


def svg(width, height, parts, title):
    return (f'<figure style="margin:0"><figcaption class="note">{esc(title)}</figcaption>'
            f'<svg width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{"".join(parts)}</svg></figure>')


def figures_table(a, targets):
    rows = [("time to clear (min)", spread_text(a["clearSeconds"], minutes), f"{a['cleared']}/{a['seeds']} cleared"),
            ("first sale (s)", spread_text(a["firstSaleSeconds"]), ""),
            ("first purchase (s)", spread_text(a["firstPurchaseSeconds"]), f"target ≤ {secs(targets['firstPurchaseSeconds'])}"),
            ("purchases", spread_text(a["purchases"], lambda v: f"{v:g}"), ""),
            ("longest gap without a purchase (s)", spread_text(a["longestGapSeconds"]), "whole level"),
            (f"longest gap in the first {whole_minutes(targets['gapWindowSeconds'])} min (s)",
             spread_text(a["longestGapEarlySeconds"]), f"target ≤ {secs(targets['purchaseGapSeconds'])}"),
            ("ads shown", spread_text(a["ads"], lambda v: f"{v:g}"), ""),
            ("spacing of ads (s)", spread_text(a["adSpacingSeconds"]), "")]
    body = "".join(f'<tr><td class="name">{n}</td><td>{v}</td><td class="name">{note}</td></tr>' for n, v, note in rows)
    return f"<table><tr><th class='name'>figure</th><th>median (range)</th><th></th></tr>{body}</table>"


def stalls_table(runs):
    stalls = sorted(((s["seconds"], s["at"], seed, s["had"]) for seed, r in runs.items() for s in r["stalls"]),
                    key=lambda s: (-s[0], s[1], s[2]))[:5]
    rows = []
    for length, at, seed, had in stalls:
        if had:
            wagons = ",".join(str(level) for level in had["wagon_levels"]) or "none"
            what = (f"money {had['money']}, hold {had['hold']}/{had['hold_capacity']}, "
                    f"{len(had['wagon_levels'])} wagons (levels {wagons})")
        else:
            what = "–"
        rows.append(f"<tr><td>{esc(seed)}</td><td>{at / 60:.1f}</td><td>{length:.0f}</td><td class='name'>{what}</td></tr>")
    return ("<table><tr><th>seed</th><th>from (min)</th><th>waited (s)</th><th class='name'>what the player had</th></tr>"
            + "".join(rows) + "</table>")


def render(summary, notes):
    personas = sorted({p for level in summary["levels"] for p in level["personas"]})
    out = ["<!DOCTYPE html><html lang='en'><head><meta charset='utf-8'><title>Loopline balance report</title>",
           f"<style>{CSS}</style></head><body><h1>Loopline balance report</h1>"]
    out += [f"<p class='note'>{esc(n)}</p>" for n in notes]
    out.append("<p class='note'>Red: the median across seeds falls outside the target of "
               "assets/config/balance-targets.json, or a seed did not clear the level. Times are game time.</p>")
    out.append(overview(summary, personas))
    for level in summary["levels"]:
        out.append(f"<h2 id='level{level['level']}'>Level {level['level']}</h2>")
        for persona, entry in level["personas"].items():
            out.append(f"<h3>{esc(persona)}</h3><div class='plots'>")
            out.append(figures_table(entry["aggregate"], summary["targets"]))
            out.append(bars_plot(entry["aggregate"]))
            out.append("</div><div class='plots'>")
            out.append(money_plot(entry["runs"]))
            out.append(wagons_plot(entry["runs"]))
            out.append("</div><p class='note'>The five longest waits without a purchase:</p>")
            out.append(stalls_table(entry["runs"]))
    out.append("</body></html>\n")
    return "".join(out)
