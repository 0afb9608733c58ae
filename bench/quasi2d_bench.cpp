// Quasi-two-dimensional non-uniform flow over a full-capacity survey: 490 sections
// of 999 points with three division boundaries carrying trees. Goal: at most 2 s
// for the whole march.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "edit/user_interface.h"
#include "hydraulics/quasi2d_flow.h"
#include "synthetic/synthetic_survey.h"

namespace kawax {
namespace {

// Answers nothing: the computation only reports its progress.
class SilentUserInterface : public UserInterface {
 public:
  void ShowMessage(const std::string&) override {}
  bool ShowResult(const std::string&) override { return true; }
  std::optional<std::string> ChooseOpenFile(const FileDialogSpec&) override { return {}; }
  std::optional<std::string> ChooseSaveFile(const FileDialogSpec&) override { return {}; }
  bool EditDialog(DialogKind, std::vector<std::string>&) override { return false; }
};

const Survey& FullSurvey() {
  static const std::unique_ptr<Survey> survey = [] {
    auto s = MakeSurvey();
    synthetic::MakeFullSurvey(*s);
    return s;
  }();
  return *survey;
}

void RunTable(benchmark::State& state, const Quasi2dConditions& conditions) {
  const Survey& survey = FullSurvey();
  SilentUserInterface ui;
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
void BM_Quasi2dMarchFullSurvey(benchmark::State& state) {
  RunTable(state, {0.0, 12.5, 20.0});
}
BENCHMARK(BM_Quasi2dMarchFullSurvey)->Unit(benchmark::kMillisecond);

// A discharge the canopy cannot pass: the second section does not converge and
// its millimetre table runs from half a metre above the bed to the bank height
// (about 7300 levels).
void BM_Quasi2dMillimetreTable(benchmark::State& state) {
  RunTable(state, {0.0, 12.9, 100.0});
}
BENCHMARK(BM_Quasi2dMillimetreTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kawax
