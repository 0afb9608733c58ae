/*
 * Turns the calibration dialog's texts into a typed request, runs the calibration from the files
 * that request names, and packs the table, the chart and the supplementary data rewritten with the
 * calibrated n into a command result. ReadCalibrationTexts checks the texts in a fixed order and
 * stops at the first one that fails. RunCalibration reads the marks file, the supplementary file
 * and an optional discharge-range file before calibrating, and any failure lands in
 * run.shown.failure. RoughnessCalibrationCommand asks for the texts, runs under a wait cursor and
 * shows the result unless the run was cancelled.
 */
#include "commands/calibration_command.h"

#include <memory>

#include "base/cp932.h"
#include "base/file_bytes.h"
#include "base/printf.h"
#include "base/typed_number.h"
#include "commands/flow_commands.h"
#include "compute/capacity/capacity_input.h"
#include "compute/output/calibration_chart.h"
#include "formats/supplementary.h"
#include "session/dialog_texts.h"
#include "session/user_interface.h"
#include "session/view_state.h"

namespace kawax {
namespace {

// One typed number, full-width digits read as ASCII; false when it is none.
bool ReadOne(const std::string& text, double& value) {
  return ReadTypedNumber(text, value) == TypedNumber::kNumber;
}

// Splits at the separators given, ASCII or full-width.
std::vector<std::string> Split(const std::string& text,
                               const std::vector<std::string>& separators) {
  std::vector<std::string> parts;
  std::string current;
  // A trailing separator leaves an empty last part, so "0.1:" splits into {"0.1", ""}, and ReadOne
  // then refuses the empty part. An empty text gives one empty part.
  for (size_t i = 0; i < text.size();) {
    bool split = false;
    for (const std::string& s : separators) {
      if (text.compare(i, s.size(), s) == 0) {
        parts.push_back(current);
        current.clear();
        i += s.size();
        split = true;
        break;
      }
    }
    if (split) continue;
    // A double-byte character is copied whole: its second byte may be '~'.
    const auto lead = static_cast<unsigned char>(text[i]);
    // Separators are tested only where a character starts, because a lead byte and the byte after
    // it are consumed together; a lead byte that ends the text is copied alone.
    const bool two =
        ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) && i + 1 < text.size();
    current += text.substr(i, two ? 2 : 1);
    i += two ? 2 : 1;
  }
  parts.push_back(current);
  return parts;
}

}  // namespace

bool ReadReachBounds(const std::string& text, std::vector<double>& bounds, std::string& message) {
  bounds.clear();
  // A text that is blank after AsciiNumberText leaves bounds empty and succeeds, which the header
  // reads as one reach over the whole survey.
  if (AsciiNumberText(text).find_first_not_of(' ') == std::string::npos) return true;
  for (const std::string& part : Split(text, {",", "，", "、"})) {
    double value = 0;
    if (!ReadOne(part, value)) {
      message = "区間の境界の距離標「" + part + "」が数値ではありません";
      return false;
    }
    bounds.push_back(value);
  }
  // One bound cannot close a reach: "2.0" fails here, while "0,2.0" gives one reach.
  if (bounds.size() < 2) {
    message = "区間の境界の距離標は２つ以上指定して下さい";
    return false;
  }
  for (size_t i = 1; i < bounds.size(); ++i) {
    // The negated test also refuses equal bounds, so "0,2,2" fails at i = 2.
    if (!(bounds[i] > bounds[i - 1])) {
      message = "区間の境界の距離標は下流から順に大きくなるように指定して下さい";
      return false;
    }
  }
  return true;
}

bool ReadRoughnessRange(const std::string& text, double& low, double& high, std::string& message) {
  // "0.010～0.100" gives low 0.010 and high 0.100. "0.1:0.05" fails high > low, and "0.01:0.1:0.2"
  // fails because it has three parts.
  const std::vector<std::string> parts = Split(text, {":", "：", "~", "～"});
  if (parts.size() != 2 || !ReadOne(parts[0], low) || !ReadOne(parts[1], high) ||
      !(low > 0 && high > low && high <= 1)) {
    message =
        "粗度係数の範囲は「0.010:0.100」のように、０より大きい下限と下限より大きく１以下の上限で"
        "指定して下さい（入力：「" +
        text + "」）";
    return false;
  }
  return true;
}

