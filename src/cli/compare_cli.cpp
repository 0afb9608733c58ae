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

// The comparison dialog's texts from the options: the files of --with with the
// corrections of --offset OTHER=DZ, and --supp.
SurveyComparisonTexts ComparisonTexts(const Args& args) {
  const std::vector<std::string>& paths = args.Values("--with");
  if (paths.size() > static_cast<size_t>(kMaxComparedSurveys)) {
    throw UsageError{"at most 9 --with files"};
  }
  SurveyComparisonTexts texts;
  texts.supplementary = args.Value("--supp");
  std::vector<ComparedFile> files;
  for (const std::string& path : paths) files.push_back({path, 0.0f});
  for (size_t i = 0; i < paths.size(); ++i) texts.surveys[i].path = paths[i];
  if (!args.Has("--offset")) return texts;
  std::vector<std::string> offset_given;
  for (const std::string& text : args.Values("--offset")) {
    const size_t equals = text.find_last_of('=');
    if (equals == std::string::npos) {
      throw UsageError{"option '--offset' needs OTHER=DZ, not '" + ArgumentText(text) + "'"};
    }
    const std::string path = text.substr(0, equals);
    const std::string number = text.substr(equals + 1);
    float dz = 0;
    int consumed = -1;
    if (Scan(number, "%f%n", &dz, &consumed) != 1 || consumed != static_cast<int>(number.size()) ||
        !std::isfinite(dz)) {
      throw UsageError{"option '--offset' needs a height in metres after '=', not '" +
                       ArgumentText(number) + "'"};
    }
    // A survey datum differs from another by metres at most: more is a slip of the
    // keyboard (a unit, a sign, digits) that would shift every section out of sight.
    if (std::fabs(dz) > kLargestOffset) {
      throw UsageError{"option '--offset' needs a height within ±10000 m, not '" +
                       ArgumentText(number) + "'"};
    }
    bool named = false;
    for (size_t i = 0; i < files.size(); ++i) {
      if (files[i].path == path) {
        if (std::find(offset_given.begin(), offset_given.end(), path) != offset_given.end()) {
          throw UsageError{"option '--offset' gives '" + ArgumentText(path) +
                           "' more than one height"};
        }
        // The dialog's text, read by the command as the user's typing is.
        texts.surveys[i].offset = number;
        named = true;
      }
    }
    if (!named)
      throw UsageError{"option '--offset' names '" + ArgumentText(path) +
                       "', which no --with names"};
    offset_given.push_back(path);
  }
  return texts;
}

}  // namespace

// The desktop command with its dialog answered from the options; its table to -o,
// its charts to --chart and --volume-chart.
int RunCompare(Context& context) {
  context.ui.survey_comparison = ComparisonTexts(context.args);
  int width = 0;
  int height = 0;
  SizeOption(context.args, width, height);  // a malformed size is refused before any work
  return RunResultCommand(context, SurveyComparisonCommand);
}

}  // namespace kawax::cli
