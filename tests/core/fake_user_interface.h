#pragma once
// A scripted user interface for the core tests: answers dialogs from queues and
// records everything the core showed.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "session/user_interface.h"

namespace kawax::testing {

class FakeUserInterface : public UserInterface {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool ShowResult(const std::string& text) override {
    results.push_back(text);
    if (result_answers.empty()) return true;
    const bool ok = result_answers.front();
    result_answers.pop_front();
    return ok;
  }
  std::optional<std::string> ChooseOpenFile(const FileDialogSpec& dialog) override {
    open_dialogs.push_back(dialog);
    return Next(open_answers);
  }
  std::optional<std::string> ChooseSaveFile(const FileDialogSpec& dialog) override {
    save_dialogs.push_back(dialog);
    return Next(save_answers);
  }
  std::optional<std::vector<std::string>> ChooseOpenFiles(const FileDialogSpec& dialog) override {
    open_dialogs.push_back(dialog);
    if (open_files_answers.empty()) return std::nullopt;
    auto v = open_files_answers.front();
    open_files_answers.pop_front();
    return v;
  }
  std::optional<std::string> ChooseFolder(const FileDialogSpec& dialog) override {
    folder_dialogs.push_back(dialog);
    return Next(folder_answers);
  }
  bool EditDialog(DialogKind kind, std::vector<std::string>& texts) override {
    dialogs_shown.push_back(kind);
    auto& queue = dialog_answers[kind];
    if (queue.empty()) return false;
    texts = queue.front();
    queue.pop_front();
    return true;
  }
  void BeginWait() override { ++wait_depth; ++waits; }
  void EndWait() override { --wait_depth; }
  void Redraw() override { ++redraws; }

  // Script: answers in order. An empty optional is Cancel.
  std::deque<bool> result_answers;  // empty: OK
  std::deque<std::optional<std::string>> open_answers;
  std::deque<std::optional<std::string>> save_answers;
  std::deque<std::optional<std::vector<std::string>>> open_files_answers;
  std::deque<std::optional<std::string>> folder_answers;
  std::map<DialogKind, std::deque<std::vector<std::string>>> dialog_answers;

  // Record.
  std::vector<std::string> messages;
  std::vector<std::string> results;
  std::vector<FileDialogSpec> open_dialogs;
  std::vector<FileDialogSpec> save_dialogs;
  std::vector<FileDialogSpec> folder_dialogs;
  std::vector<DialogKind> dialogs_shown;
  int wait_depth = 0;
  int waits = 0;
  int redraws = 0;

 private:
  static std::optional<std::string> Next(std::deque<std::optional<std::string>>& q) {
    if (q.empty()) return std::nullopt;
    auto v = q.front();
    q.pop_front();
    return v;
  }
};

}  // namespace kawax::testing
