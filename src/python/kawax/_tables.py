"""The rows of a command's table as a numpy structured array, read from the exact
text the command wrote: the table is the first line of comma-separated column names
followed by lines of as many fields (or fewer, the rest blank). A column of numbers (a blank is NaN) is float64
to the precision the table prints; any other column is text. The columns are named
in English; a name the table below does not know keeps its ASCII part, or
``column<i>``."""

from __future__ import annotations

import re
from typing import Optional

import numpy as np

# The tables' column names and their English names (units as the table gives them:
# KP in km, heights, levels and lengths in m, areas in m2, discharges in m3/s,
# volumes in m3).
NAMES = {
    "距離標": "kp", "最深河床高": "bed", "最深河床高(m)": "bed", "左岸堤防高": "left_levee",
    "右岸堤防高": "right_levee", "左岸堤内地盤高": "left_inland", "右岸堤内地盤高": "right_inland",
    "左岸法尻高": "left_levee_toe", "右岸法尻高": "right_levee_toe", "左岸距離標": "left_stake",
    "右岸距離標": "right_stake", "左岸水際杭": "left_water_edge", "右岸水際杭": "right_water_edge",
    "境界No": "boundary", "樹木高_L(m)": "tree_height_L", "樹木高_R(m)": "tree_height_R",
    "粗度係数n_L": "n_L", "粗度係数n_R": "n_R", "樹木上粗度係数n_L": "tree_n_L",
    "樹木上粗度係数n_R": "tree_n_R", "混合係数f_L": "f_L", "混合係数f_R": "f_R",
    "混合係数f'_L": "fp_L", "混合係数f'_R": "fp_R", "水際杭間平均河床": "bed_between_water_edges",
    "高水位平均河床": "bed_high", "低水位平均河床": "bed_low", "高水位": "high_level",
    "低水位": "low_level", "高水位以下河積": "area_high", "低水位以下河積": "area_low",
    "高水位川幅": "width_high", "低水位川幅": "width_low", "堤防肩間距離": "width_shoulders",
    "水位(m)": "level", "水深(m)": "depth", "流量(m3/s)": "q", "河積(m3)": "area",
    "河積(m3/s)": "area", "潤辺(m)": "perimeter", "河床勾配": "slope_denominator",
    "粗度係数": "n", "流下の可否": "passes", "堤防高": "levee", "堤防高(m)": "levee",
    "流心距離(m)": "flow_distance", "Φ１": "phi1", "Φ２": "phi2", "ｴﾈﾙｷﾞｰ勾配": "energy_slope",
    "比較測量": "other", "堆積面積(m2)": "deposition_area", "洗掘面積(m2)": "scour_area",
    "断面積変化(m2)": "area_change", "最深河床高変化(m)": "bed_change",
    "平均河床高変化(m)": "mean_bed_change", "区間堆積量(m3)": "reach_deposition",
    "区間洗掘量(m3)": "reach_scour", "累加変化量(m3)": "cumulative_change",
    "計画高水位": "planned_high_level", "余裕高": "freeboard", "堤防高-余裕高": "levee_less_freeboard",
    "流下能力(HWL)": "capacity_hwl", "流下能力(堤防高)": "capacity_levee",
    "流下能力(余裕高)": "capacity_freeboard", "計画高水流量": "design_q", "能力比": "capacity_ratio",
    "不足": "deficient", "計画流量時水位": "design_level", "堤防高との差": "levee_margin",
    "評価": "rating", "係数a": "a", "係数b": "b", "最大残差": "max_residual", "注記": "remark",
    "区間": "reach", "距離標(下流)": "kp_downstream", "距離標(上流)": "kp_upstream",
    "痕跡数": "marks", "RMS(m)": "rms", "最大残差(m)": "max_residual", "備考": "remark",
    "流心間": "flow_distance", "左杭高": "left_stake", "右杭高": "right_stake",
    "左水際": "left_water_edge", "右水際": "right_water_edge", "測点数": "points",
    "左堤尻": "left_levee_toe", "左堤内": "left_inland", "右堤尻": "right_levee_toe",
    "右堤内": "right_inland", "構造物": "structure", "年月日": "date",
}


