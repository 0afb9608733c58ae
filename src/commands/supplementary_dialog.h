#pragma once
// The supplementary data file as the commands that use it ask for it.
#include <string>

#include "formats/supplementary.h"

namespace kawax {

class UserInterface;

enum class SupplementaryResult { kRead, kCancelled, kFailed };

// Shows the open dialog every using command shows ("補完データファイルを選択して
// ください") and reads the chosen file. A file that cannot be read is reported to
// the user (file and line) and gives kFailed; the command then stops.
SupplementaryResult AskAndReadSupplementaryData(const Survey& survey, UserInterface& ui,
                                                SupplementaryData& data);

// Reads the supplementary data file `path` for `survey`. False with the message for
// the user (naming the file, and the line where it could not be read).
bool ReadSupplementaryFile(const std::string& path, const Survey& survey, SupplementaryData& data,
                           std::string& message);

}  // namespace kawax
