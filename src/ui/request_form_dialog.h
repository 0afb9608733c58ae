#pragma once
// The dialog of a command's form: one row per field, a label and an edit (a browse
// button beside a file, a list for a choice, a check box for a flag), OK and
// ｷｬﾝｾﾙ. The command checks the texts after OK and may show it again.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "session/request_form.h"

class QLineEdit;

namespace kawax::ui {

class RequestFormDialog : public QDialog {
  Q_OBJECT
 public:
  explicit RequestFormDialog(const RequestForm& form, QWidget* parent = nullptr);
  // The form with the texts as the user left them.
  RequestForm Texts() const;
  // OK takes the texts only when every typed character has a cp932 form.
  void accept() override;

 private:
  RequestForm form_;
  // Reads the text of field i from its widget.
  std::vector<std::function<std::string()>> readers_;
  std::vector<QLineEdit*> typed_;  // the edits of free text and numbers
};

}  // namespace kawax::ui
