// The output commands: each computes its table under the wait cursor and shows it
// in the result window.
#include "commands/output_commands.h"

#include <memory>
#include <string>
#include <vector>

#include "commands/supplementary_dialog.h"
#include "compute/output/division_section_data.h"
#include "compute/output/form22_report.h"
#include "compute/output/screen_lh_data.h"
#include "compute/output/section_level_outputs.h"
#include "compute/output/water_level_outputs.h"
#include "model/document.h"
#include "session/undo.h"
#include "session/user_interface.h"
#include "session/view_state.h"

namespace kawax {
namespace {

// Computes a table that needs only the survey. The wait cursor's scope ends before the result
// window opens, so the cursor is restored while the user reads the table.
void ShowTable(UserInterface& ui, std::string (*table)(const Survey&), const Survey& survey) {
  std::string text;
  {
    WaitCursor wait(ui);
    text = table(survey);
  }
  ui.ShowResult(text);
}

using TableText = std::string (*)(const Survey&, const WaterLevels&);

// Asks for the levels before anything else, so Cancel or an unreadable file ends the command with
// no undo snapshot taken and no table computed.
void RunWaterLevelOutput(Document& document, ViewState& view, UserInterface& ui, TableText table) {
  const Survey& survey = document.survey();
  WaterLevels levels;
  if (!AskWaterLevels(survey, ui, levels)) return;
  std::string text;
  {
    WaitCursor wait(ui);
    TakeUndoSnapshot(document, view);
    text = table(survey, levels);
  }
  ui.ShowResult(text);
}

}  // namespace

// Tries the supplementary data file first. A successful read gives the levels from it and a failed
// read returns false; only Cancel falls through to the entry dialog.
bool AskWaterLevels(const Survey& survey, UserInterface& ui, WaterLevels& levels) {
  auto data = std::make_unique<SupplementaryData>();
  switch (AskAndReadSupplementaryData(survey, ui, *data)) {
    case SupplementaryResult::kRead: levels = LevelsFromSupplementary(*data); return true;
    case SupplementaryResult::kFailed: return false;
    case SupplementaryResult::kCancelled: break;
  }
  WaterLevelTexts texts;  // empty at first
  // The dialog comes back, with what was typed, until the entry reads.
  for (;;) {
    // Cancel in any round returns false and leaves levels untouched.
    if (!Ask(ui, texts)) return false;
    const std::string problem = CheckWaterLevelEntry(texts.kp, texts.high_water, texts.low_water);
    if (problem.empty()) break;
    ui.ShowMessage(problem);
  }
  // Reached only once CheckWaterLevelEntry has returned an empty problem, so all three texts are
  // known to read.
  levels = LevelsFromEntry(survey, texts.kp, texts.high_water, texts.low_water);
  return true;
}

void AverageBedHeight(Document& document, ViewState& view, UserInterface& ui) {
  RunWaterLevelOutput(document, view, ui, AverageBedHeightText);
}

void FlowArea(Document& document, ViewState& view, UserInterface& ui) {
  RunWaterLevelOutput(document, view, ui, FlowAreaText);
}

void RiverWidth(Document& document, ViewState& view, UserInterface& ui) {
  RunWaterLevelOutput(document, view, ui, RiverWidthText);
}

// The height tables need no levels or view state, so these commands go straight to ShowTable.
void DeepestBedHeight(Document& document, ViewState&, UserInterface& ui) {
  ShowTable(ui, DeepestBedHeightText, document.survey());
}

void LeveeHeight(Document& document, ViewState&, UserInterface& ui) {
  ShowTable(ui, LeveeHeightText, document.survey());
}

void InlandHeight(Document& document, ViewState&, UserInterface& ui) {
  ShowTable(ui, InlandHeightText, document.survey());
}

void LeveeToeHeight(Document& document, ViewState&, UserInterface& ui) {
  ShowTable(ui, LeveeToeHeightText, document.survey());
}

void StakeHeight(Document& document, ViewState&, UserInterface& ui) {
  ShowTable(ui, StakeHeightText, document.survey());
}

// These are the same steps as ShowTable, with the report function called inline.
void Form22Report(Document& document, ViewState&, UserInterface& ui) {
  std::string text;
  {
    WaitCursor wait(ui);
    text = Form22ReportText(document.survey());
  }
  ui.ShowResult(text);
}

void DivisionSectionData(Document& document, ViewState&, UserInterface& ui) {
  std::string text;
  {
    WaitCursor wait(ui);
    text = DivisionSectionDataText(document.survey());
  }
  ui.ShowResult(text);
}

void ScreenLhData(Document& document, ViewState& view, UserInterface& ui) {
  const Survey& survey = document.survey();
  // When there is no current section in 1..section_count, the command returns without a message;
  // for example, section 0, or section 5 in a survey of 4 sections.
  if (view.current.section < 1 || view.current.section > survey.section_count) return;
  std::string text;
  {
    WaitCursor wait(ui);
    // A load since the last overlay cleared them from the plot: none is written.
    if (!view.overlays.active) view.overlays.count = 0;
    // The count is reset before Shown() is taken, so the table reads the count as it was just set.
    text = ScreenLhDataText(survey.section(view.current.section), view.overlays.Shown());
  }
  ui.ShowResult(text);
}

}  // namespace kawax
