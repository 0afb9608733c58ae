#pragma once
// The small input dialogs of the flow and supplementary-data commands. Each edits
// the texts the command hands over (see commands/flow_commands.h for their order)
// and gives them back on OK; the command checks them and may show the dialog again.
#include <QDialog>
#include <string>
#include <vector>

class QLineEdit;
class QRadioButton;

namespace kawax::ui {

// CToryuDialog: 等流計算（画面表示断面）. Texts: mode ("level", "step" or empty),
// h, ∇h, 1/i, n.
class CToryuDialog : public QDialog {
  Q_OBJECT
 public:
  CToryuDialog(const std::vector<std::string>& texts, QWidget* parent = nullptr);
  std::vector<std::string> Texts() const;

 private:
  QRadioButton* level_;
  QRadioButton* step_;
  std::vector<QLineEdit*> edits_;
};

// A dialog of labelled text fields: CFutoryuDialog (不等流計算の条件設定) and
// ChokanDialog (補完データの入力).
class TextFieldsDialog : public QDialog {
  Q_OBJECT
 public:
  struct Field {
    int id;
    const char* label;  // UTF-8
  };
  TextFieldsDialog(const char* object_name, const char* caption, const std::vector<Field>& fields,
                   const char* note, const std::vector<std::string>& texts,
                   QWidget* parent = nullptr);
  std::vector<std::string> Texts() const;

 private:
  std::vector<QLineEdit*> edits_;
};

// The text-field dialogs as the commands use them.
TextFieldsDialog* MakeFutoryuDialog(const std::vector<std::string>& texts, QWidget* parent);
TextFieldsDialog* MakeChokanDialog(const std::vector<std::string>& texts, QWidget* parent);
// The name pattern of 断面ファイル群に保存: one text.
TextFieldsDialog* MakeFileNamePatternDialog(const std::vector<std::string>& texts,
                                            QWidget* parent);

}  // namespace kawax::ui
