"""Two years of a river compared, and its discharge capacity drawn.

    python3 python_example.py SAMPLES_FOLDER OUTPUT_FOLDER
"""
import os
import sys

import matplotlib

matplotlib.use("Agg")  # no window: the picture goes to a file
import matplotlib.pyplot as plt
import numpy as np

import kawax

samples, out = sys.argv[1], sys.argv[2]
supp = os.path.join(samples, "sample_supp.csv")

# The 2024 survey, and a later one: here made from it by lowering the bed of the
# middle sections by 0.3 m, as a flood might have scoured it, and saved.
survey_2024 = kawax.read(os.path.join(samples, "sample.csv"))
later = survey_2024.copy()
for section in later:
    if 1.0 <= section.kp <= 2.0:
        low = section.H < section.H.min() + 1.0
        section.H = np.where(low, section.H - 0.3, section.H)
later.write(os.path.join(out, "sample_2026.csv"))
survey_2026 = kawax.read(os.path.join(out, "sample_2026.csv"))

# The comparison of the later survey with the earlier: areas of deposition and
# scour per section, and the volumes between sections.
comparison = kawax.compare(survey_2026, with_=os.path.join(samples, "sample.csv"), supp=supp)
changes = comparison.rows
print("bed change (m) by KP:")
for kp, change in zip(changes["kp"], changes["bed_change"]):
    if change != 0:
        print(f"  {kp:6.3f} {change:+.3f}")
print(f"scoured in all: {np.nansum(changes['reach_scour']):.0f} m3")

# The discharge capacity of the later survey, as the batch tool computes it.
capacity = kawax.capacity(survey_2026, supp=supp, q_range="200:4400:200", start_slope=1000,
                          design=1500)
rows = capacity.rows
print(f"lowest capacity at the planned high water level: {np.nanmin(rows['capacity_hwl']):.0f} m3/s")

# The 流下能力図 with matplotlib, from the rows.
for font in ("IPAexGothic", "IPAGothic", "Noto Sans CJK JP"):
    if any(f.name == font for f in matplotlib.font_manager.fontManager.ttflist):
        plt.rcParams["font.family"] = font
        break
fig, ax = plt.subplots(figsize=(10, 5))
ax.plot(rows["kp"], rows["capacity_hwl"], marker="o", label="流下能力(HWL)")
ax.plot(rows["kp"], rows["design_q"], linestyle="--", color="red", label="計画高水流量")
ax.set_xlabel("距離標 (km)")
ax.set_ylabel("流量 (m3/s)")
ax.set_title("流下能力図　sample_2026.csv")
ax.grid(True, linewidth=0.3)
ax.legend()
fig.savefig(os.path.join(out, "capacity.png"), dpi=100)
