#pragma once
// The desktop program's answer to the core's questions: message boxes, the result
// window, the file dialogs, the small dialogs, the wait cursor and the redraw.
#include <QString>
#include <functional>
#include <memory>

#include "session/user_interface.h"

class QProgressDialog;
class QWidget;

namespace kawax::ui {

// A modal message box with the program's title, the text and one OK button.
void ShowMessageBox(QWidget* parent, const QString& text);

class QtUserInterface : public UserInterface {
 public:
  explicit QtUserInterface(QWidget* parent);
  ~QtUserInterface() override;

  void ShowMessage(const std::string& text) override;
  bool ShowResult(const std::string& text) override;
  std::optional<std::string> ChooseOpenFile(const FileDialogSpec& request) override;
  std::optional<std::string> ChooseSaveFile(const FileDialogSpec& request) override;
  bool EditUniformFlow(UniformFlowTexts& texts) override;
  bool EditFlowConditions(FlowConditionTexts& texts) override;
  bool EditWaterLevels(WaterLevelTexts& texts) override;
  bool EditDisplayScale(ScaleTexts& texts) override;
  void BeginWait() override;
  void EndWait() override;
  bool Progress(long long done, long long total) override;
  void Redraw() override;

  // Called by Redraw(): the view draws itself again.
  std::function<void()> redraw;

 private:
  QWidget* parent_;
  std::unique_ptr<QProgressDialog> progress_;
};

}  // namespace kawax::ui
