#include "commands/file_commands.h"
#include "session/overlay.h"

namespace kawax {

void OverlayOpen(Document& document, ViewState& view, UserInterface& ui) {
  Survey& survey = document.survey();
  if (view.current_section < 1 || view.current_section > survey.section_count) return;
  // Refused before the dialog, so the user does not pick a file for nothing.
  if (!PrepareNextOverlay(survey, ui)) return;

  FileDialogSpec dialog;
  dialog.title = "重ね合わせ ファイルを開く";
  dialog.filter = "全て(*.*)|*.*||";
  dialog.must_exist = true;
  const auto path = ui.ChooseOpenFile(dialog);
  if (!path) return;

  AddOverlay(document, ui, *path, survey.section(view.current_section).header.kp);
}

}  // namespace kawax
