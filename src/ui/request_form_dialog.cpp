/*
 * Builds a dialog from a RequestForm with one row per field, the widget chosen by the field's
 * kind, and pushes one reader closure per field so that Texts() can rebuild the form by index.
 * Free-text and number edits are also kept in typed_, which accept() checks before closing. Texts
 * are converted from cp932 for display and back when read. File paths are the exception: they go
 * into the edit and come back out as they are. Each case of the switch pushes exactly one reader,
 * so readers_[i] stays paired with fields[i].
 */
#include "ui/request_form_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/cp932.h"
#include "ui/file_dialogs.h"
#include "ui/input_dialogs.h"
#include "view/fonts.h"
#include "view/typed_text_check.h"

namespace kawax::ui {
namespace {

QString FromCp932(const std::string& text) { return QString::fromStdString(Cp932ToUtf8(text)); }

// A file path edit with its 参照... button, which opens the file dialog of the field.
QWidget* NewFileRow(QWidget* parent, const FormField& field, QLineEdit*& edit) {
  // Zero margins keep the path edit and its button lined up with the edits of the other rows.
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  // The path text is used without a cp932 conversion, and the reader of this field returns it the
  // same way.
  edit = new QLineEdit(QString::fromStdString(field.text), row);
  edit->setMinimumWidth(260);
  auto* browse = new QPushButton(QStringLiteral("参照..."), row);
  browse->setAutoDefault(false);
  layout->addWidget(edit, 1);
  layout->addWidget(browse);
  FileDialogRequest request;
  request.title = field.label;
  // A field without a filter of its own offers all files.
  request.filter = field.file_filter.empty() ? Utf8ToCp932("全て(*.*)|*.*||") : field.file_filter;
  // Only an open-file field asks for a file that already exists; a save field may name a new one.
  request.must_exist = field.kind == FieldKind::kOpenFile;
  const bool open = field.kind == FieldKind::kOpenFile;
  // The request is captured by value. Each click copies it and puts the edit's current text in as
  // the initial name, so the file dialog starts from whatever the user has typed.
  QObject::connect(browse, &QPushButton::clicked, row, [row, edit, request, open] {
    FileDialogRequest asked = request;
    asked.initial_name = edit->text().toStdString();
    const auto path = open ? ChooseOpenFileQt(row, asked) : ChooseSaveFileQt(row, asked);
    // A cancelled file dialog leaves the edit as it was.
    if (path) edit->setText(QString::fromStdString(*path));
  });
  return row;
}

}  // namespace

RequestFormDialog::RequestFormDialog(const RequestForm& form, QWidget* parent)
    : QDialog(parent), form_(form) {
  setObjectName(QString::fromStdString("form-" + form.id));
  setWindowTitle(FromCp932(form.title));
  setFont(view::FormFont());
  auto* rows = new QFormLayout;
  for (const FormField& field : form_.fields) {
    const QString label = FromCp932(field.label);
    switch (field.kind) {
      case FieldKind::kNumber:
      case FieldKind::kText: {
        auto* edit = new QLineEdit(FromCp932(field.text), this);
        edit->setObjectName(QString::fromStdString(field.option));
        if (field.kind == FieldKind::kNumber) {
          edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
          edit->setMinimumWidth(120);
        } else {
          edit->setMinimumWidth(260);
        }
        rows->addRow(label, edit);
        // Number and text fields read back as cp932; this edit is also listed in typed_ for the
        // check in accept().
        readers_.push_back([edit] { return Utf8ToCp932(edit->text().toStdString()); });
        typed_.push_back(edit);
        break;
      }
      case FieldKind::kOpenFile:
      case FieldKind::kSaveFile: {
        QLineEdit* edit = nullptr;
        QWidget* row = NewFileRow(this, field, edit);
        edit->setObjectName(QString::fromStdString(field.option));
        rows->addRow(label, row);
        readers_.push_back([edit] { return edit->text().toStdString(); });
        break;
      }
      case FieldKind::kChoice: {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromStdString(field.option));
        for (const FormChoice& choice : field.choices) {
          box->addItem(FromCp932(choice.label), QString::fromStdString(choice.value));
        }
        // The field's text selects the item with that value. An unknown or empty value falls back
        // to the first item.
        const int chosen = box->findData(QString::fromStdString(field.text));
        box->setCurrentIndex(chosen < 0 ? 0 : chosen);
        rows->addRow(label, box);
        readers_.push_back([box] { return box->currentData().toString().toStdString(); });
        break;
      }
      case FieldKind::kFlag: {
        auto* check = new QCheckBox(label, this);
        check->setObjectName(QString::fromStdString(field.option));
        // Any non-empty text ticks the box. The reader writes "1" or an empty string, so a ticked
        // flag reads back as "1" whatever its text was before.
        check->setChecked(!field.text.empty());
        rows->addRow(QString(), check);
        readers_.push_back([check] { return std::string(check->isChecked() ? "1" : ""); });
        break;
      }
    }
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(rows);
  layout->addWidget(OkCancel(this));
}

void RequestFormDialog::accept() {
  for (QLineEdit* edit : typed_) {
    // The first edit that fails the check stops OK, and the dialog stays open.
    if (!view::TypedTextFitsCp932(edit, this)) return;
  }
  QDialog::accept();
}

RequestForm RequestFormDialog::Texts() const {
  // Starting from a copy of form_ keeps the id, title, options and choices, and only each field's
  // text is replaced.
  RequestForm form = form_;
  for (size_t i = 0; i < form.fields.size(); ++i) form.fields[i].text = readers_[i]();
  return form;
}

}  // namespace kawax::ui
