// The survey comparison of two full-capacity surveys (490 sections of 999 points):
// the cut and fill of every section, the changes below the planned high water
// level, the reach volumes and the table (goal: at most 100 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "bench_support.h"
#include "compute/compare/comparison_table.h"
#include "compute/compare/survey_comparison.h"
#include "synthetic/synthetic_survey.h"

namespace kawax {
namespace {

// The full survey again, its bed lowered by 0.3 m and every point moved 0.05 m
// along L, so that no two lines share their break points.
const Survey& OlderSurvey() {
  static const std::unique_ptr<Survey> older = [] {
    auto survey = MakeSurvey();
    synthetic::MakeFullSurvey(*survey);
    for (int s = 1; s <= survey->section_count; ++s) {
      Section& section = survey->section(s);
      for (int k = 1; k <= section.header.point_count; ++k) {
        section.points[static_cast<size_t>(k)].l += 0.05f;
      }
    }
    ShiftHeights(*survey, -0.3f);
    return survey;
  }();
  return *older;
}

// A planned high water level halfway up every section.
const WaterLevels& Levels() {
  static const WaterLevels levels = [] {
    WaterLevels l;
    const Survey& survey = bench::FullSurvey();
    for (int s = 1; s <= survey.section_count; ++s) {
      const Section& section = survey.section(s);
      float low = section.points[1].h, high = low;
      for (int k = 1; k <= section.header.point_count; ++k) {
        low = std::min(low, section.points[static_cast<size_t>(k)].h);
        high = std::max(high, section.points[static_cast<size_t>(k)].h);
      }
      l.high[static_cast<size_t>(s)] = (low + high) * 0.5f;
    }
    return l;
  }();
  return levels;
}

void BM_CompareFullSurveys(benchmark::State& state) {
  const Survey& base = bench::FullSurvey();
  const ComparedSurvey other{&OlderSurvey(), "older.csv", WaterLevels()};
  for (auto _ : state) {
    const Comparison comparison = CompareSurveys(base, "base.csv", Levels(), std::span(&other, 1));
    benchmark::DoNotOptimize(ComparisonText(comparison));
  }
}
BENCHMARK(BM_CompareFullSurveys)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kawax
