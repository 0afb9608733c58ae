/*
 * Parses dialog numbers, checks discharges and starting levels, and picks the discharge for a KP
 * from ranges. StartingBedHeight finds the starting section the same way the run does, and
 * IsAboveStartingBed builds on it.
 */
#include "compute/hydraulics/flow_input.h"

#include <algorithm>
#include <cmath>

#include "base/typed_number.h"
#include "model/section_queries.h"

namespace kawax {

bool ReadNumberText(const std::string& text, float& value) {
  // Any result but a plain number, such as empty text, counts as a failure.
  return ReadTypedNumber(text, value) == TypedNumber::kNumber;
}

bool ReadNumberText(const std::string& text, double& value) {
  return ReadTypedNumber(text, value) == TypedNumber::kNumber;
}

bool IsValidDischarge(double discharge) {
  // 0 and negative discharges fail; exactly 1e6 passes.
  return discharge > 0.0 && discharge <= kLargestDischarge;
}

std::optional<float> StartingBedHeight(const Survey& survey, double kp, double tolerance) {
  const int s = FirstSectionAtOrAboveKp(survey, kp, tolerance);
  if (s < 1) return std::nullopt;
  const Section& section = survey.section(s);
  // Points beyond kMaxPoints are ignored even when the header counts more.
  const int n = std::min(section.header.point_count, kMaxPoints);
  if (n < 1) return std::nullopt;
  const DeepestBedSearch deepest = FindDeepestBed(section);
  // With legend-48 points, the search's last one gives the height.
  if (deepest.count > 0) return section.point(deepest.last).h;
  float lowest = section.point(1).h;
  for (int k = 2; k <= n; ++k) lowest = std::min(lowest, section.point(k).h);
  return lowest;
}

bool IsAboveStartingBed(const Survey& survey, double kp, double level, double tolerance) {
  const std::optional<float> bed = StartingBedHeight(survey, kp, tolerance);
  // With no starting section the check passes and the run reports that itself.
  return !bed || level > static_cast<double>(*bed);
}

std::optional<double> DischargeAtKp(const std::vector<DischargeRange>& ranges, double kp) {
  // KPs are stored in single precision: a range typed to the metre still holds the
  // section stored at its end.
  constexpr double kSlack = 5e-5;
  const DischargeRange* found = nullptr;
  for (const DischargeRange& r : ranges) {
    // With ranges 0–1.2 and 1.2–3.0 and KP 1.2, both match and the lower from_kp wins, giving the
    // downstream discharge.
    if (kp >= r.from_kp - kSlack && kp <= r.to_kp + kSlack &&
        (!found || r.from_kp < found->from_kp)) {
      found = &r;
    }
  }
  if (!found) return std::nullopt;
  return found->discharge;
}

}  // namespace kawax
