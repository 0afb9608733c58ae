#include "view/typed_text_check.h"

#include <QLineEdit>
#include <QMessageBox>
#include <string>

#include "base/cp932.h"

namespace kawax::view {

bool TypedTextFitsCp932(QLineEdit* edit, QWidget* parent) {
  const std::string typed = edit->text().toStdString();
  const size_t at = FirstCharWithoutCp932(typed);
  if (at == std::string::npos) return true;
  // The character itself (a surrogate pair is one character).
  QString character = QString::fromStdString(typed.substr(at));
  character.truncate(character.front().isHighSurrogate() ? 2 : 1);
  // The message names a character that cp932 has no form for, so it cannot go
  // through the core's (cp932) messages.
  const QString code = QString::number(character.toUcs4().value(0), 16)
                           .toUpper()
                           .rightJustified(4, QLatin1Char('0'));
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kawax"),
                  QStringLiteral("「%1」（U+%2）はファイルに書けない文字です。\n"
                                 "シフトJISにある文字に置き換えてください。")
                      .arg(character, code),
                  QMessageBox::Ok, parent);
  box.exec();
  edit->setFocus();
  return false;
}

}  // namespace kawax::view
