#pragma once
// Reading the numbers typed into the flow dialogs, and the starting conditions
// that the non-uniform and the quasi-two-dimensional flow share.
#include <optional>
#include <string>
#include <vector>

#include "model/survey.h"

namespace kawax {

// Reads a dialog text as one number in the C locale ("%f" / "%lf"), full-width
// digits, period, signs and spaces read as ASCII (base/typed_number.h). Blanks
// around the number are allowed; anything else, an empty text, infinity and NaN
// are not.
bool ReadNumberText(const std::string& text, float& value);
bool ReadNumberText(const std::string& text, double& value);

// The largest discharge a flow computation takes (m3/s): larger than any river's.
inline constexpr double kLargestDischarge = 1e6;

// A discharge a flow computation can take: above 0 and at most kLargestDischarge.
bool IsValidDischarge(double discharge);

// A discharge over a KP range, both ends included: a flow that changes along the
// river (a tributary's inflow, a diversion) is given as ranges that meet.
struct DischargeRange {
  double from_kp = 0;
  double to_kp = 0;
  double discharge = 0;
};

// The discharge of the range holding `kp`; where two ranges meet, the downstream
// one's (the section at a confluence still carries the flow below it). nullopt
// outside every range.
std::optional<double> DischargeAtKp(const std::vector<DischargeRange>& ranges, double kp);

// The height of the deepest bed of the starting section that a run from KP `kp`
// starts at (found as the computation finds it, within `tolerance` km): its
// legend-48 point, or its lowest point when it has none. nullopt when no section
// starts there, or it has no points.
std::optional<float> StartingBedHeight(const Survey& survey, double kp, double tolerance);

// Whether a starting level lies above the starting section's deepest bed; true when
// there is no starting section (the computation reports that itself).
bool IsAboveStartingBed(const Survey& survey, double kp, double level, double tolerance);

// The starting conditions of a non-uniform flow run, in single precision.
struct FlowConditions {
  float kp = 0;         // starting KP (km)
  float level = 0;      // starting water level (m)
  float discharge = 0;  // Q (m3/s)
};

}  // namespace kawax
