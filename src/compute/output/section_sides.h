#pragma once
// What the per-section tables share about the two sides of a section.
#include <algorithm>

#include "model/legend.h"
#include "model/survey.h"
#include "model/section_queries.h"

namespace kawax {

// Points 1..this of the section; a count outside the slots is clamped.
inline int OutputPointCount(const Section& section) {
  return std::clamp(section.header.point_count, 0, kMaxPoints);
}

}  // namespace kawax
