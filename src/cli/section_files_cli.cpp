// Batch commands of the per-section files: a folder read as one survey, and a
// survey written as one file per section.
#include "base/cp932.h"
#include "base/file_bytes.h"
#include "base/folder.h"
#include "cli/command_table.h"
#include "commands/file_commands.h"
#include "formats/native_file.h"
#include "formats/section_files.h"

namespace kawax::cli {

int RunImportFolder(Context& context) {
  const std::string& folder = context.args.survey_path;
  std::vector<std::string> paths;
  std::string message;
  if (!ListFolderFiles(folder, ".csv", paths, message)) {
    context.ui.ShowMessage(message);
    return kFileError;
  }
  // The output would replace one of the files being read, or land among them.
  const std::string out = context.args.Value("-o");
  if (out != "-" && IsInFolder(out, folder)) {
    context.ui.ShowMessage(
        Utf8ToCp932(out) +
        ": 読み込むフォルダの中には書き込めません。別の場所を指定してください。");
    return kFileError;
  }
  Survey& survey = context.document.scratch();
  SectionFilesReport report;
  ReadSectionFilePaths(paths, false, survey, report);
  if (report.HasProblems() || report.sections_read == 0) {
    context.ui.ShowMessage(CrLfToLf(report.Text()));
  } else if (!report.notes.empty()) {
    context.ui.ShowMessage(CrLfToLf(report.NotesText()));  // the exit status stays
  }
  // A survey missing the sections of files left out is not written: the run fails
  // with the list, and the user decides after fixing or removing those files. KPs
  // held by several sections are only reported, as the desktop program does.
  if (!report.failures.empty() || report.sections_dropped > 0 || report.sections_read == 0) {
    return kFileError;
  }
  return WriteOutputBytes(context, WriteNativeSurvey(survey));
}

}  // namespace kawax::cli
