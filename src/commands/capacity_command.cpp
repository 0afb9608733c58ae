/*
 * Turns the capacity dialog's texts into a request, reads the files they name, runs the evaluation
 * and builds the note, table and charts of the result window. ReadCapacityTexts checks only the
 * typed fields and stops at the first bad one. ReadCapacityFiles must follow it with the same
 * texts: it reads the start table only when the start rule chosen there is the table, and it fills
 * the supplementary data the request already owns. DischargeCapacityCommand drives both reads from
 * the dialog, then runs RunDischargeCapacity under a wait cursor, with the interface as progress
 * reporter.
 */
#include "commands/capacity_command.h"

#include <algorithm>
#include <memory>
#include <utility>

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
#include "model/survey_extras.h"
#include "session/user_interface.h"
#include "session/view_state.h"

namespace kawax {
namespace {

// True for an empty text too, since find_first_not_of on an empty string gives npos; the check is
// made on the text after AsciiNumberText, not on the text as typed.
bool Blank(const std::string& text) {
  return AsciiNumberText(text).find_first_not_of(' ') == std::string::npos;
}

// On failure the message is whatever ReadFileBytes set; on success the bytes are returned as read.
std::optional<std::string> ReadNamedFile(const std::string& path, std::string& message) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, message)) return std::nullopt;
  return bytes;
}

}  // namespace

// Checks run in a fixed order: discharges, start KP, start value, design discharge, freeboard,
// supplementary file name, H-Q KPs. The first failure ends the read, so only one message is shown
// at a time. File names are only checked for being given; their contents wait for
// ReadCapacityFiles.
std::optional<CapacityCommandRequest> ReadCapacityTexts(const CapacityTexts& texts,
                                                        std::string& message) {
  CapacityCommandRequest command;
  CapacityRequest& request = command.evaluation;
  if (Blank(texts.discharges)) {
    message = "流量を「最小:最大:間隔」又は「流量,流量,...」で指定して下さい";
    return std::nullopt;
  }
  const std::string discharges = AsciiNumberText(texts.discharges);
  // A colon anywhere picks the range form, so "100:500:100" goes to ParseDischargeRange and
  // "100,200" to ParseDischargeList; each parser sets message itself when it fails.
  const auto qs = discharges.find(':') != std::string::npos
                      ? ParseDischargeRange(discharges, message)
                      : ParseDischargeList(discharges, message);
  if (!qs) return std::nullopt;
  request.discharges = *qs;
  request.method = texts.quasi2d ? CapacityMethod::kQuasi2d : CapacityMethod::kStandardStep;
  // A blank start KP leaves request.start_kp as the request was built.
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
      // Written as !(d > 0) so that a NaN is refused along with zero and negatives.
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
    case CapacityStartMode::kTable:
      request.start_rule = StartRule::kTable;
      // Only the name is checked here; ReadCapacityFiles reads the table because start_rule is
      // kTable.
      if (texts.start_table.empty()) {
        message = "出発水位表のファイルを指定して下さい";
        return std::nullopt;
      }
      break;
    // The critical start needs no value, so start_value is not read.
    case CapacityStartMode::kCritical: request.start_rule = StartRule::kCritical; break;
  }
  // Value and file are exclusive. Both blank is accepted and leaves the design discharge not
  // given, which RunDischargeCapacity reports in the note when no freeboard was typed either.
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
  }
  // Blank or "auto" leaves freeboard unset; any other value must lie in 0 to 100 inclusive.
  if (!Blank(texts.freeboard) && AsciiNumberText(texts.freeboard) != "auto") {
    double m = 0;
    if (!ReadNumberText(texts.freeboard, m) || m < 0 || m > 100) {
      message =
          "余裕高には 0 ～ 100 m の値を入力するか、空欄（計画高水流量から求める）にして下さい";
      return std::nullopt;
    }
    request.freeboard = m;
  }
  if (texts.supplementary.empty()) {
    message = "補完データファイル（粗度係数、計画高水位）を指定して下さい";
    return std::nullopt;
  }
  const std::string kps = AsciiNumberText(texts.rating_kps);
  // Splits the KP list on commas. For "1.2,3.4" the pieces are [0,3) and [4,7), after which at is
  // 8 and the loop ends. A blank list skips the loop and leaves ratings empty.
  for (size_t at = 0; !Blank(kps) && at <= kps.size();) {
    const size_t comma = std::min(kps.find(',', at), kps.size());
    const std::string typed = TrimmedText(kps.substr(at, comma - at));
    // The trimmed text is kept alongside the number and becomes the chart's key in
    // RunDischargeCapacity.
    RatingSection section{typed, 0};
    if (!ReadNumberText(typed, section.kp)) {
      message = NotANumberMessage("H-Q 図の距離標", typed);
      return std::nullopt;
    }
    command.ratings.push_back(std::move(section));
    at = comma + 1;
  }
  return command;
}

