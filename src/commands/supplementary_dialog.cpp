/*
 * Gets the supplementary data file for a command: the open dialog picks the path, then the file's
 * bytes are read and parsed against the survey, and any failure is shown to the user.
 * ReadSupplementaryFile is the same reading without a dialog, so a caller that already has a path
 * gets the same message text.
 */
#include "commands/supplementary_dialog.h"

#include <string>

#include "base/file_bytes.h"
#include "formats/native_file.h"
#include "session/user_interface.h"

namespace kawax {

SupplementaryResult AskAndReadSupplementaryData(const Survey& survey, UserInterface& ui,
                                                SupplementaryData& data) {
  FileDialogRequest dialog;
  dialog.title = "補完データファイルを選択してください";
  dialog.filter = "csv(*.csv)|*.csv||";
  dialog.must_exist = true;
  dialog.batch_option = "--supp";
  const auto path = ui.ChooseOpenFile(dialog);
  if (!path) return SupplementaryResult::kCancelled;

  WaitCursor wait(ui);
  std::string message;
  if (!ReadSupplementaryFile(*path, survey, data, message)) {
    ui.ShowFailure(message);
    return SupplementaryResult::kFailed;
  }
  return SupplementaryResult::kRead;
}

bool ReadSupplementaryFile(const std::string& path, const Survey& survey, SupplementaryData& data,
                           std::string& message) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, message)) return false;
  ReadError error;
  if (!ReadSupplementaryData(bytes, survey, data, error)) {
    // A parse failure replaces the message with one naming the path and where the error lies; a
    // failure to read the bytes keeps the message ReadFileBytes gave.
    message = DescribeReadError(path, error);
    return false;
  }
  return true;
}

}  // namespace kawax
