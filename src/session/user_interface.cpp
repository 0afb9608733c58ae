#include "session/user_interface.h"

#include "base/file_bytes.h"

namespace kawax {

bool UserInterface::SaveToChosenFile(const FileDialogRequest& dialog, const std::string& bytes) {
  const auto path = ChooseSaveFile(dialog);
  if (!path) return false;
  WaitCursor wait(*this);
  std::string message;
  if (SaveFileSafely(*path, bytes, message)) return true;
  ShowFailure(message);
  return false;
}

}  // namespace kawax
