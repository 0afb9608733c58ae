#include "session/undo.h"

#include "session/display_range.h"
#include "session/field_texts.h"
#include "session/user_interface.h"
#include "session/view_state.h"
#include "model/document.h"

namespace kawax {

void TakeUndoSnapshot(const Document& document, ViewState& view) {
  view.history.TakeSnapshot(document.survey());
}

void Undo(Document& document, ViewState& view, UserInterface& ui) {
  view.flags.OnUndo();
  Survey& survey = document.survey();
  {
    WaitCursor wait(ui);
    view.history.RestoreSnapshot(survey);
  }
  // Many sections may have changed: back to the range of the current section, its
  // last legend-1 point, no pan, no zoom, adjusting the L offset by 1.
  ResetDisplayRange(survey, view);
  AnalyseCurrentSection(document, view, ui);
  view.mouse.area_mode = false;
  view.form.fields[Control::kArea] = "　　　";
  ui.Redraw();
}

}  // namespace kawax
