#include "compute/output/water_level_outputs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/fast_number.h"
#include "base/printf.h"
#include "base/typed_number.h"
#include "formats/supplementary.h"
#include "model/document.h"
#include "compute/output/section_sides.h"

namespace kawax {
namespace {

// A section as the water-level geometry sees it: plot L and H of points 1..n, and
// slots 0 and n + 1 for the walls at the computation range limits. It is this
// command's own copy, so the walls never reach the survey or the undo snapshot.
struct WorkingCopy {
  std::array<float, kPointSlots + 1> l{};
  std::array<float, kPointSlots + 1> h{};
};

struct WaterSurface {
  bool found = false;  // at least one stretch of water between the limits
  float area = 0.0f;
  float width = 0.0f;
};

struct SectionGeometry {
  int left_shoulder = 0;  // legend-3 points nearest the deepest bed; 0 when none
  int right_shoulder = 0;
  int left_water_edge = 0;  // legend-12 points nearest the deepest bed; 0 when none
  int right_water_edge = 0;
  float shoulder_distance = 0.0f;
  WaterSurface high;
  WaterSurface low;
};

// Shoelace sum Σ L_i × (H_(i+1) − H_(i−1)) over `count` vertices taken cyclically,
// in float and in vertex order, halved. Positive for a polygon that runs down the
// left edge, along the ground and up the right edge.
template <typename VertexL, typename VertexH>
float ShoelaceArea(int count, VertexL l, VertexH h) {
  float sum = 0.0f;
  for (int i = 0; i < count; ++i) {
    const int previous = i == 0 ? count - 1 : i - 1;
    const int next = i == count - 1 ? 0 : i + 1;
    sum += l(i) * (h(next) - h(previous));
  }
  return sum * 0.5f;
}

// Water below `z` between limit points a and b of the working copy: every pool that
// dips below the level is a stretch of its own. A stretch starts where the ground
// goes from strictly above z to at or below it, and ends where it goes from
// strictly below z to at or above it.
WaterSurface MeasureWater(const WorkingCopy& w, int a, int b, float z) {
  WaterSurface water;
  const int last = b - 1;
  int c = a;
  for (;;) {
    int u = -1;
    for (int k = c; k <= last; ++k) {
      if (w.h[k] > z && w.h[k + 1] <= z) {
        u = k;
        break;
      }
    }
    if (u < 0) break;
    int t = -1;
    for (int k = u; k <= last; ++k) {
      if (w.h[k] < z && w.h[k + 1] >= z) {
        t = k;
        break;
      }
    }
    if (t < 0) break;

    const float ll = w.l[u] + (z - w.h[u]) * (w.l[u + 1] - w.l[u]) / (w.h[u + 1] - w.h[u]);
    const float lr = w.l[t] + (z - w.h[t]) * (w.l[t + 1] - w.l[t]) / (w.h[t + 1] - w.h[t]);
    water.width += lr - ll;
    // Vertices: the left water edge, points u + 1 .. t, the right water edge.
    const int count = t - u + 2;
    water.area += ShoelaceArea(
        count, [&](int i) { return i == 0           ? ll
                                   : i == count - 1 ? lr
                                                    : w.l[u + i]; },
        [&](int i) { return (i == 0 || i == count - 1) ? z : w.h[u + i]; });
    water.found = true;
    c = t + 1;
  }
  return water;
}

bool IsLevelSet(float z) { return !IsUnset(z); }

// Fills the working copy with the section, closes it at its limits and measures
// the water at both levels.
SectionGeometry MeasureSection(const Section& section, float z_high, float z_low, WorkingCopy& w) {
  SectionGeometry g;
  const int n = OutputPointCount(section);
  const auto& p = section.points;
  for (int k = 1; k <= n; ++k) {
    w.l[k] = section.TransformedL(k);
    w.h[k] = p[k].h;
  }
  w.l[0] = w.h[0] = 0.0f;
  w.l[n + 1] = w.h[n + 1] = 0.0f;

  const int m = DeepestOrMiddle(section);
  const int right_end = std::max(m, 1);  // the right side m..n never reaches slot 0

  // Left side 1..m: the shoulder and water edge nearest the deepest bed, and the
  // first of its highest points.
  int left_high = 0;
  float left_max = 0.0f;
  for (int k = 1; k <= m; ++k) {
    if (p[k].legend == legend::kLeveeShoulder) g.left_shoulder = k;
    if (p[k].legend == legend::kWaterEdge) g.left_water_edge = k;
    if (p[k].h > left_max) {
      left_max = p[k].h;
      left_high = k;
    }
  }
  // Right side n..m, walked from the right bank.
  int right_high = 0;
  float right_max = 0.0f;
  for (int k = n; k >= right_end; --k) {
    if (p[k].legend == legend::kLeveeShoulder) g.right_shoulder = k;
    if (p[k].legend == legend::kWaterEdge) g.right_water_edge = k;
    if (p[k].h > right_max) {
      right_max = p[k].h;
      right_high = k;
    }
  }
  // A side with no height above 0 m takes its highest point whatever its height:
  // slot 0 of the working copy is no survey point and must not become a limit.
  if (left_high == 0) {
    left_max = -999.0f;
    for (int k = 1; k <= m; ++k) {
      if (p[k].h > left_max) {
        left_max = p[k].h;
        left_high = k;
      }
    }
    if (left_high == 0) left_high = std::min(1, n);  // no left side at all (n <= 1)
  }
  if (right_high == 0) {
    right_max = -999.0f;
    for (int k = n; k >= right_end; --k) {
      if (p[k].h > right_max) {
        right_max = p[k].h;
        right_high = k;
      }
    }
    if (right_high == 0) right_high = n;
  }

  // A computation range limit closes the section: the point beside it becomes a
  // vertical wall at the limit's L, 5 m above the planned high water level, so the
  // water ends at the limit instead of spreading over the ground beyond it. Both
  // levels see the same walls.
  const float wall = z_high + 5.0f;
  int a = 0;
  int left_limit = 0;
  for (int k = 1; k <= m; ++k) {
    if (p[k].legend == legend::kRangeLimit) {
      left_limit = k;
      break;
    }
  }
  if (left_limit > 0) {
    a = left_limit - 1;
    w.l[a] = w.l[left_limit];
    w.h[a] = wall;
  } else {
    a = g.left_shoulder > 0 ? g.left_shoulder : left_high;
  }
  int b = 0;
  int right_limit = 0;
  for (int k = n; k >= right_end; --k) {
    if (p[k].legend == legend::kRangeLimit) {
      right_limit = k;
      break;
    }
  }
  if (right_limit > 0) {
    b = right_limit + 1;
    w.l[b] = w.l[right_limit];
    w.h[b] = wall;
  } else {
    b = g.right_shoulder > 0 ? g.right_shoulder : right_high;
  }

  if (g.left_shoulder > 0 && g.right_shoulder > 0) {
    g.shoulder_distance = w.l[g.right_shoulder] - w.l[g.left_shoulder];
  }
  if (IsLevelSet(z_high)) g.high = MeasureWater(w, a, b, z_high);
  if (IsLevelSet(z_low)) g.low = MeasureWater(w, a, b, z_low);
  return g;
}

// The length-weighted mean ground height between the two water-edge stakes, on the
// stored L and H. False when a stake is missing or the stakes stand at the same L.
bool WaterEdgeAverage(const Section& section, int w, int d, float& average) {
  if (w == 0 || d == 0) return false;
  const auto& p = section.points;
  if (d - w < 2) {
    average = Round3((p[w].h + p[d].h) / 2.0f);
    return true;
  }
  const float z0 = std::max(p[w].h, p[d].h);
  const float length = p[d].l - p[w].l;
  if (length == 0.0f) return false;
  // Vertices: (L[w], z0), points w .. d, (L[d], z0).
  const int count = d - w + 3;
  const float area = ShoelaceArea(
      count, [&](int i) { return i == 0           ? p[w].l
                                 : i == count - 1 ? p[d].l
                                                  : p[w + i - 1].l; },
      [&](int i) { return (i == 0 || i == count - 1) ? z0 : p[w + i - 1].h; });
  average = Round3(z0 - area / length);
  return true;
}

// Widths round half up whatever their sign. A width beyond the integer range (or
// not finite) has no thousandths left to round and is its own rounding.
float RoundWidth(float v) {
  const float scaled = v * 1000.0f + 0.5f;
  if (!(std::fabs(scaled) < 9.0e18f)) return v;
  return static_cast<float>(static_cast<long long>(scaled)) / 1000.0f;
}

// The values of one section from its measured geometry, rounded as the tables print them.
WaterLevelGeometry ValuesOf(const Section& section, const SectionGeometry& g, float z_high,
                            float z_low) {
  WaterLevelGeometry v;
  float stake = 0.0f;
  if (WaterEdgeAverage(section, g.left_water_edge, g.right_water_edge, stake)) {
    v.stake_average = stake;
  }
  const auto average = [](const WaterSurface& water, float z) -> std::optional<float> {
    if (water.found && water.width != 0.0f) return Round3(z - water.area / water.width);
    return std::nullopt;
  };
  v.high_average = average(g.high, z_high);
  v.low_average = average(g.low, z_low);
  if (g.high.found) {
    v.high_area = Round3(g.high.area);
    v.high_width = RoundWidth(g.high.width);
  }
  if (g.low.found) {
    v.low_area = Round3(g.low.area);
    v.low_width = RoundWidth(g.low.width);
  }
  if (g.left_shoulder > 0 && g.right_shoulder > 0) v.shoulder_distance = g.shoulder_distance;
  return v;
}

// One column: the value with `format`, or as many blanks as the format is wide.
void AppendColumn(std::string& out, const std::optional<float>& value, const char* format,
                  int width) {
  if (value) {
    AppendFormat(out, format, *value);
  } else {
    out.append(static_cast<size_t>(width), ' ');
    out += ',';
  }
}

enum class Table { kAverageBed, kFlowArea, kRiverWidth };

std::string WaterLevelTable(Table table, const Survey& survey, const WaterLevels& levels) {
  std::string out;
  switch (table) {
    case Table::kAverageBed:
      out = "　距離標,水際杭間平均河床,高水位平均河床,低水位平均河床,　高水位,　低水位\r\n";
      break;
    case Table::kFlowArea:
      out = "　距離標,高水位以下河積,低水位以下河積,　高水位,　低水位\r\n";
      break;
    case Table::kRiverWidth:
      out = "　距離標,高水位川幅,低水位川幅,堤防肩間距離,　高水位,　低水位\r\n";
      break;
  }
  out.reserve(out.size() + static_cast<size_t>(survey.section_count) * 80);

  const std::vector<WaterLevelGeometry> values = MeasureWaterLevels(survey, levels);
  for (int s = 1; s <= survey.section_count; ++s) {
    const WaterLevelGeometry& v = values[static_cast<size_t>(s - 1)];
    AppendFormat(out, "%8.3f,", survey.section(s).header.kp);
    switch (table) {
      case Table::kAverageBed:
        AppendColumn(out, v.stake_average, "%16.3f,", 16);
        AppendColumn(out, v.high_average, "%14.3f,", 14);
        AppendColumn(out, v.low_average, "%14.3f,", 14);
        break;
      case Table::kFlowArea:
        AppendColumn(out, v.high_area, "%14.3f,", 14);
        AppendColumn(out, v.low_area, "%14.3f,", 14);
        break;
      case Table::kRiverWidth:
        AppendColumn(out, v.high_width, "%10.3f,", 10);
        AppendColumn(out, v.low_width, "%10.3f,", 10);
        AppendColumn(out, v.shoulder_distance, "%12.3f,", 12);
        break;
    }
    AppendFormat(out, "%8.3f,%8.3f\r\n", levels.high[static_cast<size_t>(s)],
                 levels.low[static_cast<size_t>(s)]);
  }
  return out;
}

std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\t') out.push_back(c);
  }
  return out;
}

