// The batch commands that draw charts: the survey's longitudinal profile, and the
// computed profile that `nonuniform` and `quasi2d` write with --chart.
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_table.h"
#include "commands/supplementary_dialog.h"
#include "compute/output/survey_profile.h"
#include "compute/output/water_level_outputs.h"
#include "base/cp932.h"
#include "base/file_bytes.h"
#include "base/platform.h"

namespace kawax::cli {
namespace {

// The default picture: wide enough for 490 sections to read.
constexpr int kChartWidth = 1200;
constexpr int kChartHeight = 600;
// The address space left after loading the drawing module that Qt's first reading
// of the font configuration needs, with room to spare (about 10 MB on a desktop
// system's fonts).
constexpr size_t kDrawingRoom = size_t{32} << 20;

}  // namespace

int LoadPlotModule(Context& context, const view::PlotFunctions*& plot) {
  plot = nullptr;
#ifdef KAWAX_HAVE_PLOT
  std::string path;
  std::string detail;
  void* entry =
      platform::LoadModuleEntry(view::kPlotModuleName, view::kPlotModuleEntry, path, detail);
  if (!entry) {
    std::string message = "図を描くためのモジュール " + Utf8ToCp932(path) + " を読み込めません。";
    if (!detail.empty()) message += " (" + detail + ")";
    context.ui.ShowMessage(message);
    return kFileError;
  }
  // Qt reads the system's font configuration the first time it measures text, and
  // fontconfig crashes when an allocation fails in the middle of it: a memory limit
  // that leaves less than the drawing's room is told before Qt starts. Beyond it a
  // lack of memory reaches the command as std::bad_alloc.
  if (!platform::HasAddressSpace(kDrawingRoom)) throw std::bad_alloc();
  plot = reinterpret_cast<view::PlotModuleEntry>(entry)();
  return kOk;
#else
  return NotAvailable(context);  // built without the Qt drawing library
#endif
}

void CheckChartFileName(const Args& args, const std::string& option) {
  if (!args.Has(option)) return;
#ifdef KAWAX_HAVE_PLOT
  if (!chart::ChartFileFormatOf(args.Value(option))) {
    throw UsageError{"option '" + option +
                     "' needs a file name ending in .png, .svg or .pdf, not '" +
                     ArgumentText(args.Value(option)) + "'"};
  }
#endif
}

namespace {

// The drawing module and the chart size of --size, which every chart of a command
// is drawn at; kOk, or the status of a module that could not be loaded.
struct ChartDrawing {
  const view::PlotFunctions* plot = nullptr;
  int width = kChartWidth;
  int height = kChartHeight;
};
int PrepareChartDrawing(Context& context, ChartDrawing& drawing) {
  SizeOption(context.args, drawing.width, drawing.height);
  return LoadPlotModule(context, drawing.plot);
}

}  // namespace

int WriteChart(Context& context, const chart::Chart& chart, const std::string& path) {
  ChartDrawing d;
  if (const int loaded = PrepareChartDrawing(context, d); loaded != kOk) return loaded;
  std::string error;
  if (!d.plot->render_chart_file(chart, d.width, d.height, path, error)) {
    context.ui.ShowMessage(error);
    return kFileError;
  }
  return kOk;
}

int WriteResultTextWithCharts(Context& context, const std::string& text,
                              const std::vector<ChartOutput>& charts,
                              std::vector<OutputFile> files) {
  // Every chart is drawn before anything is written.
  std::vector<std::pair<std::string, std::string>> drawn;  // path, bytes
  ChartDrawing d;
  for (const ChartOutput& c : charts) {
    if (c.chart && context.ui.keep_charts) context.ui.kept_charts.emplace_back(c.option, *c.chart);
    if (!c.chart || (!c.path && !context.args.Has(c.option))) continue;
    if (!d.plot) {
      if (const int loaded = PrepareChartDrawing(context, d); loaded != kOk) return loaded;
    }
    auto& [path, bytes] =
        drawn.emplace_back(c.path ? c.path : context.args.Value(c.option), std::string());
    std::string error;
    if (!d.plot->render_chart_bytes(*c.chart, d.width, d.height, path, bytes, error)) {
      context.ui.ShowMessage(error);
      return kFileError;
    }
  }
  for (const auto& [path, bytes] : drawn) files.push_back({path, bytes});
  return WriteResultTextAndFiles(context, text, files);
}

int RunProfile(Context& context) {
  CheckChartFileName(context.args, "-o");
  int width = kChartWidth;
  int height = kChartHeight;
  SizeOption(context.args, width, height);  // a malformed size is refused before any work
  const Survey& survey = context.document.survey();

  std::unique_ptr<WaterLevels> levels;
  if (context.args.Has("--supp")) {
    context.ui.open_files.push_back(context.args.Value("--supp"));
    auto data = std::make_unique<SupplementaryData>();
    if (AskAndReadSupplementaryData(survey, context.ui, *data) != SupplementaryResult::kRead) {
      return kFileError;  // the message names the file and line
    }
    levels = std::make_unique<WaterLevels>(LevelsFromSupplementary(*data));
  }
  const SurveyProfile profile = ComputeSurveyProfile(survey, levels.get());
  const std::string title =
      SurveyProfileTitle(context.document.path, levels ? context.args.Value("--supp") : "");
  return WriteChart(context, SurveyProfileChart(profile, title), context.args.Value("-o"));
}

}  // namespace kawax::cli
