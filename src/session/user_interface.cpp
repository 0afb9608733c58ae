/*
 * Runs a save behind the save dialog. A cancelled dialog writes nothing, and the saver's message
 * is shown when it fails.
 */
#include "session/user_interface.h"

#include "base/file_bytes.h"

namespace kawax {

bool SaveWithChosenFile(
    UserInterface& ui, const FileDialogRequest& dialog,
    const std::function<bool(const std::string& path, std::string& message)>& save) {
  const auto path = ui.ChooseSaveFile(dialog);
  if (!path) return false;
  WaitCursor wait(ui);
  std::string message;
  if (save(*path, message)) return true;
  ui.ShowFailure(message);
  return false;
}

bool UserInterface::SaveToChosenFile(const FileDialogRequest& dialog, const std::string& bytes) {
  // By default the given bytes go to SaveFileSafely at the chosen path. The captured reference to
  // bytes lives for the whole call.
  return SaveWithChosenFile(*this, dialog, [&](const std::string& path, std::string& message) {
    return SaveFileSafely(path, bytes, message);
  });
}

}  // namespace kawax
