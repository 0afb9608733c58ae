#pragma once
// Manning's n back-calculated from flood marks (逆算粗度): the roughness of each
// reach that brings the computed water-surface profile of a flood nearest the
// levels the flood left on the banks.
//
// The reaches are calibrated one after another from downstream. With the reaches
// below fixed, the level at a reach's downstream end is fixed too, so each trial n
// marches the standard step (or the quasi-two-dimensional march) over that reach
// only, from that level; the reach's n is the one of least root-mean-square of
// (computed - observed) over its marks, both banks counting as samples, found by a
// golden-section search on the 0.0001 grid of n (0.001 for the quasi-two-
// dimensional march) inside the bounds and closed by comparing its neighbours on
// the grid.
// A mark between two sections compares with the level interpolated linearly in KP.
#include <string>
#include <vector>

#include "compute/hydraulics/flow_input.h"
#include "compute/hydraulics/nonuniform_flow.h"
#include "formats/flood_marks.h"

namespace kawax {

class ProgressReporter;

// How the profile is computed: the standard step with the n of each section, or
// the quasi-two-dimensional march, whose trial n is the main channel's (the
// subsection holding the deepest bed, its two facing boundary values), the
// floodplains keeping the division boundaries' n.
enum class CalibrationMethod { kStandardStep, kQuasi2d };

struct CalibrationSettings {
  FlowConditions start;  // starting KP, the level observed there and the discharge
  // The flood's discharge by KP range; empty: the starting discharge everywhere.
  std::vector<DischargeRange> discharge_ranges;
  // KP boundaries between which n is one value, increasing: reach j runs over the
  // sections above bound j - 1 up to bound j, the first from the starting section.
  // Empty: one reach from the starting section to the last section.
  std::vector<double> reach_bounds;
  double n_low = 0.010;
  double n_high = 0.100;
  // A mark farther than this from the calibrated profile is an outlier (m).
  double outlier_distance = 0.5;
  // Leave the outliers out and calibrate once more.
  bool drop_outliers = false;
  CalibrationMethod method = CalibrationMethod::kStandardStep;
};

enum class Bank { kLeft, kRight };

// One sample: one bank's mark of one line of the marks file.
struct MarkSample {
  size_t mark = 0;  // index into FloodMarks::marks
  Bank bank = Bank::kLeft;
  double kp = 0;
  double observed = 0;
  double computed = 0;   // on the calibrated profile; only when reach > 0
  int reach = 0;         // 1-based; 0 when the mark lies outside every reach
  bool outlier = false;  // farther than the outlier distance from the profile
  bool used = false;     // counted in the calibration

  double Residual() const { return computed - observed; }
};

struct ReachCalibration {
  int first_section = 0;  // the sections that take this reach's n
  int last_section = 0;
  double kp_from = 0;  // the KP of the reach's downstream end
  double kp_to = 0;    // the KP of its last section
  float n = 0;
  // False when the reach has no mark: it keeps the n of the reach below it (the
  // first reach keeps the supplementary data's).
  bool calibrated = false;
  int samples = 0;     // marks counted
  double rms = 0;      // of their residuals (m)
  double largest = 0;  // the residual of largest magnitude, with its sign (m)
  int trials = 0;      // marches of the reach the search took
};

enum class CalibrationOutcome {
  kDone,
  kCancelled,
  kNoStartingSection,  // no section at or above the starting KP
  kNoStartingArea,     // the starting level wets nothing of the starting section
  kProblem,            // `problem` says what (reaches, marks, roughness)
};

struct CalibrationResult {
  CalibrationOutcome outcome = CalibrationOutcome::kDone;
  std::string problem;  // cp932
  std::vector<ReachCalibration> reaches;
  std::vector<MarkSample> samples;
  // The calibrated n at the reaches' sections, 999 at every other section.
  SectionRoughness calibrated;
  // The n the profile was computed with: the calibrated n, the given n elsewhere.
  SectionRoughness roughness;
  // The profile with the calibrated n from the starting section to the last reach's
  // last section.
  StandardStepResult profile;
  bool second_pass = false;  // the outliers were left out and the reaches calibrated again
};

// Calibrates the reaches of `settings` against `marks`. `given` is the roughness of
// the supplementary data. `progress` hears of every section marched and may stop
// the calibration by answering false.
CalibrationResult CalibrateRoughness(const Survey& survey, const FloodMarks& marks,
                                     const SectionRoughness& given,
                                     const CalibrationSettings& settings,
                                     ProgressReporter* progress = nullptr);

// The root-mean-square residual of the used samples of reach `reach` (1-based) when
// that reach alone takes the roughness `n` and the reaches below it keep `result`'s
// calibrated n; for checking a calibration against other values of n.
double ReachRms(const Survey& survey, const CalibrationResult& result,
                const CalibrationSettings& settings, int reach, float n);

// The result as a table (cp932, CR LF): the conditions, a line per reach, a line
// per mark sample.
std::string FormatCalibrationTable(const CalibrationResult& result, const FloodMarks& marks,
                                   const CalibrationSettings& settings);

}  // namespace kawax
