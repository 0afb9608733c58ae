// The hydraulic commands: each asks for its conditions, computes the table under
// the wait cursor and shows it in the result window.
#include "commands/flow_commands.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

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

bool AskFlowConditionTexts(UserInterface& ui, std::vector<std::string>& texts) {
  texts.resize(3);
  for (;;) {
    if (!ui.EditDialog(DialogKind::kNonUniformFlow, texts)) return false;
    texts.resize(3);
    if (texts[0].empty() || texts[1].empty() || texts[2].empty()) {
      ui.ShowMessage("出発断面の距離標(ＫＰ)、水位(ｈ)及び流量(Ｑ)を設定して下さい");
      continue;
    }
    // Read as the non-uniform flow reads them, so a value beyond single precision
    // is refused too.
    float value = 0;
    if (!ReadNumberText(texts[0], value) || !ReadNumberText(texts[1], value) ||
        !ReadNumberText(texts[2], value)) {
      ui.ShowMessage("出発断面の距離標(ＫＰ)、水位(ｈ)及び流量(Ｑ)には数値を入力して下さい");
      continue;
    }
    return true;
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
    case StandardStepOutcome::kCancelled:
      break;
  }
  return result;
}

void UniformFlow(Document& document, ViewState& view, UserInterface& ui) {
  const Survey& survey = document.survey();
  const int s = view.current_section;
  if (s < 1 || s > survey.section_count) return;
  const Section& section = survey.section(s);

  std::vector<std::string> texts(5);
  for (;;) {
    if (!ui.EditDialog(DialogKind::kUniformFlow, texts)) return;
    texts.resize(5);
    std::string message;
    const auto input = ReadUniformFlowTexts(texts, message);
    if (!input) {
      ui.ShowMessage(message);
      continue;  // the dialog again, with the mode and the texts as they were
    }
    std::string text;
    {
      WaitCursor wait(ui);
      text = input->step_mode ? UniformFlowStepTable(section, input->step,
                                                     input->slope_denominator,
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
  std::vector<std::string> texts(3);
  if (!AskFlowConditionTexts(ui, texts)) return;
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
  std::vector<std::string> texts;  // starting KP, level h, discharge Q
  if (!AskFlowConditionTexts(ui, texts)) return;
  // The same texts as the non-uniform flow, read in double precision here.
  Quasi2dConditions conditions;
  ReadNumberText(texts[0], conditions.kp);
  ReadNumberText(texts[1], conditions.level);
  ReadNumberText(texts[2], conditions.discharge);

  {
    // The wait cursor stays until the result window is closed.
    WaitCursor wait(ui);
    const std::optional<Quasi2dResult> result =
        QuasiTwoDimensionalFlowRows(document.survey(), conditions, ui);
    if (result) {
      ui.ShowResultWithChart(
          FormatQuasi2dTable(*result),
          Quasi2dChart(document.survey(), *result,
                       Quasi2dChartTitle(document.path, result->discharge)));
      return;
    }
  }
  ui.ShowMessage("出発断面がありません");
}

}  // namespace kawax
