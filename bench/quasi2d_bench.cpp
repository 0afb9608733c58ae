// Quasi-two-dimensional non-uniform flow over a full-capacity survey: 490 sections
// of 999 points with three division boundaries carrying trees. Goal: at most 2 s
// for the whole march.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "session/user_interface.h"
#include "compute/hydraulics/quasi2d_flow.h"
#include "bench_support.h"
#include "synthetic/synthetic_survey.h"

namespace kawax {
namespace {

void RunTable(benchmark::State& state, const Quasi2dConditions& conditions) {
  const Survey& survey = bench::FullSurvey();
  bench::QuietUserInterface ui(true);
  size_t bytes = 0;
  for (auto _ : state) {
    const auto table = QuasiTwoDimensionalFlowTable(survey, conditions, ui);
    if (!table) state.SkipWithError("no starting section");
    bytes = table ? table->size() : 0;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["table_bytes"] = static_cast<double>(bytes);
}

// The march settles every one of the 490 sections (the flow runs above the trees,
// whose tops stand 12 m above the section's datum).
void BM_Quasi2dMarchFullSurvey(benchmark::State& state) { RunTable(state, {0.0, 12.5, 20.0}); }
BENCHMARK(BM_Quasi2dMarchFullSurvey)->Unit(benchmark::kMillisecond);

// A discharge the canopy cannot pass: the second section does not converge and
// its millimetre table runs from half a metre above the bed to the bank height
// (about 7300 levels).
void BM_Quasi2dMillimetreTable(benchmark::State& state) { RunTable(state, {0.0, 12.9, 100.0}); }
BENCHMARK(BM_Quasi2dMillimetreTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kawax
