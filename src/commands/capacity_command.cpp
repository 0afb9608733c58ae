#include "commands/capacity_command.h"

#include <memory>

#include "base/cp932.h"
#include "base/file_bytes.h"
#include "base/printf.h"
#include "base/typed_number.h"
#include "compute/capacity/capacity_input.h"
#include "compute/capacity/capacity_output.h"
#include "compute/hydraulics/flow_input.h"
#include "compute/output/survey_profile.h"
#include "formats/native_file.h"
#include "formats/supplementary.h"
#include "model/document.h"
#include "session/user_interface.h"
#include "session/view_state.h"

namespace kawax {
namespace {

bool Blank(const std::string& text) {
  return AsciiNumberText(text).find_first_not_of(' ') == std::string::npos;
}

std::optional<std::string> ReadNamedFile(const std::string& path, std::string& message) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, message)) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<CapacityRequest> ReadCapacityTexts(const CapacityTexts& texts, std::string& message) {
  CapacityRequest request;
  if (Blank(texts.discharges)) {
    message = "流量を「最小:最大:間隔」又は「流量,流量,...」で指定して下さい";
    return std::nullopt;
  }
  const std::string discharges = AsciiNumberText(texts.discharges);
  const auto qs = discharges.find(':') != std::string::npos
                      ? ParseDischargeRange(discharges, message)
                      : ParseDischargeList(discharges, message);
  if (!qs) return std::nullopt;
  request.discharges = *qs;
  request.method = texts.quasi2d ? CapacityMethod::kQuasi2d : CapacityMethod::kStandardStep;
  if (!Blank(texts.start_kp)) {
    double kp = 0;
    if (!ReadNumberText(texts.start_kp, kp)) {
      message = NotANumberMessage("出発断面の距離標", texts.start_kp);
      return std::nullopt;
    }
    request.start_kp = kp;
  }
  switch (texts.start_mode) {
    case CapacityStartMode::kSlope:
      request.start_rule = StartRule::kUniform;
      if (!ReadNumberText(texts.start_value, request.slope_denominator) ||
          !(request.slope_denominator > 0)) {
        message = "河床勾配(1/i)には０より大きい値を入力して下さい";
        return std::nullopt;
      }
      break;
    case CapacityStartMode::kLevel:
      request.start_rule = StartRule::kFixedLevel;
      if (!ReadNumberText(texts.start_value, request.start_level)) {
        message = NotANumberMessage("出発水位", texts.start_value);
        return std::nullopt;
      }
      break;
    case CapacityStartMode::kTable: {
      request.start_rule = StartRule::kTable;
      if (texts.start_table.empty()) {
        message = "出発水位表のファイルを指定して下さい";
        return std::nullopt;
      }
      const auto bytes = ReadNamedFile(texts.start_table, message);
      if (!bytes) return std::nullopt;
      const auto table = ReadStartTable(*bytes, Utf8ToCp932(texts.start_table), message);
      if (!table) return std::nullopt;
      request.start_table = *table;
      break;
    }
    case CapacityStartMode::kCritical: request.start_rule = StartRule::kCritical; break;
  }
  if (!Blank(texts.design) && !texts.design_file.empty()) {
    message = "計画高水流量は値かファイルのどちらか一方を指定して下さい";
    return std::nullopt;
  }
  if (!Blank(texts.design)) {
    double q = 0;
    if (!ReadNumberText(texts.design, q) || !IsValidDischarge(q)) {
      message = "計画高水流量には 0 より大きく 1,000,000 m3/s 以下の値を入力して下さい";
      return std::nullopt;
    }
    request.design.single = q;
  } else if (!texts.design_file.empty()) {
    const auto bytes = ReadNamedFile(texts.design_file, message);
    if (!bytes) return std::nullopt;
    const auto ranges = ReadDesignRanges(*bytes, Utf8ToCp932(texts.design_file), message);
    if (!ranges) return std::nullopt;
    request.design.ranges = *ranges;
  }
  if (!Blank(texts.freeboard) && AsciiNumberText(texts.freeboard) != "auto") {
    double m = 0;
    if (!ReadNumberText(texts.freeboard, m) || m < 0 || m > 100) {
      message =
          "余裕高には 0 ～ 100 m の値を入力するか、空欄（計画高水流量から求める）にして下さい";
      return std::nullopt;
    }
    request.freeboard = m;
  }
  return request;
}

void DischargeCapacityCommand(Document& document, ViewState& view, UserInterface& ui) {
  const Survey& survey = document.survey();
  CapacityTexts texts;
  std::optional<CapacityRequest> request;
  auto supplementary = std::make_unique<SupplementaryData>();
  for (;;) {
    if (!Ask(ui, texts)) return;
    std::string message;
    request = ReadCapacityTexts(texts, message);
    if (request) {
      if (texts.supplementary.empty()) {
        message = "補完データファイル（粗度係数、計画高水位）を指定して下さい";
      } else if (const auto bytes = ReadNamedFile(texts.supplementary, message)) {
        ReadError error;
        if (ReadSupplementaryData(*bytes, survey, *supplementary, error)) break;
        message = DescribeReadError(texts.supplementary, error);
      }
    }
    ui.ShowMessage(message);  // the dialog again, with the texts as they were
  }

  std::string message;
  std::optional<CapacityOutcome> outcome;
  {
    WaitCursor wait(ui);
    outcome = EvaluateDischargeCapacity(survey, *supplementary, *request, &ui, message);
  }
  if (!outcome) {
    // A cancel leaves no message: the user stopped it.
    if (!message.empty()) ui.ShowMessage(message);
    return;
  }
  const CapacityEvaluation& e = outcome->evaluation;
  const int s = view.current.section;
  const std::optional<double> current_kp = s >= 1 && s <= survey.section_count
                                               ? std::optional<double>(survey.section(s).header.kp)
                                               : std::nullopt;
  const chart::Chart capacity_chart =
      CapacityChart(e, ChartTitle("流下能力図", document.path), current_kp);
  const chart::Chart level_chart =
      DesignLevelChart(e, ChartTitle("計画高水流量時の水位縦断", document.path), current_kp);
  // The H-Q of the section shown, else of the first section.
  const size_t row = current_kp ? CapacityRowAtKp(e, *current_kp).value_or(0) : 0;
  const double row_kp = row < e.rows.size() ? e.rows[row].kp : 0.0;
  const chart::Chart rating_chart = RatingChart(
      e, outcome->runs, row, ChartTitle(Format("H-Q　距離標 %.3f", row_kp), document.path));
  std::string text = DeficientSectionsText(e, request->design.Given());
  if (!text.empty()) text += "\r\n";
  text += FormatCapacityTable(e);
  ui.ShowResultWindow({{},
                       std::move(text),
                       {{"流下能力図", "--chart", &capacity_chart},
                        {"水位縦断", "--profile-chart", &level_chart},
                        {"H-Q", "--hq", &rating_chart}},
                       {}});
}

}  // namespace kawax
