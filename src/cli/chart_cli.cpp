// The batch commands that draw charts: the survey's longitudinal profile, and the
// computed profile that `nonuniform` and `quasi2d` write with --chart.
#include <memory>
#include <string>

#include "cli/command_table.h"
#include "commands/supplementary_dialog.h"
#include "compute/output/survey_profile.h"
#include "compute/output/water_level_outputs.h"
#ifdef KAWAX_HAVE_PLOT
#include "view/chart_export.h"
#include "view/render_png.h"
#endif

namespace kawax::cli {
namespace {

// The default picture: wide enough for 490 sections to read.
constexpr int kChartWidth = 1200;
constexpr int kChartHeight = 600;

}  // namespace

void CheckChartFileName(const Args& args, const std::string& option) {
  if (!args.Has(option)) return;
#ifdef KAWAX_HAVE_PLOT
  if (!view::ChartFileFormatOf(args.Value(option))) {
    throw UsageError{"option '" + option +
                     "' needs a file name ending in .png, .svg or .pdf, not '" +
                     args.Value(option) + "'"};
  }
#endif
}

int WriteChart(Context& context, const chart::Chart& chart, const std::string& path) {
  int width = kChartWidth;
  int height = kChartHeight;
  SizeOption(context.args, width, height);
#ifdef KAWAX_HAVE_PLOT
  std::string error;
  if (!view::RenderChartFile(chart, width, height, path, error)) {
    context.ui.ShowMessage(error);
    return kFileError;
  }
  return kOk;
#else
  (void)chart;
  (void)path;
  return NotAvailable(context);  // built without the Qt drawing library
#endif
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
