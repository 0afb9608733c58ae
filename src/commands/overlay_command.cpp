#include "commands/file_commands.h"
#include "session/overlay.h"

namespace kawax {

void OverlayOpen(Document& document, ViewState& view, UserInterface& ui) {
  Survey& survey = document.survey();
  if (view.current.section < 1 || view.current.section > survey.section_count) return;
  // Refused before the dialog, so the user does not pick a file for nothing.
  if (!PrepareNextOverlay(view.overlays, ui)) return;

  FileDialogRequest dialog;
  dialog.title = "重ね合わせ ファイルを開く";
  dialog.filter = "全て(*.*)|*.*||";
  dialog.must_exist = true;
  const auto path = ui.ChooseOpenFile(dialog);
  if (!path) return;

  AddOverlay(view.overlays, ui, *path, survey.section(view.current.section).header.kp);
}

}  // namespace kawax
