#pragma once
// Small hand-made sections for the hydraulics tests.
#include <initializer_list>
#include <vector>

#include "model/survey.h"

namespace kawax::testing {

struct PointSpec {
  float l;
  float h;
  int legend = 0;
};

// Fills `section` with the points given, left to right.
inline void SetPoints(Section& section, const std::vector<PointSpec>& points) {
  section.Clear();
  int k = 0;
  for (const PointSpec& p : points) {
    ++k;
    section.points[static_cast<size_t>(k)] = {p.legend, p.l, p.h};
  }
  section.header.point_count = k;
}

}  // namespace kawax::testing
