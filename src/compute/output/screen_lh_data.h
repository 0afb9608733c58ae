#pragma once
// The points of the plot as text: one column pair (L, H) for the current section
// and one for each overlay section, one line per point index.
#include <string>

#include "model/survey.h"

namespace kawax {

// The result text (cp932, CR LF) for section `current_section` and overlays 1 to
// the survey's overlay count. Sections shorter than the longest fill their pair with
// blanks, so every line has the same number of commas.
std::string ScreenLhDataText(const Survey& survey, int current_section);

}  // namespace kawax
