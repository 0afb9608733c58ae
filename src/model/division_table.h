#pragma once
// The division table of a section (rows 0..11, model/survey.h): which points are
// division boundaries and where the tree lines of the outer boundaries end. It
// follows from the points' legend codes 61..69, their heights and the boundaries'
// tree heights; whatever changes those rebuilds it with RebuildDivisionTable, so
// that the plot and the quasi-two-dimensional flow read a table in step with the
// points of every section, not only of the one on screen.
#include "model/survey.h"

namespace kawax {

// Rows 0..9 from the legend codes of points 1..point count: row 0 the number of
// boundary points, row c - 60 the index of the point of code c (the last one, should
// a code occur twice); rows 1..9 of codes no point has are 0. Then the tree-line
// limits in rows 10 and 11, which are 1 and the point count without a boundary.
void RebuildDivisionTable(Section& section);

// The tree-line limits alone, into rows 10 and 11 (rows 0..9 as they are).
void ComputeTreeLineLimits(Section& section);

}  // namespace kawax
