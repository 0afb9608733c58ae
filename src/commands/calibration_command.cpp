#include "commands/calibration_command.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "base/cp932.h"
#include "base/file_bytes.h"
#include "base/printf.h"
#include "base/typed_number.h"
#include "commands/flow_commands.h"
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
    const bool two =
        ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) && i + 1 < text.size();
    current += text.substr(i, two ? 2 : 1);
    i += two ? 2 : 1;
  }
  parts.push_back(current);
  return parts;
}

// Whether two paths name the same file (a file that does not exist yet is none).
bool SameFileName(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

bool ReadReachBounds(const std::string& text, std::vector<double>& bounds, std::string& message) {
  bounds.clear();
  if (AsciiNumberText(text).find_first_not_of(' ') == std::string::npos) return true;
  for (const std::string& part : Split(text, {",", "，", "、"})) {
    double value = 0;
    if (!ReadOne(part, value)) {
      message = "区間の境界の距離標「" + part + "」が数値ではありません";
      return false;
    }
    bounds.push_back(value);
  }
  if (bounds.size() < 2) {
    message = "区間の境界の距離標は２つ以上指定して下さい";
    return false;
  }
  for (size_t i = 1; i < bounds.size(); ++i) {
    if (!(bounds[i] > bounds[i - 1])) {
      message = "区間の境界の距離標は下流から順に大きくなるように指定して下さい";
      return false;
    }
  }
  return true;
}

bool ReadRoughnessRange(const std::string& text, double& low, double& high, std::string& message) {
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

std::optional<CalibrationRun> RunCalibration(const Document& document,
                                             const CalibrationRequest& request, UserInterface& ui) {
  const Survey& survey = document.survey();
  CalibrationRun run;
  std::string marks_bytes, supp_bytes, message;
  ReadError error;
  if (!ReadFileBytes(request.marks_path, marks_bytes, message)) {
    ui.ShowMessage(message);
    return std::nullopt;
  }
  if (!ReadFloodMarks(marks_bytes, run.marks, error)) {
    ui.ShowMessage(DescribeReadError(request.marks_path, error));
    return std::nullopt;
  }
  if (run.marks.marks.empty()) {
    ui.ShowMessage(Utf8ToCp932(request.marks_path) + ": 痕跡水位の行がありません");
    return std::nullopt;
  }
  if (!ReadFileBytes(request.supp_path, supp_bytes, message)) {
    ui.ShowMessage(message);
    return std::nullopt;
  }
  auto supp = std::make_unique<SupplementaryData>();
  if (!ReadSupplementaryData(supp_bytes, survey, *supp, error)) {
    ui.ShowMessage(DescribeReadError(request.supp_path, error));
    return std::nullopt;
  }

  {
    WaitCursor wait(ui);
    run.result = CalibrateRoughness(survey, run.marks, supp->roughness, request.settings, &ui);
  }
  switch (run.result.outcome) {
    case CalibrationOutcome::kDone: break;
    case CalibrationOutcome::kCancelled: return std::nullopt;
    case CalibrationOutcome::kNoStartingSection:
      ui.ShowMessage("出発断面がありません");
      return std::nullopt;
    case CalibrationOutcome::kNoStartingArea:
      ui.ShowMessage("出発水位(ｈ)では出発断面の河積がゼロです。出発水位を見直して下さい");
      return std::nullopt;
    case CalibrationOutcome::kProblem: ui.ShowMessage(run.result.problem); return std::nullopt;
  }
  run.table = FormatCalibrationTable(run.result, run.marks, request.settings);
  run.chart =
      CalibrationChart(survey, run.result, CalibrationChartTitle(document.path, run.result));
  run.supplementary = SupplementaryWithRoughness(supp_bytes, survey, run.result.calibrated);
  return run;
}

std::optional<CalibrationRequest> ReadCalibrationTexts(const Survey& survey,
                                                       const CalibrationTexts& texts,
                                                       std::string& message) {
  CalibrationRequest request;
  request.marks_path = texts.marks;
  request.supp_path = texts.supplementary;
  if (request.marks_path.find_first_not_of(' ') == std::string::npos) {
    message = "痕跡水位ファイルを指定して下さい";
    return std::nullopt;
  }
  if (request.supp_path.find_first_not_of(' ') == std::string::npos) {
    message = "補完データファイルを指定して下さい";
    return std::nullopt;
  }
  const FlowConditionTexts start{texts.kp, texts.level, texts.discharge};
  message = CheckFlowConditionTexts(survey, 0.0, start);
  if (!message.empty()) return std::nullopt;
  CalibrationSettings& settings = request.settings;
  settings.start = ReadFlowConditions(start);
  if (!ReadReachBounds(texts.reaches, settings.reach_bounds, message)) return std::nullopt;
  if (!ReadRoughnessRange(texts.n_low + ":" + texts.n_high, settings.n_low, settings.n_high,
                          message)) {
    return std::nullopt;
  }
  if (!ReadOne(texts.outlier, settings.outlier_distance) || !(settings.outlier_distance > 0)) {
    message =
        "外れ値とする距離(m)には０より大きい値を入力して下さい（入力：「" + texts.outlier + "」）";
    return std::nullopt;
  }
  settings.drop_outliers = texts.drop_outliers;
  return request;
}

void RoughnessCalibrationCommand(Document& document, ViewState& /*view*/, UserInterface& ui) {
  CalibrationTexts texts;
  std::optional<CalibrationRequest> request;
  while (!request) {
    if (!Ask(ui, texts)) return;
    std::string message;
    request = ReadCalibrationTexts(document.survey(), texts, message);
    if (!request) ui.ShowMessage(message);  // the dialog again, with the texts as they were
  }
  const std::optional<CalibrationRun> run = RunCalibration(document, *request, ui);
  if (!run) return;
  const std::string marks_path = request->marks_path, supp_path = request->supp_path;
  const auto save = [&] {
    FileDialogRequest dialog;
    dialog.title = "逆算した粗度係数の補完データファイルを保存";
    dialog.filter = "csv(*.csv)|*.csv||";
    const auto path = ui.ChooseSaveFile(dialog);
    if (!path) return;
    std::string error;
    for (const std::string& input : {marks_path, supp_path, document.path}) {
      if (!input.empty() && SameFileName(*path, input)) {
        ui.ShowMessage(Utf8ToCp932(*path) +
                       ": 計算に使ったファイルには保存できません。別の名前を指定して下さい");
        return;
      }
    }
    if (!SaveFileSafely(*path, run->supplementary, error)) ui.ShowMessage(error);
  };
  ui.ShowResultWindow(
      {{}, run->table, {{"縦断図", "--chart", &run->chart, {}}}, {{"補完データ保存", save}}});
}

}  // namespace kawax
