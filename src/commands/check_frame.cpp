#include "commands/check_frame.h"

#include "session/display_range.h"
#include "session/undo.h"
#include "session/user_interface.h"
#include "session/view_state.h"
#include "model/document.h"

namespace kawax {

void RunCheckCommand(Document& document, ViewState& view, UserInterface& ui, Flag own,
                     const std::function<std::string(Survey&)>& build,
                     const std::function<void(Survey&)>& on_ok) {
  std::string list;
  {
    WaitCursor wait(ui);
    view.flags.OnCheckCommand(own);
    TakeUndoSnapshot(document, view);
    list = build(document.survey());
  }
  if (!ui.ShowResult(list)) {
    Undo(document, view, ui);
    return;
  }
  Survey& survey = document.survey();
  if (on_ok) on_ok(survey);
  // Many sections may have changed: the view starts again on the current section
  // with its range recomputed and the current point on the last stake.
  ResetDisplayRange(survey, view);
  AnalyseCurrentSection(document, view, ui);
  ui.Redraw();
}

}  // namespace kawax
