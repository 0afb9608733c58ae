/*
 * Splits a section at its single deepest-bed point and scans each side's legend codes. From those
 * counts it sets the caption flags and checks each header height against what the points imply.
 * AnalyseSection fills a SectionAnalysis, and the inland helpers and UpdateInlandHeights read the
 * inland indices it stored. So the analysis must be taken from the section as it is now.
 */
#include "model/section_analysis.h"

#include "base/printf.h"
#include "model/legend.h"
#include "model/section_queries.h"

namespace kawax {

const std::string& DeepestBedMessage() {
  static const std::string text = "最深河床(48)を設定してください。";
  return text;
}

namespace {

// Legend counts of one side, with the last index of the codes whose height is checked.
struct SideScan {
  // Counts per legend code on one side. A last index is kept only for the codes whose point height
  // is compared with a header height.
  int count12 = 0, count24 = 0, count25 = 0, count33 = 0, count3 = 0, count1 = 0;
  int count18 = 0, count42 = 0, count52 = 0;
  int last12 = 0, last24 = 0, last25 = 0, last1 = 0, last18 = 0;
  int inland_count = 0, inland_first = 0, inland_second = 0;

  void Add(int code, int k) {
    // clang-format off
    switch (code) {
      case legend::kWaterEdge: ++count12; last12 = k; break;
      case legend::kLeftLeveeToe: ++count24; last24 = k; break;
      case legend::kRightLeveeToe: ++count25; last25 = k; break;
      case legend::kLandsideShoulder: ++count33; break;
      case legend::kLeveeShoulder: ++count3; break;
      case legend::kLeftStake: ++count1; last1 = k; break;
      case legend::kRightStake: ++count18; last18 = k; break;
      case legend::kRiversideLeftToe: ++count42; break;
      case legend::kRiversideRightToe: ++count52; break;
      case legend::kInland:
        // The first legend-28 point is kept, and each later one overwrites the second. A third
        // point leaves count 3, which InlandValue turns into 0 anyway.
        if (inland_count == 0) inland_first = k; else inland_second = k;
        ++inland_count;
        break;
      default: break;
    }
  }
  // clang-format on
};

// A caption flag is 1 only for exactly one occurrence; none or duplicates give 0.
std::uint8_t One(int count) { return count == 1 ? 1 : 0; }

// H of the point when its legend occurs exactly once on the side, else 0.
float Expected(const Section& section, int count, int index) {
  // With the code absent or repeated, the header height is expected to be 0, the file's "no
  // value".
  return count == 1 ? section.point(index).h : 0.0f;
}

// An exact float comparison: the header must hold the very value the points give.
std::uint8_t Same(float header, float expected) { return header == expected ? 1 : 0; }

}  // namespace

float InlandValue(const Section& section, int count, int first, int second) {
  if (count == 1) return section.point(first).h;
  if (count != 2) return 0.0f;
  const auto& p = section.points;
  // Adjacent points (or ones with nothing between them) give the plain mean of the two heights.
  if (second - first < 2) return Round3((p[first].h + p[second].h) / 2.0f);
  const float width = p[second].l - p[first].l;
  if (width == 0.0f) return 0.0f;
  float area = 0.0f;
  // Trapezoid area over the stored L between the two points, divided by their L distance. Example:
  // L 0, 10, 20 with H 1, 3, 1 gives area 20 + 20 = 40 and width 20, so 2.000.
  for (int k = first; k < second; ++k) {
    area += (p[k].h + p[k + 1].h) / 2.0f * (p[k + 1].l - p[k].l);
  }
  return Round3(area / width);
}

float LeftInlandValue(const Section& section, const SectionAnalysis& a) {
  return InlandValue(section, a.left_inland_count, a.left_inland_first, a.left_inland_second);
}

float RightInlandValue(const Section& section, const SectionAnalysis& a) {
  return InlandValue(section, a.right_inland_count, a.right_inland_first, a.right_inland_second);
}

SectionAnalysis AnalyseSection(const Section& section, std::string* message) {
  SectionAnalysis a;
  const int n = section.header.point_count;
  const auto& p = section.points;

  const DeepestBedSearch deepest = FindDeepestBed(section);
  // Without exactly one deepest bed, nothing is split. Deepest stays 0 and every flag stays 0.
  if (!deepest.single()) {
    if (message) *message = DeepestBedMessage();
    return a;
  }
  a.deepest = deepest.last;

  SideScan left, right;
  for (int k = 1; k < a.deepest; ++k) left.Add(p[k].legend, k);
  // The deepest point itself falls on the right side but adds nothing, since code 48 has no case
  // in Add.
  for (int k = a.deepest; k <= n && k < kPointSlots; ++k) right.Add(p[k].legend, k);

  a.left_inland_count = left.inland_count;
  a.left_inland_first = left.inland_first;
  a.left_inland_second = left.inland_second;
  a.right_inland_count = right.inland_count;
  a.right_inland_first = right.inland_first;
  a.right_inland_second = right.inland_second;

  auto& f = a.legend_flags;
  // One or two inland points are both valid; three or more are not.
  f[kLeft28] = (left.inland_count == 1 || left.inland_count == 2) ? 1 : 0;
  f[kLeft24] = One(left.count24);
  f[kLeft33] = One(left.count33);
  f[kLeft3] = One(left.count3);
  f[kLeft1] = One(left.count1);
  f[kLeft42] = One(left.count42);
  f[kLeft12] = One(left.count12);
  // Always 1 here, because reaching this line means the single deepest bed exists.
  f[kFlag48] = 1;
  f[kRight12] = One(right.count12);
  f[kRight52] = One(right.count52);
  f[kRight18] = One(right.count18);
  f[kRight3] = One(right.count3);
  f[kRight33] = One(right.count33);
  f[kRight25] = One(right.count25);
  f[kRight28] = (right.inland_count == 1 || right.inland_count == 2) ? 1 : 0;

  const SectionHeader& h = section.header;
  auto& c = a.header_flags;
  c[kLeftStakeOk] = Same(h.left_stake_height, Expected(section, left.count1, left.last1));
  c[kRightStakeOk] = Same(h.right_stake_height, Expected(section, right.count18, right.last18));
  c[kLeftWaterEdgeOk] =
      Same(h.left_water_edge_height, Expected(section, left.count12, left.last12));
  c[kRightWaterEdgeOk] =
      Same(h.right_water_edge_height, Expected(section, right.count12, right.last12));
  c[kLeftLeveeToeOk] = Same(h.left_levee_toe_height, Expected(section, left.count24, left.last24));
  c[kRightLeveeToeOk] =
      Same(h.right_levee_toe_height, Expected(section, right.count25, right.last25));
  c[kLeftInlandOk] = Same(h.left_inland_height, LeftInlandValue(section, a));
  c[kRightInlandOk] = Same(h.right_inland_height, RightInlandValue(section, a));
  return a;
}

// Both values come from the analysis indices. An analysis taken before the points changed would
// read the wrong points.
void UpdateInlandHeights(Section& section, const SectionAnalysis& analysis) {
  section.header.left_inland_height = LeftInlandValue(section, analysis);
  section.header.right_inland_height = RightInlandValue(section, analysis);
}

}  // namespace kawax
