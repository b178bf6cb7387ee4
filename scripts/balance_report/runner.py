"""Runs the built-in player headless, one process per core, each in a data folder of its own."""

import json
import os
import signal
import subprocess
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from . import events

POLL_SECONDS = 0.2  # how often a run's log is looked at to end it after its last level


def features(binary):
    """What this build of the game offers: {"personas": bool, "simulate_ads": bool}."""
    usage = subprocess.run([str(binary), "--help"], capture_output=True, text=True, check=False).stdout
    return {"personas": "--autoplay[=" in usage, "simulate_ads": "--simulate-ads" in usage}


def start_save(binary, folder):
    """A save whose next start opens a fresh level with the tutorial done, as after a won level:
    a short run of a new game writes one at its end, marked for a fresh level here."""
    folder.mkdir(parents=True, exist_ok=True)
    subprocess.run([str(binary), "--headless", "--frames", "180", "--seed", "1", "--data-dir", str(folder)],
                   capture_output=True, check=True)
    with open(folder / "data", encoding="utf-8") as file:
        record = json.load(file)
    if "restartLevel" not in record or "isTutorialCompleted" not in record:
        raise RuntimeError(f"{folder / 'data'}: the save has no restartLevel or isTutorialCompleted")
    record["restartLevel"] = True
    record["isTutorialCompleted"] = True
    return json.dumps(record, indent=4, ensure_ascii=False)


def prepare(folder, first_level, save_text):
    """An empty data folder for a run from level `first_level` (counted from 1)."""
    folder.mkdir(parents=True, exist_ok=True)
    for name in ("analytics.jsonl", "data", "data.bak", "prefs.json"):
        (folder / name).unlink(missing_ok=True)
    if first_level > 1:
        (folder / "data").write_text(save_text, encoding="utf-8")
        prefs = {"version": 1, "values": {"LevelSave": first_level - 1}}
        (folder / "prefs.json").write_text(json.dumps(prefs), encoding="utf-8")


class Progress:
    """The bar on stderr: runs done, and the time left estimated from the game time played so far."""

    def __init__(self, total_runs, levels_per_run, stream=sys.stderr):
        self.total, self.levels, self.stream = total_runs, levels_per_run, stream
        self.done, self.partial, self.lock, self.began = 0, {}, threading.Lock(), time.monotonic()
        self.tty, self.drawn = stream.isatty(), 0.0

    def update(self, key, fraction=None, finished=False):
        with self.lock:
            if finished:
                self.done += 1
                self.partial.pop(key, None)
            else:
                self.partial[key] = fraction
            now = time.monotonic()
            if finished or (self.tty and now - self.drawn >= 0.25):
                self.drawn = now
                self.draw()

    def draw(self):
        """One bar, redrawn in place on a terminal and one line per finished run elsewhere."""
        elapsed = time.monotonic() - self.began
        share = (self.done + sum(self.partial.values())) / max(1, self.total)
        left = "estimating" if share <= 0.02 else f"~{elapsed * (1 - share) / share:.0f} s left"
        filled = int(30 * share)
        self.stream.write(f"{chr(13) if self.tty else ''}[{'#' * filled}{'.' * (30 - filled)}] "
                          f"{self.done}/{self.total} runs, {elapsed:.0f} s, {left}   {'' if self.tty else chr(10)}")
        self.stream.flush()

    def close(self):
        if self.tty:
            self.stream.write("\n")


def run_one(binary, folder, persona, seed, first, last, max_minutes, feature, progress):
    """One autoplay from level `first` through `last`, ended once `last` is finished or the time
    allowed for the levels is up. Returns the log path."""
    autoplay = f"--autoplay={persona}" if feature["personas"] else "--autoplay"
    count = last - first + 1
    command = [str(binary), "--headless", autoplay, "--seconds", str(int(count * max_minutes * 60)),
               "--seed", str(seed), "--data-dir", str(folder)]
    if feature["simulate_ads"]:
        command.append("--simulate-ads")
    log_path = folder / "analytics.jsonl"
    expected = 15 * 60.0  # the time a level is guessed to take until one has finished
    with open(folder / "run.log", "w", encoding="utf-8") as out:
        process = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT)
        while process.poll() is None:
            time.sleep(POLL_SECONDS)
            levels = [lv for lv in events.read(log_path).levels if first <= lv.number <= last]
            finished = [lv for lv in levels if lv.finished]
            if finished:
                expected = sum(lv.duration for lv in finished) / len(finished)
            under_way = levels[-1].duration if levels and not levels[-1].finished else 0.0
            progress.update((persona, seed), min(1.0, (len(finished) + min(0.95, under_way / expected)) / count))
            if len(finished) >= count:
                process.send_signal(signal.SIGTERM)  # a quit: the game saves and writes its queue
                process.wait()
    progress.update((persona, seed), finished=True)
    return log_path


def run_all(binary, out, personas, seeds, first, last, max_minutes, jobs):
    """Every persona × seed; returns {(persona, seed): log path} and the build's features."""
    feature = features(binary)
    save_text = start_save(binary, out / "runs" / "start") if first > 1 else ""
    plan = []
    for persona in personas:
        for seed in seeds:
            folder = out / "runs" / f"{persona}-{seed}"
            prepare(folder, first, save_text)
            plan.append((persona, seed, folder))
    progress = Progress(len(plan), last - first + 1)
    with ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        futures = {(p, s): pool.submit(run_one, binary, f, p, s, first, last, max_minutes, feature, progress)
                   for p, s, f in plan}
        logs = {key: future.result() for key, future in futures.items()}
    progress.close()
    return logs, feature


def default_jobs():
    return os.cpu_count() or 1


def binary_path(root):
    return Path(root) / "build" / "release" / "loopline"
