/*
 * Builds in-memory surveys for the bundled sample, tests and benchmarks. MakeSampleSurvey fills 31
 * sections from one profile template, raised by KP and widened per section, then changes a few
 * legends and header values in chosen sections. MakeFullSurvey builds same-shaped parabolic
 * sections of any size, with legends placed at fixed fractions of the point count. Both start with
 * survey.Clear(), fill points from index 1, record boundaries in division, call
 * ComputeTreeLineLimits per section and end with FinishLoad. MakeSampleSupplementary reads
 * section_count and each KP back from a filled survey, so it runs after a builder.
 */
#include "synthetic/synthetic_survey.h"

#include <cmath>
#include <vector>

#include "base/printf.h"
#include "model/legend.h"
#include "model/section_analysis.h"
#include "model/division_table.h"

namespace kawax::synthetic {
namespace {

// One template point: legend code, offset l and height h, copied into section.points once rounded.
struct P {
  int legend;
  float l;
  float h;
};

// Fills one division row: left/right roughness and tree heights from the caller, with fixed tree
// roughness and mixing coefficients shared by every boundary.
void SetBoundary(Section& section, int row, double n_left, double n_right, double tree_left,
                 double tree_right) {
  auto& b = section.boundary[static_cast<size_t>(row)];
  b[kRoughnessLeft] = n_left;
  b[kRoughnessRight] = n_right;
  b[kTreeHeightLeft] = tree_left;
  b[kTreeHeightRight] = tree_right;
  b[kTreeRoughnessLeft] = 0.06;
  b[kTreeRoughnessRight] = 0.06;
  b[kMixingFLeft] = 0.1;
  b[kMixingFRight] = 0.1;
  b[kMixingFPrimeLeft] = 0.05;
  b[kMixingFPrimeRight] = 0.05;
}

}  // namespace

void MakeSampleSurvey(Survey& survey) {
  survey.Clear();
  const int count = 31;
  for (int s = 1; s <= count; ++s) {
    Section& section = survey.section(s);
    // Section 1 is KP 0.0 and section 31 is KP 6.0; z then lifts the whole profile by KP metres.
    const float kp = static_cast<float>(s - 1) * 0.2f;
    const float z = kp * 1.0f;  // bed rises 1 m per km upstream
    // Example: s=1 gives 7%5=2, so w=1.08; s=5 gives 0, so w=1.0. Only the channel points between
    // the levees stretch with w.
    const float w = 1.0f + 0.04f * static_cast<float>((s * 7) % 5);  // width varies a little
    // True for sections 3, 8, 13, 18, 23 and 28, whose points 9 and 18 then carry boundary legends
    // 61 and 62.
    const bool divided = (s % 5 == 3);  // sections with floodplain boundaries
    std::vector<P> pts = {
        {28, 0.0f, 12.0f + z},
        {0, 8.0f, 11.8f + z},
        {28, 16.0f, 12.1f + z},
        {24, 24.0f, 12.2f + z},
        {33, 34.0f, 17.0f + z},
        {3, 40.0f, 17.0f + z},
        {1, 41.0f, 17.0f + z},
        {42, 55.0f, 12.6f + z},
        {divided ? 61 : 0, 55.0f + 20.0f * w, 11.4f + z},
        {0, 55.0f + 30.0f * w, 11.0f + z},
        {12, 55.0f + 40.0f * w, 8.2f + z},
        {0, 55.0f + 52.0f * w, 6.1f + z},
        {48, 55.0f + 62.0f * w, 5.0f + z},
        {0, 55.0f + 72.0f * w, 5.6f + z},
        {0, 55.0f + 84.0f * w, 6.4f + z},
        {12, 55.0f + 96.0f * w, 8.3f + z},
        {0, 55.0f + 106.0f * w, 10.9f + z},
        {divided ? 62 : 0, 55.0f + 118.0f * w, 11.3f + z},
        {52, 55.0f + 140.0f * w, 12.6f + z},
        {18, 70.0f + 140.0f * w, 17.1f + z},
        {3, 71.0f + 140.0f * w, 17.1f + z},
        {33, 77.0f + 140.0f * w, 17.1f + z},
        {25, 87.0f + 140.0f * w, 12.3f + z},
        {28, 97.0f + 140.0f * w, 12.1f + z},
        {0, 107.0f + 140.0f * w, 11.9f + z},
    };
    // A few variations the check and conversion commands have work on.
    if (s == 7) pts[4].legend = 3;    // a second shoulder where the landside one should be
    if (s == 12) pts[7].legend = 24;  // riverside toe coded as the left levee toe
    if (s == 18) pts[1].legend = 2;   // a stake foot already present
    if (s == 10 || s == 11) {         // computation range limits on the inland ground
      pts[1].legend = 50;
      pts[24].legend = 50;
    }
    // Round to the millimetre as a survey would record.
    for (auto& p : pts) {
      p.l = std::round(p.l * 1000.0f) / 1000.0f;
      p.h = std::round(p.h * 1000.0f) / 1000.0f;
    }

    SectionHeader& h = section.header;
    h.kp = kp;
    h.flow_distance = s == 1 ? 0.0f : 200.0f;
    h.point_count = static_cast<int>(pts.size());
    for (size_t k = 0; k < pts.size(); ++k) {
      // Point numbers are 1-based, so template index k becomes point k+1.
      section.points[k + 1] = {pts[k].legend, pts[k].l, pts[k].h};
      if (legend::IsDivision(pts[k].legend)) {
        // The boundary row is the legend's offset from kDivision; division[0] counts boundaries
        // and division[row] stores that boundary's point number.
        const int row = pts[k].legend - legend::kDivision;
        section.division[0]++;
        section.division[static_cast<size_t>(row)] = static_cast<int>(k + 1);
      }
    }
    // Header heights come from fixed template indices, so they follow the points unless a section
    // overrides them below.
    h.left_stake_height = pts[6].h;
    h.right_stake_height = pts[19].h;
    h.left_water_edge_height = pts[10].h;
    h.right_water_edge_height = pts[15].h;
    h.left_levee_toe_height = pts[3].h;
    h.right_levee_toe_height = pts[22].h;
    // Left inland: mean of the ground between the two legend-28 points.
    h.left_inland_height = 0.0f;
    h.right_inland_height = pts[23].h;
    // The date cycles through three values by s%3.
    h.survey_date = 20240115 + (s % 3);
    if (s == 9) h.right_stake_height = 17.0f + z;  // header out of step with the stake
    if (s == 21) h.left_water_edge_height = 0.0f;  // header value missing
    if (s == 15) {
      h.structure_flag = 1;
      section.structure_text = "第２号橋梁　橋脚２基　径間長 45.0m";
    }
    if (divided) {
      SetBoundary(section, 1, 0.035, 0.030, 13.0 + z, 9.0 + z);
      SetBoundary(section, 2, 0.030, 0.040, 9.0 + z, 13.5 + z);
    }
    // Called only after points, divisions and boundary rows are filled.
    ComputeTreeLineLimits(section);
    // Inland heights as the points give them, but for two sections left for the check.
    if (s != 4 && s != 26) UpdateInlandHeights(section, AnalyseSection(section));
  }
  // Called once, after every section is filled, with the section count.
  survey.FinishLoad(count);
}

std::string MakeSampleSupplementary(const Survey& survey) {
  // A header line, then one CR LF line per section. Roughness cycles 0.031, 0.032, 0.033, 0.030
  // for s=1..4.
  std::string out = "KAWAXSAMPLE01,2024\r\n";
  for (int s = 1; s <= survey.section_count; ++s) {
    const float kp = survey.section(s).header.kp;
    const float z = kp * 1.0f;
    // KP, value 2, roughness, planned high water, value 5, value 6, reference low water
    AppendFormat(out, "%.3f,%.3f,%.3f,%.3f,%.3f,%d,%.3f\r\n", kp, 1.5, 0.030 + 0.001 * (s % 4),
                 15.5 + z, 2.0, 1, 7.0 + z);
  }
  return out;
}

void MakeFullSurvey(Survey& survey, int sections, int points, int boundaries) {
  survey.Clear();
  for (int s = 1; s <= sections; ++s) {
    Section& section = survey.section(s);
    // z uses s rather than s-1, so section 1 sits 0.2 m higher while its KP is 0.
    const float z = static_cast<float>(s) * 0.2f * 1.0f;
    SectionHeader& h = section.header;
    h.kp = static_cast<float>(s - 1) * 0.2f;
    h.flow_distance = s == 1 ? 0.0f : 200.0f;
    h.point_count = points;
    h.survey_date = 20240101;
    // Example: points=101 gives mid=51, so x runs from -50/51 to 50/51. The bed is 5 m plus z at
    // mid and rises to about 17 m plus z at both ends, with a small sine ripple.
    const int mid = (points + 1) / 2;
    for (int k = 1; k <= points; ++k) {
      const float x = static_cast<float>(k - mid) / static_cast<float>(mid);  // -1..1
      SurveyPoint& p = section.point(k);
      p.l = static_cast<float>(k - 1) * 0.5f;
      p.h = std::round((5.0f + 12.0f * x * x + 0.05f * std::sin(static_cast<float>(k))) * 1000.0f) /
                1000.0f +
            z;
      p.legend = 0;
    }
    auto mark = [&](int k, int code) { section.point(k).legend = code; };
    // Example for points=100: toes at 5 and 95, shoulders at 10 and 90, stakes at 11 and 89, water
    // edges at 33 and 67, deepest bed at 50. If two marks hit one point, the later mark wins.
    mark(1, legend::kInland);
    mark(points / 20, legend::kLeftLeveeToe);
    mark(points / 10, legend::kLeveeShoulder);
    mark(points / 10 + 1, legend::kLeftStake);
    mark(points / 3, legend::kWaterEdge);
    mark(mid, legend::kDeepestBed);
    mark(points - points / 3, legend::kWaterEdge);
    mark(points - points / 10 - 1, legend::kRightStake);
    mark(points - points / 10, legend::kLeveeShoulder);
    mark(points - points / 20, legend::kRightLeveeToe);
    mark(points, legend::kInland);
    for (int b = 1; b <= boundaries; ++b) {
      // Boundaries spread over the middle two-thirds. Example: points=100 and boundaries=3 give
      // 16, 49 and 82. std::max keeps the divisor at least 1 when boundaries=1, which gives
      // k=points/6.
      const int k = points / 6 + (b - 1) * (points * 2 / 3) / std::max(1, boundaries - 1);
      mark(k, legend::kDivision + b);
      section.division[0]++;
      section.division[static_cast<size_t>(b)] = k;
      SetBoundary(section, b, 0.035, 0.030, 12.0 + z, 12.0 + z);
    }
    ComputeTreeLineLimits(section);
  }
  survey.FinishLoad(sections);
}

}  // namespace kawax::synthetic
