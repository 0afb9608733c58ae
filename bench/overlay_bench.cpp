// Overlay refresh: every step to another section reads each overlay file again, so
// a step with nine full-capacity overlay files (490 sections of 999 points), the KP
// in the last section of each, should take no more than 300 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_support.h"
#include "base/file_bytes.h"
#include "formats/native_file.h"
#include "session/overlay.h"
#include "model/document.h"

namespace kawax {
namespace {

void BM_RefreshNineFullOverlaysAtLastKp(benchmark::State& state) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "kawax-bench-overlay.csv").string();
  std::string error;
  if (!SaveFileSafely(path, WriteNativeSurvey(bench::FullSurvey()), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Overlays overlays;
  overlays.active = true;
  overlays.count = kMaxOverlays;
  for (int n = 1; n <= kMaxOverlays; ++n) overlays.paths[static_cast<size_t>(n)] = path;
  // The last section: every file is read to its end.
  const float kp = bench::FullSurvey().section(bench::FullSurvey().section_count).header.kp;
  bench::QuietUserInterface ui(true);
  for (auto _ : state) {
    RefreshOverlays(overlays, ui, kp);
    benchmark::DoNotOptimize(overlays.section(1).header.point_count);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_RefreshNineFullOverlaysAtLastKp)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kawax
