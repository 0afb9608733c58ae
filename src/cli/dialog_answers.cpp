#include "cli/dialog_answers.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/cp932.h"
#include "base/folder.h"
#include "base/printf.h"
#include "commands/compare_command.h"
#include "compute/output/chart.h"
#include "formats/section_files.h"

namespace kawax::cli {
namespace {

// The option's value as the dialog's cp932 text; empty when absent.
std::string Typed(const Args& args, const char* name) {
  return args.Has(name) ? ArgumentText(args.Value(name)) : std::string();
}

// Exactly one of `names` given; its name.
std::string OneOf(const Args& args, std::initializer_list<const char*> names) {
  std::string found;
  std::string list;
  for (const char* name : names) {
    list += list.empty() ? name : std::string(", ") + name;
    if (!args.Has(name)) continue;
    if (!found.empty()) throw UsageError{"give only one of " + list};
    found = name;
  }
  if (found.empty()) throw UsageError{"give one of " + list};
  return found;
}

// --method standard|quasi2d: whether it names the quasi-2D method.
bool Quasi2dMethod(const Args& args) {
  const std::string method = args.Has("--method") ? args.Value("--method") : "standard";
  if (method != "standard" && method != "quasi2d") {
    throw UsageError{"option '--method' needs standard or quasi2d, not '" + ArgumentText(method) +
                     "'"};
  }
  return method == "quasi2d";
}

// The KPs of --hq KP=FILE, each checked for its form and its file name.
std::string RatingKps(const Args& args) {
  std::string kps;
  if (!args.Has("--hq")) return kps;
  for (const std::string& text : args.Values("--hq")) {
    const size_t equals = text.find('=');
    double kp = 0;
    int used = -1;
    const std::string number = equals == std::string::npos ? "" : text.substr(0, equals);
    if (equals == std::string::npos || Scan(number, "%lf%n", &kp, &used) != 1 ||
        used != static_cast<int>(number.size())) {
      throw UsageError{"option '--hq' needs KP=FILE, not '" + ArgumentText(text) + "'"};
    }
    const std::string path = text.substr(equals + 1);
    if (!chart::ChartFileFormatOf(path)) {
      throw UsageError{"option '--hq' needs a file name ending in .png, .svg or .pdf, not '" +
                       ArgumentText(path) + "'"};
    }
    kps += (kps.empty() ? "" : ",") + number;
  }
  return kps;
}

// A survey datum differs from another by metres at most: more is a slip of the
// keyboard (a unit, a sign, digits) that would shift every section out of sight.
constexpr float kLargestOffset = 10000.0f;

// The height of --offset OTHER=DZ, checked as a number the batch tool can take.
std::string OffsetNumber(const std::string& number) {
  float dz = 0;
  int consumed = -1;
  if (Scan(number, "%f%n", &dz, &consumed) != 1 || consumed != static_cast<int>(number.size()) ||
      !std::isfinite(dz)) {
    throw UsageError{"option '--offset' needs a height in metres after '=', not '" +
                     ArgumentText(number) + "'"};
  }
  if (std::fabs(dz) > kLargestOffset) {
    throw UsageError{"option '--offset' needs a height within ±10000 m, not '" +
                     ArgumentText(number) + "'"};
  }
  return number;
}

}  // namespace

// --level H or --step DH picks the mode; both or neither pick none, which the
// command refuses as the dialog does.
UniformFlowTexts UniformFlowAnswer(const Args& args) {
  const bool level = args.Has("--level");
  const bool step = args.Has("--step");
  return {level == step ? UniformFlowMode::kNone
          : level       ? UniformFlowMode::kLevel
                        : UniformFlowMode::kStep,
          Typed(args, "--level"), Typed(args, "--step"), Typed(args, "--slope"),
          Typed(args, "--n")};
}

FlowConditionTexts FlowConditionAnswer(const Args& args) {
  return {Typed(args, "--kp"), Typed(args, "--level"), Typed(args, "--q")};
}

// The files of --with, each with the correction of its --offset OTHER=DZ, and --supp.
SurveyComparisonTexts SurveyComparisonAnswer(const Args& args) {
  const std::vector<std::string>& paths = args.Values("--with");
  if (paths.size() > static_cast<size_t>(kMaxComparedSurveys)) {
    throw UsageError{"at most 9 --with files"};
  }
  SurveyComparisonTexts texts;
  texts.supplementary = args.Value("--supp");
  for (size_t i = 0; i < paths.size(); ++i) texts.surveys[i].path = paths[i];
  std::vector<std::string> offset_given;
  for (const std::string& text : args.Values("--offset")) {
    const size_t equals = text.find_last_of('=');
    if (equals == std::string::npos) {
      throw UsageError{"option '--offset' needs OTHER=DZ, not '" + ArgumentText(text) + "'"};
    }
    const std::string path = text.substr(0, equals);
    const std::string number = OffsetNumber(text.substr(equals + 1));
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) {
      throw UsageError{"option '--offset' names '" + ArgumentText(path) +
                       "', which no --with names"};
    }
    if (std::find(offset_given.begin(), offset_given.end(), path) != offset_given.end()) {
      throw UsageError{"option '--offset' gives '" + ArgumentText(path) + "' more than one height"};
    }
    offset_given.push_back(path);
    // The dialog's text, read by the command as the user's typing is.
    for (size_t i = 0; i < paths.size(); ++i) {
      if (paths[i] == path) texts.surveys[i].offset = number;
    }
  }
  return texts;
}

