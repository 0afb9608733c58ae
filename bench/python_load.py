"""Reading the full-capacity survey into numpy arrays against the core's own load.

    python3 bench/python_load.py BUILD_FOLDER

Makes the survey with BUILD_FOLDER/tools/kawax-make-sample --full (490 sections of
999 points), then times, best of several rounds: the core reading the file into its
survey (kawax.read: the reader alone, no arrays), and the same read followed by
every section's legend, L and H as numpy arrays. Prints both and their ratio; the
goal is at most 1.5.
"""
import os
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
sys.path.insert(0, os.path.join(build, "python"))
import kawax  # noqa: E402

ROUNDS = 15


def best(work):
    times = []
    for _ in range(ROUNDS):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


def arrays(path):
    survey = kawax.read(path)
    return [(s.legend, s.L, s.H) for s in survey]


with tempfile.TemporaryDirectory() as folder:
    path = os.path.join(folder, "full.csv")
    subprocess.run([os.path.join(build, "tools", "kawax-make-sample"), "--full", path], check=True)
    columns = arrays(path)
    points = sum(len(h) for _, _, h in columns)
    core = best(lambda: kawax.read(path))
    numpy = best(lambda: arrays(path))
    print(f"survey: {len(columns)} sections, {points} points, {os.path.getsize(path) / 1e6:.1f} MB")
    print(f"core load (kawax.read):          {core * 1e3:8.1f} ms")
    print(f"load and every column in numpy:  {numpy * 1e3:8.1f} ms")
    print(f"ratio: {numpy / core:.2f} (goal at most 1.5)")
