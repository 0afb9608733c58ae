#pragma once
// The capacity evaluation as the user gets it: the table (cp932, CR LF, one row
// per section, its KP first), the list of deficient stretches, and the three
// charts: the capacity diagram (流下能力図), the levels at the design discharge
// along the river, and the H-Q curve of one section.
#include <string>

#include "compute/capacity/capacity.h"
#include "compute/output/chart.h"

namespace kawax {

std::string FormatCapacityTable(const CapacityEvaluation& evaluation);

// The sections whose capacity at the planned high water level is below the design
// discharge, as stretches of consecutive sections; a line saying there are none
// when every section carries it. Empty without a design discharge.
std::string DeficientSectionsText(const CapacityEvaluation& evaluation, bool design_given);

// 流下能力図: the capacity at HWL and at the levee crown of each section as steps
// along the KP, the design discharge as a stepped line, the deficient sections
// shaded between capacity and design, and `current_kp` (when given) marked.
chart::Chart CapacityChart(const CapacityEvaluation& evaluation, const std::string& title,
                           std::optional<double> current_kp);

// 水位縦断: the level at the design discharge against the bed, the HWL, the crown
// and the crown less the freeboard; the sections ranked A or B marked.
chart::Chart DesignLevelChart(const CapacityEvaluation& evaluation, const std::string& title,
                              std::optional<double> current_kp);

// H-Q of the section of row `index` of the evaluation: the runs' levels by their
// marks, the fitted curve, and the HWL and the crown as horizontal lines.
chart::Chart RatingChart(const CapacityEvaluation& e, const CapacityRuns& runs, size_t index,
                         const std::string& title);

// The index of the row whose KP is nearest `kp` (within 0.0005 km); nullopt for none.
std::optional<size_t> CapacityRowAtKp(const CapacityEvaluation& evaluation, double kp);

}  // namespace kawax
