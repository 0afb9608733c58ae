#pragma once
// DisplayScaleDialog: 表示スケールの設定. Two 自動設定 boxes (minimums, lengths) and the
// four values; the coupling of the boxes and the OK check live in ScaleDialogModel.
#include <QDialog>

#include "session/display_scale.h"

class QCheckBox;
class QLineEdit;

namespace kawax::ui {

class DisplayScaleDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DisplayScaleDialog(const ScaleTexts& texts, QWidget* parent = nullptr);

  // The mode and the four texts as the user left them.
  ScaleTexts Texts() const;
  ScaleMode mode() const { return model_.mode(); }

  void accept() override;

 private:
  void Refresh();

  ScaleDialogModel model_;
  QCheckBox* minimums_;
  QCheckBox* lengths_;
  QLineEdit* l_min_;
  QLineEdit* h_min_;
  QLineEdit* l_length_;
  QLineEdit* h_length_;
};

}  // namespace kawax::ui
