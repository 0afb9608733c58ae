#pragma once
// The dialog of ツール → 粗度係数の逆算: the flood marks file and the supplementary
// data file, the starting section's KP with the level observed there during the
// flood, the discharge, the reaches' KP bounds, the bounds of n and the outlier
// distance. File paths are UTF-8 as the file system names them; the other texts
// cp932 as typed.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "session/dialog_texts.h"
#include "session/user_interface.h"
#include "ui/browse_button.h"

class QCheckBox;
class QLineEdit;

namespace kawax::ui {

class CalibrationDialog : public QDialog {
  Q_OBJECT
 public:
  CalibrationDialog(const CalibrationTexts& texts, QWidget* parent = nullptr);
  CalibrationTexts Texts() const;

  // The open dialog behind the 参照 buttons; replaceable for tests.
  ChooseOpenFile choose_open_file;

 private:
  QLineEdit* marks_;
  QLineEdit* supp_;
  QLineEdit* kp_;
  QLineEdit* level_;
  QLineEdit* discharge_;
  QLineEdit* discharge_file_;
  QLineEdit* reaches_;
  QLineEdit* n_low_;
  QLineEdit* n_high_;
  QLineEdit* outlier_;
  QCheckBox* drop_;
  QCheckBox* quasi2d_;
};

}  // namespace kawax::ui
