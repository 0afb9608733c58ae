#pragma once
// The dialog of ツール → 流下能力評価: the supplementary data file, the discharges,
// the sections whose H-Q is drawn, the method, how each run starts, the design
// discharge and the freeboard. File paths are in UTF-8 as the file system names
// them, numbers as typed.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "session/dialog_texts.h"
#include "session/user_interface.h"
#include "ui/browse_button.h"

class QLineEdit;
class QRadioButton;

namespace kawax::ui {

class CapacityDialog : public QDialog {
  Q_OBJECT
 public:
  CapacityDialog(const CapacityTexts& texts, QWidget* parent = nullptr);
  CapacityTexts Texts() const;

  // The open dialog behind the 参照 buttons; replaceable for tests.
  ChooseOpenFile choose_open_file;

 private:
  QLineEdit* supp_;
  QLineEdit* discharges_;
  QLineEdit* rating_kps_;
  QRadioButton* standard_;
  QRadioButton* quasi2d_;
  QRadioButton* slope_;
  QRadioButton* table_;
  QRadioButton* level_;
  QRadioButton* critical_;
  QLineEdit* slope_value_;
  QLineEdit* level_value_;
  QLineEdit* table_path_;
  QLineEdit* start_kp_;
  QLineEdit* design_;
  QLineEdit* design_file_;
  QLineEdit* freeboard_;
};

}  // namespace kawax::ui