CalibrationRun RunCalibration(const Survey& survey, const std::string& survey_path,
                              const CalibrationRequest& request, ProgressReporter* progress) {
  CalibrationRun run;
  // failure refers into run.shown.failure, so ReadFileBytes and the other readers write their
  // messages straight into the shown result. Every early return leaves run.result at its default
  // value.
  std::string& failure = run.shown.failure;
  std::string marks_bytes, supp_bytes;
  ReadError error;
  if (!ReadFileBytes(request.marks_path, marks_bytes, failure)) return run;
  if (!ReadFloodMarks(marks_bytes, run.marks, error)) {
    failure = DescribeReadError(request.marks_path, error);
    return run;
  }
  if (run.marks.marks.empty()) {
    failure = Utf8ToCp932(request.marks_path) + ": 痕跡水位の行がありません";
    return run;
  }
  if (!ReadFileBytes(request.supp_path, supp_bytes, failure)) return run;
  auto supp = std::make_unique<SupplementaryData>();
  if (!ReadSupplementaryData(supp_bytes, survey, *supp, error)) {
    failure = DescribeReadError(request.supp_path, error);
    return run;
  }
  // The request stays const; a discharge-range file overrides the settings' discharge ranges on
  // this copy.
  CalibrationSettings settings = request.settings;
  if (!request.discharge_path.empty()) {
    std::string bytes;
    if (!ReadFileBytes(request.discharge_path, bytes, failure)) return run;
    const auto ranges = ReadDesignRanges(bytes, Utf8ToCp932(request.discharge_path), failure);
    if (!ranges) return run;
    settings.discharge_ranges = *ranges;
  }

  run.result = CalibrateRoughness(survey, run.marks, supp->roughness, settings, progress);
  switch (run.result.outcome) {
    case CalibrationOutcome::kDone: break;
    case CalibrationOutcome::kCancelled: run.cancelled = true; return run;
    case CalibrationOutcome::kNoStartingSection: failure = "出発断面がありません"; return run;
    case CalibrationOutcome::kNoStartingArea:
      failure = "出発水位(ｈ)では出発断面の河積がゼロです。出発水位を見直して下さい";
      return run;
    case CalibrationOutcome::kProblem: failure = run.result.problem; return run;
  }
  // The table takes the same settings, discharge ranges included, that the calibration used.
  run.shown.text = FormatCalibrationTable(run.result, run.marks, settings);
  run.shown.charts.push_back(
      {"縦断図",
       "--chart",
       CalibrationChart(survey, run.result, CalibrationChartTitle(survey_path, run.result)),
       {}});
  FileDialogRequest dialog;
  dialog.title = "逆算した粗度係数の補完データファイルを保存";
  dialog.filter = "csv(*.csv)|*.csv||";
  // The saved file is built from the supplementary bytes as they were read, with only the
  // calibrated n put in.
  run.shown.files.push_back(
      {"補完データ保存", "--write-supp", dialog,
       SupplementaryWithRoughness(supp_bytes, survey, run.result.calibrated)});
  // discharge_path is empty here when no range file was given.
  run.shown.inputs = {request.marks_path, request.supp_path, request.discharge_path, survey_path};
  return run;
}

std::optional<CalibrationRequest> ReadCalibrationTexts(const Survey& survey,
                                                       const CalibrationTexts& texts,
                                                       std::string& message) {
  CalibrationRequest request;
  request.marks_path = texts.marks;
  request.supp_path = texts.supplementary;
  // A path of only spaces counts as not given, the same as an empty one.
  if (request.marks_path.find_first_not_of(' ') == std::string::npos) {
    message = "痕跡水位ファイルを指定して下さい";
    return std::nullopt;
  }
  if (request.supp_path.find_first_not_of(' ') == std::string::npos) {
    message = "補完データファイルを指定して下さい";
    return std::nullopt;
  }
  const bool by_range = texts.discharge_file.find_first_not_of(' ') != std::string::npos;
  // A range file and a typed single discharge together are refused rather than one being chosen
  // over the other.
  if (by_range && AsciiNumberText(texts.discharge).find_first_not_of(' ') != std::string::npos) {
    message = "流量は値かファイルのどちらか一方を指定して下さい";
    return std::nullopt;
  }
  request.discharge_path = by_range ? texts.discharge_file : std::string();
  // With the discharge by range the one discharge is not asked: a valid stand-in
  // lets the starting KP and level be checked as the flow dialog checks them.
  const FlowConditionTexts start{texts.kp, texts.level, by_range ? "1" : texts.discharge};
  message = CheckFlowConditionTexts(survey, 0.0, start);
  if (!message.empty()) return std::nullopt;
  CalibrationSettings& settings = request.settings;
  settings.start = ReadFlowConditions(start);
  if (!ReadReachBounds(texts.reaches, settings.reach_bounds, message)) return std::nullopt;
  // Joining with ":" lets one range check cover both fields. A separator typed inside either field
  // makes more than two parts, so the check fails and the message quotes the joined text.
  if (!ReadRoughnessRange(texts.n_low + ":" + texts.n_high, settings.n_low, settings.n_high,
                          message)) {
    return std::nullopt;
  }
  // "0", "-5" and non-numbers are all refused here.
  if (!ReadOne(texts.outlier, settings.outlier_distance) || !(settings.outlier_distance > 0)) {
    message =
        "外れ値とする距離(m)には０より大きい値を入力して下さい（入力：「" + texts.outlier + "」）";
    return std::nullopt;
  }
  settings.drop_outliers = texts.drop_outliers;
  settings.method = texts.quasi2d ? CalibrationMethod::kQuasi2d : CalibrationMethod::kStandardStep;
  return request;
}

void RoughnessCalibrationCommand(Document& document, ViewState& /*view*/, UserInterface& ui) {
  CalibrationTexts texts;
  // The lambda returns ReadCalibrationTexts' result, nullopt with a message for a text that fails.
  // request is empty when asking ended without a valid request.
  const auto request = AskRequest(ui, texts, [&](const CalibrationTexts& t, std::string& message) {
    return ReadCalibrationTexts(document.survey(), t, message);
  });
  if (!request) return;
  CalibrationRun run;
  {
    // The braces end the wait cursor once the calibration returns, before the result is shown.
    WaitCursor wait(ui);
    run = RunCalibration(document.survey(), document.path, *request, &ui);
  }
  // A cancelled run shows nothing; a failed run is still shown through its failure text.
  if (!run.cancelled) ShowCommandResult(ui, std::move(run.shown));
}

}  // namespace kawax
