/*
 * Lists every validation case by id with the function that runs it, and decides when one check
 * passes. Callers take the list from ValidationCases, call each case's run to get a CaseResult,
 * and judge each of its checks with Passes.
 */
#include "validation/validation_cases.h"

#include <cmath>

#include "validation/case_support.h"

namespace kawax::validation {

bool Check::Passes() const {
  // A direction check passes only when the result lies above the reference by more than the
  // tolerance: with reference 10 and tolerance 0.01, a result of 10.01 fails and 10.02 passes.
  if (must_exceed) return Difference() > tolerance;
  // Otherwise the difference may fall on either side, and a result exactly at the tolerance still
  // passes.
  return std::fabs(Difference()) <= tolerance;
}

const std::vector<ValidationCase>& ValidationCases() {
  // Built once on the first call as a function-local static, so every caller gets the same vector
  // in this order. No case runs until a caller invokes its run. The GvfCase entries for one
  // profile differ only in their last argument.
  static const std::vector<ValidationCase> cases = {
      {"uniform-rectangle", UniformRectangleCase},
      {"uniform-trapezoid", UniformTrapezoidCase},
      {"m1-25", [] { return GvfCase("m1-25", "M1 backwater", "M1 背水曲線", 5.5, 25); }},
      {"m1-100", [] { return GvfCase("m1-100", "M1 backwater", "M1 背水曲線", 5.5, 100); }},
      {"m1-400", [] { return GvfCase("m1-400", "M1 backwater", "M1 背水曲線", 5.5, 400); }},
      {"m2-25", [] { return GvfCase("m2-25", "M2 drawdown", "M2 低下背水曲線", 2.72, 25); }},
      {"m2-100", [] { return GvfCase("m2-100", "M2 drawdown", "M2 低下背水曲線", 2.72, 100); }},
      {"m2-400", [] { return GvfCase("m2-400", "M2 drawdown", "M2 低下背水曲線", 2.72, 400); }},
      {"macdonald", MacDonaldCase},
      {"wide-channel", WideChannelCase},
      {"shallow", ShallowCase},
      {"steep", SteepCase},
      {"near-critical-v", NearCriticalVCase},
      {"near-critical-natural", NearCriticalNaturalCase},
      {"compound-steep", CompoundSteepCase},
      {"overtopping", OvertoppingCase},
      {"slope-break", SlopeBreakCase},
      {"drop", DropCase},
      {"width-change", WidthChangeCase},
      {"quasi2d-compound", Quasi2dCompoundCase},
      {"quasi2d-direction", Quasi2dDirectionCase},
      {"quasi2d-mass-balance", MassBalanceCase},
      {"capacity-normal-depth", CapacityNormalDepthCase},
      {"capacity-backwater", CapacityBackwaterCase},
      {"capacity-quasi2d", Quasi2dCapacityCase},
      {"capacity-freeboard-rank", FreeboardRankCase},
      {"calibration-exact", CalibrationExactCase},
      {"calibration-noise", CalibrationNoiseCase},
      {"calibration-split-discharge", CalibrationSplitDischargeCase},
      {"calibration-grid", CalibrationGridCase},
  };
  return cases;
}

}  // namespace kawax::validation
