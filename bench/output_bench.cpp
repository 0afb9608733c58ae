// Every numeric output over a full-capacity survey (goal: at most 50 ms each).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "compute/output/division_section_data.h"
#include "compute/output/form22_report.h"
#include "compute/output/section_level_outputs.h"
#include "compute/output/water_level_outputs.h"
#include "bench_support.h"
#include "synthetic/synthetic_survey.h"

namespace kawax {
namespace {

// Levels that put water between the levee shoulders of every section: at the middle
// and at a quarter of its height range.
const WaterLevels& FullLevels() {
  // Built on the first call and shared by every water-level benchmark, so its scan of the survey's
  // points is never timed.
  static const WaterLevels levels = [] {
    WaterLevels l;
    const Survey& survey = bench::FullSurvey();
    for (int s = 1; s <= survey.section_count; ++s) {
      const Section& section = survey.section(s);
      // Low and high start from point 1 and the loop then covers points 1 to point_count, since
      // points are numbered from 1.
      float low = section.points[1].h, high = low;
      for (int k = 1; k <= section.header.point_count; ++k) {
        low = std::min(low, section.point(k).h);
        high = std::max(high, section.point(k).h);
      }
      // With a lowest point of 2.0 m and a highest of 10.0 m, the high level is 6.0 m and the low
      // level 4.0 m.
      l.high[static_cast<size_t>(s)] = low + (high - low) * 0.5f;
      l.low[static_cast<size_t>(s)] = low + (high - low) * 0.25f;
    }
    return l;
  }();
  return levels;
}

// Each instantiation binds one table function at compile time; passing its string to DoNotOptimize
// keeps the call from being dropped.
template <std::string (*Table)(const Survey&)>
void BM_Table(benchmark::State& state) {
  const Survey& survey = bench::FullSurvey();
  for (auto _ : state) benchmark::DoNotOptimize(Table(survey));
}

// The levels are fetched before the timing loop, so their one-time construction falls outside the
// measurement.
template <std::string (*Table)(const Survey&, const WaterLevels&)>
void BM_WaterTable(benchmark::State& state) {
  const Survey& survey = bench::FullSurvey();
  const WaterLevels& levels = FullLevels();
  for (auto _ : state) benchmark::DoNotOptimize(Table(survey, levels));
}

// Name replaces the template instantiation's generated name with a short one in the report.
BENCHMARK(BM_WaterTable<AverageBedHeightText>)
    ->Name("BM_AverageBedHeight")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WaterTable<FlowAreaText>)->Name("BM_FlowArea")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WaterTable<RiverWidthText>)->Name("BM_RiverWidth")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table<DeepestBedHeightText>)
    ->Name("BM_DeepestBedHeight")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table<LeveeHeightText>)->Name("BM_LeveeHeight")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table<InlandHeightText>)->Name("BM_InlandHeight")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table<LeveeToeHeightText>)->Name("BM_LeveeToeHeight")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table<StakeHeightText>)->Name("BM_StakeHeight")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table<Form22ReportText>)->Name("BM_Form22Report")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table<DivisionSectionDataText>)
    ->Name("BM_DivisionSectionData")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kawax
