#pragma once
// Closes every modal window that a test opens (message boxes above all) and keeps
// its text, so that a test can run code that shows a message.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace kawax::testing {

class ModalCloser {
 public:
  ModalCloser() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      if (auto* box = qobject_cast<QMessageBox*>(modal)) texts << box->text();
      modal->close();
    });
    timer_.start();
  }
  QStringList texts;

 private:
  QTimer timer_;
};

}  // namespace kawax::testing
