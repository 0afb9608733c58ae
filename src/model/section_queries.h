#pragma once
// Questions about the points of a section and the sections of a survey that many
// parts of the program ask, answered once here.
#include "model/survey.h"

namespace kawax {

// The legend-48 (deepest bed) points of a section among points 1..point count.
struct DeepestBedSearch {
  int last = 0;   // index of the last one; 0 when there is none
  int count = 0;  // how many there are

  // The section has exactly one: the deepest bed that splits it into two sides.
  bool single() const { return count == 1; }
};
DeepestBedSearch FindDeepestBed(const Section& section);

// The point that splits a section into its left side 1..m and its right side m..n
// where a table must split every section: the last legend-48 point, or the middle
// point (n / 2) when there is none.
int DeepestOrMiddle(const Section& section);

// The lowest-index section whose KP is at or above `kp` less `tolerance` (both km);
// 0 when there is none. Sections are taken in index order: for a survey in
// ascending KP order this is the first section at or above the KP, and of several
// with that KP the first. With no tolerance the comparison is exact on the KPs as
// stored (32-bit floats), as every KP match is.
int FirstSectionAtOrAboveKp(const Survey& survey, double kp, double tolerance = 0.0);

}  // namespace kawax
