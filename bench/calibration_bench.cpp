// Roughness calibration on a full-capacity survey: five reaches, 200 flood marks
// (goal: at most the time of 40 full standard steps). The pair is measured in one
// run: the calibration, and the full standard step it is compared with, rows only.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_support.h"
#include "compute/hydraulics/nonuniform_flow.h"
#include "compute/hydraulics/roughness_calibration.h"
#include "compute/hydraulics/section_geometry.h"

namespace kawax {
namespace {

struct CalibrationCase {
  std::unique_ptr<SectionRoughness> given = std::make_unique<SectionRoughness>();
  CalibrationSettings settings;
  FloodMarks marks;
};

// The flow of the non-uniform flow benchmark (3 m deep at the first section, 800
// m3/s); marks made from its profile with n = 0.03, 200 lines between sections,
// each bank's level moved by a few centimetres.
const CalibrationCase& Case() {
  static const CalibrationCase c = [] {
    CalibrationCase made;
    const Survey& survey = bench::FullSurvey();
    made.given->fill(0.03f);
    const BedAndBankHeight bb = GetBedAndBankHeight(survey, 1);
    made.settings.start = {survey.section(1).header.kp, bb.bed + 3.0f, 800.0f};
    const StandardStepResult profile = StandardStepTable(survey, made.settings.start, *made.given);
    const double first = survey.section(1).header.kp;
    const double last = survey.section(survey.section_count).header.kp;
    for (int r = 0; r <= 5; ++r)
      made.settings.reach_bounds.push_back(first + (last - first) * r / 5);
    for (int m = 0; m < 200; ++m) {
      const size_t i = 1 + static_cast<size_t>(m) * (profile.rows.size() - 2) / 200;
      const StandardStepRow& a = profile.rows[i];
      const StandardStepRow& b = profile.rows[i + 1];
      FloodMark mark;
      mark.kp = (static_cast<double>(a.kp) + b.kp) / 2;
      const double level = (a.level + b.level) / 2;
      mark.left = level + 0.01 * (m % 7 - 3);
      mark.right = level - 0.01 * (m % 5 - 2);
      made.marks.marks.push_back(mark);
    }
    return made;
  }();
  return c;
}

void BM_CalibrationFiveReaches200Marks(benchmark::State& state) {
  const CalibrationCase& c = Case();
  for (auto _ : state) {
    const CalibrationResult result =
        CalibrateRoughness(bench::FullSurvey(), c.marks, *c.given, c.settings);
    if (result.outcome != CalibrationOutcome::kDone) state.SkipWithError("not calibrated");
    benchmark::DoNotOptimize(result.reaches.data());
  }
}
BENCHMARK(BM_CalibrationFiveReaches200Marks)->Unit(benchmark::kMillisecond);

// The unit of the goal: one standard step over the whole survey, rows only.
void BM_CalibrationPairFullStandardStep(benchmark::State& state) {
  const CalibrationCase& c = Case();
  for (auto _ : state) {
    const StandardStepResult result =
        StandardStepTable(bench::FullSurvey(), c.settings.start, *c.given);
    if (result.outcome != StandardStepOutcome::kComplete) state.SkipWithError("incomplete");
    benchmark::DoNotOptimize(result.rows.data());
  }
}
BENCHMARK(BM_CalibrationPairFullStandardStep)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kawax
