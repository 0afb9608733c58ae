/*
 * Reanalyses the current section into the view and shows the user any message the analysis
 * returns.
 */
#include "edit/view_state.h"

#include "edit/user_interface.h"
#include "model/document.h"

namespace kawax {

void AnalyseCurrentSection(Document& document, ViewState& view, UserInterface& ui) {
  Survey& survey = document.survey();
  // An out-of-range section, including 0 with no survey loaded, clears the analysis without a
  // message.
  if (view.current_section < 1 || view.current_section > survey.section_count) {
    view.analysis = SectionAnalysis{};
    return;
  }
  std::string message;
  view.analysis = AnalyseSection(survey.section(view.current_section), &message);
  if (!message.empty()) ui.ShowMessage(message);
}

}  // namespace kawax
