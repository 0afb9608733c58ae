// Hydraulic computations on a full-capacity survey: the standard step over 490
// sections of 999 points (goal: at most 200 ms), the same for a flow so shallow that
// every section needs its critical level (no goal), and the uniform flow step
// table of one 999-point section at the smallest step (goal: at most 20 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "compute/hydraulics/nonuniform_flow.h"
#include "compute/hydraulics/section_geometry.h"
#include "compute/hydraulics/uniform_flow.h"
#include "bench_support.h"
#include "synthetic/synthetic_survey.h"

namespace kawax {
namespace {

void RunStandardStep(benchmark::State& state, float depth, float discharge) {
  const Survey& survey = bench::FullSurvey();
  auto roughness = std::make_unique<SectionRoughness>();
  roughness->fill(0.03f);
  const BedAndBankHeight bb = GetBedAndBankHeight(survey, 1);
  const FlowConditions conditions{0.0f, bb.bed + depth, discharge};
  for (auto _ : state) {
    // The rows and the table's text, as the command shows them.
    const StandardStepResult result = StandardStepTable(survey, conditions, *roughness);
    if (result.outcome != StandardStepOutcome::kComplete) state.SkipWithError("incomplete");
    const std::string text = FormatStandardStepTable(result);
    benchmark::DoNotOptimize(text.data());
  }
}

void BM_NonUniformFlowFullSurvey(benchmark::State& state) { RunStandardStep(state, 3.0f, 800.0f); }
BENCHMARK(BM_NonUniformFlowFullSurvey)->Unit(benchmark::kMillisecond);

// 0.2 m deep: the bracket's first low end, half a metre above the bed, lies above
// the balance in every section, which then starts again from its critical level.
void BM_NonUniformFlowShallowFullSurvey(benchmark::State& state) {
  RunStandardStep(state, 0.2f, 2.0f);
}
BENCHMARK(BM_NonUniformFlowShallowFullSurvey)->Unit(benchmark::kMillisecond);

void BM_UniformFlowStepTable999Points(benchmark::State& state) {
  const Section& section = bench::FullSurvey().section(1);
  for (auto _ : state) {
    const std::string text = UniformFlowStepTable(section, 0.01f, 1000.0f, 0.03f);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_UniformFlowStepTable999Points)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kawax
