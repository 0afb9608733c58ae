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

std::string DbBytes(const Survey& survey, const SupplementaryData& supplementary) {
  std::string bytes, message;
  WriteDbSurvey(survey, supplementary, bytes, message);
  return bytes;
}

void BM_WriteDbFullSurvey(benchmark::State& state) {
  SupplementaryData supplementary;
  std::string bytes, message;
  for (auto _ : state) {
    if (!WriteDbSurvey(bench::FullSurvey(), supplementary, bytes, message)) {
      state.SkipWithError("write failed");
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_WriteDbFullSurvey)->Unit(benchmark::kMillisecond);

void BM_ReadDbFullSurvey(benchmark::State& state) {
  const std::string bytes = DbBytes(bench::FullSurvey(), SupplementaryData());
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
