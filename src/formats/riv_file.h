#pragma once
// The river survey file of iRIC (*.riv), from which its 2-D river solvers build
// their grid: a "#survey" line, then per section its name and the plane
// coordinates of the left and right bank; a "#x-section" line, then per section a
// header (name, point count, the indices of the left stake, the left and right
// water edges and the right stake) and its distance/height pairs, five a line.
#include <string>
#include <vector>

#include "formats/stake_file.h"
#include "model/survey.h"

namespace kawax {

// The file of the sections that have stake coordinates (cp932 ASCII, CR LF).
// Sections are named by their KP. Coordinates are written as iRIC takes them, x
// eastward and y northward: the survey's Y, then its X. `warnings` (cp932) lists
// the sections left out and those whose indices had to be assumed.
std::string WriteRivFile(const Survey& survey, const StakeFile& stakes,
                         std::vector<std::string>& warnings);

}  // namespace kawax
