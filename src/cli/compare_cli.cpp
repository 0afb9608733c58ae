// The survey comparison: the survey against --with surveys of other years, each
// with its --offset height correction, below the planned high water levels of
// --supp; the table to -o (or standard output), the charts to --chart and
// --volume-chart.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/printf.h"
#include "cli/command_table.h"
#include "commands/compare_command.h"
#include "commands/supplementary_dialog.h"
#include "compute/output/water_level_outputs.h"

namespace kawax::cli {
namespace {

constexpr float kLargestOffset = 10000.0f;

// The files of --with with the corrections of --offset OTHER=DZ.
std::vector<ComparedFile> ComparedFiles(const Args& args) {
  const std::vector<std::string>& paths = args.Values("--with");
  if (paths.size() > static_cast<size_t>(kMaxComparedSurveys)) {
    throw UsageError{"at most 9 --with files"};
  }
  std::vector<ComparedFile> files;
  for (const std::string& path : paths) files.push_back({path, 0.0f});
  if (!args.Has("--offset")) return files;
  std::vector<std::string> offset_given;
  for (const std::string& text : args.Values("--offset")) {
    const size_t equals = text.find_last_of('=');
    if (equals == std::string::npos) {
      throw UsageError{"option '--offset' needs OTHER=DZ, not '" + text + "'"};
    }
    const std::string path = text.substr(0, equals);
    const std::string number = text.substr(equals + 1);
    float dz = 0;
    int consumed = -1;
    if (Scan(number, "%f%n", &dz, &consumed) != 1 || consumed != static_cast<int>(number.size()) ||
        !std::isfinite(dz)) {
      throw UsageError{"option '--offset' needs a height in metres after '=', not '" + number +
                       "'"};
    }
    // A survey datum differs from another by metres at most: more is a slip of the
    // keyboard (a unit, a sign, digits) that would shift every section out of sight.
    if (std::fabs(dz) > kLargestOffset) {
      throw UsageError{"option '--offset' needs a height within ±10000 m, not '" + number + "'"};
    }
    bool named = false;
    for (ComparedFile& file : files) {
      if (file.path == path) {
        if (std::find(offset_given.begin(), offset_given.end(), path) != offset_given.end()) {
          throw UsageError{"option '--offset' gives '" + path + "' more than one height"};
        }
        file.offset = dz;
        named = true;
      }
    }
    if (!named) throw UsageError{"option '--offset' names '" + path + "', which no --with names"};
    offset_given.push_back(path);
  }
  return files;
}

}  // namespace

int RunCompare(Context& context) {
  const std::vector<ComparedFile> files = ComparedFiles(context.args);
  CheckChartFileName(context.args, "--chart");
  CheckChartFileName(context.args, "--volume-chart");
  int width = 0;
  int height = 0;
  SizeOption(context.args, width, height);  // a malformed size is refused before any work
  const Survey& survey = context.document.survey();

  auto levels = std::make_unique<WaterLevels>();
  if (context.args.Has("--supp")) {
    context.ui.open_files.push_back(context.args.Value("--supp"));
    auto data = std::make_unique<SupplementaryData>();
    if (AskAndReadSupplementaryData(survey, context.ui, *data) != SupplementaryResult::kRead) {
      return kFileError;  // the message names the file and line
    }
    *levels = LevelsFromSupplementary(*data);
  }
  ComparisonResult result;
  std::string message;
  if (!CompareWithFiles(survey, context.args.survey_path, *levels, files, result, message)) {
    context.ui.ShowMessage(message);
    return kFileError;
  }
  if (!result.notes.empty()) context.ui.ShowMessage(result.notes);
  return WriteResultTextWithCharts(
      context, result.text,
      {{"--chart", &result.bed_chart}, {"--volume-chart", &result.volume_chart}});
}

}  // namespace kawax::cli