// A typed level or KP: full-width forms as ASCII, blanks anywhere dropped.
TypedNumber ReadEntry(const std::string& text, float& value) {
  return ReadTypedNumber(WithoutBlanks(AsciiNumberText(text)), value);
}

}  // namespace

std::vector<WaterLevelGeometry> MeasureWaterLevels(const Survey& survey,
                                                   const WaterLevels& levels) {
  std::vector<WaterLevelGeometry> values;
  values.reserve(static_cast<size_t>(std::max(survey.section_count, 0)));
  WorkingCopy w;
  for (int s = 1; s <= survey.section_count; ++s) {
    const Section& section = survey.section(s);
    const float z_high = levels.high[static_cast<size_t>(s)];
    const float z_low = levels.low[static_cast<size_t>(s)];
    values.push_back(ValuesOf(section, MeasureSection(section, z_high, z_low, w), z_high, z_low));
  }
  return values;
}

WaterLevels LevelsFromSupplementary(const SupplementaryData& data) {
  WaterLevels levels;
  levels.high = data.high_water;
  levels.low = data.low_water;
  return levels;
}

WaterLevels LevelsFromEntry(const Survey& survey, const std::string& kp_text,
                            const std::string& high_text, const std::string& low_text) {
  WaterLevels levels;
  float kp = 0.0f;
  if (ReadEntry(kp_text, kp) != TypedNumber::kNumber) return levels;
  float z_high = 0.0f;
  float z_low = 0.0f;
  const bool has_high = ReadEntry(high_text, z_high) == TypedNumber::kNumber;
  const bool has_low = ReadEntry(low_text, z_low) == TypedNumber::kNumber;
  for (int s = 1; s <= survey.section_count; ++s) {
    if (survey.section(s).header.kp != kp) continue;  // exact, as 32-bit floats
    if (has_high) levels.high[static_cast<size_t>(s)] = z_high;
    if (has_low) levels.low[static_cast<size_t>(s)] = z_low;
  }
  return levels;
}

std::string CheckWaterLevelEntry(const std::string& kp_text, const std::string& high_text,
                                 const std::string& low_text) {
  const struct {
    const std::string& text;
    const char* name;
  } fields[] = {{kp_text, "距離標ＫＰ"}, {high_text, "計画高水位"}, {low_text, "基準低水位"}};
  for (const auto& f : fields) {
    float value = 0;
    switch (ReadEntry(f.text, value)) {
      case TypedNumber::kNotNumber: return NotANumberMessage(f.name, f.text);
      case TypedNumber::kEmpty:
        // The KP is needed; a level left empty stays unset.
        if (&f.text == &kp_text) return EmptyFieldMessage(f.name);
        break;
      case TypedNumber::kNumber: break;
    }
  }
  return {};
}

std::string AverageBedHeightText(const Survey& survey, const WaterLevels& levels) {
  return WaterLevelTable(Table::kAverageBed, survey, levels);
}

std::string FlowAreaText(const Survey& survey, const WaterLevels& levels) {
  return WaterLevelTable(Table::kFlowArea, survey, levels);
}

std::string RiverWidthText(const Survey& survey, const WaterLevels& levels) {
  return WaterLevelTable(Table::kRiverWidth, survey, levels);
}

}  // namespace kawax
