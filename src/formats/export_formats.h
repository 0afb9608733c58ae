#pragma once
// The files a survey is written to, as one table: the name the batch tool knows,
// the file dialog's description and extension, what the file needs besides the
// survey, and its writer. Every writer gives its result in one shape.
#include <string>
#include <string_view>
#include <vector>

#include "formats/stake_file.h"
#include "formats/supplementary.h"
#include "model/survey.h"

namespace kawax {

// A written file: its bytes, what it could not carry (cp932, one line each), or
// why it cannot be written (cp932; the bytes are empty then).
struct WrittenFile {
  std::string bytes;
  std::vector<std::string> warnings;
  std::string error;

  bool ok() const { return error.empty(); }
};

// What a format may need besides the survey.
struct ExportInputs {
  const SupplementaryData* supplementary = nullptr;
  const StakeFile* stakes = nullptr;
};

struct ExportFormat {
  const char* id;           // the batch tool's name ("db")
  const char* description;  // cp932, the file dialog's ("ＤＢ様式")
  const char* extension;    // without the dot
  bool needs_supplementary = false;
  bool needs_stakes = false;
  // Writes the survey; called only with the inputs the format needs.
  WrittenFile (*write)(const Survey& survey, const ExportInputs& inputs) = nullptr;
  // The save dialog's filter where the program has always shown its own (cp932);
  // nullptr: the one made of the description and the extension.
  const char* dialog_filter = nullptr;

  // The save dialog's filter: "iRIC 河川測量データ(*.riv)|*.riv|全て(*.*)|*.*||".
  std::string Filter() const;
};

// Every format, in the order the file dialogs list them.
const std::vector<ExportFormat>& ExportFormats();
// The format of `id`; nullptr when there is none.
const ExportFormat* FindExportFormat(std::string_view id);

}  // namespace kawax
