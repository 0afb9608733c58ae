// 断面ファイル群を開く and 断面ファイル群に保存: a survey as one file per section.
#include "base/cp932.h"
#include "base/file_bytes.h"
#include "base/folder.h"
#include "commands/file_commands.h"
#include "model/survey.h"

namespace kawax {
namespace {

std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void ReadSectionFilePaths(const std::vector<std::string>& paths, bool names_only, Survey& survey,
                          SectionFilesReport& report) {
  std::vector<SectionFileBytes> files;
  files.reserve(paths.size());
  for (const std::string& path : paths) {
    SectionFileBytes file;
    file.name = names_only ? FileNameOf(path) : path;
    std::string error;
    if (!ReadFileBytes(path, file.bytes, error)) {
      ++report.files;
      report.failures.push_back(error);
      continue;
    }
    files.push_back(std::move(file));
  }
  ReadSectionFiles(files, survey, report);
}

void OpenSectionFiles(Document& document, ViewState& view, UserInterface& ui) {
  FileDialogRequest dialog;
  dialog.title = "断面ファイル群を開く（フォルダ内の全ファイルを選ぶには Ctrl+A）";
  dialog.filter = "断面ファイル(*.csv)|*.csv|全て(*.*)|*.*||";
  dialog.default_extension = "csv";
  dialog.must_exist = true;
  dialog.batch_option = "DIR";  // the batch command's operand: every file of it
  const auto paths = ui.ChooseOpenFiles(dialog);
  if (!paths || paths->empty()) return;

  SectionFilesReport report;
  {
    WaitCursor wait(ui);
    ReadSectionFilePaths(*paths, !ui.NamesFilesByPath(), document.scratch(), report);
  }
  if (report.sections_read == 0) {
    ui.ShowFailure(report.Text());
    return;
  }
  // The user sees what was left out before the open survey is replaced. The batch
  // tool takes no survey that misses the sections of files left out; KPs held by
  // several sections are only reported.
  ResultView problems{{}, report.Text(), {}, {}, {}, true};
  problems.batch_accepts = report.failures.empty() && report.sections_dropped == 0;
  if (report.HasProblems() && !ui.ShowResultWindow(std::move(problems))) return;
  document.CommitScratch();
  document.path.clear();
  document.modified = false;
  ShowLoadedSurvey(document, view, ui, LoadKind::kSectionFiles);
  // What was read leniently, once the survey shows (the result window had it).
  if (!report.HasProblems() && !report.notes.empty()) ui.ShowMessage(report.NotesText());
}

void SaveSectionFiles(Document& document, ViewState& /*view*/, UserInterface& ui) {
  const Survey& survey = document.survey();
  FileDialogRequest dialog;
  dialog.title = "断面ファイル群に保存（保存先のフォルダ）";
  dialog.batch_option = "-o";
  const auto folder = ui.ChooseFolder(dialog);
  if (!folder) return;

  std::vector<std::string> names;
  FileNamePatternTexts texts{kDefaultSectionFilePattern};
  for (;;) {
    if (!Ask(ui, texts)) return;
    const std::string problem =
        SectionFileNames(TrimBlanks(Cp932ToUtf8(texts.pattern)), survey, names);
    if (problem.empty()) break;
    ui.ShowMessage(problem);  // and the pattern is asked again
  }

  std::string replaced;
  for (const std::string& name : names) {
    if (PathExists(JoinPath(*folder, name))) replaced += Utf8ToCp932(name) + "\r\n";
  }
  if (!replaced.empty() &&
      !ui.ShowResult("次のファイルを置き換えます。よろしければ OK を押してください。\r\n\r\n" +
                     replaced)) {
    return;
  }

  std::string error;
  bool saved = false;
  {
    WaitCursor wait(ui);
    saved = SaveSectionFolder(survey, *folder, names, error);
  }
  if (!saved) {
    // The file and its reason first, as every message about a file starts.
    ui.ShowFailure(error +
                   "\r\n断面ファイル群を保存できませんでした。どのファイルも書き換えていません。");
  }
}

bool SaveSectionFolder(const Survey& survey, const std::string& folder,
                       const std::vector<std::string>& names, std::string& error) {
  FolderWrite write;
  if (!write.Begin(folder, error)) return false;
  for (int s = 1; s <= survey.section_count; ++s) {
    const std::string& name = names[static_cast<size_t>(s - 1)];
    const std::string path = write.PathOf(name);
    if (!SaveFileSafely(path, WriteSectionFile(survey, s), error)) {
      // The message names the file the user asked for, not the one in the
      // temporary folder.
      const std::string written = Utf8ToCp932(path);
      if (error.compare(0, written.size(), written) == 0) {
        error.replace(0, written.size(), Utf8ToCp932(JoinPath(folder, name)));
      }
      return false;
    }
  }
  return write.Place(error);
}

}  // namespace kawax
