#pragma once
// Everything the core asks of the user goes through this interface: the desktop
// program answers with real dialogs, the batch tool from its arguments, the tests
// from a script. Texts are cp932 bytes; file paths are the file system's (UTF-8).
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/progress.h"
#include "session/dialog_texts.h"
#include "session/request_form.h"

namespace kawax {

namespace chart {
struct Chart;  // compute/output/chart.h: what a chart shows, as plain data
}

// A file dialog as the commands describe it. `filter` keeps the classic form
// "description(*.csv)|*.csv|...||".
struct FileDialogRequest {
  std::string title;
  std::string filter;
  std::string initial_name;       // e.g. "*.csv"
  std::string default_extension;  // without the dot
  bool must_exist = false;        // open dialogs
  bool confirm_overwrite = true;  // save dialogs
  bool confirm_create = false;    // save dialogs: ask before creating a new file
  // The batch tool's option whose value answers the dialog ("-o"); empty for a
  // dialog the batch tool answers otherwise.
  std::string batch_option;
};

// What a result window shows: a note above the text (the batch tool writes it to
// standard error, apart from the text), the text, and a button for each chart.
struct ResultChart {
  std::string label;   // the button (cp932)
  std::string option;  // the batch tool's option that writes it ("--chart")
  const chart::Chart* chart = nullptr;
  std::string key;  // of an option given once per chart ("--hq KP=FILE"): the KP
};
// A button of the result window that does more with the result (a calibration's
// 補完データ保存); an interface without buttons leaves it alone.
struct ResultAction {
  std::string label;  // cp932
  std::function<void()> run;
  // Of a button that saves a file the command made: the batch tool's option that
  // writes the file instead, and its bytes.
  std::string option;
  const std::string* bytes = nullptr;
};
struct ResultView {
  std::string note;  // cp932; empty for none
  std::string text;  // cp932
  std::vector<ResultChart> charts;
  std::vector<ResultAction> actions;
  // cp932: the line below the text that asks for OK ("よろしければ OK を..."); the
  // batch tool, which answers it itself, leaves it out of what it prints.
  std::string question;
  // The batch tool's answer: false where it takes nothing that is incomplete, and
  // fails with the text instead.
  bool batch_accepts = true;
};

// Every dialog a command shows, as the record of its texts (session/dialog_texts.h),
// or a command's form (session/request_form.h).
using DialogTexts = std::variant<UniformFlowTexts, FlowConditionTexts, WaterLevelTexts, ScaleTexts,
                                 FileNamePatternTexts, SurveyComparisonTexts, CapacityTexts,
                                 CalibrationTexts, RequestForm>;

// Progress (from ProgressReporter) shows the progress of a long computation.
class UserInterface : public ProgressReporter {
 public:
  ~UserInterface() override = default;

  // A modal message box with one OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // The message of a command that could not do what it was asked (nothing was
  // written): a message box as any other; the batch tool's run fails with it.
  virtual void ShowFailure(const std::string& text) { ShowMessage(text); }

  // The result window; true when closed with OK, false with Cancel. The result is
  // taken by value: a text of megabytes moves in rather than being copied.
  virtual bool ShowResultWindow(ResultView result) = 0;
  bool ShowResult(std::string text, std::string question = {}) {
    return ShowResultWindow(ResultView{{}, std::move(text), {}, {}, std::move(question), true});
  }

  virtual std::optional<std::string> ChooseOpenFile(const FileDialogRequest& dialog) = 0;
  virtual std::optional<std::string> ChooseSaveFile(const FileDialogRequest& dialog) = 0;
  // Saves `bytes` (safely) into the file chosen in the save dialog `dialog`; false
  // when cancelled or not saved, the failure shown. The batch tool keeps them for the
  // file of the dialog's batch option, written with the command's other outputs.
  virtual bool SaveToChosenFile(const FileDialogRequest& dialog, const std::string& bytes);
  // An open dialog in which several files may be chosen (all of a folder, say).
  virtual std::optional<std::vector<std::string>> ChooseOpenFiles(const FileDialogRequest& dialog) {
    auto one = ChooseOpenFile(dialog);
    if (!one) return std::nullopt;
    return std::vector<std::string>{*one};
  }
  // A dialog that chooses an existing folder.
  virtual std::optional<std::string> ChooseFolder(const FileDialogRequest& /*dialog*/) {
    return std::nullopt;
  }

  // Shows the dialog of `texts` and, on OK, leaves the edited texts in it and
  // returns true; Cancel returns false. An interface without dialogs cancels.
  // Commands call the typed Ask below.
  virtual bool Ask(DialogTexts& texts) {
    (void)texts;
    return false;
  }

  // Whether a dialog whose files could not be read is shown again, for the user to
  // pick another file. The batch tool answers each dialog once from its options:
  // it stops there with the file's message, a file error rather than a refusal.
  virtual bool AsksAgainAfterFileError() const { return true; }

  // Whether messages name a file the user chose by its whole path (the batch tool,
  // whose user typed it) or by its name alone (the desktop program, whose dialog
  // showed the folder).
  virtual bool NamesFilesByPath() const { return false; }

  // The wait cursor around long work.
  virtual void BeginWait() {}
  virtual void EndWait() {}

  // The view must be drawn again (after the section analysis has run).
  virtual void Redraw() {}
};

// Shows the dialog of `texts` (any record of DialogTexts) as UserInterface::Ask
// does, and on OK leaves the edited texts in `texts`.
template <typename Texts>
bool Ask(UserInterface& ui, Texts& texts) {
  DialogTexts dialog{texts};
  if (!ui.Ask(dialog)) return false;
  texts = std::get<Texts>(std::move(dialog));
  return true;
}

// Shows the wait cursor for the lifetime of the object.
class WaitCursor {
 public:
  explicit WaitCursor(UserInterface& ui) : ui_(ui) { ui_.BeginWait(); }
  ~WaitCursor() { ui_.EndWait(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  UserInterface& ui_;
};

// Asks for a file in the save dialog `dialog` and writes it with `save` under the
// wait cursor; what `save` reports is shown as a failure. False when cancelled or
// not written.
bool SaveWithChosenFile(
    UserInterface& ui, const FileDialogRequest& dialog,
    const std::function<bool(const std::string& path, std::string& message)>& save);

}  // namespace kawax
