/*
 * Builds small input dialogs whose texts arrive and leave as cp932: the uniform flow dialog, and a
 * generic form of labelled edits that the flow-conditions, water-level and file-name-pattern
 * dialogs specialise. Every edit is named after its numeric id and right-aligned; its text is
 * converted from cp932 for display and back when read. OkCancel gives each of these dialogs the
 * same OK/ｷｬﾝｾﾙ pair. Each specialised Texts reads the edits back by position, in the order of the
 * field list handed to the base.
 */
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

#include "base/cp932.h"
#include "ui/icons.h"
#include "view/fonts.h"

namespace kawax::ui {
namespace {

QString FromCp932(const std::string& text) { return QString::fromStdString(Cp932ToUtf8(text)); }

// The typed UTF-8 text is converted back to cp932 for the commands.
std::string ToCp932(const QLineEdit* edit) { return Utf8ToCp932(edit->text().toStdString()); }

QLineEdit* NewEdit(QWidget* parent, int id, const QString& text) {
  auto* edit = new QLineEdit(text, parent);
  // The edit is named after its id, so it can be found as "1000" and so on, as
  // FileNamePatternDialog does.
  edit->setObjectName(QString::number(id));
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edit->setMinimumWidth(90);
  return edit;
}

}  // namespace

QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  // OK is named "1" and ｷｬﾝｾﾙ "2".
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

UniformFlowDialog::UniformFlowDialog(const UniformFlowTexts& texts, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("UniformFlowDialog"));
  setWindowTitle(QStringLiteral("等流計算（画面表示断面）"));
  setFont(view::FormFont());
  auto* group = new QGroupBox(QStringLiteral("選択してください"), this);
  auto* grid = new QGridLayout(group);
  level_ =
      new QRadioButton(QStringLiteral("水位(ｈ)　　　　　→流量算定(Ｑ)　　　ｈ(ｍ)：　"), group);
  level_->setObjectName(QStringLiteral("1091"));
  step_ = new QRadioButton(QStringLiteral("∇ｈ毎(0.01以上)　→流量算定(Ｑ)　　∇ｈ(ｍ)："), group);
  step_->setObjectName(QStringLiteral("1092"));
  // Both clear unless the command hands a mode back.
  auto* radios = new QButtonGroup(this);
  // The group is non-exclusive so both buttons can start clear; the click handlers keep at most
  // one checked, and clicking the checked one sets it again, so it does not toggle off.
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
  // With kNone, both buttons start clear.
  level_->setChecked(texts.mode == UniformFlowMode::kLevel);
  step_->setChecked(texts.mode == UniformFlowMode::kStep);
  level_edit_ = NewEdit(this, 1000, FromCp932(texts.level));
  step_edit_ = NewEdit(this, 1001, FromCp932(texts.level_step));
  slope_edit_ = NewEdit(this, 1002, FromCp932(texts.slope_denominator));
  roughness_edit_ = NewEdit(this, 1003, FromCp932(texts.roughness));
  grid->addWidget(level_, 0, 0);
  grid->addWidget(level_edit_, 0, 1);
  grid->addWidget(step_, 1, 0);
  grid->addWidget(step_edit_, 1, 1);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("河床勾配(１／ｉ)　　　ｉ："), slope_edit_);
  form->addRow(QStringLiteral("粗度係数(ｎ)　　　　　ｎ："), roughness_edit_);
  // The application icon beside the choice of mode.
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("applicationIcon"));
  icon->setPixmap(ApplicationIcon().pixmap(32, 32));
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(group, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(form);
  layout->addWidget(OkCancel(this));
}

UniformFlowTexts UniformFlowDialog::Texts() const {
  // kLevel is tested first; with neither button checked the mode is kNone.
  const UniformFlowMode mode = level_->isChecked()  ? UniformFlowMode::kLevel
                               : step_->isChecked() ? UniformFlowMode::kStep
                                                    : UniformFlowMode::kNone;
  // The fields follow the order mode, level, level step, slope denominator, roughness.
  return {mode, ToCp932(level_edit_), ToCp932(step_edit_), ToCp932(slope_edit_),
          ToCp932(roughness_edit_)};
}

// Each field's text pointer is read only here, once, to fill its edit.
TextFieldsDialog::TextFieldsDialog(const char* object_name, const char* caption,
                                   const std::vector<Field>& fields, const char* note,
                                   QWidget* parent)
    : QDialog(parent) {
  setObjectName(QString::fromUtf8(object_name));
  setWindowTitle(QString::fromUtf8(caption));
  setFont(view::FormFont());
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  for (size_t i = 0; i < fields.size(); ++i) {
    QLineEdit* edit = NewEdit(this, fields[i].id, FromCp932(*fields[i].text));
    edits_.push_back(edit);
    form->addRow(QString::fromUtf8(fields[i].label), edit);
  }
  layout->addLayout(form);
  // A null or empty note adds no label.
  if (note && *note) layout->addWidget(new QLabel(QString::fromUtf8(note), this));
  layout->addWidget(OkCancel(this));
}

std::string TextFieldsDialog::Text(size_t i) const {
  // An index past the last edit gives an empty string instead of failing.
  return i < edits_.size() ? ToCp932(edits_[i]) : std::string();
}

FlowConditionsDialog::FlowConditionsDialog(const FlowConditionTexts& texts, QWidget* parent)
    : TextFieldsDialog("FlowConditionsDialog", "不等流計算の条件設定",
                       {{1000, "○出発断面(境界条件)設定\n距離標(ＫＰ)　　ＫＰ(ｋｍ)：", &texts.kp},
                        {1001, "出発水位(ｈ)　　　　ｈ(ｍ)：", &texts.level},
                        {1002, "○水面形を算定する流量(Ｑ)　　　 Ｑ(ｍ3/ｓ)：", &texts.discharge}},
                       "※出発水位は、「ツール→等流計算」で算定できます", parent) {}

// Positions follow the field list: 0 is the KP, 1 the starting level, 2 the discharge.
FlowConditionTexts FlowConditionsDialog::Texts() const { return {Text(0), Text(1), Text(2)}; }

WaterLevelsDialog::WaterLevelsDialog(const WaterLevelTexts& texts, QWidget* parent)
    : TextFieldsDialog("WaterLevelsDialog", "補完データの入力",
                       {{1000, "距離標ＫＰ", &texts.kp},
                        {1001, "計画高水位", &texts.high_water},
                        {1002, "基準低水位", &texts.low_water}},
                       "（例）　50.200　19.190　8.340", parent) {}

WaterLevelTexts WaterLevelsDialog::Texts() const { return {Text(0), Text(1), Text(2)}; }

FileNamePatternDialog::FileNamePatternDialog(const FileNamePatternTexts& texts, QWidget* parent)
    : TextFieldsDialog("FileNamePatternDialog", "断面ファイル群に保存",
                       {{1000, "ファイル名の形式", &texts.pattern}},
                       "{KP} は距離標（例 13.200）、{NO} は断面番号（例 001）に置き換わります。\n"
                       "（例）　{KP}k.csv　→　13.200k.csv",
                       parent) {
  // Found by the id 1000 given to NewEdit; the pattern is text, not a number, so the edit is
  // left-aligned and made wider.
  if (auto* edit = findChild<QLineEdit*>(QStringLiteral("1000"))) {
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edit->setMinimumWidth(240);
  }
}

FileNamePatternTexts FileNamePatternDialog::Texts() const { return {Text(0)}; }

}  // namespace kawax::ui
