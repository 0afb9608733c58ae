#pragma once
// Thinning a cross section to a point limit: the points whose removal changes the
// section's area least go first (collinear points, whose removal changes nothing,
// before any other), while the points that carry meaning stay. Used where another
// program takes fewer points than a survey holds.
#include <vector>

#include "model/survey.h"

namespace kawax {

struct PointReduction {
  std::vector<int> kept;  // point numbers (1-based) that stay, in point order
  // The largest difference between a removed point's height and the height of the
  // thinned section at its L (m); 0 when nothing was removed.
  double largest_height_change = 0;
};

// Whether point k of `section` must stay whatever the limit: the first and the last
// point, the stakes, stake feet, levee shoulders and toes, water edges, the deepest
// bed, the computation range limits and the division boundaries.
bool IsKeptPoint(const Section& section, int k);

// Thins points 1..point count of `section` (their transformed L and their H) to at
// most `limit` points. `keep` (indexed by point, may be empty) marks further points
// that must stay. Returns false when the points that must stay already exceed the
// limit; `reduction` then holds every point.
bool ReducePoints(const Section& section, int limit, const std::vector<bool>& keep,
                  PointReduction& reduction);

}  // namespace kawax
