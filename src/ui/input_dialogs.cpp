#include "ui/input_dialogs.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "commands/flow_commands.h"
#include "base/cp932.h"
#include "ui/icons.h"
#include "view/fonts.h"

namespace kawax::ui {
namespace {

QString FromCp932(const std::vector<std::string>& texts, size_t i) {
  return i < texts.size() ? QString::fromStdString(Cp932ToUtf8(texts[i])) : QString();
}

QLineEdit* NewEdit(QWidget* parent, int id, const QString& text) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(QString::number(id));
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edit->setMinimumWidth(90);
  return edit;
}

QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

std::vector<std::string> ToCp932(const std::vector<QLineEdit*>& edits) {
  std::vector<std::string> texts;
  for (const QLineEdit* e : edits) texts.push_back(Utf8ToCp932(e->text().toStdString()));
  return texts;
}

}  // namespace

CToryuDialog::CToryuDialog(const std::vector<std::string>& texts, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("CToryuDialog"));
  setWindowTitle(QStringLiteral("等流計算（画面表示断面）"));
  setFont(view::FormFont());
  auto* group = new QGroupBox(QStringLiteral("選択してください"), this);
  auto* grid = new QGridLayout(group);
  level_ = new QRadioButton(
      QStringLiteral("水位(ｈ)　　　　　→流量算定(Ｑ)　　　ｈ(ｍ)：　"), group);
  level_->setObjectName(QStringLiteral("1091"));
  step_ = new QRadioButton(QStringLiteral("∇ｈ毎(0.01以上)　→流量算定(Ｑ)　　∇ｈ(ｍ)："),
                           group);
  step_->setObjectName(QStringLiteral("1092"));
  // Both clear unless the command hands a mode back.
  auto* radios = new QButtonGroup(this);
  radios->setExclusive(false);
  radios->addButton(level_);
  radios->addButton(step_);
  connect(level_, &QRadioButton::clicked, this, [this] {
    level_->setChecked(true);
    step_->setChecked(false);
  });
  connect(step_, &QRadioButton::clicked, this, [this] {
    step_->setChecked(true);
    level_->setChecked(false);
  });
  level_->setChecked(FromCp932(texts, 0) == QLatin1String(kUniformLevelMode));
  step_->setChecked(FromCp932(texts, 0) == QLatin1String(kUniformStepMode));
  edits_ = {NewEdit(this, 1000, FromCp932(texts, 1)), NewEdit(this, 1001, FromCp932(texts, 2)),
            NewEdit(this, 1002, FromCp932(texts, 3)), NewEdit(this, 1003, FromCp932(texts, 4))};
  grid->addWidget(level_, 0, 0);
  grid->addWidget(edits_[0], 0, 1);
  grid->addWidget(step_, 1, 0);
  grid->addWidget(edits_[1], 1, 1);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("河床勾配(１／ｉ)　　　ｉ："), edits_[2]);
  form->addRow(QStringLiteral("粗度係数(ｎ)　　　　　ｎ："), edits_[3]);
  // The application icon beside the choice of mode.
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("128"));
  icon->setPixmap(ApplicationIcon().pixmap(32, 32));
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(group, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(form);
  layout->addWidget(OkCancel(this));
}

std::vector<std::string> CToryuDialog::Texts() const {
  std::vector<std::string> texts = {level_->isChecked()  ? kUniformLevelMode
                                    : step_->isChecked() ? kUniformStepMode
                                                         : ""};
  for (std::string& t : ToCp932(edits_)) texts.push_back(std::move(t));
  return texts;
}

TextFieldsDialog::TextFieldsDialog(const char* object_name, const char* caption,
                                   const std::vector<Field>& fields, const char* note,
                                   const std::vector<std::string>& texts, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QString::fromUtf8(object_name));
  setWindowTitle(QString::fromUtf8(caption));
  setFont(view::FormFont());
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  for (size_t i = 0; i < fields.size(); ++i) {
    QLineEdit* edit = NewEdit(this, fields[i].id, FromCp932(texts, i));
    edits_.push_back(edit);
    form->addRow(QString::fromUtf8(fields[i].label), edit);
  }
  layout->addLayout(form);
  if (note && *note) layout->addWidget(new QLabel(QString::fromUtf8(note), this));
  layout->addWidget(OkCancel(this));
}

std::vector<std::string> TextFieldsDialog::Texts() const { return ToCp932(edits_); }

TextFieldsDialog* MakeFutoryuDialog(const std::vector<std::string>& texts, QWidget* parent) {
  return new TextFieldsDialog(
      "CFutoryuDialog", "不等流計算の条件設定",
      {{1000, "○出発断面(境界条件)設定\n距離標(ＫＰ)　　ＫＰ(ｋｍ)："},
       {1001, "出発水位(ｈ)　　　　ｈ(ｍ)："},
       {1002, "○水面形を算定する流量(Ｑ)　　　 Ｑ(ｍ3/ｓ)："}},
      "※出発水位は、「ツール→等流計算」で算定できます", texts, parent);
}

TextFieldsDialog* MakeChokanDialog(const std::vector<std::string>& texts, QWidget* parent) {
  return new TextFieldsDialog("ChokanDialog", "補完データの入力",
                              {{1000, "距離標ＫＰ"}, {1001, "計画高水位"}, {1002, "基準低水位"}},
                              "（例）　50.200　19.190　8.340", texts, parent);
}

TextFieldsDialog* MakeFileNamePatternDialog(const std::vector<std::string>& texts,
                                            QWidget* parent) {
  auto* dialog = new TextFieldsDialog(
      "FileNamePatternDialog", "断面ファイル群に保存", {{1000, "ファイル名の形式"}},
      "{KP} は距離標（例 13.200）、{NO} は断面番号（例 001）に置き換わります。\n"
      "（例）　{KP}k.csv　→　13.200k.csv",
      texts, parent);
  if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("1000"))) {
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edit->setMinimumWidth(240);
  }
  return dialog;
}

}  // namespace kawax::ui
