#pragma once
// The desktop program's answer to the core's questions: message boxes, the result
// window, the file dialogs, the small dialogs, the wait cursor and the redraw.
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

#include "session/user_interface.h"

class QPrinter;
class QProgressDialog;
class QWidget;

namespace kawax::ui {

class ResultDialog;

// A modal message box with the program's title, the text and one OK button.
void ShowMessageBox(QWidget* parent, const QString& text);

class QtUserInterface : public UserInterface {
 public:
  explicit QtUserInterface(QWidget* parent);
  ~QtUserInterface() override;

  void ShowMessage(const std::string& text) override;
  bool ShowResultWindow(ResultView result) override;
  std::optional<std::string> ChooseOpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) override;
  std::optional<std::vector<std::string>> ChooseOpenFiles(
      const FileDialogRequest& request) override;
  std::optional<std::string> ChooseFolder(const FileDialogRequest& request) override;
  bool Ask(DialogTexts& texts) override;
  bool ShowResultWithAction(std::string text, const chart::Chart& chart, const std::string& label,
                            const std::function<void()>& action) override;
  void BeginWait() override;
  void EndWait() override;
  bool Progress(long long done, long long total) override;
  void Redraw() override;

  // Called by Redraw(): the view draws itself again.
  std::function<void()> redraw;
  // The program's printer, for the chart windows; none when empty.
  std::function<QPrinter*()> printer;

 private:
  // Every window the user is asked to answer first closes the progress dialog of
  // the work that led to it.
  void CloseProgress();
  bool ExecResultDialog(ResultDialog& dialog);

  QWidget* parent_;
  std::unique_ptr<QProgressDialog> progress_;
  bool progress_finished_ = false;  // its computation is done; its result is to come
  // The size the user last left a result window at, for the next one; at first the
  // window's own size of 275 x 143 dialog units.
};

}  // namespace kawax::ui
