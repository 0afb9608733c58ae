/*
 * Makes a browse button that opens the caller's open-file chooser. The dialog is seeded with the
 * edit's trimmed text, and the chosen path is written back into the edit.
 */
#include "ui/browse_button.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/cp932.h"

namespace kawax::ui {

QPushButton* NewBrowseButton(QWidget* parent, const QString& name, QLineEdit* edit,
                             const char* title, const char* filter, const ChooseOpenFile* choose) {
  auto* button = new QPushButton(QStringLiteral("参照..."), parent);
  button->setObjectName(name);
  button->setAutoDefault(false);  // Enter in an edit is OK, not a browse
  FileDialogRequest request;
  request.title = Utf8ToCp932(title);
  request.filter = Utf8ToCp932(filter);
  request.must_exist = true;
  // The request is copied at each click, so the initial name comes from the edit at that moment. A
  // cancelled dialog leaves the edit unchanged.
  QObject::connect(button, &QPushButton::clicked, edit, [edit, request, choose] {
    FileDialogRequest asked = request;
    asked.initial_name = edit->text().trimmed().toStdString();
    if (const auto path = (*choose)(asked)) edit->setText(QString::fromStdString(*path));
  });
  return button;
}

}  // namespace kawax::ui
