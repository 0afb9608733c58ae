#include "model/division_table.h"

#include <algorithm>

#include "model/legend.h"

namespace kawax {

void RebuildDivisionTable(Section& section) {
  for (int row = kDivisionCountRow; row <= kMaxBoundaries; ++row) {
    section.division[static_cast<size_t>(row)] = 0;
  }
  const int n = std::clamp(section.header.point_count, 0, kMaxPoints);
  for (int k = 1; k <= n; ++k) {
    const int code = section.point(k).legend;
    if (!legend::IsDivision(code)) continue;
    ++section.division[kDivisionCountRow];
    section.division[static_cast<size_t>(code - legend::kDivision)] = k;
  }
  ComputeTreeLineLimits(section);
}

void ComputeTreeLineLimits(Section& section) {
  const int n = section.header.point_count;
  // Left: from boundary 1 towards the left bank, the first point above the tree height.
  int left = 1;
  const int first = section.division[1];
  const double left_tree = section.boundary[1][kTreeHeightLeft];
  if (!IsUnset(left_tree)) {
    for (int k = first; k >= 1; --k) {
      if (k < kPointSlots && section.point(k).h > left_tree) {
        left = k;
        break;
      }
    }
  }
  section.division[kLeftTreeLimitRow] = left;

  // Right: from the last boundary towards the right bank. With no boundary the row
  // looked up is row 0, which is never set, so the limit stays the point count.
  int right = n;
  const int nb = section.division[kDivisionCountRow];
  if (nb >= 0 && nb <= kMaxBoundaries) {
    const double right_tree = section.boundary[nb][kTreeHeightRight];
    if (!IsUnset(right_tree)) {
      for (int k = section.division[nb]; k <= n && k < kPointSlots; ++k) {
        if (k >= 1 && section.point(k).h > right_tree) {
          right = k;
          break;
        }
      }
    }
  }
  section.division[kRightTreeLimitRow] = right;
}

}  // namespace kawax
