// Reading and writing the exchange files of a full-capacity survey (490 sections of
// 999 points): the DB format both ways, the longitudinal result file and the HEC-RAS
// geometry both ways (every section thinned to 500 points on the way out).
#include <benchmark/benchmark.h>

#include <string>

#include "formats/db_file.h"
#include "formats/hecras_geometry.h"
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

// Stakes for every section, so that the cut lines and the reach line are written too.
StakeFile FullSurveyStakes() {
  StakeFile stakes;
  const Survey& survey = bench::FullSurvey();
  for (int s = 1; s <= survey.section_count; ++s) {
    const double north = -50000.0 + 200.0 * s;
    stakes.stakes.push_back({survey.section(s).header.kp, north, 12000.5, north, 12500.25, s});
  }
  return stakes;
}

void BM_WriteHecRasFullSurvey(benchmark::State& state) {
  const StakeFile stakes = FullSurveyStakes();
  HecRasExportOptions options;
  options.stakes = &stakes;
  for (auto _ : state) {
    const HecRasExport result = WriteHecRasGeometry(bench::FullSurvey(), options);
    if (!result.error.empty()) state.SkipWithError("write failed");
    benchmark::DoNotOptimize(result.bytes);
  }
}
BENCHMARK(BM_WriteHecRasFullSurvey)->Unit(benchmark::kMillisecond);

void BM_ReadHecRasFullSurvey(benchmark::State& state) {
  const StakeFile stakes = FullSurveyStakes();
  HecRasExportOptions options;
  options.stakes = &stakes;
  const std::string bytes = WriteHecRasGeometry(bench::FullSurvey(), options).bytes;
  auto survey = MakeSurvey();
  for (auto _ : state) {
    HecRasImport result;
    ReadError error;
    if (!ReadHecRasGeometry(bytes, {}, *survey, result, error)) state.SkipWithError("read failed");
  }
}
BENCHMARK(BM_ReadHecRasFullSurvey)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kawax
