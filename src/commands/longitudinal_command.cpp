#include "commands/file_commands.h"
#include "formats/longitudinal_file.h"

namespace kawax {

void LongitudinalSave(Document& document, ViewState& /*view*/, UserInterface& ui) {
  FileDialogRequest dialog;
  dialog.title = "縦断データ ファイル名を付けて保存";
  dialog.filter = "全て(*.*)|*.*||";
  dialog.confirm_overwrite = true;
  dialog.confirm_create = true;
  const auto path = ui.ChooseSaveFile(dialog);
  if (!path) return;

  WaitCursor wait(ui);
  std::string message;
  if (!SaveLongitudinalFile(*path, document.survey(), message)) ui.ShowMessage(message);
}

}  // namespace kawax
