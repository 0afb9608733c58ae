// The discharge capacity evaluation in the batch tool: the runs over the survey for
// --q-range or --q-list, started by one of the four start rules, the table to -o
// (or standard output), the deficient sections on standard error, and the charts
// to --chart, --profile-chart and --hq KP=FILE.
#include <memory>
#include <string>
#include <vector>

#include "base/cp932.h"
#include "base/file_bytes.h"
#include "base/printf.h"
#include "cli/command_table.h"
#include "commands/supplementary_dialog.h"
#include "compute/capacity/capacity.h"
#include "compute/capacity/capacity_input.h"
#include "compute/capacity/capacity_output.h"
#include "compute/hydraulics/flow_input.h"
#include "compute/output/survey_profile.h"

namespace kawax::cli {
namespace {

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

// A file that cannot be read is told (the message names it) and gives nullopt.
std::optional<std::string> ReadInputFile(Context& context, const std::string& path) {
  std::string bytes, error;
  if (!ReadFileBytes(path, bytes, error)) {
    context.ui.ShowMessage(error);
    return std::nullopt;
  }
  return bytes;
}

struct HqChart {
  double kp = 0;
  std::string path;
};

std::vector<HqChart> HqOptions(const Args& args) {
  std::vector<HqChart> charts;
  if (!args.Has("--hq")) return charts;
  for (const std::string& text : args.Values("--hq")) {
    const size_t equals = text.find('=');
    double kp = 0;
    int used = -1;
    const std::string number = equals == std::string::npos ? "" : text.substr(0, equals);
    if (equals == std::string::npos || Scan(number, "%lf%n", &kp, &used) != 1 ||
        used != static_cast<int>(number.size())) {
      throw UsageError{"option '--hq' needs KP=FILE, not '" + text + "'"};
    }
    const std::string path = text.substr(equals + 1);
    if (!chart::ChartFileFormatOf(path)) {
      throw UsageError{"option '--hq' needs a file name ending in .png, .svg or .pdf, not '" +
                       path + "'"};
    }
    charts.push_back({kp, path});
  }
  return charts;
}

}  // namespace

int RunCapacity(Context& context) {
  const Args& args = context.args;
  CheckChartFileName(args, "--chart");
  CheckChartFileName(args, "--profile-chart");
  const std::vector<HqChart> hq = HqOptions(args);
  int width = 0, height = 0;
  SizeOption(args, width, height);
  const Survey& survey = context.document.survey();

  CapacityRequest request;
  std::string message;
  const std::string set = OneOf(args, {"--q-range", "--q-list"});
  const auto discharges = set == "--q-range" ? ParseDischargeRange(args.Value(set), message)
                                             : ParseDischargeList(args.Value(set), message);
  if (!discharges) throw UsageError{message};  // cp932, as the usage messages are
  request.discharges = *discharges;

  if (args.Has("--method")) {
    const std::string method = args.Value("--method");
    if (method == "quasi2d") {
      request.method = CapacityMethod::kQuasi2d;
    } else if (method != "standard") {
      throw UsageError{"option '--method' needs standard or quasi2d, not '" + method + "'"};
    }
  }
  if (args.Has("--kp")) request.start_kp = NumberOption(args, "--kp");

  {
    const std::string start =
        OneOf(args, {"--start-slope", "--start-table", "--start-level", "--start-critical"});
    if (start == "--start-slope") {
      request.start_rule = StartRule::kUniform;
      request.slope_denominator = NumberOption(args, start);
      if (!(request.slope_denominator > 0)) {
        throw UsageError{"option '--start-slope' needs the bed slope as 1/i above 0"};
      }
    } else if (start == "--start-table") {
      request.start_rule = StartRule::kTable;
      const std::string path = args.Value(start);
      const std::optional<std::string> bytes = ReadInputFile(context, path);
      if (!bytes) return kFileError;
      const auto table = ReadStartTable(*bytes, Utf8ToCp932(path), message);
      if (!table) {
        context.ui.ShowMessage(message);
        return kFileError;
      }
      request.start_table = *table;
    } else if (start == "--start-level") {
      request.start_rule = StartRule::kFixedLevel;
      request.start_level = NumberOption(args, start);
    } else {
      request.start_rule = StartRule::kCritical;
    }

    if (args.Has("--design") && args.Has("--design-file")) {
      throw UsageError{"give only one of --design, --design-file"};
    }
    if (args.Has("--design")) {
      const double q = NumberOption(args, "--design");
      if (!IsValidDischarge(q)) {
        throw UsageError{"option '--design' needs a discharge above 0 and at most 1000000 m3/s"};
      }
      request.design.single = q;
    } else if (args.Has("--design-file")) {
      const std::string path = args.Value("--design-file");
      const std::optional<std::string> bytes = ReadInputFile(context, path);
      if (!bytes) return kFileError;
      const auto ranges = ReadDesignRanges(*bytes, Utf8ToCp932(path), message);
      if (!ranges) {
        context.ui.ShowMessage(message);
        return kFileError;
      }
      request.design.ranges = *ranges;
    }
  }
  if (args.Has("--freeboard") && args.Value("--freeboard") != "auto") {
    const double m = NumberOption(args, "--freeboard");
    if (!(m >= 0) || m > 100)
      throw UsageError{"option '--freeboard' needs metres (0 to 100) or auto"};
    request.freeboard = m;
  } else if (!request.design.Given()) {
    // The legal table needs the design discharge.
    context.ui.ShowMessage(
        "余裕高は計画高水流量がないため求められません（--freeboard で指定できます）");
  }

  context.ui.open_files.push_back(args.Value("--supp"));
  auto supplementary = std::make_unique<SupplementaryData>();
  if (AskAndReadSupplementaryData(survey, context.ui, *supplementary) !=
      SupplementaryResult::kRead) {
    return kFileError;  // the message names the file and line
  }

  const auto outcome =
      EvaluateDischargeCapacity(survey, *supplementary, request, &context.ui, message);
  if (!outcome) {
    if (!message.empty()) context.ui.ShowMessage(message);
    return kFileError;
  }
  const CapacityEvaluation& e = outcome->evaluation;
  const std::string summary = DeficientSectionsText(e, request.design.Given());
  if (!summary.empty()) context.ui.ShowMessage(summary.substr(0, summary.size() - 2));

  const std::string& path = context.document.path;
  const chart::Chart capacity_chart =
      CapacityChart(e, ChartTitle("流下能力図", path), std::nullopt);
  const chart::Chart level_chart =
      DesignLevelChart(e, ChartTitle("計画高水流量時の水位縦断", path), std::nullopt);
  std::vector<chart::Chart> rating_charts;
  rating_charts.reserve(hq.size());
  for (const HqChart& h : hq) {
    const std::optional<size_t> row = CapacityRowAtKp(e, h.kp);
    if (!row) {
      context.ui.ShowMessage(Format("--hq の距離標 %.3f の断面がありません", h.kp));
      return kFileError;
    }
    rating_charts.push_back(RatingChart(
        e, outcome->runs, *row, ChartTitle(Format("H-Q　距離標 %.3f", e.rows[*row].kp), path)));
  }
  std::vector<ChartOutput> charts = {{"--chart", &capacity_chart},
                                     {"--profile-chart", &level_chart}};
  for (size_t i = 0; i < hq.size(); ++i) {
    charts.push_back({"--hq", &rating_charts[i], hq[i].path.c_str()});
  }
  return WriteResultTextWithCharts(context, FormatCapacityTable(e), charts);
}

}  // namespace kawax::cli
