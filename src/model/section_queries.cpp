#include "model/section_queries.h"

#include <algorithm>

#include "model/legend.h"

namespace kawax {

DeepestBedSearch FindDeepestBed(const Section& section) {
  DeepestBedSearch search;
  const int n = std::clamp(section.header.point_count, 0, kMaxPoints);
  for (int k = 1; k <= n; ++k) {
    if (section.point(k).legend == legend::kDeepestBed) {
      ++search.count;
      search.last = k;
    }
  }
  return search;
}

int DeepestOrMiddle(const Section& section) {
  const int deepest = FindDeepestBed(section).last;
  return deepest > 0 ? deepest : std::clamp(section.header.point_count, 0, kMaxPoints) / 2;
}

int FirstSectionAtOrAboveKp(const Survey& survey, double kp, double tolerance) {
  // A float widened to double keeps its value, so without a tolerance this is the
  // comparison of the two floats.
  const double lowest = kp - tolerance;
  for (int s = 1; s <= survey.section_count; ++s) {
    if (static_cast<double>(survey.section(s).header.kp) >= lowest) return s;
  }
  return 0;
}

}  // namespace kawax
