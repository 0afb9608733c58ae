#pragma once
// 粗度係数の逆算: Manning's n per reach back-calculated from a flood's marks. The
// pieces the desktop command and the batch tool share: reading the typed reaches and
// bounds, and one run from the two files to the table, the chart and the
// supplementary data file written again with the calibrated n.
#include <optional>
#include <string>
#include <vector>

#include "compute/hydraulics/roughness_calibration.h"
#include "compute/output/chart.h"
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
  std::string marks_path;  // the flood marks file (UTF-8 path)
  std::string supp_path;   // the supplementary data file
  CalibrationSettings settings;
};

struct CalibrationRun {
  FloodMarks marks;
  CalibrationResult result;
  std::string table;          // cp932, CR LF
  chart::Chart chart;         // the profile, the marks and the residuals
  std::string supplementary;  // the supplementary data file's bytes with the calibrated n
};

// Reads both files and calibrates. nullopt when a file cannot be read (the message
// names the file and line), the calibration cannot be done or was cancelled (the
// message says why); the user has been told.
std::optional<CalibrationRun> RunCalibration(const Document& document,
                                             const CalibrationRequest& request, UserInterface& ui);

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
