// The batch command `calibrate`: Manning's n per reach back-calculated from a
// flood's marks, the table, the supplementary data file with the calibrated n
// (--write-supp) and the chart (--chart), written all or none.
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "base/cp932.h"
#include "cli/command_table.h"
#include "commands/calibration_command.h"
#include "compute/hydraulics/flow_input.h"

namespace kawax::cli {
namespace {

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

// A batch text as the desktop dialog's cp932 text. (A usage error's message is
// cp932 too: the batch tool writes it converted.)
std::string Typed(const Args& args, const char* name) { return Utf8ToCp932(args.Value(name)); }

}  // namespace

int RunCalibrate(Context& context) {
  const Args& args = context.args;
  CheckChartFileName(args, "--chart");
  const std::string method = args.Has("--method") ? args.Value("--method") : "standard";
  if (method != "standard" && method != "quasi2d") {
    throw UsageError{"option '--method' needs standard or quasi2d, not '" + method + "'"};
  }
  const Survey& survey = context.document.survey();
  CalibrationRequest request;
  request.marks_path = args.Value("--marks");
  request.supp_path = args.Value("--supp");
  CalibrationSettings& settings = request.settings;
  if (method == "quasi2d") settings.method = CalibrationMethod::kQuasi2d;
  const std::pair<const char*, float*> starts[] = {{"--kp", &settings.start.kp},
                                                   {"--level", &settings.start.level},
                                                   {"--q", &settings.start.discharge}};
  for (const auto& [name, value] : starts) {
    NumberOption(args, name);
    if (!ReadNumberText(args.Value(name), *value)) {
      throw UsageError{std::string("option '") + name + "' is out of range"};
    }
  }
  if (!IsValidDischarge(settings.start.discharge)) {
    throw UsageError{"option '--q' needs a discharge above 0 and at most 1000000 m3/s, not '" +
                     args.Value("--q") + "'"};
  }
  if (!IsAboveStartingBed(survey, settings.start.kp, settings.start.level, 0.0)) {
    throw UsageError{
        "option '--level' needs a level above the deepest bed of the starting "
        "section, not '" +
        args.Value("--level") + "'"};
  }
  std::string message;
  if (!ReadReachBounds(Typed(args, "--reaches"), settings.reach_bounds, message)) {
    throw UsageError{"option '--reaches': " + message};
  }
  if (args.Has("--n-range") &&
      !ReadRoughnessRange(Typed(args, "--n-range"), settings.n_low, settings.n_high, message)) {
    throw UsageError{"option '--n-range': " + message};
  }
  if (args.Has("--drop-outliers")) {
    settings.outlier_distance = NumberOption(args, "--drop-outliers");
    if (!(settings.outlier_distance > 0)) {
      throw UsageError{"option '--drop-outliers' needs a distance above 0 m, not '" +
                       args.Value("--drop-outliers") + "'"};
    }
    settings.drop_outliers = true;
  }
  // No output may replace one of the command's inputs.
  for (const char* output : {"-o", "--write-supp", "--chart"}) {
    if (!args.Has(output)) continue;
    for (const std::string& input : {args.survey_path, request.marks_path, request.supp_path}) {
      if (SameFile(args.Value(output), input)) {
        throw UsageError{std::string("option '") + output + "' would replace the input '" +
                         Utf8ToCp932(input) + "'"};
      }
    }
  }

  const std::optional<CalibrationRun> run = RunCalibration(context.document, request, context.ui);
  if (!run) return kFileError;  // the message is on standard error; nothing is written
  std::vector<OutputFile> files;
  std::string chart_bytes;
  if (args.Has("--write-supp")) files.push_back({args.Value("--write-supp"), run->supplementary});
  if (args.Has("--chart")) {
    const view::PlotFunctions* plot = nullptr;
    if (const int loaded = LoadPlotModule(context, plot); loaded != kOk) return loaded;
    int width = 1200, height = 600;
    SizeOption(args, width, height);
    std::string error;
    if (!plot->render_chart_bytes(run->chart, width, height, args.Value("--chart"), chart_bytes,
                                  error)) {
      context.ui.ShowMessage(error);
      return kFileError;
    }
    files.push_back({args.Value("--chart"), chart_bytes});
  }
  return WriteResultTextAndFiles(context, run->table, files);
}

}  // namespace kawax::cli
