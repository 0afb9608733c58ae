// Loading and saving a full-capacity survey, and the undo snapshot's copy.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/file_bytes.h"
#include "formats/native_file.h"
#include "synthetic/synthetic_survey.h"

namespace kawax {
namespace {

// The native bytes are made once, outside any timing, so the load benchmark reads the same content
// every run.
const std::string& FullSurveyBytes() {
  static const std::string bytes = [] {
    auto survey = MakeSurvey();
    synthetic::MakeFullSurvey(*survey);
    return WriteNativeSurvey(*survey);
  }();
  return bytes;
}

void BM_LoadFullSurvey(benchmark::State& state) {
  const std::string path = "/tmp/kawax_bench_full.csv";
  std::string error;
  // The file is written once before the loop, so each iteration times only reading it into the
  // same document.
  SaveFileSafely(path, FullSurveyBytes(), error);
  Document document;
  for (auto _ : state) {
    std::string message;
    if (!LoadNativeFile(path, document, message)) state.SkipWithError("load failed");
  }
  // The temporary file is removed only after the loop ends.
  std::remove(path.c_str());
}
BENCHMARK(BM_LoadFullSurvey)->Unit(benchmark::kMillisecond);

void BM_SaveFullSurvey(benchmark::State& state) {
  auto survey = MakeSurvey();
  synthetic::MakeFullSurvey(*survey);
  const std::string path = "/tmp/kawax_bench_save.csv";
  for (auto _ : state) {
    std::string message;
    if (!SaveNativeFile(path, *survey, message)) state.SkipWithError("save failed");
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_SaveFullSurvey)->Unit(benchmark::kMillisecond);

// Each iteration times a full copy out of the survey and a full copy back, as an undo would take
// and then restore.
void BM_SnapshotFullSurvey(benchmark::State& state) {
  auto survey = MakeSurvey();
  synthetic::MakeFullSurvey(*survey);
  auto snapshot = std::make_unique<SurveyData>();
  for (auto _ : state) {
    *snapshot = *survey;  // take
    benchmark::DoNotOptimize(snapshot.get());
    // The cast makes the assignment write through the survey's SurveyData part, the part the
    // snapshot holds.
    static_cast<SurveyData&>(*survey) = *snapshot;  // restore
    // ClobberMemory makes the restored writes count as observed, so they cannot be skipped.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SnapshotFullSurvey)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kawax
