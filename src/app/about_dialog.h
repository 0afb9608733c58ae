/*
 * Declares the dialog that shows the program's version and licence.
 */
#pragma once
// AboutDialog: Kawaxのﾊﾞｰｼﾞｮﾝ情報.
#include <QDialog>

namespace kawax::app {

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace kawax::app
