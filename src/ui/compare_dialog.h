#pragma once
// The dialog of ツール → 経年比較: the supplementary data file, and up to nine
// surveys of other years, each with its height correction (m). File paths are in
// UTF-8 as the file system names them, corrections as typed.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "session/dialog_texts.h"
#include "session/user_interface.h"
#include "ui/browse_button.h"

class QLineEdit;

namespace kawax::ui {

class SurveyComparisonDialog : public QDialog {
  Q_OBJECT
 public:
  SurveyComparisonDialog(const SurveyComparisonTexts& texts, QWidget* parent = nullptr);
  SurveyComparisonTexts Texts() const;

  // The open dialog behind the 参照 buttons; replaceable for tests.
  ChooseOpenFile choose_open_file;

 private:
  QLineEdit* supp_;
  std::vector<QLineEdit*> paths_;
  std::vector<QLineEdit*> offsets_;
};

}  // namespace kawax::ui
