// The discharge capacity evaluation over a full-capacity survey (490 sections of
// 999 points): 60 discharges run on every core and evaluated, against one run of
// the same flow computation, in one benchmark program so that both see the same
// load. Goal: the evaluation takes at most 0.6 x 60 x one run, for the standard
// step and for the quasi-2D march. Wall time: the runs are on several threads.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "compute/capacity/capacity.h"
#include "compute/capacity/capacity_output.h"
#include "compute/hydraulics/nonuniform_flow.h"
#include "compute/hydraulics/quasi2d_flow.h"
#include "compute/hydraulics/section_geometry.h"
#include "formats/supplementary.h"
#include "base/progress.h"
#include "bench_support.h"

namespace kawax {
namespace {

constexpr int kRuns = 60;

// Every run starts 3 m above the first section's bed (the standard step) or at
// 12.5 m (above the trees of the quasi-2D march), as the flow benchmarks do; the
// discharges are spread around theirs.
CapacityRequest Request(CapacityMethod method) {
  const BedAndBankHeight bb = GetBedAndBankHeight(bench::FullSurvey(), 1);
  CapacityRequest request;
  request.method = method;
  request.start_rule = StartRule::kFixedLevel;
  const bool standard = method == CapacityMethod::kStandardStep;
  request.start_level = standard ? bb.bed + 3.0 : 12.5;
  for (int i = 1; i <= kRuns; ++i) request.discharges.push_back((standard ? 25.0 : 0.6) * i);
  request.design.single = standard ? 800 : 20;
  return request;
}

const SupplementaryData& Supplementary() {
  static const std::unique_ptr<SupplementaryData> data = [] {
    auto d = std::make_unique<SupplementaryData>();
    d->roughness.fill(0.03f);
    const Survey& survey = bench::FullSurvey();
    for (int s = 1; s <= survey.section_count; ++s) {
      d->high_water[static_cast<size_t>(s)] = GetBedAndBankHeight(survey, s).bed + 4.0f;
    }
    return d;
  }();
  return *data;
}

void RunEvaluation(benchmark::State& state, CapacityMethod method, unsigned threads = 0) {
  const Survey& survey = bench::FullSurvey();
  const CapacityRequest request = Request(method);
  for (auto _ : state) {
    std::string message;
    const auto outcome =
        EvaluateDischargeCapacity(survey, Supplementary(), request, nullptr, message, threads);
    if (!outcome) state.SkipWithError("no evaluation");
    const std::string table = outcome ? FormatCapacityTable(outcome->evaluation) : "";
    benchmark::DoNotOptimize(table.data());
  }
}

void BM_CapacityStandardStep60(benchmark::State& state) {
  RunEvaluation(state, CapacityMethod::kStandardStep);
}
// Wall time and the CPU time of every thread: on a loaded machine the threads do
// not get both cores, and the CPU time then shows what the runs cost.
BENCHMARK(BM_CapacityStandardStep60)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The same 60 runs one after another on one thread: the parallel speed-up.
void BM_CapacityStandardStep60OneThread(benchmark::State& state) {
  RunEvaluation(state, CapacityMethod::kStandardStep, 1);
}
BENCHMARK(BM_CapacityStandardStep60OneThread)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// One standard step of the set (its middle discharge), rows only.
void BM_CapacityOneStandardStep(benchmark::State& state) {
  const Survey& survey = bench::FullSurvey();
  const CapacityRequest request = Request(CapacityMethod::kStandardStep);
  const FlowConditions conditions{survey.section(1).header.kp,
                                  static_cast<float>(request.start_level),
                                  static_cast<float>(request.discharges[kRuns / 2])};
  for (auto _ : state) {
    const StandardStepResult result =
        StandardStepTable(survey, conditions, Supplementary().roughness);
    benchmark::DoNotOptimize(result.rows.data());
  }
}
BENCHMARK(BM_CapacityOneStandardStep)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_CapacityQuasi2d60(benchmark::State& state) {
  RunEvaluation(state, CapacityMethod::kQuasi2d);
}
BENCHMARK(BM_CapacityQuasi2d60)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_CapacityOneQuasi2dMarch(benchmark::State& state) {
  const Survey& survey = bench::FullSurvey();
  const CapacityRequest request = Request(CapacityMethod::kQuasi2d);
  const Quasi2dConditions conditions{survey.section(1).header.kp, request.start_level,
                                     request.discharges[kRuns / 2]};
  ProgressReporter quiet;
  for (auto _ : state) {
    const auto result = QuasiTwoDimensionalFlowRows(survey, conditions, quiet);
    benchmark::DoNotOptimize(result->rows.data());
  }
}
BENCHMARK(BM_CapacityOneQuasi2dMarch)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
}  // namespace kawax
