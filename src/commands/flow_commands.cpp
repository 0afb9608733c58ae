// The hydraulic commands: each asks for its conditions, computes the table under
// the wait cursor and shows it in the result window.
#include "commands/flow_commands.h"

#include <memory>
#include <optional>
#include <string>

#include "base/printf.h"
#include "base/typed_number.h"
#include "commands/supplementary_dialog.h"
#include "compute/hydraulics/flow_input.h"
#include "compute/hydraulics/nonuniform_flow.h"
#include "compute/hydraulics/quasi2d_flow.h"
#include "compute/hydraulics/uniform_flow.h"
#include "compute/output/chart.h"
#include "compute/output/flow_profile.h"
#include "model/document.h"
#include "session/user_interface.h"
#include "session/view_state.h"

namespace kawax {

// The mode decides which field is read: input.level in level mode, input.step in step mode. kNone
// is refused before any field is read.
std::optional<UniformFlowInput> ReadUniformFlowTexts(const UniformFlowTexts& texts,
                                                     std::string& message) {
  UniformFlowInput input;
  switch (texts.mode) {
    case UniformFlowMode::kLevel: break;
    case UniformFlowMode::kStep: input.step_mode = true; break;
    case UniformFlowMode::kNone:
      message = "「水位」又は「∇ｈ毎」を選択して下さい";
      return std::nullopt;
  }
  // The level is read in level mode only, the step in step mode only.
  const std::string& first = input.step_mode ? texts.level_step : texts.level;
  // Blanks alone (full-width ones too) are an empty field.
  const auto blank = [](const std::string& text) {
    return AsciiNumberText(text).find_first_not_of(' ') == std::string::npos;
  };
  // All three fields are checked for blanks before any is parsed, so an empty field gets the
  // "specify" message rather than a not-a-number one.
  if (blank(first) || blank(texts.slope_denominator) || blank(texts.roughness)) {
    message = input.step_mode ? "∇ｈ、河床勾配(1/i)、粗度係数(n)を指定して下さい"
                              : "水位(h)、河床勾配(1/i)、粗度係数(n)を指定して下さい";
    return std::nullopt;
  }
  // first_value refers into `input`, so reading the fields below fills the returned input
  // directly.
  float& first_value = input.step_mode ? input.step : input.level;
  const struct {
    const std::string& text;
    const char* name;
    float& value;
  } fields[] = {{first, input.step_mode ? "∇ｈ" : "水位(h)", first_value},
                {texts.slope_denominator, "河床勾配(1/i)", input.slope_denominator},
                {texts.roughness, "粗度係数(n)", input.roughness}};
  // The fields are read in order and the first bad one names the message. Example: level "abc"
  // with slope "x" reports 水位(h).
  for (const auto& f : fields) {
    if (!ReadNumberText(f.text, f.value)) {
      message = NotANumberMessage(f.name, f.text);
      return std::nullopt;
    }
  }
  // A slope or roughness of 0 or less has no discharge (a division by zero or the
  // root of a negative slope); a step of 0 or less would never reach the bank.
  if (input.slope_denominator <= 0.0f || input.roughness <= 0.0f ||
      (input.step_mode && input.step <= 0.0f)) {
    // The message names ∇ｈ only in step mode. Example: slope 0 in level mode gives the second
    // text.
    message = input.step_mode ? "∇ｈ、河床勾配(1/i)、粗度係数(n)には０より大きい値を入力して下さい"
                              : "河床勾配(1/i)、粗度係数(n)には０より大きい値を入力して下さい";
    return std::nullopt;
  }
  return input;
}

// The read results are ignored; the callers here pass texts that already passed
// CheckFlowConditionTexts.
FlowConditions ReadFlowConditions(const FlowConditionTexts& texts) {
  FlowConditions c;
  ReadNumberText(texts.kp, c.kp);
  ReadNumberText(texts.level, c.level);
  ReadNumberText(texts.discharge, c.discharge);
  return c;
}

std::string DischargeRangeMessage(const std::string& typed) {
  return "流量(Ｑ)には 0 より大きく 1,000,000 m3/s 以下の値を入力して下さい（入力：「" + typed +
         "」）";
}

std::string StartingLevelMessage(float bed) {
  return Format("水位(ｈ)は出発断面の最深河床高 %.3f m より高い値を入力して下さい",
                static_cast<double>(bed));
}

// Returns an empty string when the texts are taken, otherwise the message. The checks run in
// order: an empty field, a non-number, the discharge range, and last the level against the
// starting section's deepest bed.
std::string CheckFlowConditionTexts(const Survey& survey, double kp_tolerance,
                                    const FlowConditionTexts& texts) {
  // Read as the computations read them, so a value beyond single precision is
  // refused too.
  struct Field {
    const std::string& text;
    const char* name;
    double value = 0;
  };
  Field fields[] = {
      {texts.kp, "距離標(ＫＰ)"}, {texts.level, "水位(ｈ)"}, {texts.discharge, "流量(Ｑ)"}};
  for (Field& f : fields) {
    // A discharge beyond what a float holds is still read, for the message that
    // names the limit.
    double value = 0;
    // The discharge is recognised by its address, since the loop walks the array by reference.
    const bool discharge = &f == &fields[2];
    switch (discharge ? ReadTypedFiniteNumber(f.text, value) : ReadTypedNumber(f.text, value)) {
      case TypedNumber::kEmpty:
        // An empty field stops at once with one message naming all three fields, whichever was
        // empty.
        return "出発断面の距離標(ＫＰ)、水位(ｈ)及び流量(Ｑ)を設定して下さい";
      case TypedNumber::kNotNumber: return NotANumberMessage(f.name, f.text);
      case TypedNumber::kNumber: f.value = value; break;
    }
  }
  // Because the discharge was read with ReadTypedFiniteNumber, a value too large for a float still
  // reaches this range check and its message.
  if (!IsValidDischarge(fields[2].value))
    return DischargeRangeMessage(AsciiNumberText(texts.discharge));
  // The survey is consulted only after all three fields read as numbers and the discharge passed
  // its check.
  if (!IsAboveStartingBed(survey, fields[0].value, fields[1].value, kp_tolerance)) {
    return StartingLevelMessage(*StartingBedHeight(survey, fields[0].value, kp_tolerance));
  }
  return {};
}

namespace {

// The starting conditions dialog until its texts are taken (CheckFlowConditionTexts).
std::optional<FlowConditionTexts> AskFlowConditions(const Survey& survey, double kp_tolerance,
                                                    UserInterface& ui) {
  FlowConditionTexts texts;
  // The lambda returns the typed texts themselves, so callers read the numbers from them again.
  return AskRequest(ui, texts,
                    [&](const FlowConditionTexts& typed,
                        std::string& message) -> std::optional<FlowConditionTexts> {
                      message = CheckFlowConditionTexts(survey, kp_tolerance, typed);
                      if (!message.empty()) return std::nullopt;
                      return typed;
                    });
}

}  // namespace

// Only the step table takes the progress reporter. No failure is ever set here, so
// ShowCommandResult always opens the result window.
CommandResult RunUniformFlow(const Survey& survey, const UniformFlowRequest& request,
                             ProgressReporter* progress) {
  CommandResult result;
  const Section& section = survey.section(request.section);
  const UniformFlowInput& in = request.input;
  result.text =
      in.step_mode
          ? UniformFlowStepTable(section, in.step, in.slope_denominator, in.roughness, progress)
          : UniformFlowLevelTable(section, in.level, in.slope_denominator, in.roughness);
  return result;
}

NonUniformFlowResult RunNonUniformFlow(const Survey& survey, const std::string& survey_path,
                                       const NonUniformFlowRequest& request,
                                       ProgressReporter* progress) {
  NonUniformFlowResult result;
  // Without a file every section takes 0.03; a table row without roughness (999)
  // is what the note below names.
  auto roughness = std::make_unique<SectionRoughness>();
  // Without a file every entry is 0.03, except entry 0, which is set to kUnset.
  if (request.supplementary_path.empty()) {
    roughness->fill(0.03f);
    (*roughness)[0] = static_cast<float>(kUnset);
  } else {
    auto data = std::make_unique<SupplementaryData>();
    // A read failure goes straight into shown.failure, which ShowCommandResult shows instead of
    // the window.
    if (!ReadSupplementaryFile(request.supplementary_path, survey, *data, result.shown.failure)) {
      return result;
    }
    *roughness = data->roughness;
  }
  result.rows = StandardStepTable(survey, request.conditions, *roughness, progress);
  // A cancelled run is shown like a complete one, with whatever rows StandardStepTable returned.
  switch (result.rows.outcome) {
    case StandardStepOutcome::kNoStartingSection:
      result.shown.failure = "出発断面がありません";
      return result;
    case StandardStepOutcome::kNoStartingArea:
      result.shown.failure = "出発水位(ｈ)では出発断面の河積がゼロです。出発水位を見直して下さい";
      return result;
    case StandardStepOutcome::kComplete:
    case StandardStepOutcome::kCancelled: break;
  }
  result.shown.note = MissingRoughnessNote(survey, request.conditions, *roughness);
  result.shown.text = FormatStandardStepTable(result.rows);
  result.shown.charts.push_back(
      {"縦断図",
       "--chart",
       StandardStepChart(survey, result.rows,
                         StandardStepChartTitle(survey_path, result.rows.discharge)),
       {}});
  return result;
}

Quasi2dFlowResult RunQuasi2dFlow(const Survey& survey, const std::string& survey_path,
                                 const Quasi2dConditions& request, ProgressReporter& progress) {
  Quasi2dFlowResult result;
  // An empty optional means no starting section was found.
  result.rows = QuasiTwoDimensionalFlowRows(survey, request, progress);
  if (!result.rows) {
    result.shown.failure = "出発断面がありません";
    return result;
  }
  result.shown.text = FormatQuasi2dTable(*result.rows);
  result.shown.charts.push_back(
      {"縦断図",
       "--chart",
       Quasi2dChart(survey, *result.rows, Quasi2dChartTitle(survey_path, result.rows->discharge)),
       {}});
  return result;
}

void UniformFlow(Document& document, ViewState& view, UserInterface& ui) {
  const Survey& survey = document.survey();
  const int s = view.current.section;
  // A current section outside 1 to section_count, as in an empty survey, ends the command before
  // any dialog.
  if (s < 1 || s > survey.section_count) return;
  UniformFlowTexts texts;
  // ReadUniformFlowTexts is passed as the reader, so the dialog returns with its message until the
  // texts are accepted.
  const auto input = AskRequest(ui, texts, ReadUniformFlowTexts);
  if (!input) return;
  CommandResult result;
  {
    WaitCursor wait(ui);
    // `ui` serves as the progress reporter; the wait cursor ends before the result window opens.
    result = RunUniformFlow(survey, {s, *input}, &ui);
  }
  ShowCommandResult(ui, std::move(result));
}

void NonUniformFlow(Document& document, ViewState& /*view*/, UserInterface& ui) {
  const Survey& survey = document.survey();
  const auto texts = AskFlowConditions(survey, 0.0, ui);
  if (!texts) return;
  NonUniformFlowRequest request{ReadFlowConditions(*texts), {}};
  FileDialogRequest dialog;
  dialog.title = "補完データファイルを選択してください";
  dialog.filter = "csv(*.csv)|*.csv||";
  dialog.must_exist = true;
  // Cancelling the file dialog leaves the path empty, so the run goes on with the uniform 0.03
  // roughness instead of ending.
  if (auto path = ui.ChooseOpenFile(dialog)) request.supplementary_path = std::move(*path);
  NonUniformFlowResult result;
  {
    WaitCursor wait(ui);
    result = RunNonUniformFlow(survey, document.path, request, &ui);
  }
  ShowCommandResult(ui, std::move(result.shown));
}

void QuasiTwoDimensionalFlow(Document& document, ViewState& /*view*/, UserInterface& ui) {
  const auto texts = AskFlowConditions(document.survey(), kQuasi2dStartTolerance, ui);
  if (!texts) return;
  // The same texts as the non-uniform flow, read in double precision here.
  Quasi2dConditions conditions;
  // Like ReadFlowConditions, these ignore the read results, which relies on AskFlowConditions
  // having already accepted the texts.
  ReadNumberText(texts->kp, conditions.kp);
  ReadNumberText(texts->level, conditions.level);
  ReadNumberText(texts->discharge, conditions.discharge);
  // The wait cursor stays until the result window is closed.
  WaitCursor wait(ui);
  // A missing starting section also goes through ShowCommandResult, which shows it as a failure
  // message.
  ShowCommandResult(ui, RunQuasi2dFlow(document.survey(), document.path, conditions, ui).shown);
}

}  // namespace kawax
