// Overlay refresh: every step to another section looks the current KP up in each
// overlay file again. With nine full-capacity overlay files (490 sections of 999
// points) a step should take no more than 10 ms: the files are indexed by KP once,
// when they are opened, and a step reads one section of each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_support.h"
#include "base/file_bytes.h"
#include "formats/native_file.h"
#include "session/overlay.h"

namespace kawax {
namespace {

class NineFullOverlays {
 public:
  NineFullOverlays() {
    if (!SaveFileSafely(path_, WriteNativeSurvey(bench::FullSurvey()), error)) return;
    overlays.active = true;
    overlays.count = kMaxOverlays;
    for (int n = 1; n <= kMaxOverlays; ++n) {
      // Nine files of other years: the same bytes under nine names.
      const std::string path = path_ + std::to_string(n);
      std::filesystem::copy_file(path_, path, std::filesystem::copy_options::overwrite_existing);
      overlays.paths[static_cast<size_t>(n)] = path;
    }
  }
  ~NineFullOverlays() {
    std::filesystem::remove(path_);
    for (int n = 1; n <= kMaxOverlays; ++n) std::filesystem::remove(path_ + std::to_string(n));
  }
  Overlays overlays;
  std::string error;

 private:
  const std::string path_ =
      (std::filesystem::temp_directory_path() / "kawax-bench-overlay.csv").string();
};

// Steps between the first and the last section, as 進む and 戻る at both ends of a
// survey do; the files were indexed when they were opened (the first refresh).
void BM_StepWithNineFullOverlays(benchmark::State& state) {
  NineFullOverlays files;
  if (!files.error.empty()) {
    state.SkipWithError(files.error.c_str());
    return;
  }
  const Survey& full = bench::FullSurvey();
  const float kps[2] = {full.section(1).header.kp, full.section(full.section_count).header.kp};
  bench::QuietUserInterface ui(true);
  RefreshOverlays(files.overlays, ui, kps[0]);
  int step = 0;
  for (auto _ : state) {
    RefreshOverlays(files.overlays, ui, kps[++step % 2]);
    benchmark::DoNotOptimize(files.overlays.section(9).header.kp);
  }
}
BENCHMARK(BM_StepWithNineFullOverlays)->Unit(benchmark::kMillisecond);

// Opening an overlay reads its file through once, to index it.
void BM_IndexAFullOverlayFile(benchmark::State& state) {
  NineFullOverlays files;
  if (!files.error.empty()) {
    state.SkipWithError(files.error.c_str());
    return;
  }
  OverlayFileIndex index;
  std::string message;
  for (auto _ : state) {
    IndexOverlayFile(files.overlays.paths[1], index, message);
    benchmark::DoNotOptimize(index.sections.size());
  }
}
BENCHMARK(BM_IndexAFullOverlayFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kawax
