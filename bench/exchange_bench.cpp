// Reading and writing the exchange files of a full-capacity survey (490 sections of
// 999 points): the DB format both ways and the longitudinal result file.
#include <benchmark/benchmark.h>

#include <string>

#include "formats/db_file.h"
#include "formats/longitudinal_file.h"
#include "formats/supplementary.h"
#include "bench_support.h"
#include "synthetic/synthetic_survey.h"

namespace kawax {
namespace {

void BM_WriteDbFullSurvey(benchmark::State& state) {
  SupplementaryData supplementary;
  for (auto _ : state) {
    benchmark::DoNotOptimize(WriteDbSurvey(bench::FullSurvey(), supplementary));
  }
}
BENCHMARK(BM_WriteDbFullSurvey)->Unit(benchmark::kMillisecond);

void BM_ReadDbFullSurvey(benchmark::State& state) {
  const std::string bytes = WriteDbSurvey(bench::FullSurvey(), SupplementaryData());
  auto survey = MakeSurvey();
  for (auto _ : state) {
    ReadError error;
    if (!ReadDbSurvey(bytes, *survey, error)) state.SkipWithError("read failed");
  }
}
BENCHMARK(BM_ReadDbFullSurvey)->Unit(benchmark::kMillisecond);

void BM_WriteLongitudinalFullSurvey(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(WriteLongitudinalFile(bench::FullSurvey()));
}
BENCHMARK(BM_WriteLongitudinalFullSurvey)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kawax
