#pragma once
// The validation cases of the flow computations: each runs the program's
// computation on a prismatic channel written as a survey file and compares its
// numbers with a reference worked out independently (validation/open_channel.h).
// The test suite checks every case against its tolerance; the report tool writes
// the same cases as docs/validation.md with a chart per profile.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "compute/output/chart.h"

namespace kawax::validation {

// How a check's numbers read: heights and lengths in metres (differences then
// in millimetres), counts, ratios, or other quantities with their unit named.
enum class Unit { kMetre, kCount, kRatio, kOther };

struct Check {
  std::string quantity;  // what is compared
  Unit unit = Unit::kMetre;
  double reference = 0;
  double result = 0;  // the program's
  double tolerance = 0;
  // A direction check: the result must lie above the reference by more than the
  // tolerance, instead of within it.
  bool must_exceed = false;

  double Difference() const { return result - reference; }
  bool Passes() const;
};

// Texts are plain ASCII, or cp932 where they quote the program.
struct CaseResult {
  std::string title;
  std::string setup;                  // channel and flow
  std::string reference;              // what the reference is and how it is computed
  std::string tolerance;              // why the tolerances are what they are
  std::vector<Check> checks;          // the first one sums the case up
  std::optional<chart::Chart> chart;  // computed and reference levels along the channel
};

struct ValidationCase {
  std::string id;  // short name, also the chart's file name
  std::function<CaseResult()> run;
};

const std::vector<ValidationCase>& ValidationCases();

}  // namespace kawax::validation
