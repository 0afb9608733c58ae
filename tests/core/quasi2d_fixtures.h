#pragma once
// Divided sections for the quasi-two-dimensional flow tests.
#include <vector>

#include "hydraulics_fixtures.h"
#include "model/legend.h"
#include "model/division_table.h"

namespace kawax::testing {

// Fills `section` with the points, the division table from the legend codes 61..69
// and the tree-line limits (compute those again after setting tree heights).
inline void BuildDividedSection(Section& section, const std::vector<TestPoint>& points) {
  SetPoints(section, points);
  for (int k = 1; k <= section.header.point_count; ++k) {
    const int code = section.point(k).legend;
    if (legend::IsDivision(code)) {
      section.division[kDivisionCountRow]++;
      section.division[static_cast<size_t>(code - legend::kDivision)] = k;
    }
  }
  ComputeTreeLineLimits(section);
}

}  // namespace kawax::testing