# The unit of each English column name ("" for a count, a ratio or a text).
UNITS = {
    "kp": "km", "kp_downstream": "km", "kp_upstream": "km",
    "flow_distance": "m", "perimeter": "m", "width_high": "m", "width_low": "m",
    "width_shoulders": "m", "rms": "m", "max_residual": "m", "freeboard": "m",
    "depth": "m", "levee_margin": "m",
    "area": "m2", "area_high": "m2", "area_low": "m2", "deposition_area": "m2",
    "scour_area": "m2", "area_change": "m2",
    "reach_deposition": "m3", "reach_scour": "m3", "cumulative_change": "m3",
    "q": "m3/s", "capacity_hwl": "m3/s", "capacity_levee": "m3/s",
    "capacity_freeboard": "m3/s", "design_q": "m3/s",
    "energy_slope": "", "slope_denominator": "", "n": "", "n_L": "", "n_R": "",
    "tree_n_L": "", "tree_n_R": "", "f_L": "", "f_R": "", "fp_L": "", "fp_R": "",
    "phi1": "m", "phi2": "m", "passes": "", "other": "", "capacity_ratio": "",
    "deficient": "", "rating": "", "a": "", "b": "", "remark": "", "reach": "", "marks": "",
    "boundary": "", "points": "", "structure": "", "date": "YYYYMMDD",
}
# Every other named column is a height or level in m.
for _name in set(NAMES.values()) - set(UNITS):
    UNITS[_name] = "m"


def unit(column: str) -> str:
    """The unit of a column of `rows` (the quasi-2D subsection columns by their
    letter: U m/s, A m2, Sb and Sw m, n and f none)."""
    if column in UNITS:
        return UNITS[column]
    letter = re.match(r"[A-Za-z]+", column)
    return {"U": "m/s", "A": "m2", "Sb": "m", "Sw": "m", "Swp": "m"}.get(
        letter.group(0) if letter else "", "")


def _english(name: str, i: int) -> str:
    name = name.strip(" 　")
    if name in NAMES:
        return NAMES[name]
    # The quasi-2D subsections: 流速U1(m/s) is U1, 混合係数f'1_L is fp1_L.
    ascii_part = re.search(r"[A-Za-z][A-Za-z0-9'_]*", re.sub(r"\([^)]*\)", "", name))
    return ascii_part.group(0).replace("'", "p") if ascii_part else f"column{i}"


def _number(text: str) -> Optional[float]:
    text = text.strip(" 　")
    if not text:
        return float("nan")
    try:
        return float(text)
    except ValueError:
        return None


def rows(name: str, data: bytes) -> Optional[np.ndarray]:
    """The table of `data` (the command's cp932 bytes) as a structured array, or
    None when the text holds no table."""
    lines = data.decode("cp932", errors="replace").split("\r\n")
    for start in range(len(lines) - 1):
        head = lines[start].split(",")
        # A data line numbers its first fields ("    1 :    0.000" in the dump).
        if len(head) < 2 or any(_number(f) is not None and f.strip() for f in head):
            continue
        body = []
        for line in lines[start + 1:]:
            fields = line.split(",")
            # The quasi-2D table ends a row after its last subsection: the missing
            # columns are blank.
            if not 2 <= len(fields) <= len(head):
                break
            body.append([f.strip(" 　") for f in fields] + [""] * (len(head) - len(fields)))
        if not body:
            continue
        names, columns = [], []
        for i, title in enumerate(head):
            english = _english(title, i)
            while english in names:
                english += "_"
            names.append(english)
            values = [row[i] for row in body]
            if re.fullmatch(r"\s*\d+\s*:.*", values[0]):  # the dump's slot numbers
                values = [v.split(":", 1)[1] for v in values]
            numbers = [_number(v) for v in values]
            columns.append(np.array(numbers, dtype=np.float64) if None not in numbers
                           else np.array(values, dtype=str))
        table = np.empty(len(body), dtype=[(n, c.dtype) for n, c in zip(names, columns)])
        for n, c in zip(names, columns):
            table[n] = c
        return table
    return None
