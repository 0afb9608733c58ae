#pragma once
// 粗度係数の逆算: Manning's n per reach back-calculated from a flood's marks, as a
// typed request (the dialog's texts read), a run from the files to the table, the
// chart and the supplementary data file written again with the calibrated n, and
// the menu command that asks and shows.
#include <optional>
#include <string>
#include <vector>

#include "commands/command_result.h"
#include "compute/hydraulics/roughness_calibration.h"
#include "formats/flood_marks.h"
#include "model/document.h"

namespace kawax {

class UserInterface;
struct CalibrationTexts;
struct ViewState;

// "0,2.0,4.6,8.0": the KP bounds of the reaches, increasing; an empty text is one
// reach over the survey. False with `message` (cp932) naming what is wrong.
bool ReadReachBounds(const std::string& text, std::vector<double>& bounds, std::string& message);

// "0.010:0.100" (a colon or a tilde between): the bounds of n, 0 < low < high <= 1.
bool ReadRoughnessRange(const std::string& text, double& low, double& high, std::string& message);

struct CalibrationRequest {
  std::string marks_path;      // the flood marks file (UTF-8 path)
  std::string supp_path;       // the supplementary data file
  std::string discharge_path;  // the discharge by KP range; empty: settings.start's
  CalibrationSettings settings;
};

struct CalibrationRun {
  CommandResult shown;  // the table, the chart and the supplementary data with the n found
  bool cancelled = false;
  FloodMarks marks;
  CalibrationResult result;
};

// Reads the files and calibrates. A file that cannot be read (the failure names the
// file and line) or a calibration that cannot be done fails with the reason; a
// cancel from `progress` leaves `cancelled`.
CalibrationRun RunCalibration(const Survey& survey, const std::string& survey_path,
                              const CalibrationRequest& request, ProgressReporter* progress);

// The request of the dialog's texts: the same checks as the non-uniform flow's
// starting conditions, then the reaches, the bounds of n and the outlier distance.
// nullopt with `message` (cp932) for the first text that does not do.
std::optional<CalibrationRequest> ReadCalibrationTexts(const Survey& survey,
                                                       const CalibrationTexts& texts,
                                                       std::string& message);

// ツール → 粗度係数の逆算: asks for the files and conditions until they do (or the
// user cancels), calibrates with progress, and shows the table with the chart and
// a button that saves the supplementary data file with the calibrated n.
void RoughnessCalibrationCommand(Document& document, ViewState& view, UserInterface& ui);

}  // namespace kawax
