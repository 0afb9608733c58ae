#pragma once
// The user interface of the batch tool: messages go to standard error, the result
// window's text is kept for the command to write, and dialogs are answered from the
// command's options.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "compute/output/chart.h"
#include "session/user_interface.h"

namespace kawax::cli {

struct Args;

class CliUserInterface : public UserInterface {
 public:
  void ShowMessage(const std::string& text) override;
  void ShowFailure(const std::string& text) override;
  // A result window's text (or note) as a message: a message ends its own line, so
  // the line breaks that end the text, which stand above more in the window, go
  // (nothing is shown for a text of line breaks alone).
  void ShowResultText(std::string text);
  bool ShowResultWindow(ResultView result) override;
  std::optional<std::string> ChooseOpenFile(const FileDialogRequest& dialog) override;
  std::optional<std::string> ChooseSaveFile(const FileDialogRequest& dialog) override;
  std::optional<std::string> ChooseFolder(const FileDialogRequest& dialog) override;
  // Kept for the dialog's batch option's file (saved_files), which the batch tool
  // writes after the command with its other outputs, all or none.
  bool SaveToChosenFile(const FileDialogRequest& dialog, const std::string& bytes) override;
  // Each dialog is answered once, from what the command prepared below or from
  // the command's options (cli/dialog_answers.h). A dialog shown again has refused
  // its texts and would refuse the same texts for ever: it is cancelled, and
  // `refused` tells the command.
  bool Ask(DialogTexts& texts) override;
  bool AsksAgainAfterFileError() const override { return false; }
  bool NamesFilesByPath() const override { return true; }
  // Of a dialog that names the operand as its batch option, every file of that
  // folder with the dialog's default extension; the failure shown when it cannot
  // be listed.
  std::optional<std::vector<std::string>> ChooseOpenFiles(const FileDialogRequest& dialog) override;
  // Asks `progress` when it is set (the Python module's callback); else goes on.
  bool Progress(long long done, long long total) override;

  // Answers prepared by the command from its options; an empty answer is Cancel.
  // A file dialog that names its batch option is answered with the option's value.
  bool accept_results = false;         // OK (true) or Cancel in the result window
  std::deque<std::string> open_files;  // answers of open dialogs, in order
  std::deque<std::string> save_files;  // answers of save dialogs
  std::optional<WaterLevelTexts> water_levels;
  // The command line, whose options answer the other dialogs; none: they cancel.
  const Args* args = nullptr;
  // The name of the command's operand ("GEOMETRY"): a file dialog that names it as
  // its batch option is answered with the operand.
  std::string operand;
  bool refused = false;
  bool failed = false;  // the command showed a failure
  // The batch options that answered a file dialog, and the files saved to them:
  // path, bytes.
  std::set<std::string> options_answered;
  std::vector<std::string> opened_files;  // the answers of open dialogs by option
  std::vector<std::pair<std::string, std::string>> saved_files;
  // Each result window's note and text go to standard error, as messages do.
  bool print_results = false;

  // A result window as the command showed it, its charts copied.
  struct Result {
    std::string note;
    std::string text;
    struct Chart {
      std::string option;
      std::string key;  // of an option given once per chart ("--hq KP=FILE")
      chart::Chart chart;
    };
    std::vector<Chart> charts;
    // The files of the window's save buttons: the option that writes each, its bytes.
    std::vector<std::pair<std::string, std::string>> files;
  };
  // Every text shown in the result window, in order, and the last window whole.
  std::vector<std::string> results;
  std::optional<Result> last_result;
  int messages_shown = 0;
  // Messages go to standard error; without `print_messages` (the Python module)
  // they are only kept here, in order.
  bool print_messages = true;
  std::vector<std::string> messages;
  // With `keep_charts` (the Python module), every chart a result offers is kept
  // here as data, written to a file or not: option, chart.
  bool keep_charts = false;
  std::vector<std::pair<std::string, chart::Chart>> kept_charts;
  // Hears the progress of a long computation; false cancels it.
  std::function<bool(long long done, long long total)> progress;

 private:
  // The value of the dialog's batch option, when it names one that was given.
  std::optional<std::string> OptionAnswer(const FileDialogRequest& dialog);

  std::set<size_t> answered_;  // DialogTexts alternatives answered once
};

}  // namespace kawax::cli
