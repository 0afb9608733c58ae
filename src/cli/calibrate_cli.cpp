// The batch command `calibrate`: the desktop command with its dialog answered from
// the options; the table to -o, the supplementary data file with the calibrated n
// to --write-supp and the chart to --chart, written all or none.
#include <string>

#include "base/folder.h"
#include "cli/command_table.h"
#include "commands/calibration_command.h"

namespace kawax::cli {
namespace {

// The option's value as the dialog's cp932 text; empty when absent.
std::string Typed(const Args& args, const char* name) {
  return args.Has(name) ? ArgumentText(args.Value(name)) : std::string();
}

CalibrationTexts CalibrationTextsOf(const Args& args) {
  const std::string method = args.Has("--method") ? args.Value("--method") : "standard";
  if (method != "standard" && method != "quasi2d") {
    throw UsageError{"option '--method' needs standard or quasi2d, not '" + ArgumentText(method) +
                     "'"};
  }
  if (!args.Has("--q") && !args.Has("--q-file")) throw UsageError{"give one of --q, --q-file"};
  CalibrationTexts texts;
  texts.marks = args.Value("--marks");
  texts.supplementary = args.Value("--supp");
  texts.kp = Typed(args, "--kp");
  texts.level = Typed(args, "--level");
  texts.discharge = Typed(args, "--q");
  if (args.Has("--q-file")) texts.discharge_file = args.Value("--q-file");
  texts.reaches = Typed(args, "--reaches");
  if (args.Has("--n-range")) {
    // The dialog's two texts; the command reads them back as "low:high".
    const std::string range = Typed(args, "--n-range");
    const size_t colon = range.find(':');
    texts.n_low = range.substr(0, colon);
    texts.n_high = colon == std::string::npos ? std::string() : range.substr(colon + 1);
  }
  if (args.Has("--drop-outliers")) {
    texts.outlier = Typed(args, "--drop-outliers");
    texts.drop_outliers = true;
  }
  texts.quasi2d = method == "quasi2d";
  // No output may replace one of the command's inputs.
  for (const char* output : {"-o", "--write-supp", "--chart"}) {
    if (!args.Has(output)) continue;
    for (const std::string& input :
         {args.survey_path, texts.marks, texts.supplementary, texts.discharge_file}) {
      if (!input.empty() && IsSameFile(args.Value(output), input)) {
        throw UsageError{std::string("option '") + output + "' would replace the input '" +
                         ArgumentText(input) + "'"};
      }
    }
  }
  return texts;
}

}  // namespace

int RunCalibrate(Context& context) {
  context.ui.calibration = CalibrationTextsOf(context.args);
  return RunResultCommand(context, RoughnessCalibrationCommand);
}

}  // namespace kawax::cli
