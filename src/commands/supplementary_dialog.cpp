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
  const auto path = ui.ChooseOpenFile(dialog);
  if (!path) return SupplementaryResult::kCancelled;

  WaitCursor wait(ui);
  std::string bytes, message;
  if (!ReadFileBytes(*path, bytes, message)) {
    ui.ShowMessage(message);
    return SupplementaryResult::kFailed;
  }
  ReadError error;
  if (!ReadSupplementaryData(bytes, survey, data, error)) {
    ui.ShowMessage(DescribeReadError(*path, error));
    return SupplementaryResult::kFailed;
  }
  return SupplementaryResult::kRead;
}

}  // namespace kawax
