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
  if (blank(first) || blank(texts.slope_denominator) || blank(texts.roughness)) {
    message = input.step_mode ? "∇ｈ、河床勾配(1/i)、粗度係数(n)を指定して下さい"
                              : "水位(h)、河床勾配(1/i)、粗度係数(n)を指定して下さい";
    return std::nullopt;
  }
  float& first_value = input.step_mode ? input.step : input.level;
  const struct {
    const std::string& text;
    const char* name;
    float& value;
  } fields[] = {{first, input.step_mode ? "∇ｈ" : "水位(h)", first_value},
                {texts.slope_denominator, "河床勾配(1/i)", input.slope_denominator},
                {texts.roughness, "粗度係数(n)", input.roughness}};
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
    message = input.step_mode ? "∇ｈ、河床勾配(1/i)、粗度係数(n)には０より大きい値を入力して下さい"
                              : "河床勾配(1/i)、粗度係数(n)には０より大きい値を入力して下さい";
    return std::nullopt;
  }
  return input;
}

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
    const bool discharge = &f == &fields[2];
    switch (discharge ? ReadTypedFiniteNumber(f.text, value) : ReadTypedNumber(f.text, value)) {
      case TypedNumber::kEmpty:
        return "出発断面の距離標(ＫＰ)、水位(ｈ)及び流量(Ｑ)を設定して下さい";
      case TypedNumber::kNotNumber: return NotANumberMessage(f.name, f.text);
      case TypedNumber::kNumber: f.value = value; break;
    }
  }
  if (!IsValidDischarge(fields[2].value))
    return DischargeRangeMessage(AsciiNumberText(texts.discharge));
  if (!IsAboveStartingBed(survey, fields[0].value, fields[1].value, kp_tolerance)) {
    return StartingLevelMessage(*StartingBedHeight(survey, fields[0].value, kp_tolerance));
  }
  return {};
}

bool AskFlowConditionTexts(const Survey& survey, double kp_tolerance, UserInterface& ui,
                           FlowConditionTexts& texts) {
  for (;;) {
    if (!ui.EditFlowConditions(texts)) return false;
    const std::string problem = CheckFlowConditionTexts(survey, kp_tolerance, texts);
    if (problem.empty()) return true;
    ui.ShowMessage(problem);
  }
}

SupplementaryResult AskSectionRoughness(const Survey& survey, UserInterface& ui,
                                        SectionRoughness& roughness) {
  roughness.fill(999.0f);
  auto data = std::make_unique<SupplementaryData>();
  const SupplementaryResult result = AskAndReadSupplementaryData(survey, ui, *data);
  if (result == SupplementaryResult::kRead) {
    roughness = data->roughness;
  } else if (result == SupplementaryResult::kCancelled) {
    roughness.fill(0.03f);
    roughness[0] = 999.0f;
  }
  return result;
}

std::optional<StandardStepResult> RunStandardStep(const Survey& survey,
                                                  const FlowConditions& conditions,
                                                  const SectionRoughness& roughness,
                                                  UserInterface& ui) {
  StandardStepResult result;
  {
    WaitCursor wait(ui);
    result = StandardStepTable(survey, conditions, roughness, &ui);
  }
  switch (result.outcome) {
    case StandardStepOutcome::kNoStartingSection:
      ui.ShowMessage("出発断面がありません");
      return std::nullopt;
    case StandardStepOutcome::kNoStartingArea:
      ui.ShowMessage("出発水位(ｈ)では出発断面の河積がゼロです。出発水位を見直して下さい");
      return std::nullopt;
    case StandardStepOutcome::kComplete:
    case StandardStepOutcome::kCancelled: break;
  }
  return result;
}

void UniformFlow(Document& document, ViewState& view, UserInterface& ui) {
  const Survey& survey = document.survey();
  const int s = view.current.section;
  if (s < 1 || s > survey.section_count) return;
  const Section& section = survey.section(s);

  UniformFlowTexts texts;
  for (;;) {
    if (!ui.EditUniformFlow(texts)) return;
    std::string message;
    const auto input = ReadUniformFlowTexts(texts, message);
    if (!input) {
      ui.ShowMessage(message);
      continue;  // the dialog again, with the mode and the texts as they were
    }
    std::string text;
    {
      WaitCursor wait(ui);
      text = input->step_mode ? UniformFlowStepTable(section, input->step, input->slope_denominator,
                                                     input->roughness, &ui)
                              : UniformFlowLevelTable(section, input->level,
                                                      input->slope_denominator, input->roughness);
    }
    ui.ShowResult(text);
    return;
  }
}

void NonUniformFlow(Document& document, ViewState& view, UserInterface& ui) {
  (void)view;
  const Survey& survey = document.survey();
  FlowConditionTexts texts;
  if (!AskFlowConditionTexts(survey, 0.0, ui, texts)) return;
  const FlowConditions conditions = ReadFlowConditions(texts);

  auto roughness = std::make_unique<SectionRoughness>();
  if (AskSectionRoughness(survey, ui, *roughness) == SupplementaryResult::kFailed) return;

  const auto result = RunStandardStep(survey, conditions, *roughness, ui);
  if (!result) return;
  ui.ShowResultWithChart(
      MissingRoughnessNote(survey, conditions, *roughness) + FormatStandardStepTable(*result),
      StandardStepChart(survey, *result, StandardStepChartTitle(document.path, result->discharge)));
}

void QuasiTwoDimensionalFlow(Document& document, ViewState& /*view*/, UserInterface& ui) {
  FlowConditionTexts texts;
  if (!AskFlowConditionTexts(document.survey(), kQuasi2dStartTolerance, ui, texts)) return;
  // The same texts as the non-uniform flow, read in double precision here.
  Quasi2dConditions conditions;
  ReadNumberText(texts.kp, conditions.kp);
  ReadNumberText(texts.level, conditions.level);
  ReadNumberText(texts.discharge, conditions.discharge);

  {
    // The wait cursor stays until the result window is closed.
    WaitCursor wait(ui);
    const std::optional<Quasi2dResult> result =
        QuasiTwoDimensionalFlowRows(document.survey(), conditions, ui);
    if (result) {
      ui.ShowResultWithChart(FormatQuasi2dTable(*result),
                             Quasi2dChart(document.survey(), *result,
                                          Quasi2dChartTitle(document.path, result->discharge)));
      return;
    }
  }
  ui.ShowMessage("出発断面がありません");
}

}  // namespace kawax