// Files are read in the order start table, design ranges, supplementary data. The first failure
// returns false with message set, and what earlier reads stored stays in request.
bool ReadCapacityFiles(const CapacityTexts& texts, const Survey& survey,
                       CapacityCommandRequest& request, std::string& message) {
  if (request.evaluation.start_rule == StartRule::kTable) {
    const auto bytes = ReadNamedFile(texts.start_table, message);
    if (!bytes) return false;
    // The file name goes in as cp932, the encoding of the messages.
    const auto table = ReadStartTable(*bytes, Utf8ToCp932(texts.start_table), message);
    if (!table) return false;
    request.evaluation.start_table = *table;
  }
  if (!texts.design_file.empty()) {
    const auto bytes = ReadNamedFile(texts.design_file, message);
    if (!bytes) return false;
    const auto ranges = ReadDesignRanges(*bytes, Utf8ToCp932(texts.design_file), message);
    if (!ranges) return false;
    request.evaluation.design.ranges = *ranges;
  }
  const auto bytes = ReadNamedFile(texts.supplementary, message);
  if (!bytes) return false;
  ReadError error;
  // The supplementary reader reports through ReadError, which DescribeReadError turns into a
  // message naming the file.
  if (ReadSupplementaryData(*bytes, survey, *request.supplementary, error)) return true;
  message = DescribeReadError(texts.supplementary, error);
  return false;
}

// With no outcome, cancelled tells a cancel (an empty failure) from an error. An H-Q KP with no
// matching section also clears the outcome but sets a failure, so it does not count as a cancel.
CapacityCommandResult RunDischargeCapacity(const Survey& survey, const std::string& survey_path,
                                           const CapacityCommandRequest& request,
                                           std::optional<double> shown_kp,
                                           ProgressReporter* progress) {
  CapacityCommandResult result;
  CommandResult& shown = result.shown;
  result.outcome = EvaluateDischargeCapacity(survey, *request.supplementary, request.evaluation,
                                             progress, shown.failure);
  if (!result.outcome) {
    // A cancel leaves no message: the user stopped it.
    result.cancelled = shown.failure.empty();
    return result;
  }
  const CapacityEvaluation& e = result.outcome->evaluation;
  // The H-Q of each section asked, else of the section shown, else of the first.
  std::vector<std::pair<std::string, size_t>> ratings;  // key, row
  for (const RatingSection& section : request.ratings) {
    const std::optional<size_t> row = CapacityRowAtKp(e, section.kp);
    // One unknown KP fails the whole result, so no table or chart is given for the other sections.
    if (!row) {
      shown.failure = Format("H-Q 図の距離標 %.3f の断面がありません", section.kp);
      result.outcome.reset();
      return result;
    }
    ratings.emplace_back(section.typed, *row);
  }
  if (request.ratings.empty()) {
    // With no KPs asked, one chart is keyed by the empty string. It shows the shown section's row,
    // or row 0 when no section is shown or its KP has no row.
    ratings.emplace_back("", shown_kp ? CapacityRowAtKp(e, *shown_kp).value_or(0) : 0);
  }

  const bool design = request.evaluation.design.Given();
  // Note lines end in CRLF; the deficient list comes first, then the freeboard line.
  shown.note = DeficientSectionsText(e, design);
  if (!shown.note.empty()) shown.note += "\r\n";
  if (!design && !request.evaluation.freeboard) {
    // The legal table of freeboards needs the design discharge.
    shown.note += "余裕高は計画高水流量がないため求められません\r\n";
  }
  shown.text = FormatCapacityTable(e);
  shown.charts.push_back({"流下能力図",
                          "--chart",
                          CapacityChart(e, ChartTitle("流下能力図", survey_path), shown_kp),
                          {}});
  shown.charts.push_back(
      {"水位縦断",
       "--profile-chart",
       DesignLevelChart(e, ChartTitle("計画高水流量時の水位縦断", survey_path), shown_kp),
       {}});
  for (const auto& [key, row] : ratings) {
    // The fallback row 0 may have no row behind it, so an out-of-range row titles its chart with
    // KP 0.0.
    const double kp = row < e.rows.size() ? e.rows[row].kp : 0.0;
    // A single chart is named "H-Q"; several are told apart by KP, e.g. "H-Q 12.300" for 12.3.
    shown.charts.push_back({ratings.size() == 1 ? std::string("H-Q") : Format("H-Q %.3f", kp),
                            "--hq",
                            RatingChart(e, result.outcome->runs, row,
                                        ChartTitle(Format("H-Q　距離標 %.3f", kp), survey_path)),
                            key});
  }
  return result;
}

// Ask returns false on cancel, which ends the command. A text error always reopens the dialog.
// After a file error it reopens only when the interface says so; otherwise the command ends after
// the message.
void DischargeCapacityCommand(Document& document, ViewState& view, UserInterface& ui) {
  const Survey& survey = document.survey();
  CapacityTexts texts;
  std::optional<CapacityCommandRequest> request;
  for (;;) {
    if (!Ask(ui, texts)) return;
    std::string message;
    request = ReadCapacityTexts(texts, message);
    if (request && ReadCapacityFiles(texts, survey, *request, message)) break;
    ui.ShowMessage(message);
    // The dialog again with the texts as they were, where the user can correct them.
    if (request && !ui.AsksAgainAfterFileError()) return;
  }

  // Sections are numbered from 1; a current section outside 1..section_count gives no shown KP.
  const int s = view.current.section;
  const std::optional<double> shown_kp = s >= 1 && s <= survey.section_count
                                             ? std::optional<double>(survey.section(s).header.kp)
                                             : std::nullopt;
  CapacityCommandResult result;
  {
    // The wait cursor lasts only for the run, so it is gone before the result window opens.
    WaitCursor wait(ui);
    result = RunDischargeCapacity(survey, document.path, *request, shown_kp, &ui);
  }
  // A cancel shows nothing at all; an error is still shown, through shown.failure.
  if (!result.cancelled) ShowCommandResult(ui, std::move(result.shown));
}

}  // namespace kawax
