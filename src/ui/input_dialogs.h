#pragma once
// The small input dialogs of the flow and supplementary-data commands. Each shows
// the record of texts the command hands over and gives it back on OK; the command
// checks the texts and may show the dialog again.
#include <QDialog>
#include <string>
#include <vector>

#include "session/dialog_texts.h"

class QDialogButtonBox;
class QLineEdit;
class QRadioButton;

namespace kawax::ui {

// The OK (id 1) and ｷｬﾝｾﾙ (id 2) buttons of the input dialogs, connected to accept
// and reject.
QDialogButtonBox* OkCancel(QDialog* dialog);

// UniformFlowDialog: 等流計算（画面表示断面）.
class UniformFlowDialog : public QDialog {
  Q_OBJECT
 public:
  explicit UniformFlowDialog(const UniformFlowTexts& texts, QWidget* parent = nullptr);
  UniformFlowTexts Texts() const;

 private:
  QRadioButton* level_;
  QRadioButton* step_;
  QLineEdit* level_edit_;
  QLineEdit* step_edit_;
  QLineEdit* slope_edit_;
  QLineEdit* roughness_edit_;
};

// A dialog of labelled text fields, the base of FlowConditionsDialog and WaterLevelsDialog.
class TextFieldsDialog : public QDialog {
  Q_OBJECT
 public:
  struct Field {
    int id;
    const char* label;        // UTF-8
    const std::string* text;  // cp932, shown first
  };
  TextFieldsDialog(const char* object_name, const char* caption, const std::vector<Field>& fields,
                   const char* note, QWidget* parent = nullptr);

 protected:
  // The text of field `i` as the user left it (cp932).
  std::string Text(size_t i) const;

 private:
  std::vector<QLineEdit*> edits_;
};

// FlowConditionsDialog: 不等流計算の条件設定, also for the quasi-two-dimensional flow.
class FlowConditionsDialog : public TextFieldsDialog {
  Q_OBJECT
 public:
  explicit FlowConditionsDialog(const FlowConditionTexts& texts, QWidget* parent = nullptr);
  FlowConditionTexts Texts() const;
};

// WaterLevelsDialog: 補完データの入力.
class WaterLevelsDialog : public TextFieldsDialog {
  Q_OBJECT
 public:
  explicit WaterLevelsDialog(const WaterLevelTexts& texts, QWidget* parent = nullptr);
  WaterLevelTexts Texts() const;
};

// The name pattern of 断面ファイル群に保存.
class FileNamePatternDialog : public TextFieldsDialog {
  Q_OBJECT
 public:
  explicit FileNamePatternDialog(const FileNamePatternTexts& texts, QWidget* parent = nullptr);
  FileNamePatternTexts Texts() const;
};

}  // namespace kawax::ui
