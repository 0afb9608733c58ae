// The check, conversion and insertion commands over a full-capacity survey
// (490 sections of 999 points), each with its undo snapshot. Goal: at most 20 ms.
//
// Each iteration runs the whole command and answers Cancel, so the undo brings the
// survey back for the next iteration: the time is snapshot + command + undo.
#include <benchmark/benchmark.h>

#include "commands/edit_commands.h"
#include "session/user_interface.h"
#include "session/view_state.h"
#include "model/document.h"
#include "bench_support.h"
#include "synthetic/synthetic_survey.h"

namespace kawax {
namespace {

// `points` per section: 999 is the capacity; the insertion commands refuse at 998
// or 999 points, so they are also measured where they have room to insert.
void RunCommand(benchmark::State& state, void (*command)(Document&, ViewState&, UserInterface&),
                int points) {
  Document document;
  synthetic::MakeFullSurvey(document.survey(), kMaxSections, points);
  ViewState view;
  view.flags.OnNativeLoad();
  view.current.section = 1;
  bench::QuietUserInterface ui(false);
  for (auto _ : state) {
    command(document, view, ui);
    benchmark::ClobberMemory();
  }
}

#define KAWAX_CHECK_BENCH(command, points)                                                      \
  void BM_##command##_##points(benchmark::State& state) { RunCommand(state, command, points); } \
  BENCHMARK(BM_##command##_##points)->Unit(benchmark::kMillisecond)

KAWAX_CHECK_BENCH(ConsistencyCheck, 999);
KAWAX_CHECK_BENCH(RemoveDuplicates, 999);
KAWAX_CHECK_BENCH(ConvertLegend33To3, 999);
KAWAX_CHECK_BENCH(ConvertLegend42To24, 999);
KAWAX_CHECK_BENCH(ConvertLegend52To25, 999);
KAWAX_CHECK_BENCH(ConvertLegend50To0, 999);
KAWAX_CHECK_BENCH(ConvertLegend60To0, 999);
KAWAX_CHECK_BENCH(SetLegend48, 999);
KAWAX_CHECK_BENCH(SetLegend50, 999);
KAWAX_CHECK_BENCH(SetLegend50, 997);
KAWAX_CHECK_BENCH(AddLegend2, 999);

}  // namespace
}  // namespace kawax
