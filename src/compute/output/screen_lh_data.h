#pragma once
// The points of the plot as text: one column pair (L, H) for the current section
// and one for each overlay section, one line per point index.
#include <string>
#include <vector>

#include "model/survey.h"

namespace kawax {

// The result text (cp932, CR LF) for section `current` and the overlay sections
// shown with it, in order. Sections shorter than the longest fill their pair with
// blanks, so every line has the same number of commas.
std::string ScreenLhDataText(const Section& current,
                             const std::vector<const Section*>& overlay_sections);

}  // namespace kawax
