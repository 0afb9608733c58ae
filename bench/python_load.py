"""Reading the full-capacity survey into numpy arrays against the core's own load.

    python3 bench/python_load.py BUILD_FOLDER

Makes the survey with BUILD_FOLDER/tools/kawax-make-sample --full (490 sections of
999 points), then times the core reading the file into its survey (kawax.read: the
reader alone, no arrays) against the same read followed by every point in numpy,
one array a column (Survey.points), and followed by each section's three columns
(section.legend, .L, .H). The rounds alternate, so that the load of the machine falls
on all alike; each figure is the median of the rounds' CPU time of this thread.
Prints the times and the ratios; the goal is at most 1.5.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
sys.path.insert(0, os.path.join(build, "python"))
import kawax  # noqa: E402

ROUNDS = 31


def columns(path):
    return kawax.read(path).points()


def sections(path):
    return [(s.legend, s.L, s.H) for s in kawax.read(path)]


with tempfile.TemporaryDirectory() as folder:
    path = os.path.join(folder, "full.csv")
    subprocess.run([os.path.join(build, "tools", "kawax-make-sample"), "--full", path], check=True)
    starts, legend, L, H = columns(path)
    work = {"core": lambda: kawax.read(path), "columns": lambda: columns(path),
            "sections": lambda: sections(path)}
    times = {name: [] for name in work}
    for _ in range(ROUNDS):
        for name, run in work.items():
            start = time.thread_time()
            run()
            times[name].append(time.thread_time() - start)
    core, whole, each = (statistics.median(times[n]) for n in ("core", "columns", "sections"))
    print(f"survey: {len(starts) - 1} sections, {len(H)} points, {os.path.getsize(path) / 1e6:.1f} MB")
    print(f"core load (kawax.read):                 {core * 1e3:7.1f} ms")
    print(f"load and Survey.points():               {whole * 1e3:7.1f} ms  ratio {whole / core:.2f}")
    print(f"load and every section's legend, L, H:  {each * 1e3:7.1f} ms  ratio {each / core:.2f}")
    print("goal: ratio at most 1.5")
