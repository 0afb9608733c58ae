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
  Survey& survey = context.document.scratch();
  SectionFilesReport report;
  ReadSectionFilePaths(paths, false, survey, report);
  if (report.HasProblems() || report.sections_read == 0) {
    context.ui.ShowMessage(CrLfToLf(report.Text()));
  } else if (!report.notes.empty()) {
    context.ui.ShowMessage(CrLfToLf(report.NotesText()));  // the exit status stays
  }
  if (report.sections_read == 0) return kFileError;
  const int written = WriteOutputBytes(context, WriteNativeSurvey(survey));
  if (written != kOk) return written;
  // The survey of the sound files is written; files left out still make the run
  // fail, so that a script notices.
  return report.failures.empty() && report.sections_dropped == 0 ? kOk : kFileError;
}

int RunExportFolder(Context& context) {
  const Survey& survey = context.document.survey();
  const std::string folder = context.args.Value("-o");
  const std::string pattern =
      context.args.Has("--name") ? context.args.Value("--name") : kDefaultSectionFilePattern;
  std::vector<std::string> names;
  const std::string problem = SectionFileNames(pattern, survey, names);
  if (!problem.empty()) throw UsageError{Cp932ToUtf8(problem)};
  std::string message;
  if (!MakeFolder(folder, message)) {
    context.ui.ShowMessage(message);
    return kFileError;
  }
  int status = kOk;
  for (int s = 1; s <= survey.section_count; ++s) {
    const std::string path = JoinPath(folder, names[static_cast<size_t>(s - 1)]);
    if (!SaveFileSafely(path, WriteSectionFile(survey, s), message)) {
      context.ui.ShowMessage(message);
      status = kFileError;
    }
  }
  return status;
}

}  // namespace kawax::cli
