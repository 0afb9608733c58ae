#include "cli/cli_user_interface.h"

#include <cstdio>

#include "base/cp932.h"

namespace kawax::cli {

void CliUserInterface::ShowMessage(const std::string& text) {
  const std::string utf8 = CrLfToLf(Cp932ToUtf8(text));
  std::fprintf(stderr, "%s\n", utf8.c_str());
  ++messages_shown;
}

bool CliUserInterface::ShowResult(const std::string& text) {
  results.push_back(text);
  return accept_results;
}

bool CliUserInterface::ShowResultWithChart(const std::string& text, const chart::Chart& chart) {
  result_chart = chart;
  return ShowResult(text);
}

std::optional<std::string> CliUserInterface::ChooseOpenFile(const FileDialogSpec&) {
  if (open_files.empty()) return std::nullopt;
  std::string path = open_files.front();
  open_files.pop_front();
  return path;
}

std::optional<std::string> CliUserInterface::ChooseSaveFile(const FileDialogSpec&) {
  if (save_files.empty()) return std::nullopt;
  std::string path = save_files.front();
  save_files.pop_front();
  return path;
}

bool CliUserInterface::EditDialog(DialogKind kind, std::vector<std::string>& texts) {
  auto it = dialog_texts.find(kind);
  if (it == dialog_texts.end()) return false;
  texts = it->second;
  return true;
}

}  // namespace kawax::cli
