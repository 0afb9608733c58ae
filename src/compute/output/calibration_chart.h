#pragma once
// The chart of a roughness calibration: the profile computed with the calibrated
// n (bed, banks, level as the non-uniform flow chart draws them), the left- and
// right-bank flood marks as two kinds of symbol, and each mark's residual
// (computed - observed) as a bar on the right axis.
#include <string>

#include "compute/hydraulics/roughness_calibration.h"
#include "compute/output/chart.h"

namespace kawax {

chart::Chart CalibrationChart(const Survey& survey, const CalibrationResult& result,
                              const std::string& title);

// The chart's title for the survey file at `path` (UTF-8): the discharge and the
// reaches' n from downstream.
std::string CalibrationChartTitle(const std::string& path, const CalibrationResult& result);

}  // namespace kawax
