#pragma once
// Small hand-made sections for the hydraulic tests.
#include <initializer_list>

#include "model/legend.h"
#include "model/survey.h"

namespace kawax::testing {

struct PointSpec {
  int legend;
  float l;
  float h;
};

// Fills `section` with the points, the division table from the legend codes 61..69
// and the tree-line limits (call again after setting tree heights).
inline void BuildSection(Section& section, std::initializer_list<PointSpec> points) {
  section.Clear();
  int k = 0;
  for (const PointSpec& p : points) {
    ++k;
    section.points[static_cast<size_t>(k)] = {p.legend, p.l, p.h};
    if (legend::IsDivision(p.legend)) {
      section.division[kDivisionCountRow]++;
      section.division[static_cast<size_t>(p.legend - legend::kDivision)] = k;
    }
  }
  section.header.point_count = k;
  ComputeTreeLineLimits(section);
}

}  // namespace kawax::testing
