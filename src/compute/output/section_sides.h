#pragma once
// What the per-section tables share about the two sides of a section.
#include <algorithm>

#include "model/legend.h"
#include "model/survey.h"

namespace kawax {

// Points 1..this of the section; a count outside the slots is clamped.
inline int OutputPointCount(const Section& section) {
  return std::clamp(section.header.point_count, 0, kMaxPoints);
}

// The point that splits a section into its left side 1..m and its right side m..n:
// the last legend-48 point, or the middle point when there is none.
inline int DeepestOrMiddle(const Section& section) {
  const int n = OutputPointCount(section);
  int m = 0;
  for (int k = 1; k <= n; ++k) {
    if (section.points[static_cast<size_t>(k)].legend == legend::kDeepestBed) m = k;
  }
  return m > 0 ? m : n / 2;
}

}  // namespace kawax
