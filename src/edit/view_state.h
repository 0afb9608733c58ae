#pragma once
// What the view knows beyond the survey: the current section and point, the last
// section analysis, the command-enable flags and the undo snapshot. The desktop
// program draws from it; the batch tool and the tests drive it directly.
#include <memory>

#include "edit/command_flags.h"
#include "model/section_analysis.h"
#include "model/survey.h"

namespace kawax {

class Document;
class UserInterface;

struct ViewState {
  int current_section = 0;  // 1-based; 0 when no survey is loaded
  int current_point = 0;    // 1-based
  SectionAnalysis analysis;
  CommandFlags flags;
  // The survey arrays as they were before the last check-group command.
  std::unique_ptr<SurveyData> undo_snapshot = std::make_unique<SurveyData>();
};

// Runs the section analysis of the current section; the deepest-bed message, when
// the section has no single legend-48 point, goes to the user.
void AnalyseCurrentSection(Document& document, ViewState& view, UserInterface& ui);

}  // namespace kawax