CapacityTexts CapacityAnswer(const Args& args) {
  CapacityTexts texts;
  texts.supplementary = args.Value("--supp");
  texts.discharges = ArgumentText(args.Value(OneOf(args, {"--q-range", "--q-list"})));
  texts.quasi2d = Quasi2dMethod(args);
  texts.start_kp = Typed(args, "--kp");
  const std::string start =
      OneOf(args, {"--start-slope", "--start-table", "--start-level", "--start-critical"});
  if (start == "--start-slope") {
    texts.start_mode = CapacityStartMode::kSlope;
    texts.start_value = Typed(args, "--start-slope");
  } else if (start == "--start-table") {
    texts.start_mode = CapacityStartMode::kTable;
    texts.start_table = args.Value(start);
  } else if (start == "--start-level") {
    texts.start_mode = CapacityStartMode::kLevel;
    texts.start_value = Typed(args, "--start-level");
  } else {
    texts.start_mode = CapacityStartMode::kCritical;
  }
  texts.design = Typed(args, "--design");
  texts.design_file = args.Value("--design-file");
  if (args.Has("--freeboard")) texts.freeboard = ArgumentText(args.Value("--freeboard"));
  texts.rating_kps = RatingKps(args);
  return texts;
}

CalibrationTexts CalibrationAnswer(const Args& args) {
  const bool quasi2d = Quasi2dMethod(args);
  if (!args.Has("--q") && !args.Has("--q-file")) throw UsageError{"give one of --q, --q-file"};
  CalibrationTexts texts;
  texts.marks = args.Value("--marks");
  texts.supplementary = args.Value("--supp");
  texts.kp = Typed(args, "--kp");
  texts.level = Typed(args, "--level");
  texts.discharge = Typed(args, "--q");
  texts.discharge_file = args.Value("--q-file");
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
  texts.quasi2d = quasi2d;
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

FileNamePatternTexts FileNamePatternAnswer(const Args& args) {
  return {args.Has("--name") ? ArgumentText(args.Value("--name"))
                             : std::string(kDefaultSectionFilePattern)};
}

void FillFormAnswer(const Args& args, RequestForm& form) {
  for (FormField& field : form.fields) {
    if (!args.Has(field.option)) continue;
    if (field.kind == FieldKind::kFlag) {
      field.text = "1";
    } else if (!args.Values(field.option).empty()) {
      // Paths stay as the file system names them; other texts are cp932 inside.
      const bool path = field.kind == FieldKind::kOpenFile || field.kind == FieldKind::kSaveFile;
      const std::string value = args.Value(field.option);
      // It would turn into '?' unseen.
      if (!path && FirstCharWithoutCp932(value) != std::string::npos) {
        throw UsageError{"option '" + field.option + "' has a character that code page 932 lacks"};
      }
      field.text = path ? value : ArgumentText(value);
    }
  }
}

}  // namespace kawax::cli
