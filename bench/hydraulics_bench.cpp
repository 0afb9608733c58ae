// Hydraulic computations on a full-capacity survey: the standard step over 490
// sections of 999 points (goal: at most 0.5 s), and the uniform flow step table of
// one 999-point section at the smallest step (goal: at most 20 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "compute/hydraulics/nonuniform_flow.h"
#include "compute/hydraulics/section_geometry.h"
#include "compute/hydraulics/uniform_flow.h"
#include "bench_support.h"
#include "synthetic/synthetic_survey.h"

namespace kawax {
namespace {

void BM_NonUniformFlowFullSurvey(benchmark::State& state) {
  const Survey& survey = bench::FullSurvey();
  auto roughness = std::make_unique<SectionRoughness>();
  roughness->fill(0.03f);
  const BedAndBankHeight bb = GetBedAndBankHeight(survey, 1);
  const FlowConditions conditions{0.0f, bb.bed + 3.0f, 800.0f};
  for (auto _ : state) {
    const StandardStepResult result = StandardStepTable(survey, conditions, *roughness);
    if (result.outcome != StandardStepOutcome::kComplete) state.SkipWithError("incomplete");
    benchmark::DoNotOptimize(result.text.data());
  }
}
BENCHMARK(BM_NonUniformFlowFullSurvey)->Unit(benchmark::kMillisecond);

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
