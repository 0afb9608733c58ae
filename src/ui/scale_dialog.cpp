/*
 * Lays out the display scale dialog at fixed pixel positions converted from dialog units, with two
 * 自動設定 check boxes and four edits. ScaleDialogModel holds the mode. Each click on a check box goes
 * to the model, and Refresh then copies the model's tick states and which edits are enabled back
 * onto the widgets. Texts() pairs the model's mode with the four edit texts in cp932, and accept()
 * lets the model judge them, closing only when it agrees.
 */
#include "ui/scale_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include "ui/qt_user_interface.h"
#include <QPushButton>

#include "base/cp932.h"
#include "base/printf.h"
#include "view/fonts.h"

namespace kawax::ui {
namespace {

// Dialog units of "MS Shell Dlg" 8 pt: 6 x 13 pixel base units.
QRect Du(int x, int y, int w, int h) { return {x * 6 / 4, y * 13 / 8, w * 6 / 4, h * 13 / 8}; }

QString FromCp932(const std::string& text) { return QString::fromStdString(Cp932ToUtf8(text)); }
std::string ToCp932(const QLineEdit* edit) { return Utf8ToCp932(edit->text().toStdString()); }

}  // namespace

DisplayScaleDialog::DisplayScaleDialog(const ScaleTexts& texts, QWidget* parent)
    : QDialog(parent), model_(texts.mode) {
  setObjectName(QStringLiteral("DisplayScaleDialog"));
  setWindowTitle(QStringLiteral("表示スケールの設定"));
  QFont font(QStringLiteral("MS Shell Dlg"));
  font.setPointSize(8);
  setFont(font);
  setFixedSize(Du(0, 0, 181, 83).size());

  auto* group1 = new QGroupBox(this);
  group1->setGeometry(Du(7, 15, 85, 51));
  auto* group2 = new QGroupBox(this);
  group2->setGeometry(Du(96, 15, 78, 51));

  minimums_ = new QCheckBox(QStringLiteral("自動設定"), this);
  minimums_->setObjectName(QStringLiteral("1117"));
  // Each check box's rectangle is widened by 10 px and made 2 px taller above and below, beyond
  // its dialog-unit box.
  minimums_->setGeometry(Du(8, 8, 44, 8).adjusted(0, -2, 10, 2));
  lengths_ = new QCheckBox(QStringLiteral("自動設定"), this);
  lengths_->setObjectName(QStringLiteral("1118"));
  lengths_->setGeometry(Du(97, 8, 44, 8).adjusted(0, -2, 10, 2));

  auto edit = [this](ScaleDialogModel::Edit id, QRect r) {
    auto* e = new QLineEdit(this);
    // Each edit's object name is its model edit id as a number.
    e->setObjectName(QString::number(static_cast<int>(id)));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setGeometry(r);
    return e;
  };
  using Edit = ScaleDialogModel::Edit;
  l_min_ = edit(Edit::kLMin, Du(53, 26, 35, 12));
  h_min_ = edit(Edit::kHMin, Du(53, 46, 35, 12));
  l_length_ = edit(Edit::kLLength, Du(136, 26, 35, 12));
  h_length_ = edit(Edit::kHLength, Du(136, 46, 35, 12));
  auto label = [this](const char* text, QRect r) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setGeometry(r);
  };
  label("Ｌ最小値(m)", Du(10, 29, 42, 8));
  label("Ｈ最小値(m)", Du(10, 48, 42, 8));
  label("Ｌ長さ(m)", Du(101, 29, 34, 8));
  label("Ｈ長さ(m)", Du(101, 48, 34, 8));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("1"));
  ok->setGeometry(Du(70, 67, 50, 14));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cancel->setObjectName(QStringLiteral("2"));
  cancel->setGeometry(Du(124, 67, 50, 14));
  cancel->setAutoDefault(false);
  // OK goes to the overridden accept so the model can refuse; ｷｬﾝｾﾙ rejects directly.
  connect(ok, &QPushButton::clicked, this, &DisplayScaleDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // The texts are filled in before Refresh, so an edit that ends up disabled still shows its
  // value.
  l_min_->setText(FromCp932(texts.l_min));
  h_min_->setText(FromCp932(texts.h_min));
  l_length_->setText(FromCp932(texts.l_length));
  h_length_->setText(FromCp932(texts.h_length));
  // The clicked signal fires only on user clicks, not on setChecked, so Refresh setting the boxes
  // does not feed back into the model.
  connect(minimums_, &QCheckBox::clicked, this, [this](bool ticked) {
    model_.ClickMinimums(ticked);
    Refresh();
  });
  connect(lengths_, &QCheckBox::clicked, this, [this](bool ticked) {
    model_.ClickLengths(ticked);
    Refresh();
  });
  // The first Refresh applies the state the model took from texts.mode.
  Refresh();
}

void DisplayScaleDialog::Refresh() {
  minimums_->setChecked(model_.minimums_automatic());
  lengths_->setChecked(model_.lengths_automatic());
  using Edit = ScaleDialogModel::Edit;
  l_min_->setEnabled(model_.IsEditEnabled(Edit::kLMin));
  h_min_->setEnabled(model_.IsEditEnabled(Edit::kHMin));
  l_length_->setEnabled(model_.IsEditEnabled(Edit::kLLength));
  h_length_->setEnabled(model_.IsEditEnabled(Edit::kHLength));
}

ScaleTexts DisplayScaleDialog::Texts() const {
  // The braces follow ScaleTexts' member order: mode, then l_min, h_min, l_length, h_length.
  return {model_.mode(), ToCp932(l_min_), ToCp932(h_min_), ToCp932(l_length_), ToCp932(h_length_)};
}

void DisplayScaleDialog::accept() {
  std::string message;
  // If the model refuses without a message, the dialog stays open and shows nothing.
  if (model_.Accept(Texts(), message)) {
    QDialog::accept();
  } else if (!message.empty()) {
    ShowMessageBox(this, QString::fromStdString(Cp932ToUtf8(message)));
  }
}

}  // namespace kawax::ui
