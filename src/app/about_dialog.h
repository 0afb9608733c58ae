#pragma once
// CAboutDlg: Kawaxのﾊﾞｰｼﾞｮﾝ情報.
#include <QDialog>

namespace kawax::app {

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace kawax::app
