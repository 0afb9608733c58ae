#pragma once
// Heights of every section along the river, one line per section: the deepest bed
// and the levee shoulders from the points, the inland, levee-toe and stake heights
// from the header values.
#include <optional>
#include <string>

#include "model/survey.h"

namespace kawax {

// The deepest bed height of the table: the height of the section's legend-48 point
// when it has exactly one; none with no or several.
std::optional<float> DeepestBedHeight(const Section& section);

// The levee heights of the table: on each side of the deepest bed (which belongs to
// both), the height of its legend-3 point when it has exactly one.
struct LeveeHeights {
  std::optional<float> left, right;
};
LeveeHeights LeveeHeightsOf(const Section& section);

// The result texts (cp932, CR LF), header line and one line per section.
std::string DeepestBedHeightText(const Survey& survey);
std::string LeveeHeightText(const Survey& survey);
std::string InlandHeightText(const Survey& survey);
std::string LeveeToeHeightText(const Survey& survey);
std::string StakeHeightText(const Survey& survey);

}  // namespace kawax
